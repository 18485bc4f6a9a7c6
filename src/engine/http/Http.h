#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"

namespace Engine {

enum class HttpMethod { Get, Head, Post };

struct HttpRequest {
    /// A form with a longer value goes as multipart/form-data instead of URL-encoded.
    static constexpr size_t LongestUrlEncodedValue = 256;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;
    /// Lines such as "Accept-Language: ja", sent besides the usual ones.
    std::vector<std::string> headers;
    /// Both in real time.
    TimeSpan connectTimeout = TimeSpan::FromSeconds(10);
    TimeSpan timeout = TimeSpan::FromSeconds(30);
    /// A longer answer is an error.
    size_t maxBodySize = 4 << 20;
};

enum class HttpState { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

struct HttpResponse {
    HttpState state = HttpState::Error;
    int status = 0;
    std::string body;
    /// Why it did not finish.
    std::string error;

    /// Finished, with a status of 2xx or 304.
    bool IsSuccess() const { return state == HttpState::Finished && (status / 100 == 2 || status == 304); }
};

/// HTTP and HTTPS, and no other scheme, with verified certificates. Transfers advance with the frame loop and never
/// block it. Cookies are kept for the run.
namespace Http {

/// Ends in a later frame. A failure is a state of the response, not an exception; a cancelled token gives Aborted.
Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});
inline Task<HttpResponse> Get(std::string url) { return Send({.url = std::move(url)}); }

bool IsHttpUrl(std::string_view url);
/// Percent-escapes a text for a query or a form.
std::string Escape(std::string_view text);

/// Ends every transfer as Aborted.
void AbortAll();
bool IsBusy();
/// For loops that step faster than real time: blocks until a transfer has ended, for at most `limit`, so that an answer
/// takes one frame however slow the machine is. Returns at once when nothing is under way.
void WaitForAnswer(TimeSpan limit);

}  // namespace Http
}  // namespace Engine
