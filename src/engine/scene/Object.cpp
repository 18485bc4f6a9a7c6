/*
 * Turns the use of an unset or dead Ref into an exception naming the type, cut from between "T = "
 * and the last "]".
 */
#include "engine/scene/Object.h"

#include <fmt/format.h>

#include <string_view>

namespace Engine {

void ThrowDeadReference(bool wasSet, const char* signature) {
    std::string_view type = signature;
    if (const auto start = type.find("T = "); start != type.npos) {
        type = type.substr(start + 4, type.rfind(']') - start - 4);
    }
    throw DeadReference(fmt::format("a reference to {} was used {}", type, wasSet ? "after its destruction" : "unset"));
}

}  // namespace Engine
