/*
 * Sends packets to the game server one at a time and brings each answer back to whoever asked.
 * Request queues a packet and starts ServeQueue if it is idle; RequestAsync then posts it, resends
 * after failures and passes a readable answer to Route. Route calls the request's handlers, or
 * ProcessError when the session is over, which shows an alert and leaves for the title or quits.
 * Requests that can no longer be answered go through Abandon, so their waiters are released in the
 * end.
 */
#include "online/GameServer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "kit/AppHelper.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/Envelope.h"
#include "online/NetworkService.h"

namespace Lurewick {

using Packet::Envelope;
using Packet::PacketBase;
using Packet::ResponseBodyBase;

namespace {

NAMED_ENUM(HttpStatusCode, OK = 200, NoContent = 204, MovedPermanently = 301, Found = 302, NotModified = 304,
           BadRequest = 400, Unauthorized = 401, Forbidden = 403, NotFound = 404, MethodNotAllowed = 405,
           RequestTimeout = 408, TooManyRequests = 429, InternalServerError = 500, NotImplemented = 501,
           BadGateway = 502, ServiceUnavailable = 503, GatewayTimeout = 504);

// The first is shown before a resend; the second when no resend is left or allowed, after which
// the game quits.
constexpr const char* NetworkFailureTerm = "SEM000031";
constexpr const char* GiveUpTerm = "SEM000032";

// Codes outside this range, 0 included, are left to the request's own handlers.
bool EndsTheSession(int errorCode) { return errorCode >= 1 && errorCode <= ToInt(SERVER_ERROR::USER_SESSION_END); }

/// The words of an error that ends the session and has no message of its own, in the player's language. A code that
/// the catalogue does not name is shown as it stands.
std::string ShownDescription(SERVER_ERROR errorCode) {
    switch (errorCode) {
        case SERVER_ERROR::USER_VERIFY_ERROR:
        case SERVER_ERROR::MAINTENANCE:
        case SERVER_ERROR::SYSTEM_ERROR:
        case SERVER_ERROR::INVALID_REQUEST:
            // The key is built from the enumerator's name, as in "SERVER_ERROR_MAINTENANCE", so
            // renaming one also changes the text it looks up.
            return LocalizeHelper::FromEmbedded("SERVER_ERROR_" + Engine::EnumName(errorCode));
        default: return Packet::GetDescription(errorCode);
    }
}

// Called only when no body could be read, so a successful status here means that decoding failed.
std::string Fault(const HttpResponse& response) {
    if (response.state != HttpState::Finished) return response.error;
    return response.IsSuccess() ? "the answer is unreadable" : HttpProtocolException(response.status).what();
}

}  // namespace

HttpProtocolException::HttpProtocolException(int statusCode, HttpResponse response)
    : std::runtime_error(Format("{0} {1}", statusCode, static_cast<HttpStatusCode>(statusCode))),
      StatusCode(statusCode),
      Response(std::move(response)) {}

GameServer::GameServer(NetworkService& service) : _service(&service) {}

void GameServer::Initialize(const Owner& owner) {
    // The callback holds a copy of the source instead of this, so it does not depend on the server
    // object still existing.
    owner.Register([cts = _cts] { cts.Cancel(); });
}

std::shared_ptr<PendingResponse> GameServer::Request(std::shared_ptr<PacketBase> packet, bool lazyIndicator,
                                                     std::optional<TimeSpan> timeout) {
    const auto response = std::make_shared<PendingResponse>();
    // Queued before serving starts, because ServeQueue stops at once on an empty queue. Its task
    // is not awaited, so it has to deal with failures itself.
    _packetQueue.push_back({std::move(packet), response, lazyIndicator, timeout});
    if (!_isServing) ServeQueue();
    return response;
}

Task<> GameServer::ServeQueue() {
    _isServing = true;
    // Runs however the loop ends. After a cancellation it also releases the requests still queued.
    const Finally rest([this] {
        _isServing = false;
        AbandonQueue();
    });
    while (!_packetQueue.empty() && !_cts.IsCancellationRequested()) {
        // Taken out before the wait, since new requests may join the queue meanwhile and
        // AbandonQueue must not touch the one in flight.
        const RequestDesc desc = std::move(_packetQueue.front());
        _packetQueue.pop_front();
        try {
            co_await RequestAsync(desc);
        } catch (...) {
            // However one request ends, the next must get its turn.
            LogCurrentFailure("a game-server request");
            desc.Response->Cancel();
        }
    }
}

Task<> GameServer::RequestAsync(RequestDesc desc) {
    // The first post counts as resend 0, so a packet is posted at most MaxResends + 1 times.
    for (int resends = 0;; ++resends) {
        desc.Packet->RequestBody().retry_count = resends;
        if (!co_await _service->InternetReachabilityPopupAsync()) {
            Abandon(desc);
            AbandonQueue();
            co_return;
        }
        const HttpResponse response = co_await Post(desc);
        // Leaves through the catch in ServeQueue. Without this, a post cut short by cancellation
        // could be taken for a failure and end in an alert and a quit.
        _cts.Token().ThrowIfCancellationRequested();
        bool retry = true;
        std::string errorTerm;
        const bool invalid = IsInvalidResponse(response, retry, errorTerm);
        if (const auto body = invalid ? nullptr : Decode(*desc.Packet, response.body))
            co_return co_await Route(desc, body);

        Log::Warning(Format("Request {0}, attempt {1}: {2}", desc.Packet->Id(), resends + 1, Fault(response)));
        // An answer that arrives but stays unreadable leads to the title, while a failed or
        // aborted post quits the game.
        if (!invalid && resends == MaxResends)
            co_return co_await ProcessError(desc, GetGameServerExplain(SERVER_ERROR::INVALID_REQUEST), false);
        if (!retry || resends == MaxResends)
            co_return co_await ProcessError(desc, LocalizeHelper::FromEmbedded(GiveUpTerm), true);

        // From the first failure on, the indicator is no longer lazy. A timeout has no term and is
        // resent without an alert; other failures wait for the alert to close.
        desc.LazyIndicator = false;
        if (!errorTerm.empty()) co_await ProcessNetworkFailure(errorTerm);
    }
}

// Fills both outputs even for a good answer, so an unreadable one is resent with the network
// alert. Only an aborted post forbids a resend.
bool GameServer::IsInvalidResponse(const HttpResponse& response, bool& retry, std::string& errorTerm) {
    retry = true;
    errorTerm.clear();
    switch (response.state) {
        case HttpState::Finished:
        case HttpState::Error: errorTerm = NetworkFailureTerm; break;
        case HttpState::Aborted: retry = false; break;
        case HttpState::ConnectionTimedOut:
        case HttpState::TimedOut: break;
    }
    return !response.IsSuccess();
}

Task<bool> GameServer::ProcessNetworkFailure(std::string errorTerm) {
    return _service->Screens->Alert(NetworkScreens::Notice(LocalizeHelper::FromEmbedded(errorTerm)));
}

Task<HttpResponse> GameServer::Post(RequestDesc desc) {
    const HttpRequest request{.method = HttpMethod::Post,
                              .url = _baseUrl,
                              .form = {{"payload", Encode(*desc.Packet)}},
                              .connectTimeout = ConnectTimeout,
                              .timeout = TransferTimeout};
    const auto screens = _service->Screens;
    screens->BeginIndicator(desc.LazyIndicator);
    // Ends the indicator on every exit, exceptions included, with the same flag that began it.
    const Finally end([&] { screens->EndIndicator(desc.LazyIndicator); });
    co_return co_await Http::Send(request, _cts.Token());
}

Task<> GameServer::Route(RequestDesc desc, std::shared_ptr<const ResponseBodyBase> body) {
    using Stage = PendingResponse::Stage;
    PendingResponse& response = *desc.Response;
    // A request with an ErrorWithId handler receives even the codes that would otherwise end the
    // session.
    const bool takesEveryError = response.Has(Stage::ErrorWithId);
    if (EndsTheSession(body->error_code) && !takesEveryError) {
        const auto code = static_cast<SERVER_ERROR>(body->error_code);
        co_return co_await ProcessError(desc, GetGameServerExplain(code),
                                        code == SERVER_ERROR::OTHER_CONNECTION_DETECTED);
    }

    if (body->IsSuccess()) {
        // These listeners see the body before the request's own handler does.
        OnPreSuccess.Emit(*body);
        response.Success(body);
    } else if (takesEveryError || response.Has(Stage::Error)) {
        response.Error(body);
    } else {
        response.DefaultError(body);
    }
    desc.Packet->Despawn();
}

Task<> GameServer::ProcessError(RequestDesc desc, std::string explain, bool isQuit) {
    // The packet and its waiter are dealt with before the alert, which can stay open for long.
    desc.Packet->Despawn();
    Abandon(desc);
    const auto screens = _service->Screens;
    {
        // Also what is handed in behind the alert belongs to the session that has ended.
        const Finally drop([this] { AbandonQueue(); });
        co_await screens->Alert(NetworkScreens::Notice(explain));
    }
    screens->Silence();
    if (isQuit)
        AppHelper::Quit();
    else
        screens->ReturnToTitle();
}

// Once the server is cancelled, the waiter is released at once. Otherwise the callback keeps the
// response alive until the scene's token fires.
void GameServer::Abandon(const RequestDesc& desc) {
    // Until the scene goes, whoever waits keeps the screen as it is, behind the alert and the fade.
    if (_cts.IsCancellationRequested())
        desc.Response->Cancel();
    else
        Scenes::Token().Register([response = desc.Response] { response->Cancel(); });
}

void GameServer::AbandonQueue() {
    // The exchange empties the queue first, so a waiter that reacts with a new request cannot
    // disturb this loop.
    for (const RequestDesc& desc : std::exchange(_packetQueue, {})) Abandon(desc);
}

std::string GameServer::Encode(const PacketBase& packet) {
    return Envelope::FromSettings().Encode({packet.Id(), packet.WriteRequest()});
}

// Null stands for both an envelope that cannot be opened and a body that is not valid JSON, and
// RequestAsync resends for either. Other exceptions pass through to ServeQueue.
std::shared_ptr<const ResponseBodyBase> GameServer::Decode(const PacketBase& packet, std::string_view data) {
    const auto envelope = Envelope::FromSettings().Decode(data);
    try {
        return envelope ? packet.ReadResponse(envelope->packet_data) : nullptr;
    } catch (const JsonError&) {
        return nullptr;
    }
}

std::string GameServer::GetGameServerExplain(SERVER_ERROR errorCode) {
    switch (errorCode) {
        case SERVER_ERROR::OTHER_CONNECTION_DETECTED: return LocalizeHelper::FromSystemMessage("SSE000030");
        case SERVER_ERROR::USER_BLOCK_TURE: return LocalizeHelper::FromSystemMessage("SSE000029");
        case SERVER_ERROR::SYSTEM_ABUSE_ERROR: return LocalizeHelper::FromEmbedded("SEM000025");
        case SERVER_ERROR::USER_SESSION_END: return LocalizeHelper::FromEmbedded("SEM000020");
        // Codes without a message of their own show their number too, in the form "text(code)".
        default: return Format("{0}({1})", ShownDescription(errorCode), ToInt(errorCode));
    }
}

}  // namespace Lurewick
