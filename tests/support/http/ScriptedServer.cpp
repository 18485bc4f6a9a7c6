/*
 * Answers GET and POST requests on a free local port as a script decides, and records each one.
 * The library's threads run Serve while the test calls AnswerWith and Requests, so one mutex
 * guards script, records and the stopping flag.
 */
#include "tests/support/http/ScriptedServer.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Testing {

struct ScriptedServer::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::function<Answer(const Request&)> script = [](const Request&) { return Answer{.status = 404}; };
    std::vector<Request> requests;

    void Serve(const httplib::Request& in, httplib::Response& out) {
        std::unique_lock lock(mutex);
        requests.push_back(
            {in.method, in.path, in.get_header_value("Content-Type"), in.get_header_value("Cookie"),
             in.has_file("payload") ? in.get_file_value("payload").content : in.get_param_value("payload")});
        // The script runs under the lock, one request at a time, and must not call AnswerWith or
        // Requests itself, which would wait for that lock forever.
        const Answer answer = script(requests.back());
        if (answer.stallMilliseconds > 0)
            stopSignal.wait_for(lock, std::chrono::milliseconds(answer.stallMilliseconds), [this] { return stopping; });
        out.status = answer.status;
        out.set_content(answer.body, "text/plain");
        for (const auto& [name, value] : answer.headers) out.set_header(name, value);
    }
};

ScriptedServer::ScriptedServer() : state(std::make_unique<State>()) {
    const auto serve = [this](const httplib::Request& in, httplib::Response& out) { state->Serve(in, out); };
    state->server.Get(".*", serve).Post(".*", serve);
    // Binding before the thread starts makes the port known to Url at once.
    state->port = state->server.bind_to_any_port("127.0.0.1");
    state->thread = std::thread([server = &state->server] { server->listen_after_bind(); });
    while (!state->server.is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    {
        const std::lock_guard lock(state->mutex);
        // Set under the lock, so that a stall about to begin cannot miss the signal. The stalls
        // must end before the join, which waits for the serving thread.
        state->stopping = true;
    }
    state->stopSignal.notify_all();
    state->server.stop();
    state->thread.join();
}

std::string ScriptedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state->port) + path;
}

void ScriptedServer::AnswerWith(std::function<Answer(const Request&)> script) {
    const std::lock_guard lock(state->mutex);
    // A request already stalling keeps the answer it was given.
    state->script = std::move(script);
}

void ScriptedServer::AnswerWith(const Answer& answer) {
    AnswerWith([answer](const Request&) { return answer; });
}

std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
    const std::lock_guard lock(state->mutex);
    return state->requests;
}

}  // namespace Testing
