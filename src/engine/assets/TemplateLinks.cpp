/*
 * Ties widgets and texts made from templates to code. A widget's event becomes a call by name:
 * EventLinks subscribes to the widget, and CallHandler looks for the nearest component, from the
 * object upwards, that describes a handler of that name. Check makes the same search ahead of
 * time, so a wrong link can show before the first event. LocalizedText remembers the last
 * translation it wrote, to tell its own text from one set by code.
 */
#include "engine/assets/TemplateLinks.h"

#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

struct Handler {
    Component* component = nullptr;
    const ComponentType::Member* member = nullptr;
};

// The nearest object wins, and on it the first component. A member of that name that is no handler
// does not end the search.
Handler FindHandler(const GameObject& start, std::string_view name) {
    for (const Transform* node = start.GetTransform(); node; node = node->Parent()) {
        for (const auto& component : node->GetGameObject()->Components()) {
            const auto* member = component->DescribedType().FindMember(name);
            if (member && member->kind == MemberKind::Handler) return {component.get(), member};
        }
    }
    return {};
}

// "Select 2" gives "Select"; without a space find returns npos and the whole link is the name.
std::string HandlerName(const std::string& link) { return link.substr(0, link.find(' ')); }

}  // namespace

bool CallHandler(const GameObject& start, std::string_view name, std::string_view argument) {
    const Handler handler = FindHandler(start, name);
    if (handler.member) handler.member->Apply(*handler.component, argument);
    return handler.member != nullptr;
}

DESCRIBE(LocalizedText, Component) {
    // The attribute rejects an unknown term here; SetTerm called from code does not check.
    type.Attribute<std::string>("term", [](Self& self, std::string term) {
        if (!Localization::HasTerm(term)) throw std::invalid_argument("'" + term + "' is in no file of content/text");
        self.SetTerm(std::move(term));
    });
}

void LocalizedText::SetTerm(std::string term) {
    Text* text = GetComponent<Text>();
    if (!text) throw std::invalid_argument("only a text can show a term");
    _term = std::move(term);
    _written = Localization::Translate(_term);
    text->SetText(_written);
}

void LocalizedText::OnCreate() {
    const auto rewrite = [this] {
        // If the text still reads "Play" as last written, it is translated anew; if code has put
        // "Wait" there, it no longer matches and stays.
        if (GetComponent<Text>()->GetText() == _written) SetTerm(_term);
    };
    rewrite();
    Localization::Refreshed().Subscribe(this, rewrite);
}

void LocalizedText::CopyFrom(const Component& source) {
    _term = static_cast<const LocalizedText&>(source)._term;
    // Needed beside the term: without it the copy's OnCreate would take a copied text for one set
    // by code.
    _written = static_cast<const LocalizedText&>(source)._written;
}

DESCRIBE(EventLinks, Component) { BIND(_onClick, _onValueChanged, _onEndEdit, _sound); }

void EventLinks::Check() const {
    const bool clicks = GetComponent<Button>() != nullptr;
    const bool edits = GetComponent<InputField>() != nullptr;
    const bool changes = edits || GetComponent<Toggle>() || GetComponent<Slider>() || GetComponent<Dropdown>();
    for (const auto& [link, possible] :
         {std::pair(_onClick, clicks), {_onValueChanged, changes}, {_onEndEdit, edits}}) {
        if (link.empty()) continue;
        if (!possible) throw std::invalid_argument("this widget has no such event to call " + link + " from");
        // Searches from the object's present place, so the widget must already be below its
        // controller.
        if (!FindHandler(*GetGameObject(), HandlerName(link)).member) {
            throw std::invalid_argument("no controller above it lists " + HandlerName(link) + " in its HANDLERS");
        }
    }
    if (!_sound.empty() && !clicks) throw std::invalid_argument("only a button has a sound");
    if (!_sound.empty() && !Audio::Exists(_sound)) throw std::invalid_argument("there is no sound '" + _sound + "'");
}

void EventLinks::OnCreate() {
    // The value travels as text: true becomes "true", 2 becomes "2".
    const auto changed = [this](const auto& value) { Call(_onValueChanged, fmt::to_string(value)); };
    if (auto* button = GetComponent<Button>()) {
        button->OnClick.Subscribe(this, [this] {
            if (!_sound.empty()) Audio::Play(_sound);
            Call(_onClick, "");
        });
    }
    if (auto* toggle = GetComponent<Toggle>()) toggle->OnValueChanged.Subscribe(this, changed);
    if (auto* slider = GetComponent<Slider>()) slider->OnValueChanged.Subscribe(this, changed);
    if (auto* dropdown = GetComponent<Dropdown>()) dropdown->OnValueChanged.Subscribe(this, changed);
    if (auto* input = GetComponent<InputField>()) {
        input->OnValueChanged.Subscribe(this, changed);
        input->OnEndEdit.Subscribe(this, [this](const std::string& text) { Call(_onEndEdit, text); });
    }
}

void EventLinks::Call(const std::string& link, const std::string& value) const {
    if (link.empty()) return;
    const std::size_t space = link.find(' ');
    // The link "Select 2" passes "2" whatever the value is. Only the first space divides, so "Say
    // a b" passes "a b".
    if (!CallHandler(*GetGameObject(), HandlerName(link),
                     space == std::string::npos ? value : link.substr(space + 1))) {
        throw std::logic_error("Nothing at or above " + GetGameObject()->Path() + " handles " + link);
    }
}

}  // namespace Engine
