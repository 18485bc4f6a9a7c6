#include "net/zentrel/base/Stringify.h"

#include <fmt/format.h>

#include "net/zentrel/runtime/Clocks.h"

namespace Zentrel::Stringify {
namespace {

/// A stack, because a record's dump is begun in the middle of the dump of the record that holds it.
thread_local std::vector<Closing> openDumps;

bool Has(Closing closing, Closing flag) { return (static_cast<int>(closing) & static_cast<int>(flag)) != 0; }

}  // namespace

std::string Begin(Closing closing) {
    openDumps.push_back(closing);
    return Has(closing, Closing::BeginClosed) ? "{" : "";
}

std::string End(std::string& output) {
    if (!openDumps.empty()) {
        if (Has(openDumps.back(), Closing::EndClosed)) output += '}';
        openDumps.pop_back();
    }
    return output;
}

void AppendText(std::string& output, std::string_view text) {
    constexpr std::string_view Escaped = "\"\\\n\r\t\b\f";
    constexpr std::string_view Letters = "\"\\nrtbf";
    output += '"';
    for (const char character : text) {
        if (const size_t index = Escaped.find(character); index != std::string_view::npos) {
            output += {'\\', Letters[index]};
        } else if (static_cast<uint8_t>(character) < ' ') {
            output += fmt::format("\\u{:04X}", static_cast<int>(character));
        } else {
            output += character;
        }
    }
    output += '"';
}

std::string FloatText(double value, int significantDigits) { return fmt::format("{:.{}G}", value, significantDigits); }

std::string TimeText(TimeSpan value) {
    const int64_t milliseconds = std::abs(value.count() / SystemClock::TicksPerMillisecond);
    const int64_t seconds = milliseconds / 1000;
    std::string fraction = fmt::format("{:03}", milliseconds % 1000);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fmt::format("{}.{:02}:{:02}:{:02}:{}", seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60,
                       fraction);
}

std::string TimeText(DateTime value) {
    const auto [year, month, day, hour, minute, second, microsecond] = value.Split();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", year, month, day, hour, minute, second,
                       microsecond / 1000);
}

}  // namespace Zentrel::Stringify
