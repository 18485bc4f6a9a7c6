/*
 * Relays HTTP requests from the game to a server and makes some of them fail on purpose. The
 * constructor binds a free local port and serves it on a thread of its own. Each request goes
 * through Pass, which asks Choose for a fault and applies it before or after the server is asked.
 * The relay's handlers and the test's own calls meet in State, whose settings, counts and random
 * source are used under one mutex.
 */
#include "tests/journeys/whole/FaultyLine.h"

#include <httplib.h>

#include <mutex>
#include <random>
#include <thread>

namespace Testing {
namespace {

constexpr auto GamePath = "/game";
constexpr int ServiceUnavailable = 503, BadGateway = 502;
constexpr int LeastDelay = 300, MostDelay = 1500;
// Must equal the number of enumerators in Fault, as Choose casts a remainder of it to one.
constexpr int FaultKinds = 4;

}  // namespace

struct FaultyLine::State {
    std::string serverHost;
    int serverPort = 0;
    httplib::Server relay;
    int port = 0;
    std::thread thread;

    // Guards the members below. Choose, Delay and Garble each lock it themselves, so none of them
    // may be called with it held.
    std::mutex mutex;
    int share = 0;
    std::mt19937 random;
    std::map<Fault, int> faults;
    // Runs on across calls of SpoilEvery: the fifth strike, 4 % 4, is Dropped again, whatever the
    // share or seed is by then.
    int strikes = 0;

    std::optional<Fault> Choose(const httplib::Request& in) {
        const std::lock_guard lock(mutex);
        // The test for 0 comes first, as a distribution must not be given the range from 1 to 0. A
        // share of 3 spoils a request when the draw from 1 to 3 gives 1.
        if (share == 0 || in.path != GamePath || std::uniform_int_distribution(1, share)(random) != 1) return {};
        // Each kind in turn, so that a short stretch meets all of them.
        const auto fault = static_cast<Fault>(strikes++ % FaultKinds);
        ++faults[fault];
        return fault;
    }

    int Delay() {
        const std::lock_guard lock(mutex);
        return std::uniform_int_distribution(LeastDelay, MostDelay)(random);
    }

    void Garble(std::string& body) {
        const std::lock_guard lock(mutex);
        if (body.empty()) return;
        if (std::uniform_int_distribution(0, 1)(random) == 0) {
            body.resize(std::uniform_int_distribution<size_t>(0, body.size() - 1)(random));
            return;
        }
        for (int spoiled = 0; spoiled < 8; ++spoiled)
            body[std::uniform_int_distribution<size_t>(0, body.size() - 1)(random)] ^= 0x5A;
    }

    void Pass(const httplib::Request& in, httplib::Response& out) {
        const std::optional<Fault> fault = Choose(in);
        if (fault == Fault::Dropped) {
            out.status = ServiceUnavailable;
            return;
        }
        if (fault == Fault::Delayed) std::this_thread::sleep_for(std::chrono::milliseconds(Delay()));

        httplib::Client server(serverHost, serverPort);
        server.set_read_timeout(std::chrono::seconds(60));
        // The server tells the game where to find it by the address that it was asked at.
        httplib::Headers headers{{"Host", in.get_header_value("Host")}};
        if (in.has_header("Cookie")) headers.emplace("Cookie", in.get_header_value("Cookie"));
        // The relay has read the form already, so it passes on its one field.
        const std::string payload =
            in.has_file("payload") ? in.get_file_value("payload").content : in.get_param_value("payload");
        const httplib::Result answer = in.method == "POST"
                                           ? server.Post(in.path, headers, httplib::Params{{"payload", payload}})
                                           : server.Get(in.path, headers);
        if (!answer) {
            out.status = BadGateway;
            return;
        }
        // By now the server has answered the request; the game gets the same status as for Dropped
        // and cannot tell the two apart.
        if (fault == Fault::AnswerLost) {
            out.status = ServiceUnavailable;
            return;
        }
        out.status = answer->status;
        std::string body = answer->body;
        if (fault == Fault::Garbled) Garble(body);
        // The server's length header would not fit a body that Garble has cut, so just its cookies
        // and content type are carried over.
        for (const auto& [name, value] : answer->headers) {
            if (name == "Set-Cookie") out.set_header(name, value);
        }
        out.set_content(body, answer->get_header_value("Content-Type"));
    }
};

FaultyLine::FaultyLine(std::string serverUrl) : _state(std::make_unique<State>()) {
    // In "//host:80" the slashes are at 0 and the last colon at 6: the host is the 4 characters
    // from 2, the port 80. Without a port stoi throws.
    const size_t colon = serverUrl.rfind(':');
    _state->serverHost = serverUrl.substr(serverUrl.find("//") + 2, colon - serverUrl.find("//") - 2);
    _state->serverPort = std::stoi(serverUrl.substr(colon + 1));
    const auto pass = [this](const httplib::Request& in, httplib::Response& out) { _state->Pass(in, out); };
    _state->relay.Get(".*", pass).Post(".*", pass);
    _state->port = _state->relay.bind_to_any_port("127.0.0.1");
    _state->thread = std::thread([relay = &_state->relay] { relay->listen_after_bind(); });
    while (!_state->relay.is_running()) std::this_thread::yield();
}

FaultyLine::~FaultyLine() {
    // Makes listen_after_bind return; without it the join would wait forever.
    _state->relay.stop();
    _state->thread.join();
}

std::string FaultyLine::Url() const { return "http://127.0.0.1:" + std::to_string(_state->port); }

void FaultyLine::SpoilEvery(int share, unsigned seed) {
    const std::lock_guard lock(_state->mutex);
    _state->share = share;
    _state->random.seed(seed);
}

std::map<FaultyLine::Fault, int> FaultyLine::Faults() const {
    const std::lock_guard lock(_state->mutex);
    return _state->faults;
}

}  // namespace Testing
