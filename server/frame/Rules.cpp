/*
 * Collects packet handlers, moment hooks and commands in one registry and dispatches to them. The
 * RULE, AT and COMMAND macros call the Add overloads from static initializers; Find, Raise and
 * RunCommand then look up by packet id, moment or name. Missing arguments and unknown commands end
 * in a Refusal through Require.
 */
#include "server/frame/Rules.h"

#include "engine/core/Text.h"

namespace Lurewick::Server {
namespace {

struct Registry {
    std::map<int, Rules::Handler> handlers;
    std::multimap<Moment, void (*)(Player)> hooks;
    std::map<std::string_view, void (*)(Player, const Arguments&)> commands;
};

/// Filled before main runs, and only read afterwards.
Registry& Registered() {
    // Built on first use, so rules may register in whatever order the static initializers run.
    static Registry registry;
    return registry;
}

}  // namespace

const std::string& Arguments::Text(size_t position) const {
    Require(position < words.size());
    return words[position];
}

int Arguments::Int(size_t position) const {
    const auto value = Engine::TryParseInt(Text(position));
    Require(value.has_value());
    return *value;
}

bool Rules::Add(int packetId, Handler handler) {
    // emplace never replaces, so a second handler for an id throws; during static initialization
    // that ends the process before main.
    if (!Registered().handlers.emplace(packetId, handler).second)
        throw std::logic_error("Two rules answer packet " + std::to_string(packetId));
    return true;
}

bool Rules::Add(Moment moment, void (*hook)(Player)) {
    Registered().hooks.emplace(moment, hook);
    return true;
}

bool Rules::Add(std::string_view name, void (*command)(Player, const Arguments&)) {
    if (!Registered().commands.emplace(name, command).second)
        throw std::logic_error("Two commands are called " + std::string(name));
    return true;
}

Rules::Handler Rules::Find(int packetId) {
    const auto found = Registered().handlers.find(packetId);
    return found == Registered().handlers.end() ? nullptr : found->second;
}

void Rules::Raise(Moment moment, Player player) {
    for (auto [hook, end] = Registered().hooks.equal_range(moment); hook != end; ++hook) hook->second(player);
}

void Rules::RunCommand(Player player, std::string_view line) {
    const std::vector<std::string> words = Engine::Split(line, ',');
    const auto found = Registered().commands.find(words.front());
    Require(found != Registered().commands.end());
    // For "add_item,10500111,2" the command gets two words: Int(0) is 10500111 and Int(1) is 2.
    found->second(player, {{words.begin() + 1, words.end()}});
}

}  // namespace Lurewick::Server
