/*
 * Turns keystrokes, clipboard text and pointer positions into changes of one UTF-8 string, and
 * draws the selection and caret over the label that shows it. Positions count characters, so edits
 * decode the string to UTF-32, change it and encode it again. Typed and pasted text goes through
 * ReplaceSelection, which filters it with Acceptable and then calls MoveCaret, which refreshes the
 * label through ShowText. The focus is one shared record, so taking it first ends the editing of
 * the field that held it. Composed text stays apart from the string until it is committed.
 */
#include "engine/ui/InputField.h"

#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/host/Window.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr float CaretWidth = 2;
constexpr double BlinkSeconds = 1.06;
constexpr float SelectionAlpha = 0.3f;

struct TypingFocus {
    Ref<InputField> Field;
};

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

DESCRIBE(InputField, Selectable) {
    type.Tag("input");
    BIND(_text, _characterLimit, _multiline, _content);
}

InputField* InputField::Focused() { return PerRun<TypingFocus>().Field; }

Text* InputField::TextComponent() {
    const Transform* found = GetTransform()->FindDescendant("inputText");
    return found ? found->GetOrAddComponent<Text>() : AddElement<Text>(GetTransform(), "inputText");
}

// Drops characters one by one instead of refusing the whole text. Under Integer, "-12-3" becomes
// "-123", since a minus passes only at length 0. With a limit of 5 and 3 characters already there,
// "abc" gives "ab".
std::u32string InputField::Acceptable(std::string_view text, std::size_t alreadyThere) const {
    std::u32string accepted;
    for (const char32_t c : ToUtf32(text)) {
        const std::size_t length = alreadyThere + accepted.size();
        const bool allowed = _content == InputContent::Integer        ? IsDigit(c) || (c == U'-' && length == 0)
                             : _content == InputContent::Alphanumeric ? IsDigit(c) || IsLetter(c)
                                                                      : c >= U' ' || (c == U'\n' && _multiline);
        if (allowed && (_characterLimit <= 0 || length < static_cast<std::size_t>(_characterLimit))) accepted += c;
    }
    return accepted;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    const std::u32string accepted = Acceptable(text, 0);
    _text = ToUtf8(accepted);
    MoveCaret(accepted.size());
}

void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    SetTextWithoutNotify(text);
    if (_text != before) OnValueChanged.Emit(std::string(_text));
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Must come before the record is overwritten, because Unfocus returns at once for a field that
    // is not the focused one.
    if (InputField* other = Focused()) other->Unfocus();
    PerRun<TypingFocus>().Field = this;
    Window::BeginTextInput(GetRectTransform()->ScreenRect());
    // The byte count is never less than the character count, so MoveCaret clamps it to the end:
    // "é" has 2 bytes and ends at 1.
    MoveCaret(_text.size());
}

void InputField::Unfocus() {
    if (!IsFocused()) return;
    // Cleared first, so that a handler run by the events below finds the field unfocused and a
    // nested Unfocus does nothing.
    PerRun<TypingFocus>().Field = nullptr;
    Window::EndTextInput();
    // What the input method was composing is kept, as it would be on a phone.
    Input::Compose("");
    // The exchange empties the composition before the insertion; otherwise ShowText would show it
    // a second time beside the committed text.
    if (!_composition.empty()) ReplaceSelection(std::exchange(_composition, {}));
    MoveCaret(0);
    OnEndEdit.Emit(std::string(_text));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::HandleKeystrokes() {
    // While the input method composes, the editing keys are its own.
    const bool composing = !std::exchange(_composition, Input::Composition()).empty();
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // An earlier stroke may have ended the focus, as Enter does in a single-line field; the
        // rest must not be typed.
        if (!IsFocused()) return;
        if (stroke.EditKey) Input::ConsumeKey(*stroke.EditKey);
        if (!stroke.EditKey)
            ReplaceSelection(stroke.Text);
        else if (!composing)
            Edit(*stroke.EditKey);
    }
    // Also picks up a caret moved by OnDrag, which does not refresh the label itself.
    ShowText();
}

// With "hello", caret 4 and selection start 1, inserting "ey" erases "ell", leaves "ho" and gives
// "heyo" with the caret at 3. The selection goes first, so its characters don't count towards the
// limit.
void InputField::ReplaceSelection(std::string_view text) {
    std::u32string characters = ToUtf32(_text);
    const std::size_t from = std::min(_caret, _selectionStart);
    characters.erase(from, std::max(_caret, _selectionStart) - from);
    const std::u32string added = Acceptable(text, characters.size());
    const std::string before = std::exchange(_text, ToUtf8(characters.insert(from, added)));
    const bool changed = _text != before;
    // The caret is settled before the event, so a handler that sets the text again keeps its own
    // caret.
    MoveCaret(from + added.size());
    if (changed) OnValueChanged.Emit(std::string(_text));
}

void InputField::Edit(Key key) {
    const std::u32string characters = ToUtf32(_text);
    // The braces make minmax return copies; references would change while the deletion below
    // reassigns both fields.
    const auto [from, to] = std::minmax({_caret, _selectionStart});
    // A selection collapses to its edges: with 1 to 3 selected, Left goes to 1 and Right to 3.
    // Without one, they step a single character and stop at the ends.
    const std::size_t previous = from == to && from > 0 ? from - 1 : from;
    const std::size_t next = from == to ? std::min(to + 1, characters.size()) : to;
    switch (key) {
        case Key::Left: return MoveCaret(previous);
        case Key::Right: return MoveCaret(next);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(characters.size());
        case Key::Up:
        case Key::Down: {
            const TextLayout& layout = TextComponent()->Layout();
            const Rect caret = layout.Caret(_caret);
            return MoveCaret(
                layout.IndexAt(caret.Center() + Vector2(0, key == Key::Up ? caret.height : -caret.height)));
        }
        case Key::Backspace:
        case Key::Delete:
            _selectionStart = key == Key::Backspace ? previous : from;
            _caret = key == Key::Backspace ? to : next;
            return ReplaceSelection("");
        case Key::SelectAll:
            // MoveCaret collapses the selection, so the start can be set only after it.
            MoveCaret(characters.size());
            _selectionStart = 0;
            return;
        case Key::Copy:
        case Key::Cut:
            if (from < to) Window::SetClipboard(ToUtf8(characters.substr(from, to - from)));
            return key == Key::Cut ? ReplaceSelection("") : void();
        case Key::Paste: return ReplaceSelection(Window::Clipboard());
        case Key::Enter:
            if (_multiline) return ReplaceSelection("\n");
            OnSubmit.Emit(std::string(_text));
            return Unfocus();
        case Key::Escape: return Unfocus();
        case Key::Space:
        case Key::Digit3: return;
    }
}

void InputField::MoveCaret(std::size_t index) {
    _caret = _selectionStart = std::min(index, ToUtf32(_text).size());
    // Restarts the blink, so the caret is visible right after a move.
    _caretMovedAt = Time::UnscaledElapsed();
    ShowText();
}

void InputField::ShowText() {
    const std::u32string composing = ToUtf32(_composition);
    Text& label = *TextComponent();
    label.SetRich(false);
    label.SetWrap(_multiline);
    // The insertion throws if the caret lies past the end, so whatever sets the caret has to keep
    // it within the text.
    label.SetText(ToUtf8(ToUtf32(_text).insert(_caret, composing)));
    if (const Transform* placeholder = GetTransform()->FindDescendant("placeholder"))
        placeholder->SetActive(label.GetText().empty());

    Vector2 scroll = label._scroll.value_or(Vector2(0));
    label._scroll = Vector2(0);
    const Vector2 room = label.GetRectTransform()->Size();
    const Vector2 extent = label.Layout().Extent();
    const Rect caret = label.Layout().Caret(IsFocused() ? _caret + composing.size() : 0);
    for (int axis = 0; axis < 2; ++axis) {
        const bool slides = extent[axis] > room[axis] && axis == (_multiline ? 1 : 0);
        // Scrolls just far enough to show the caret: with room 100 and a caret from 148 to 150,
        // the range is 50 to 148, so 0 becomes 50 and 80 stays.
        scroll[axis] = slides ? Clamp(scroll[axis], caret.Max()[axis] - room[axis], caret.Min()[axis]) : 0;
    }
    label._scroll = scroll;
}

std::size_t InputField::IndexAt(Vector2 screenPoint) {
    const Text& label = *TextComponent();
    const RectTransform& box = *label.GetRectTransform();
    return label.Layout().IndexAt(box.ScreenToLocal(screenPoint) - box.LocalRect().Min() +
                                  label._scroll.value_or(Vector2(0)));
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // Taken before Focus, which moves the caret to the end and may scroll the label under the
    // pointer.
    const std::size_t index = IndexAt(event.Position);
    Focus();
    if (IsFocused() && _composition.empty()) MoveCaret(index);
}

void InputField::OnDrag(const PointerEvent& event) {
    // Only the caret follows the pointer; the selection start stays where the press put it.
    if (_composition.empty()) _caret = std::min(IndexAt(event.Position), ToUtf32(_text).size());
}

void InputField::BuildOverlay(Mesh2D& mesh) {
    if (!IsFocused()) return;
    const Text& label = *TextComponent();
    const RectTransform& box = *label.GetRectTransform();
    // The reverse of IndexAt: the scroll is subtracted here and added there, so both must change
    // together.
    const Vector2 origin =
        GetRectTransform()->ScreenToLocal(box.ScreenRect().Min()) - label._scroll.value_or(Vector2(0));
    const auto caretAt = [&](std::size_t index) { return label.Layout().Caret(index).Moved(origin); };
    const auto mark = [&](std::size_t from, std::size_t to, std::optional<float> height, Color color) {
        for (std::size_t index = from; index < to; ++index) {
            const Rect start = caretAt(index);
            mesh.AddQuad({start.x, start.y, caretAt(index + 1).x - start.x, height.value_or(start.height)}, color);
        }
    };
    const std::size_t composedEnd = _caret + ToUtf32(_composition).size();
    mark(std::min(_caret, _selectionStart), std::max(_caret, _selectionStart), {},
         label.GetColor().WithAlpha(SelectionAlpha));
    mark(_caret, composedEnd, CaretWidth, label.GetColor());
    // Shown for the first 0.53 of every 1.06 seconds: 1.2 seconds after a move the remainder is
    // 0.14, so it is visible.
    if (std::fmod(Time::UnscaledElapsed() - _caretMovedAt, BlinkSeconds) < BlinkSeconds / 2) {
        const Rect caret = caretAt(composedEnd);
        mesh.AddQuad({caret.x - CaretWidth / 2, caret.y, CaretWidth, caret.height}, label.GetColor());
    }
}

}  // namespace Engine
