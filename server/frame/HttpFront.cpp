#include "server/frame/HttpFront.h"

#include <fmt/format.h>
#include <httplib.h>

#include <thread>

#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "net/packet/records/AccountPackets.h"
#include "server/frame/DevControls.h"
#include "server/frame/GameService.h"
#include "server/rules/Matches.h"
#include "server/rules/Portal.h"

namespace Lurewick::Server {
namespace {

namespace Settings = Engine::Settings;
using httplib::Request;
using httplib::Response;

constexpr size_t MaxRequestBytes = 256 * 1024;
/// An open connection holds a thread, so there are enough for many players at once.
constexpr size_t Threads = 64;
constexpr std::string_view CookiePrefix = "session=";
constexpr const char* PlainText = "text/plain; charset=utf-8";
constexpr const char* Html = "text/html; charset=utf-8";
constexpr int BadRequest = 400;
constexpr int NoSuchPage = 404;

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

/// The first language that the browser asks for, such as "ja" of "ja,en;q=0.5".
std::string AskedLanguage(const Request& request) {
    const std::string asked = request.get_header_value("Accept-Language");
    return asked.substr(0, asked.find_first_of(",; "));
}

void ShowPage(const Request& request, Response& response) {
    if (const auto page = Portal::Page(request.matches[1].str(), AskedLanguage(request)))
        response.set_content(*page, Html);
    else
        response.status = NoSuchPage;
}

}  // namespace

struct HttpFront::State {
    State(GameService& service, BattleServer& battles) : service(service), controls(service, battles) {}

    void Play(const Request& request, Response& response) {
        const auto packet = envelope.Decode(request.is_multipart_form_data() ? request.get_file_value("payload").content
                                                                             : request.get_param_value("payload"));
        if (!packet) {
            response.status = BadRequest;
            return response.set_content("The payload is not an envelope under this server's key.", PlainText);
        }
        const auto arranged = service.IsDevelopment() ? controls.Intercept(packet->packet_id) : std::nullopt;
        const auto reply = arranged ? GameService::Reply{*arranged} : service.Answer(*packet, SessionCookie(request));
        if (!reply.cookie.empty())
            response.set_header("Set-Cookie", fmt::format("{}{}; Path=/; HttpOnly", CookiePrefix, reply.cookie));
        response.set_content(envelope.Encode({packet->packet_id, reply.body}), PlainText);
    }

    void Control(const Request& request, Response& response) {
        try {
            response.set_content(controls.Run(request.matches[1].str(), request.body), PlainText);
        } catch (const std::exception& error) {
            response.status = BadRequest;
            response.set_content(error.what(), PlainText);
        }
    }

    GameService& service;
    DevControls controls;
    Envelope envelope = Envelope::FromSettings();
    httplib::Server http;
    std::thread listener;
};

HttpFront::HttpFront(GameService& service, BattleServer& battles) : state(std::make_unique<State>(service, battles)) {
    httplib::Server& http = state->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(Threads); };
    http.set_payload_max_length(MaxRequestBytes);
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(1000);
    http.set_keep_alive_timeout(1);
    // The library's default would let a second server share the port unnoticed.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // The size limit counts only a declared length, so bodies that hide theirs are not read.
    http.set_pre_routing_handler([](const Request& request, Response& response) {
        const bool hidesLength = request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding") ||
                                 (request.method == "POST" && !request.has_header("Content-Length"));
        if (!hidesLength) return httplib::Server::HandlerResponse::Unhandled;
        response.status = BadRequest;
        return httplib::Server::HandlerResponse::Handled;
    });

    http.Post("/game", std::bind_front(&State::Play, state.get()));
    http.Get(R"(/svr_info/aos/svr_[0-9A-Za-z.]{1,32}\.txt)", ListServers);
    http.Get("/Service/Check", [](const Request&, Response& response) {
        response.set_content(Settings::GetBool("server.maintenance") ? "true" : "false", PlainText);
    });
    http.Get("/Service/TimeInfo", [](const Request&, Response& response) {
        response.set_content(Settings::GetString("server.maintenance_time"), PlainText);
    });
    http.Get("/web/rates", [](const Request& request, Response& response) {
        response.set_content(Portal::DrawRates(request.get_param_value("lang")), Html);
    });
    http.Get(R"(/(?:web|App|App/AppAgreement)/([A-Za-z]{1,32})(?:\.aspx)?)", ShowPage);
    if (service.IsDevelopment()) http.Post("/dev/([a-z_]{1,32})", std::bind_front(&State::Control, state.get()));
}

HttpFront::~HttpFront() {
    if (!state->listener.joinable()) return;
    state->http.stop();
    state->listener.join();
}

int HttpFront::Start(const std::string& host, int port) {
    httplib::Server& http = state->http;
    const int bound = port == 0 ? http.bind_to_any_port(host) : http.bind_to_port(host, port) ? port : -1;
    if (bound < 0)
        throw std::runtime_error(fmt::format("Cannot listen on {}:{}. Is another server running there?", host, port));
    state->listener = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

}  // namespace Lurewick::Server
