#pragma once

#include <deque>

#include "BaseFrame/Namespace.h"
#include "engine/http/Http.h"
#include "engine/reactive/Observable.h"
#include "online/Packet.h"

namespace Lurewick {

class NetworkService;

/// One request inside the pipeline.
struct RequestDesc {
    std::shared_ptr<Lurewick::Packet::PacketBase> Packet;
    std::shared_ptr<PendingResponse> Response;
    bool LazyIndicator = true;
    /// The caller's wish. Every transfer uses the server client's own time-outs whatever this holds.
    std::optional<TimeSpan> Timeout;
};

/// An HTTP status as an exception, for callers that prefer one. The pipeline itself throws none.
class HttpProtocolException : public std::runtime_error {
public:
    explicit HttpProtocolException(int statusCode, HttpResponse response = {});

    int StatusCode;
    HttpResponse Response;
};

/// The game server's client. It posts one request at a time, strictly in the order handed in, resends after failures,
/// and routes each answer to its callbacks or to the fatal alert. Senders go through Packet::Send.
class GameServer : public Object {
public:
    static constexpr int MaxResends = 5;

    explicit GameServer(NetworkService& service);

    TimeSpan ConnectTimeout = TimeSpan::FromSeconds(10);
    TimeSpan TransferTimeout = TimeSpan::FromSeconds(30);
    /// Every successful body, before its request's own callbacks.
    Subject<Packet::ResponseBodyBase> OnPreSuccess;

    /// When the owner ends, so do all waiting and later requests.
    void Initialize(const Owner& owner);
    void Deinitialize() { _cts.Cancel(); }
    void SetBaseUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }

    std::shared_ptr<PendingResponse> Request(std::shared_ptr<Packet::PacketBase> packet, bool lazyIndicator,
                                             std::optional<TimeSpan> timeout);
    bool IsIdle() const { return !_isServing; }

    static std::string Encode(const Packet::PacketBase& packet);
    /// The packet's response body; null for anything unreadable.
    static std::shared_ptr<const Packet::ResponseBodyBase> Decode(const Packet::PacketBase& packet,
                                                                  std::string_view data);
    /// The text of the fatal alert for a code.
    static std::string GetGameServerExplain(SERVER_ERROR errorCode);
    /// Whether a transfer brought no answer to read: `retry` says whether to send again, `errorTerm` which alert the
    /// player sees first (none when empty).
    static bool IsInvalidResponse(const HttpResponse& response, bool& retry, std::string& errorTerm);

private:
    Task<> ServeQueue();
    Task<> RequestAsync(RequestDesc desc);
    Task<HttpResponse> Post(RequestDesc desc);
    Task<> Route(RequestDesc desc, std::shared_ptr<const Packet::ResponseBodyBase> body);
    Task<> ProcessError(RequestDesc desc, std::string explain, bool isQuit);
    /// The alert before a resend; true when it was closed with its button.
    Task<bool> ProcessNetworkFailure(std::string errorTerm);
    void Abandon(const RequestDesc& desc);
    void AbandonQueue();

    Ref<NetworkService> _service;
    std::string _baseUrl;
    CancellationSource _cts;
    /// The requests behind the one being served.
    std::deque<RequestDesc> _packetQueue;
    bool _isServing = false;
};

}  // namespace Lurewick
