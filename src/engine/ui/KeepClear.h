#pragma once

#include <span>

#include "engine/core/Enum.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// `<with:ClearZone group="nameTags hud" pad="6"/>`: a box that transient layers of those groups stay off while it is
/// shown, such as a name tag or a value of the HUD.
class ClearZone : public UiComponent {
    COMPONENT(ClearZone);

public:
    /// The boxes on the screen of the shown zones of a group, grown by their padding; a faded one has none.
    static std::vector<Rect> Boxes(std::string_view group, const GameObject* except = nullptr);

    std::string group;
    float pad = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// `<with:KeepClear of="nameTags" way="Down" gap="6"/>`: moves its element from where its template puts it, along one
/// way, until what it shows covers none of the zones of those groups. A clip that moves the element belongs to a child.
/// The group `content` is every text and control that the screen shows under the element, above the last layer that
/// covers the whole screen, and every zone of the group `content` (a figure that a toast should not cover): a toast
/// with `of="content"` finds a place that the screen leaves free, along its way from where its template puts it or from
/// the screen's left or right edge, over the rows of a list that can scroll only when nothing else is free, and stays
/// where it is when there is no such place. It also keeps off the zones of the group `frames`, such as a popup's frame,
/// wherever the screen leaves a place beside them, closer to them and to the screen's edge if it must; where it leaves
/// none, the toast lies wholly within a frame rather than across its edge.
class KeepClear : public UiComponent {
    COMPONENT(KeepClear);

public:
    NESTED_ENUM(Way, Up, Down, Left, Right);
    static constexpr std::string_view Content = "content";
    static constexpr std::string_view Frames = "frames";

    /// Whether a control of this box is a ground rather than a target: a tenth of the screen or more, such as a
    /// figure that can be tapped or the space beside a popup that closes it. Its texts and smaller controls still
    /// count.
    static bool IsGround(const Rect& box);
    /// How far along `way` the box must go to overlap none of `others`, never back.
    static float Distance(Rect box, std::span<const Rect> others, Way way, float gap);
    /// The box on the screen round what an element shows, at the size that its template gives each part: a part that
    /// pops in or pulses is measured as it settles. Empty when it shows nothing.
    static Rect Footprint(const Transform& element);
    /// The move, in units of the screen, that takes `box` along `way` off the zones of the groups named in `of`.
    static Vector2 Move(const Rect& box, std::string_view of, Way way, float gap, const GameObject* self = nullptr);
    /// What the screen shows under `self`, from the last layer that covers it all, the rows of lists too, on the
    /// screen: `Signs` are the controls (one that cannot be pressed yet too) and the headings, by which a player finds
    /// the way on; `Rest` the other texts, controls, icons and gauges.
    struct Shown {
        std::vector<Rect> Signs, Rest;
    };
    static Shown ContentUnder(const GameObject* self);

    /// Where `box`, put at this element's place as its template has it, comes to lie once moved off what it keeps
    /// clear of; on the screen.
    Rect Placed(const Rect& box) const;
    /// How far it has moved its element from where the template puts it, on the screen.
    Vector2 ScreenMove() const { return _screenMove; }

    std::string of;
    Way way = Way::Down;
    float gap = 6;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Vector2 _moved{0}, _screenMove{0};
};

}  // namespace Engine
