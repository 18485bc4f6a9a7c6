#pragma once

// What the engine's layout, input and drawing code share about the canvases. Not for the game.

#include "engine/ui/Graphic.h"

namespace Engine {

class IPointerHandler;
class LayoutElement;
class LayoutGroup;
class Selectable;

/// A component together with one of its interfaces.
template <class Interface>
struct UiRole {
    Component* Owner = nullptr;
    Interface* As = nullptr;

    explicit operator bool() const { return Owner && Owner->IsEnabled(); }
    Interface* operator->() const { return As; }
};

/// The UI components of one object by role, so that walking the tree needs no casts.
struct UiParts {
    UiRole<Canvas> OwnCanvas;
    UiRole<CanvasGroup> Group;
    UiRole<Selectable> Control;
    UiRole<LayoutGroup> Layout;
    UiRole<LayoutElement> Element;
    UiRole<ShineEffect> Shine;
    UiRole<IClipper> Clipper;
    UiRole<IOverlay> Overlay;
    std::vector<UiRole<Graphic>> Graphics;
    std::vector<UiRole<ILayoutContent>> Contents;
    std::vector<UiRole<IPointerHandler>> Handlers;

    /// The components that it was made from.
    std::size_t Count = 0;
    Ref<Component> Last;
};

/// One element with all that it inherits from those above it.
struct UiEntry {
    RectTransform* Element = nullptr;
    /// The element's overlay, after its descendants, rather than the element itself.
    bool IsOverlay = false;
    int Order = 0;
    float Alpha = 1;
    Color Tint;
    bool TakesTouches = true;
    /// In screen units.
    ClipArea Clip;

    /// The element's box on the screen, less what is cut away.
    Rect VisibleRect() const;
};

/// The canvases of this run, and the elements that wait for layout.
class UiTree {
public:
    UiTree();
    static UiTree& Get();

    /// Every active element of every canvas in drawing order, after any layout that is due.
    std::vector<UiEntry> Flatten();
    /// The same for one subtree, wherever it is.
    static std::vector<UiEntry> Flatten(RectTransform& root);

    std::vector<Ref<Canvas>> Canvases;
    std::vector<Ref<RectTransform>> LayoutRoots;
    Vector2 LaidOutScreen{};
    bool LayingOut = false;
};

/// Sends this frame's touches, wheel and typing to the elements.
void DispatchInput();

}  // namespace Engine
