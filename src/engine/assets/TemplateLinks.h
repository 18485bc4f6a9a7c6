#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// The attribute `term`: keeps the text on its object in the player's language. Once code has written another text
/// there, that one stays.
class LocalizedText : public Component {
    COMPONENT(LocalizedText);

public:
    const std::string& Term() const { return _term; }
    void SetTerm(std::string term);

protected:
    void OnCreate() override;
    void CopyFrom(const Component& source) override;

private:
    std::string _term;
    std::string _written;
};

/// The attributes `onClick`, `onValueChanged` and `onEndEdit`, which name a handler of a component at or above the
/// widget ("Select 2" passes an argument in place of the value), and `sound`, which a click plays.
class EventLinks : public Component {
    COMPONENT(EventLinks);

public:
    /// Throws std::invalid_argument when a handler or the sound does not exist, or the widget has no such event.
    void Check() const;

protected:
    void OnCreate() override;

private:
    void Call(const std::string& link, const std::string& value) const;

    std::string _onClick;
    std::string _onValueChanged;
    std::string _onEndEdit;
    std::string _sound;
};

}  // namespace Engine
