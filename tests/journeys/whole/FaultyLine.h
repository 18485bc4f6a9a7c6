#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace Testing {

/// A bad connection between the game and a server: an HTTP relay on a port of this machine that passes everything on,
/// and spoils a share of the game's requests once it is told to.
///
///     FaultyLine line(server.Url());
///     Settings::Set("management.url", line.Url());
///     line.SpoilEvery(4, seed);
class FaultyLine {
public:
    enum class Fault {
        /// Never reaches the server.
        Dropped,
        /// Reaches it, and its answer is lost, so that the game asks again and the server answers twice.
        AnswerLost,
        /// The answer comes with some of its bytes spoiled, or cut short.
        Garbled,
        /// The answer comes, a second or so late.
        Delayed,
    };

    explicit FaultyLine(std::string serverUrl);
    ~FaultyLine();

    std::string Url() const;
    /// On average one game request in `share` is spoiled, by each fault in turn; 0 spoils none.
    void SpoilEvery(int share, unsigned seed = 1);
    /// How often each fault has struck so far.
    std::map<Fault, int> Faults() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Testing
