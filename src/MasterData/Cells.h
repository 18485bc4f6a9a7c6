#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Text.h"

/// The forms that a table's cell can have, chosen by the type of its column. None depends on the locale.
/// A cell that cannot be read throws std::logic_error.
namespace Lurewick::MasterData::Cells {

/// The text is not written as a number or date at all, as opposed to being out of range or an unknown name.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

void Read(std::string_view cell, int& value);
void Read(std::string_view cell, float& value);
/// Only "1" is true.
void Read(std::string_view cell, bool& value);
void Read(std::string_view cell, std::string& value);
/// "yyyy-MM-dd[ HH:mm[:ss]]", taken as written; "none", "null" and "0" are no date.
void Read(std::string_view cell, std::optional<Engine::DateTime>& value);

/// The number of a value's exact name, or a decimal number, which need not name a value. Blanks around it are ignored.
int ReadEnumNumber(std::string_view cell, const Engine::EnumNames& names);

template <Engine::NamedEnum E>
void Read(std::string_view cell, E& value) {
    value = static_cast<E>(ReadEnumNumber(cell, NamesOfEnum(E{})));
}

/// Elements are separated by '|'. An empty cell is one empty element.
template <class T>
void Read(std::string_view cell, std::vector<T>& list) {
    for (std::string_view element : Engine::SplitViews(cell, "|")) Read(element, list.emplace_back());
}

}  // namespace Lurewick::MasterData::Cells
