#include "screens/tutorial/TutorialBoxes.h"

#include <optional>

#include "BaseFrame/Utility/Util.h"
#include "MasterData/TextTables.h"
#include "engine/host/Screen.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Ui.h"
#include "kit/ViewKit.h"

namespace Lurewick::Tutorial {

using MasterData::MiniPortraitPosition;
using MasterData::TutorialScript;

namespace {

void MoveUnder(Transform* box, Transform* anchor) {
    box->SetParent(anchor);
    box->SetLocalPosition(Vector3(0));
}

/// What a box against a side of the screen keeps free of it.
constexpr float EdgeGap = 16;
/// What the box keeps free round what it moves off.
constexpr float BoxGap = 8;
/// The box narrows in these steps of its own units, where that leaves more of the screen in sight, to no less than
/// this share of its full width.
constexpr float WidthStep = 40;
constexpr float NarrowestShare = 0.6f;

float Area(const Rect& box) { return box.IsEmpty() ? 0 : box.width * box.height; }

/// How much of `boxes` the box lies over.
float Covered(const Rect& box, const std::vector<Rect>& boxes) {
    float area = 0;
    for (const Rect& other : boxes) area += Area(box.Intersection(other));
    return area;
}

/// How much of `boxes` the box takes from sight: a text or a control that it cuts counts whole, as one that it hides
/// does, since a cut one reads no better.
float Touched(const Rect& box, const std::vector<Rect>& boxes) {
    float area = 0;
    for (const Rect& other : boxes) area += box.Overlaps(other) ? Area(other) : 0;
    return area;
}

/// What a place costs: first what the line is about, with what would lie off the screen, then the controls and
/// headings that the player finds the way on by, then the rest of the screen, and of that what it cuts rather than
/// hides, since a word cut in half shows that something is missing under it.
struct Cover {
    float about = 0, signs = 0, rest = 0, cut = 0;

    /// Better by more than a sliver, so that the box does not hop between places that are as good.
    static constexpr float Sliver = 64;
    bool IsBetterThan(const Cover& other) const {
        for (const auto [mine, theirs] :
             {std::pair{about, other.about}, {signs, other.signs}, {rest, other.rest}, {cut, other.cut}}) {
            if (mine < theirs - Sliver) return true;
            if (mine > theirs + Sliver) return false;
        }
        return false;
    }
};

/// What the screen shows, of what a place is weighed against.
struct Shown {
    std::vector<Rect> about, signs, rest;

    /// What lies across the strip of the screen between these two lengths, in which the box moves up and down.
    Shown Across(float left, float right) const {
        Shown across;
        const auto keep = [&](const std::vector<Rect>& from, std::vector<Rect>& to) {
            std::ranges::copy_if(from, std::back_inserter(to),
                                 [&](const Rect& box) { return box.Right() > left && box.Left() < right; });
        };
        keep(about, across.about);
        keep(signs, across.signs);
        keep(rest, across.rest);
        return across;
    }

    /// What `placed` costs where it is better than `than`, weighed only as far as shows whether it is; with no
    /// `than`, whatever it costs.
    std::optional<Cover> IfBetter(const Rect& placed, const Rect& screen, const std::optional<Cover>& than) const {
        Cover cover;
        cover.about = Covered(placed, about) + Area(placed) - Area(placed.Intersection(screen));
        if (than && cover.about > than->about + Cover::Sliver) return {};
        cover.signs = Touched(placed, signs);
        if (than && cover.about >= than->about - Cover::Sliver && cover.signs > than->signs + Cover::Sliver) return {};
        for (const Rect& other : signs) {
            const float covered = Area(placed.Intersection(other));
            if (covered > 0 && covered < Area(other)) cover.cut += Area(other);
        }
        for (const Rect& other : rest) {
            const float covered = Area(placed.Intersection(other));
            if (covered <= 0) continue;
            cover.rest += Area(other);
            if (covered < Area(other)) cover.cut += Area(other);
        }
        if (than && !cover.IsBetterThan(*than)) return {};
        return cover;
    }
};

}  // namespace

DESCRIBE(DialogueStyle3Controller, SubViewController) {
    BIND(content, anchorTop, anchorMiddle, anchorBottom, mediumScriptLabel, mediumCloseButton, shade, keepOff);
}

void DialogueStyle3Controller::OnCreate() {
    SubViewController::OnCreate();
    _fullWidth = RectTransform::Of(content.Get())->Width();
    OnClick(mediumCloseButton, this, Fx::fx_btn_check, &Self::Close);
}

bool DialogueStyle3Controller::OpenScript(int index, GameObject* lit, std::vector<Ref<GameObject>> about) {
    const TutorialScript* row = TutorialScript::Manager.TryGet(index);
    if (!row) return false;
    mediumScriptLabel->SetText(LocalizeHelper::FromDescription(row->TextTerm));
    // Each line starts at the box's full width, which it keeps wherever that is as clear as a narrower one.
    RectTransform::Of(content.Get())->SetWidth(_fullWidth);
    _weighedFor.clear();
    shade->Light(lit);
    _about = std::move(about);
    SetupPosition(row->MiniPortraitPosition);
    // Activating the box plays its entrance.
    content->SetActive(false);
    content->SetActive(true);
    PushAndShow();
    Util::PauseTime();
    return true;
}

void DialogueStyle3Controller::SetupPosition(MiniPortraitPosition position) {
    switch (position) {
        case MiniPortraitPosition::Top: _rowAnchor = anchorTop.Get(); break;
        case MiniPortraitPosition::Middle: _rowAnchor = anchorMiddle.Get(); break;
        case MiniPortraitPosition::Bottom: _rowAnchor = anchorBottom.Get(); break;
        default: _rowAnchor = nullptr; return;
    }
    MoveUnder(content, _rowAnchor);
}

void DialogueStyle3Controller::OnLateUpdate() {
    SubViewController::OnLateUpdate();
    if (Activated) TakeClearestPlace();
}

std::vector<Rect> DialogueStyle3Controller::AboutBoxes() const {
    std::vector<Rect> boxes;
    if (const Rect hole = shade->Hole(); !hole.IsEmpty()) boxes.push_back(hole);
    for (const Ref<GameObject>& element : _about) {
        const RectTransform* rect = RectTransform::Of(element.Get());
        if (!rect || !rect->IsActiveInHierarchy()) continue;
        // What the element draws, not the frame its layout gives it: a row stretched across its column keeps the
        // box off the empty rest of the column too.
        const Rect drawn = KeepClear::Footprint(*rect).Intersection(Ui::VisibleRect(*rect));
        if (!drawn.IsEmpty()) boxes.push_back(drawn);
    }
    return boxes;
}

float DialogueStyle3Controller::NarrowestWidth() const {
    // The line fills the box but for its margins, which keep the face and the button beside it.
    const Edges margin = mediumScriptLabel->GetRectTransform()->Margin();
    const float height = RectTransform::Of(content.Get())->Height() - margin.Vertical();
    const float narrowest = std::max(_fullWidth * NarrowestShare, margin.Horizontal() + 1);
    // The narrowest width, in steps, at which the line still fits at its own size, wrapped onto more lines.
    float width = _fullWidth;
    while (width - WidthStep >= narrowest &&
           *mediumScriptLabel->Measure(1, width - WidthStep - margin.Horizontal()) <= height)
        width -= WidthStep;
    return width;
}

void DialogueStyle3Controller::TakeClearestPlace() {
    Transform* holder = content->Parent();
    const Rect shown = KeepClear::Footprint(*content);
    if (shown.IsEmpty()) return;
    const std::vector<Rect> about = AboutBoxes();
    KeepClear::Shown under = KeepClear::ContentUnder(content->GetGameObject());
    std::ranges::copy(ClearZone::Boxes(keepOff, content->GetGameObject()), std::back_inserter(under.Signs));
    const std::vector<Rect>&signs = under.Signs, &rest = under.Rest;
    const Rect screen = Screen::Bounds();
    const auto moveOf = [](const Transform& anchor) {
        const auto* keep = anchor.GetGameObject()->GetComponent<KeepClear>();
        return keep ? keep->ScreenMove() : Vector2(0);
    };
    const auto homeOf = [&](const Transform& anchor) {
        return RectTransform::Of(anchor.GetGameObject())->ScreenRect().Center() - moveOf(anchor);
    };
    // The places are weighed again only once the box, its places or what lies round them has moved.
    std::vector<float> seen;
    const auto see = [&seen](const Rect& box) { seen.insert(seen.end(), {box.x, box.y, box.width, box.height}); };
    for (const std::vector<Rect>* boxes : {&about, &signs, &rest}) {
        seen.push_back(static_cast<float>(boxes->size()));
        std::ranges::for_each(*boxes, see);
    }
    see(shown);
    see(screen);
    for (const Transform* anchor : {anchorTop.Get(), anchorMiddle.Get(), anchorBottom.Get()}) {
        const Vector2 home = homeOf(*anchor), move = moveOf(*anchor);
        seen.insert(seen.end(), {home.x, home.y, move.x, move.y});
    }
    if (seen == _weighedFor) return;
    _weighedFor = std::move(seen);
    // Units of a place for one of the screen.
    const auto localUnits = [](const Transform& anchor) {
        const RectTransform* rect = RectTransform::Of(anchor.GetGameObject());
        const Vector2 origin = rect->ScreenToLocal({0, 0});
        return Vector2(rect->ScreenToLocal({1, 0}).x - origin.x, rect->ScreenToLocal({0, 1}).y - origin.y);
    };
    RectTransform* box = RectTransform::Of(content.Get());
    const float width = box->Width();
    // The screen's length of one of the box's own.
    const float scale = shown.width / width;
    // The box at its place's own point, before that place moved it and before the box moved from it.
    const Vector2 offset = Vector2(content->LocalPosition()) / localUnits(*holder);
    const Rect home = shown.Moved(-moveOf(*holder) - homeOf(*holder) - offset);
    struct Place {
        Transform* anchor;
        Vector2 offset;
        float width;
        Cover cover;
        Rect placed;
    };
    const Shown all{about, signs, rest};
    // The line's own place, under the anchor its row names and at the box's full width, is kept wherever it leaves in
    // sight what the line points at, lies on the screen and cuts no word or control in two. Only where it does not
    // does the box look for a clearer place.
    if (_rowAnchor) {
        const float widening = (_fullWidth - width) * scale;
        const Rect centred =
            Rect{home.x - widening / 2, home.y, home.width + widening, home.height}.Moved(homeOf(*_rowAnchor));
        const auto* keep = _rowAnchor->GetGameObject()->GetComponent<KeepClear>();
        const Cover own = *all.IfBetter(keep ? keep->Placed(centred) : centred, screen, std::nullopt);
        if (own.about <= Cover::Sliver && own.cut <= Cover::Sliver) {
            if (holder == _rowAnchor && width == _fullWidth && glm::length(offset) < 0.5f) return;
            MoveUnder(content, _rowAnchor);
            box->SetWidth(_fullWidth);
            return;
        }
    }
    Place best{holder, offset, width, *all.IfBetter(shown, screen, std::nullopt), shown};
    // The full width first, so that a narrower box, its line on more lines, is taken only where it covers less.
    const float narrowest = NarrowestWidth();
    for (float tried = _fullWidth; tried >= narrowest; tried -= WidthStep) {
        const float narrowing = (width - tried) * scale;
        const Rect sized{home.x + narrowing / 2, home.y, home.width - narrowing, home.height};
        for (Transform* anchor : {anchorTop.Get(), anchorMiddle.Get(), anchorBottom.Get()}) {
            const Rect centred = sized.Moved(homeOf(*anchor));
            const auto* keep = anchor->GetGameObject()->GetComponent<KeepClear>();
            // In the middle, or against either side of the screen, where a wide screen leaves room; where the place
            // puts it, on from there, up or down, to where it covers nothing, against the top or foot of the screen,
            // where a popup leaves the screen's edge free, or just above or below anything shown, so that it can lie
            // between a heading and a button over what matters less.
            for (const float side :
                 {0.0f, screen.Left() + EdgeGap - centred.Left(), screen.Right() - EdgeGap - centred.Right()}) {
                const Rect placed = keep ? keep->Placed(centred.Moved({side, 0})) : centred.Moved({side, 0});
                const Shown across = all.Across(placed.Left(), placed.Right());
                std::vector<Rect> shownBoxes = across.about;
                std::ranges::copy(across.signs, std::back_inserter(shownBoxes));
                std::ranges::copy(across.rest, std::back_inserter(shownBoxes));
                std::vector<float> rises{0.0f, KeepClear::Distance(placed, shownBoxes, KeepClear::Way::Up, BoxGap),
                                         -KeepClear::Distance(placed, shownBoxes, KeepClear::Way::Down, BoxGap),
                                         screen.Top() - EdgeGap - placed.Top(),
                                         screen.Bottom() + EdgeGap - placed.Bottom()};
                // Against everything shown, beside its strip too, so that it may line up with what lies beside it.
                for (const std::vector<Rect>* boxes : {&about, &signs, &rest}) {
                    for (const Rect& other : *boxes) {
                        for (const float rise :
                             {other.Top() + BoxGap - placed.Bottom(), other.Bottom() - BoxGap - placed.Top()}) {
                            if (placed.Bottom() + rise >= screen.Bottom() && placed.Top() + rise <= screen.Top())
                                rises.push_back(rise);
                        }
                    }
                }
                // The shortest moves first, so that of places as clear the nearest is kept.
                std::ranges::sort(rises, {}, [](float rise) { return std::abs(rise); });
                rises.erase(std::ranges::unique(rises, [](float a, float b) { return std::abs(a - b) < 0.5f; }).begin(),
                            rises.end());
                for (const float rise : rises) {
                    const Rect moved = placed.Moved({0, rise});
                    const Vector2 from = moved.Min() - centred.Min();
                    if (anchor == holder && tried == width && glm::length(from - offset) < 0.5f) continue;
                    if (const auto cover = across.IfBetter(moved, screen, best.cover))
                        best = {anchor, from, tried, *cover, moved};
                }
            }
        }
    }
    // Where the box still cuts a control, such as a tile of a full grid, it slides along to hide it whole or to leave
    // it whole beside it.
    for (const Rect& sign : signs) {
        if (!best.placed.Overlaps(sign) || best.placed.Intersection(sign) == sign) continue;
        for (const float slide :
             {sign.Left() - BoxGap - best.placed.Left(), sign.Right() + BoxGap - best.placed.Right(),
              sign.Right() + BoxGap - best.placed.Left(), sign.Left() - BoxGap - best.placed.Right()}) {
            const Rect moved = best.placed.Moved({slide, 0});
            if (moved.Left() < screen.Left() + EdgeGap - 0.5f || moved.Right() > screen.Right() - EdgeGap + 0.5f)
                continue;
            if (const auto cover = all.IfBetter(moved, screen, best.cover))
                best = {best.anchor, best.offset + Vector2(slide, 0), best.width, *cover, moved};
        }
    }
    if (best.anchor == holder && best.width == width && glm::length(best.offset - offset) < 0.5f) return;
    MoveUnder(content, best.anchor);
    box->SetWidth(best.width);
    content->SetLocalPosition(Vector3(best.offset * localUnits(*best.anchor), 0));
}

void DialogueStyle3Controller::Close() {
    shade->Light(nullptr);
    PopAndHide();
    Util::ResumeTime();
}

DESCRIBE(TutorialTensionWarningDialogueController, SubViewController) {
    BIND(content, anchorTop, anchorBottom, smallScriptLabel);
}

bool TutorialTensionWarningDialogueController::OpenScript(int index, TutorialTensionWarningPosition position) {
    const TutorialScript* row = TutorialScript::Manager.TryGet(index);
    if (!row) return false;
    smallScriptLabel->SetText(LocalizeHelper::FromDescription(row->TextTerm));
    SetupPosition(position);
    Show();
    return true;
}

void TutorialTensionWarningDialogueController::SetupPosition(TutorialTensionWarningPosition position) {
    MoveUnder(content, position == TutorialTensionWarningPosition::Top ? anchorTop : anchorBottom);
}

}  // namespace Lurewick::Tutorial
