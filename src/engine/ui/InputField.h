#pragma once

#include "engine/ui/Button.h"

namespace Engine {

class Text;

NAMED_ENUM(InputContent, Any, Integer, Alphanumeric);

/// `<input characterLimit="12" multiline content="Integer">`: the descendant text named "inputText" shows what is typed
/// and the descendant named "placeholder" is active while that is empty. Tags in typed text stay text.
class InputField : public Selectable, public IDragHandler, public IClipper, public IOverlay {
    COMPONENT(InputField);

public:
    InputField() { SetTransition(SelectionTransition::None); }

    /// At once, and only on a change, whether typed or set by code.
    Subject<std::string> OnValueChanged;
    /// The field lost the focus: by Enter, Escape or a tap elsewhere.
    Subject<std::string> OnEndEdit;
    /// Enter was pressed; comes before OnEndEdit.
    Subject<std::string> OnSubmit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// In characters; 0 is no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    Text* TextComponent();

    bool IsFocused() const { return Focused() == this; }
    void Focus();
    void Unfocus();
    /// The field that typing goes to, or null.
    static InputField* Focused();
    /// Takes this frame's typing. The frame loop calls it for the focused field.
    void HandleKeystrokes();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent& event) const override { return IsFocused(); }
    void BuildOverlay(Mesh2D& mesh) override;

protected:
    void OnCreate() override { ShowText(); }
    void OnDisable() override;

private:
    std::u32string Acceptable(std::string_view text, std::size_t alreadyThere) const;
    void ReplaceSelection(std::string_view text);
    void Edit(Key key);
    void MoveCaret(std::size_t index);
    std::size_t IndexAt(Vector2 screenPoint);
    void ShowText();

    std::string _text;
    int _characterLimit = 0;
    bool _multiline = false;
    InputContent _content = InputContent::Any;
    /// In characters. What lies between the two is selected.
    std::size_t _caret = 0;
    std::size_t _selectionStart = 0;
    std::string _composition;
    double _caretMovedAt = 0;
};

}  // namespace Engine
