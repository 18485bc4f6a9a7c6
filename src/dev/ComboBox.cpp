/*
 * Keeps the full option list apart from the filtered one on display, and reads row indexes back
 * out of option text.
 */
#include "dev/ComboBox.h"

#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

namespace Lurewick {

DESCRIBE(ComboBox, Component) { BIND(_field, _suggestions); }

void ComboBox::OnCreate() {
    _field->OnValueChanged.Subscribe(this, [this](const std::string& typed) { Suggest(typed); });
    _suggestions->OnPicked.Subscribe(this, [this](int index) {
        // The position refers to the filtered list on display, not to _options. Setting the text
        // without notifying keeps the pick from being treated as typing, which would narrow the
        // list to it.
        _field->SetTextWithoutNotify(_suggestions->Options().at(index));
        Suggest("");
    });
}

void ComboBox::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    _field->SetTextWithoutNotify("");
    Suggest("");
}

const std::string& ComboBox::GetText() const { return _field->GetText(); }

void ComboBox::Suggest(std::string_view typed) {
    std::vector<std::string> matches = _options;
    std::erase_if(matches, [&](const std::string& option) { return !Contains(option, typed); });
    _suggestions->SetOptions(matches.empty() ? _options : matches);
}

std::optional<std::int64_t> IndexOfOption(std::string_view option, char marker) {
    const std::size_t mark = option.rfind(marker);
    // With the marker in last place, the length below would wrap around.
    if (mark == std::string_view::npos || mark + 1 == option.size()) return std::nullopt;
    return TryParseLong(option.substr(mark + 1, option.size() - mark - 2));
}

}  // namespace Lurewick
