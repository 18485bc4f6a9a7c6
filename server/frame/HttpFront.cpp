/*
 * Puts the game service, the web pages and the test controls behind HTTP routes. The gate collects
 * whole requests and hands them to the router, which picks the route. A game request then goes
 * through Play: its form field is read, its envelope decoded, the answer made by the service or by
 * an arranged refusal, and that answer encoded under the same packet id. Only a form or envelope
 * that cannot be read gets an HTTP error there; the game's own refusals travel as ordinary encoded
 * answers.
 */
#include "server/frame/HttpFront.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "net/packet/records/AccountPackets.h"
#include "server/frame/DevControls.h"
#include "server/frame/GameService.h"
#include "server/frame/RequestGate.h"
#include "server/rules/Matches.h"
#include "server/rules/Portal.h"

namespace Lurewick::Server {
namespace {

namespace Settings = Engine::Settings;
using httplib::Request;
using httplib::Response;

constexpr std::string_view CookiePrefix = "session=";
constexpr const char* PlainText = "text/plain; charset=utf-8";
constexpr const char* Html = "text/html; charset=utf-8";
constexpr int BadRequest = 400;
constexpr int NoSuchPage = 404;

// From "a=1; session=ab" this gives "ab"; the first match counts. Without one the result is empty,
// which Logins::Authenticate refuses like an unknown cookie.
std::string SessionCookie(const Request& request) {
    for (const std::string& cookie : Engine::Split(request.get_header_value("Cookie"), ';')) {
        if (const auto pair = Engine::TrimView(cookie); pair.starts_with(CookiePrefix))
            return std::string(pair.substr(CookiePrefix.size()));
    }
    return {};
}

/// The list names this server by the address under which the game has reached it.
void ListServers(const Request& request, Response& response) {
    const std::string address = request.get_header_value("Host");
    const int battlePort = Matches::BattlePort();
    const Packet::ServerVersion list{"http://" + address + "/game", "http://" + address,
                                     address.substr(0, address.rfind(':')), battlePort, battlePort};
    response.set_content(Engine::ToJson(list), "application/json");
}

void ShowPage(const Request& request, Response& response) {
    if (const auto page = Portal::Page(request.matches[1].str(), request.get_param_value("lang")))
        response.set_content(*page, Html);
    else
        response.status = NoSuchPage;
}

/// The form field "payload", in either encoding; nothing when the form cannot be read. The form is read here, as the
/// library reads a URL-encoded form of its own only up to a length far short of the longest body.
std::optional<std::string> Payload(const Request& request, const httplib::ContentReader& content) {
    if (request.is_multipart_form_data()) {
        std::string payload;
        bool found = false, reading = false;
        const bool read = content(
            [&](const httplib::MultipartFormData& part) {
                // Only the first part named "payload" is taken. Any later part, even of the same
                // name, switches `reading` off, so its data is skipped while the form is still
                // read to its end.
                reading = !found && part.name == "payload";
                found = found || reading;
                return true;
            },
            [&](const char* data, size_t size) {
                if (reading) payload.append(data, size);
                return true;
            });
        // A form that was read but has no such part gives an empty string, not nothing, and so
        // goes on to the envelope's decoding.
        return read ? std::optional(payload) : std::nullopt;
    }
    std::string body;
    if (!content([&](const char* data, size_t size) {
            body.append(data, size);
            return true;
        }))
        return std::nullopt;
    // Those of the query come first, as for the library.
    httplib::Params fields = request.params;
    // A body of any other type has been read but is not parsed, so only the query can then supply
    // the field.
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
        httplib::detail::parse_query_text(body, fields);
    const auto field = fields.find("payload");
    return field == fields.end() ? "" : field->second;
}

/// The library's server, which the gate feeds with whole requests in place of a listener of its own.
class Router : public httplib::Server {
public:
    // The library keeps process_request protected, hence the subclass. `last` makes the library
    // announce the close in its answer, and `closed` is set when the peer asked for one. The
    // result tells the gate whether to wait for another request on this connection.
    bool AnswerOne(httplib::Stream& stream, bool last) {
        bool closed = false;
        return process_request(stream, last, closed, nullptr) && !closed && !last;
    }
};

}  // namespace

struct HttpFront::State {
    State(GameService& service, BattleServer& battles) : service(service), controls(service, battles) {}

    void Play(const Request& request, Response& response, const httplib::ContentReader& content) {
        const auto payload = Payload(request, content);
        if (!payload) {
            response.status = BadRequest;
            return response.set_content("The form cannot be read.", PlainText);
        }
        const auto packet = envelope.Decode(*payload);
        if (!packet) {
            response.status = BadRequest;
            return response.set_content("The payload is not an envelope under this server's key.", PlainText);
        }
        // Outside development mode nothing is noted or delayed, and the controls' lock is not
        // touched.
        const auto arranged = service.IsDevelopment() ? controls.Intercept(packet->packet_id) : std::nullopt;
        // An arranged refusal never reaches the service, so the world stays as it was. A delay
        // alone has already been waited out in Intercept, and the request then goes on as usual.
        const auto reply = arranged ? GameService::Reply{*arranged} : service.Answer(*packet, SessionCookie(request));
        // Only a login fills the cookie; other answers leave the one that the game holds.
        if (!reply.cookie.empty())
            response.set_header("Set-Cookie", fmt::format("{}{}; Path=/; HttpOnly", CookiePrefix, reply.cookie));
        response.set_content(envelope.Encode({packet->packet_id, reply.body}), PlainText);
    }

    void Control(const Request& request, Response& response) {
        try {
            response.set_content(controls.Run(request.matches[1].str(), request.body), PlainText);
        } catch (const std::exception& error) {
            // The exception's text becomes the answer, so a test can see why its control failed.
            response.status = BadRequest;
            response.set_content(error.what(), PlainText);
        }
    }

    GameService& service;
    DevControls controls;
    Envelope envelope = Envelope::FromSettings();
    Router http;
    // Declared last, so it is destroyed first: its destructor stops the workers, which until then
    // may still call the router and, through it, the controls and the envelope.
    RequestGate gate{std::bind_front(&Router::AnswerOne, &http)};
};

// The routes hold a plain pointer to the State, which works because it lives on the heap and keeps
// its address. They must all be registered before Start, as the gate's workers then read them from
// several threads.
HttpFront::HttpFront(GameService& service, BattleServer& battles) : state(std::make_unique<State>(service, battles)) {
    httplib::Server& http = state->http;
    // The same limit as the gate's, so the router does not turn away for its length a body that
    // the gate has let through.
    http.set_payload_max_length(RequestGate::LongestBody);
    // Only for the answers' Keep-Alive header: the gate keeps to these.
    http.set_keep_alive_max_count(RequestGate::RequestsPerConnection);
    http.set_keep_alive_timeout(RequestGate::IdleLimit.count());
    http.Post("/game", std::bind_front(&State::Play, state.get()));
    http.Get(R"(/svr_info/aos/svr_[0-9A-Za-z.]{1,32}\.txt)", ListServers);
    http.Get("/Service/Check", [](const Request&, Response& response) {
        response.set_content(Settings::GetBool("server.maintenance") ? "true" : "false", PlainText);
    });
    http.Get("/Service/TimeInfo", [](const Request&, Response& response) {
        response.set_content(Settings::GetString("server.maintenance_time"), PlainText);
    });
    // Must be registered before the page pattern below, which matches "/web/rates" too: the
    // library takes the first route that fits.
    http.Get("/web/rates", [](const Request& request, Response& response) {
        response.set_content(Portal::DrawRates(request.get_param_value("lang")), Html);
    });
    // The one capturing group is the page's name without its ending: "/web/Terms.aspx" and
    // "/web/Terms" both ask for "Terms".
    http.Get(R"(/(?:web|App|App/AppAgreement)/([A-Za-z]{1,32})(?:\.aspx)?)", ShowPage);
    // In any other mode the route does not exist, so such a request gets a 404.
    if (service.IsDevelopment()) http.Post("/dev/([a-z_]{1,32})", std::bind_front(&State::Control, state.get()));
}

// Defined here because deleting the State needs its complete type, which the header does not have.
HttpFront::~HttpFront() = default;

int HttpFront::Start(const std::string& host, int port) { return state->gate.Start(host, port); }

}  // namespace Lurewick::Server
