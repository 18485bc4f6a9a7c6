/*
 * Sends HTTP requests through curl's multi interface, without a thread of its own. Send hands a
 * request to the run's Client, which keeps a Transfer for it until its answer is delivered.
 * Transfers move on only when Advance is called: on Start, in each Input phase and while
 * WaitForAnswer blocks. Advance merely records results; tasks are completed by DeliverAnswers in
 * the Input phase, so IsBusy stays true until then. The shared cookies have no lock functions, so
 * all of this belongs on one thread.
 */
#include "engine/http/Http.h"

#include <curl/curl.h>

#include <chrono>

#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/scene/Runtime.h"

namespace Engine::Http {
namespace {

constexpr const char* Schemes = "http,https";
constexpr long MaxRedirects = 5;

template <auto Free>
struct FreeWith {
    void operator()(auto* handle) const { Free(handle); }
};
template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

// At least 1, because curl takes a timeout of 0 to mean its default or no limit at all. Half a
// millisecond would otherwise be cut to 0.
long Milliseconds(TimeSpan span) { return std::max<long>(span.Ticks() / TimeSpan::TicksPerMillisecond, 1); }

/// A proxy from the environment must not come between the game and a server on this machine.
std::string HostsWithoutProxy() {
    const char* configured = std::getenv("no_proxy") ? std::getenv("no_proxy") : std::getenv("NO_PROXY");
    // curl understands "*" as every host only when it stands alone, so nothing may be added to it.
    if (configured && std::string_view(configured) == "*") return configured;
    return "localhost,127.0.0.1,::1," + std::string(configured ? configured : "");
}

// One request and its curl handle. `response` stays empty until End or Abort fills it, and Deliver
// may be called only after that. Curl holds a pointer to the object, so it must not move in
// memory; Client keeps it behind a unique_ptr.
class Transfer {
public:
    CompletionSource<HttpResponse> done;
    CancellationToken token;

    Transfer(const HttpRequest& request, CancellationToken token, CURLSH* cookies)
        : token(std::move(token)), maxBodySize(request.maxBodySize) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, Schemes);
        // A request that began with https may not be redirected to plain http.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, ToLower(request.url).starts_with("https") ? "https" : Schemes);
        // A redirect of a post is not followed; its 3xx status is the answer.
        Set(CURLOPT_FOLLOWLOCATION, long{request.method != HttpMethod::Post});
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
        Set(CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
        Set(CURLOPT_SHARE, cookies);
        // An empty file name turns on curl's cookie handling without reading a file.
        Set(CURLOPT_COOKIEFILE, "");
        // When a reused connection turns out to be dead, curl posts again by itself, which no caller could count.
        Set(CURLOPT_FORBID_REUSE, 1L);
        // The result can be dropped because the list already has an entry, so its head stays the
        // same.
        for (const std::string& header : request.headers) curl_slist_append(headers.get(), header.c_str());
        Set(CURLOPT_HTTPHEADER, headers.get());
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (request.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
        if (request.method == HttpMethod::Post) SetForm(request.form);
    }

    CURL* Easy() const { return easy.get(); }
    bool HasEnded() const { return response.has_value(); }
    void Deliver() { done.Complete(std::move(*response)); }
    void Abort() { response = HttpResponse{.state = HttpState::Aborted, .error = "aborted"}; }

    void End(CURLcode result) {
        long status = 0;
        curl_off_t connectTime = 0;
        curl_easy_getinfo(Easy(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(Easy(), CURLINFO_CONNECT_TIME_T, &connectTime);
        // Any status counts as finished, 404 and 500 included; the caller has to look at it.
        if (result == CURLE_OK) {
            response = HttpResponse{HttpState::Finished, static_cast<int>(status), std::move(body)};
            return;
        }
        // A connect time of 0 means that no connection was made before the time ran out.
        const HttpState timedOut = connectTime > 0 ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
        response =
            HttpResponse{.state = result == CURLE_OPERATION_TIMEDOUT ? timedOut : HttpState::Error,
                         .error = result == CURLE_WRITE_ERROR ? "the answer is too long" : curl_easy_strerror(result)};
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(Easy(), option, value);
    }

    void SetForm(const std::vector<std::pair<std::string, std::string>>& form) {
        const auto isLong = [](const auto& field) { return field.second.size() > HttpRequest::LongestUrlEncodedValue; };
        // One value that is too long sends the whole form as multipart. An empty form takes the
        // first path and posts an empty body.
        if (std::ranges::none_of(form, isLong)) {
            std::vector<std::string> fields;
            for (const auto& [name, value] : form) fields.push_back(Escape(name) + "=" + Escape(value));
            // The joined text is a temporary, so curl has to copy it.
            return Set(CURLOPT_COPYPOSTFIELDS, Join(fields, "&").c_str());
        }
        parts.reset(curl_mime_init(Easy()));
        for (const auto& [name, value] : form) {
            curl_mimepart* part = curl_mime_addpart(parts.get());
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        Set(CURLOPT_MIMEPOST, parts.get());
    }

    static size_t Receive(char* data, size_t, size_t size, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        // Returning less than was offered makes curl stop with CURLE_WRITE_ERROR, which End
        // reports as too long. A body of exactly maxBodySize still passes.
        if (transfer.body.size() + size > transfer.maxBodySize) return 0;
        transfer.body.append(data, size);
        return size;
    }

    size_t maxBodySize;
    std::string body;
    std::optional<HttpResponse> response;
    // The bare "Expect:" keeps curl from sending that header and waiting for the server's go-ahead
    // before a large post.
    Handle<curl_slist, curl_slist_free_all> headers{curl_slist_append(nullptr, "Expect:")};
    Handle<curl_mime, curl_mime_free> parts;
    // Declared last so that it is destroyed first, while the headers and parts it points to still
    // exist.
    Handle<CURL, curl_easy_cleanup> easy{curl_easy_init()};
};

class Client {
public:
    Client() {
        [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        cookies.reset(curl_share_init());
        multi.reset(curl_multi_init());
        curl_share_setopt(cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        Runtime::OnPhase(FramePhase::Input, Runtime::Token(), [this] { DeliverAnswers(); });
    }

    ~Client() {
        // Handles have to leave the multi handle before they are cleaned up. The members then go
        // in reverse order: transfers, multi, and last the cookies that the transfers share.
        for (const auto& transfer : transfers) curl_multi_remove_handle(multi.get(), transfer->Easy());
    }

    Task<HttpResponse> Start(const HttpRequest& request, CancellationToken token) {
        Transfer& transfer =
            *transfers.emplace_back(std::make_unique<Transfer>(request, std::move(token), cookies.get()));
        if (IsHttpUrl(request.url))
            curl_multi_add_handle(multi.get(), transfer.Easy());
        else
            transfer.End(CURLE_UNSUPPORTED_PROTOCOL);
        // Starts the connection now rather than in the next frame. A token that is already
        // cancelled aborts the transfer here, before anything is sent.
        Advance();
        return transfer.done.GetTask();
    }

    bool IsBusy() const { return !transfers.empty(); }

    void AbortAll() {
        // Answers that have come in but are not yet delivered become aborted too. The tasks
        // complete in the next Input phase.
        for (const auto& transfer : transfers) Abort(*transfer);
    }

    // Returns as soon as one transfer has ended, the limit has passed or nothing is under way. It
    // delivers nothing itself.
    void WaitForAnswer(TimeSpan limit) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(Milliseconds(limit));
        for (Advance(); IsBusy() && std::ranges::none_of(transfers, &Transfer::HasEnded); Advance()) {
            // Rounded up, so that a remaining 0.4 ms is waited for as 1 ms instead of ending the
            // wait early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return;
            curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(left), nullptr);
        }
    }

private:
    void Abort(Transfer& transfer) {
        curl_multi_remove_handle(multi.get(), transfer.Easy());
        transfer.Abort();
    }

    void Advance() {
        for (const auto& transfer : transfers)
            if (transfer->token.IsCancellationRequested()) Abort(*transfer);
        int count = 0;
        curl_multi_perform(multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
            Transfer& transfer = **std::ranges::find(transfers, message->easy_handle, &Transfer::Easy);
            // The result is read before the handle is removed, because removing it invalidates
            // `message`.
            transfer.End(message->data.result);
            curl_multi_remove_handle(multi.get(), transfer.Easy());
        }
    }

    void DeliverAnswers() {
        if (!IsBusy()) return;
        Advance();
        // Taken out first: whoever resumes may start further transfers.
        std::vector<std::unique_ptr<Transfer>> ended;
        for (auto& transfer : transfers)
            if (transfer->HasEnded()) ended.push_back(std::move(transfer));
        // The moved-out transfers left null pointers behind, which Advance and AbortAll would
        // follow.
        std::erase(transfers, nullptr);
        for (const auto& transfer : ended) transfer->Deliver();
    }

    Handle<CURLSH, curl_share_cleanup> cookies;
    Handle<CURLM, curl_multi_cleanup> multi;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace

Task<HttpResponse> Send(HttpRequest request, CancellationToken token) {
    return PerRun<Client>().Start(request, std::move(token));
}

bool IsHttpUrl(std::string_view url) {
    const std::string lower = ToLower(url);
    // A zero byte would end the text early for curl, so that only the part before it was checked.
    if (!(lower.starts_with("http://") || lower.starts_with("https://")) || url.find('\0') != std::string_view::npos)
        return false;
    const Handle<CURLU, curl_url_cleanup> parsed(curl_url());
    return curl_url_set(parsed.get(), CURLUPART_URL, lower.c_str(), 0) == CURLUE_OK;
}

std::string Escape(std::string_view text) {
    // curl takes a length of 0 as a request to measure the text itself, which a view without a
    // closing zero does not allow.
    if (text.empty()) return {};
    return Handle<char, curl_free>(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))).get();
}

void AbortAll() { PerRun<Client>().AbortAll(); }
bool IsBusy() { return PerRun<Client>().IsBusy(); }
void WaitForAnswer(TimeSpan limit) { PerRun<Client>().WaitForAnswer(limit); }

}  // namespace Engine::Http
