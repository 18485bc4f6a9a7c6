#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>

#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick::ServerTesting {
namespace {

using testing::HasSubstr;

struct Ending {
    int status = -1;
    std::string output;
};

/// Starts the server on the tables of the folder, and waits for it to end, or gives up when it starts listening.
Ending StartOn(const std::filesystem::path& tables) {
    const Testing::TemporaryFolder data;
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lurewick-server";
    const std::string command = fmt::format("'{}' --data '{}' --tables '{}' --port 0 2>&1", program.string(),
                                            data.Path().string(), tables.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("Cannot start the server");
    Ending ending;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        ending.output += buffer;
        if (ending.output.find("listening on") != std::string::npos) break;
    }
    const int status = pclose(pipe);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ending;
}

// The server and the game read the same tables, and a table that the game refuses stops the server in its words.
TEST(ServerStart, RefusesTablesThatNameARowThatIsNotThere) {
    const Testing::TemporaryFolder tables;
    std::filesystem::copy(Engine::Files::ProjectRoot() / "content" / "tables", tables.Path());
    const auto rewards = tables.Path() / "SeasonPassReward.txt";
    std::vector<std::string> lines = Engine::Split(Engine::Files::Read(rewards), '\n');
    // The paid track of the first season.
    std::erase_if(lines, [](const std::string& line) { return Engine::Split(line, '\t').at(1) == "2"; });
    Engine::Files::WriteAtomic(rewards, Engine::Join(lines, "\n"));

    const Ending ending = StartOn(tables.Path());
    EXPECT_EQ(ending.status, 1);
    EXPECT_THAT(ending.output,
                HasSubstr("The game data could not be read. Table SeasonPass, row 1, column PayedRewardGroupId"));
    EXPECT_THAT(ending.output, testing::Not(HasSubstr("listening")));
}

}  // namespace
}  // namespace Lurewick::ServerTesting
