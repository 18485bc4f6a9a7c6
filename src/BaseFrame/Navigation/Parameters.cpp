/*
 * Holds the dictionary side of the parameters, while the typed reading and storing sits in the
 * header's templates. Changes go into the shared dictionary, so every copy sees them.
 */
#include "BaseFrame/Navigation/Parameters.h"

#include <fmt/format.h>

#include <stdexcept>

namespace BaseFrame {

Parameters::Parameters(std::initializer_list<Entry> entries) {
    // A key listed twice keeps its last value, unlike in AddAll.
    for (const Entry& entry : entries) (*_values)[entry.Key] = entry.Value;
}

void Parameters::AddAll(const Parameters& other) {
    for (const auto& [key, value] : *other._values) {
        // Entries added before the repeated key stay when this throws.
        if (!_values->emplace(key, value).second)
            throw std::invalid_argument(fmt::format("The parameter \"{}\" is given twice", key));
    }
}

void Parameters::Remove(std::string_view key) { _values->erase(std::string(key)); }

const std::any* Parameters::Find(std::string_view key) const {
    const auto found = _values->find(key);
    return found == _values->end() ? nullptr : &found->second;
}

void Parameters::ThrowMissing(std::string_view key) {
    throw std::out_of_range(fmt::format("The parameter \"{}\" is missing", key));
}

void Parameters::ThrowWrongType(std::string_view key) {
    throw std::invalid_argument(fmt::format("The parameter \"{}\" is not of the type that is asked for", key));
}

}  // namespace BaseFrame
