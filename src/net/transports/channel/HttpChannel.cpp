#include "net/transports/channel/HttpChannel.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "net/transports/io/Socket.h"
#include "net/zentrel/collections/StreamQueue.h"

namespace Zentrel::Channel::Client {
namespace {

using Clock = std::chrono::steady_clock;

/// The server could not be reached, or refused.
class HttpRequestException : public Exception {
    using Exception::Exception;
};

bool IsHeaderValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

/// A line break in either half would smuggle in headers of its own.
std::string HeaderLine(const std::string& name, const std::string& value) {
    const auto isTokenCharacter = [](unsigned char letter) {
        return std::isalnum(letter) || std::string_view("!#$%&'*+-.^_`|~").find(letter) != std::string_view::npos;
    };
    if (name.empty() || !std::ranges::all_of(name, isTokenCharacter) || !IsHeaderValue(value)) {
        throw FormatException(fmt::format("The header '{}' is not valid.", name));
    }
    return value.empty() ? name + ";" : name + ": " + value;
}

/// One POST, and then its response's body. The transfer only moves on while somebody waits for it.
class Exchange final : public Stream {
public:
    Exchange(const std::string& uri, const HttpChannel::Headers& headers, Bytes body, int64_t mostUnread,
             std::chrono::milliseconds timeout)
        : body(std::move(body)),
          mostUnread(mostUnread),
          deadline(timeout > timeout.zero() ? Clock::now() + timeout : Clock::time_point::max()) {
        for (const auto& [name, value] : headers) AddHeader(HeaderLine(name, value));
        AddHeader("Expect:");
        CURL* handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_URL, uri.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerLines.get());
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "deflate, gzip");
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(this->body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS,
                         this->body.empty() ? static_cast<const void*>("") : this->body.data());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi.get(), handle);
    }
    ~Exchange() override { curl_multi_remove_handle(multi.get(), easy.get()); }

    Task<> SendAsync(CancellationToken token) {
        co_await SwitchToWorkerThread();
        WaitUntil([this] { return Status() >= 200; }, token);
        if (Status() < 200) throw HttpRequestException(curl_easy_strerror(*result));
        if (Status() >= 300) throw HttpRequestException(fmt::format("The response has status {}.", Status()));
    }

    Task<int> ReadAsync(MutableByteSpan buffer, CancellationToken token) override {
        if (unread.Length() == 0 && !result) {
            co_await SwitchToWorkerThread();
            WaitUntil([this] { return unread.Length() > 0; }, token);
        }
        if (unread.Length() == 0 && result != CURLE_OK) throw IOException(curl_easy_strerror(*result));
        const int count = static_cast<int>(std::min<int64_t>(unread.Length(), std::ssize(buffer)));
        unread.GetBlockedData(buffer, 0, count);
        co_return unread.DequeueNoCopy(count);
    }

    Task<> WriteAsync(ByteSpan, CancellationToken) override {
        throw InvalidOperationException("A response can only be read.");
    }
    /// The transfer ends with the last reference to it.
    void Dispose() override {}

private:
    static size_t OnBody(const char* data, size_t, size_t length, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        // A small compressed piece can unpack to more than the channel would ever let anybody read.
        if (exchange.unread.Length() > exchange.mostUnread) return 0;
        exchange.unread.EnqueueCopy(AsBytes({data, length}));
        return length;
    }

    void AddHeader(const std::string& line) {
        headerLines.reset(curl_slist_append(headerLines.release(), line.c_str()));
    }

    long Status() const {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    /// Blocks until the condition holds or the transfer has ended. Every wait of the exchange shares one deadline, so a
    /// body that trickles in times out as surely as a server that never answers.
    void WaitUntil(const std::function<bool()>& condition, const CancellationToken& token) {
        constexpr int LongestPollMilliseconds = 1000;
        const std::stop_callback wake(token, [this] { curl_multi_wakeup(multi.get()); });
        for (;;) {
            ThrowIfCancelled(token);
            int count = 0;
            if (curl_multi_perform(multi.get(), &count) != CURLM_OK) throw IOException("The HTTP transfer failed.");
            if (const CURLMsg* ended = curl_multi_info_read(multi.get(), &count)) result = ended->data.result;
            if (result || condition()) return;
            const auto left = deadline - Clock::now();
            if (left <= left.zero()) throw TimeoutException();
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left).count();
            curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::min<int64_t>(wait, LongestPollMilliseconds)),
                            nullptr);
        }
    }

    Bytes body;
    int64_t mostUnread;
    Clock::time_point deadline;
    StreamQueue unread{CURL_MAX_WRITE_SIZE};
    std::optional<CURLcode> result;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerLines{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
};

}  // namespace

HttpChannel::HttpChannel(std::string uri, ChannelOptionsPtr options, const Headers& customRequestHeaders,
                         std::string_view userAgent)
    : HttpChannel(std::move(uri), std::move(options), {}, customRequestHeaders, userAgent) {}

HttpChannel::HttpChannel(std::string uri, ChannelOptionsPtr options, std::vector<X509Certificate> certificates,
                         const Headers& customRequestHeaders, std::string_view userAgent)
    : EndpointChannel(std::move(options)), Certificates(std::move(certificates)), uri(std::move(uri)) {
    if (!Trimmed(userAgent).empty()) UserAgent = userAgent;
    RequestHeaders.emplace_back("Accept", MediaType);
    if (IsHeaderValue(UserAgent)) RequestHeaders.emplace_back("User-Agent", UserAgent);
    RequestHeaders.emplace_back("Accept-Encoding", "deflate, gzip");
    for (const auto& [name, value] : customRequestHeaders) {
        HeaderLine(name, value);
        RequestHeaders.emplace_back(name, value);
    }
}

void HttpChannel::Close() {
    closed = true;
    response.reset();
    requestBody = {};
}

void HttpChannel::CheckNotClosed() const {
    if (closed) throw ChannelException(NotOpen, "The HTTP channel has been closed.");
}

Task<int> HttpChannel::ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) {
    ThrowIfCancelled(token);
    if (!response) throw ChannelException(NotOpen, "No request has been sent");
    try {
        co_return co_await ReadBudgetedAsync(response, buffer, token);
    } catch (const IOException& error) {
        throw ChannelException(FullText(error));
    }
}

Task<> HttpChannel::WriteCoreAsync(ByteSpan data, CancellationToken token) {
    ThrowIfCancelled(token);
    CheckNotClosed();
    requestBody.insert(requestBody.end(), data.begin(), data.end());
    return Task<>::Completed();
}

Task<> HttpChannel::FlushCoreAsync(CancellationToken token) {
    CheckNotClosed();
    ResetConsumedMessageSize();
    Headers headers = RequestHeaders;
    headers.emplace_back("Content-Type", ContentType.value_or(std::string(MediaType)));
    try {
        const auto exchange =
            std::make_shared<Exchange>(uri, headers, std::exchange(requestBody, {}), MaxMessageSize(), RequestTimeout);
        co_await exchange->SendAsync(token);
        response = exchange;
    } catch (const HttpRequestException& error) {
        throw ChannelException("Couldn't connect to server: " + FullText(error));
    } catch (const TimeoutException& error) {
        throw ChannelException(error.what());
    } catch (const IOException& error) {
        throw ChannelException(FullText(error));
    } catch (const std::exception& error) {
        throw ChannelException(error.what());
    }
}

}  // namespace Zentrel::Channel::Client
