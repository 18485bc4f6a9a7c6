#pragma once

#include "net/transports/channel/BaseChannel.h"
#include "net/transports/io/TlsStream.h"

namespace Zentrel::Channel::Client {

/// Each flush posts what was written since the last as one request, and reads then deliver that request's response. A
/// failed request leaves the previous response readable.
class HttpChannel final : public EndpointChannel {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::string_view MediaType = "application/x-zentrel";

    explicit HttpChannel(std::string uri, ChannelOptionsPtr options = {}, const Headers& customRequestHeaders = {},
                         std::string_view userAgent = {});
    /// The certificates are kept for the channel's users and not presented.
    HttpChannel(std::string uri, ChannelOptionsPtr options, std::vector<X509Certificate> certificates,
                const Headers& customRequestHeaders, std::string_view userAgent);

    bool IsOpened() const override { return true; }
    /// Afterwards writes and flushes fail.
    void Close() override;
    void Dispose() override { Close(); }

    std::string UserAgent = "ZENTREL ASP.NET Core HttpClient";
    /// For the whole of each request, from the post to the response's last byte; zero or less waits without limit.
    std::chrono::milliseconds RequestTimeout{30'000};
    /// Changes to these two apply to the requests that follow.
    std::optional<std::string> ContentType;
    Headers RequestHeaders;
    std::vector<X509Certificate> Certificates;

private:
    Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteCoreAsync(ByteSpan data, CancellationToken token) override;
    Task<> FlushCoreAsync(CancellationToken token) override;
    void CheckNotClosed() const;

    std::string uri;
    Bytes requestBody;
    std::shared_ptr<Stream> response;
    bool closed = false;
};

}  // namespace Zentrel::Channel::Client
