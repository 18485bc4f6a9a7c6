#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Dropdown;
class InputField;
}  // namespace Engine

namespace Lurewick {

/// A text field with a list of suggestions: the options that hold what has been typed, or else all of them.
class ComboBox : public Component {
    COMPONENT(ComboBox);

public:
    /// Also empties the field.
    void SetOptions(std::vector<std::string> options);
    /// What was picked or typed.
    const std::string& GetText() const;

protected:
    void OnCreate() override;

private:
    void Suggest(std::string_view typed);

    Ref<InputField> _field;
    Ref<Dropdown> _suggestions;
    std::vector<std::string> _options;
};

/// The number between the last marker and the closing character, as in "Pine rod (old)\n(301)".
std::optional<std::int64_t> IndexOfOption(std::string_view option, char marker);

}  // namespace Lurewick
