#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// An HTTP server on a free port of this machine that answers as the test says, and remembers what it was asked.
class ScriptedServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string cookie;
        /// The form field "payload", however the form was encoded.
        std::string payload;
    };

    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        /// Says nothing for this long first.
        int stallMilliseconds = 0;
    };

    ScriptedServer();
    ~ScriptedServer();

    std::string Url(const std::string& path = {}) const;
    /// The script runs on the server's threads, one call at a time.
    void AnswerWith(std::function<Answer(const Request&)> script);
    void AnswerWith(const Answer& answer);
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Testing
