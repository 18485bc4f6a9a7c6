/*
 * Starts the server program as a child process on a temporary data folder, learns its port from
 * its standard output, and then steers it over HTTP. The constructor makes the folder and calls
 * Start, which spawns the child and waits for the line that names the port. The control methods
 * turn their arguments into lines of text and pass them through Control, which posts them and
 * throws on failure. Kill and Stop both go through End, after which Start may be called again on
 * the same folder. When attached to a running server, only the port is taken over, and process
 * stays 0.
 */
#include "tests/support/ServerProcess.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Text.h"

namespace Testing {
namespace {

// Used for each wait for output in AwaitPort and for a whole request in Control.
constexpr int PatienceMilliseconds = 60'000;

std::filesystem::path MakeTemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "lurewick-server-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable string that ends with
    // them.
    if (!mkdtemp(name.data())) throw std::runtime_error("Cannot make a data folder for the server");
    return name;
}

/// Gives the process, whose standard output goes to `output`. It dies with the test, however the test ends.
int Spawn(std::vector<std::string> arguments, int output) {
    // execv needs an array that ends with a null pointer. It is built before the fork, so the
    // child only has to use it.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const int process = fork();
    if (process < 0) throw std::runtime_error(fmt::format("Cannot start the server: {}", std::strerror(errno)));
    if (process > 0) return process;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copy made by dup2 does not inherit O_CLOEXEC, so standard output stays open across execv
    // while both original pipe ends close.
    dup2(output, STDOUT_FILENO);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the buffers copied from the test process.
    _exit(127);
}

/// The port of the line that says that the server is ready, or 0 when none comes.
int AwaitPort(int input) {
    std::string line;
    pollfd waiting{input, POLLIN, 0};
    char character = 0;
    // Ends on a timeout, an error or the end of the output, so a server that dies early is noticed
    // at once.
    while (poll(&waiting, 1, PatienceMilliseconds) > 0 && read(input, &character, 1) == 1) {
        if (character != '\n')
            line += character;
        else if (line.starts_with("listening on http://"))
            return Engine::ParseInt(line.substr(line.rfind(':') + 1));
        else
            line.clear();
    }
    return 0;
}

// libcurl takes any result other than the number of bytes delivered as an error and aborts the
// transfer.
size_t Collect(char* data, size_t, size_t size, void* text) {
    static_cast<std::string*>(text)->append(data, size);
    return size;
}

}  // namespace

ServerProcess::ServerProcess(Options options) : options(options), folder(MakeTemporaryFolder()) {
    try {
        Start();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the folder is removed here.
        std::filesystem::remove_all(folder);
        throw;
    }
}

ServerProcess::~ServerProcess() {
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string ServerProcess::Url() const { return fmt::format("http://127.0.0.1:{}", port); }

void ServerProcess::Start() {
    if (process != 0) return;
    if (options.attachTo) {
        port = *options.attachTo;
        return;
    }
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lurewick-server";
    std::vector<std::string> arguments{program, "--data", folder, "--port", std::to_string(port)};
    // The seed goes up with each start, so with 5 the first run gets 5 and a restart gets 6.
    arguments.insert(arguments.end(), {"--seed", std::to_string(options.seed++)});
    if (options.development) arguments.emplace_back("--dev");
    if (options.tables) arguments.insert(arguments.end(), {"--tables", options.tables->string()});
    if (options.config) arguments.insert(arguments.end(), {"--config", options.config->string()});
    // The exchange empties the option, so only the first start sets the clock.
    if (const auto clock = std::exchange(options.clock, {}))
        arguments.insert(arguments.end(), {"--clock", clock->ToIsoString()});

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe for the server's output");
    process = Spawn(arguments, ends[1]);
    // Without this the test would hold a writing end itself, and AwaitPort would never see the
    // output end.
    close(ends[1]);
    const int listening = AwaitPort(ends[0]);
    close(ends[0]);
    if (listening == 0) {
        Kill();
        throw std::runtime_error(fmt::format("{} did not start. Is it built?", program.string()));
    }
    // Kept after End, so a restart asks for the same port and Url stays valid.
    port = listening;
}

void ServerProcess::Kill() { End(SIGKILL); }

int ServerProcess::Stop() { return End(SIGTERM); }

// Returns the raw status from waitpid, to be read with WIFEXITED and its kin, or 0 when there is
// no child.
int ServerProcess::End(int signal) {
    if (process == 0) return 0;
    int status = 0;
    kill(process, signal);
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) continue;
    process = 0;
    return status;
}

void ServerProcess::PrepareNewAccounts(const std::vector<std::string>& commands) {
    Control("prepare_new_accounts", commands);
}

void ServerProcess::Prepare(const std::vector<std::string>& commands, int64_t userSerial) {
    Control("prepare", {std::to_string(userSerial), Engine::Join(commands, "\n")});
}

void ServerProcess::AdvanceClock(Engine::TimeSpan span) {
    Control("advance_clock", {std::to_string(span.Ticks() / Engine::TimeSpan::TicksPerSecond)});
}

void ServerProcess::AdvanceBattles(int milliseconds) {
    if (options.attachTo) return;
    Control("advance_battles", {std::to_string(milliseconds)});
}

Engine::DateTime ServerProcess::Now() { return Engine::DateTime::Parse(Control("now")); }

void ServerProcess::Set(const std::string& setting, const std::string& value) { Control("set", {setting, value}); }

void ServerProcess::RefuseNext(int packetId, int errorCode) {
    Control("refuse_next", {std::to_string(packetId), std::to_string(errorCode)});
}

void ServerProcess::DelayNext(int packetId, int milliseconds) {
    Control("delay_next", {std::to_string(packetId), std::to_string(milliseconds)});
}

std::vector<int> ServerProcess::TakeRequests() { return Engine::FromJson<std::vector<int>>(Control("take_requests")); }

std::string ServerProcess::Control(const std::string& name, const std::vector<std::string>& lines) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::string body = Engine::Join(lines, "\n");
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, (Url() + "/dev/" + name).c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    // libcurl keeps only the pointer, so body must live until the transfer is done.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, long{PatienceMilliseconds});
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);

    const CURLcode result = curl_easy_perform(curl.get());
    // Stays 0 when no response arrives, so the one check below covers failed transfers and
    // refusals alike.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        throw std::runtime_error(fmt::format("The server's control '{}' failed: {}", name,
                                             result == CURLE_OK ? answer : curl_easy_strerror(result)));
    return answer;
}

}  // namespace Testing
