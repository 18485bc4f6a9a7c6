#include "engine/ui/ScrollView.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/Ui.h"

#include <vector>

namespace Engine {
namespace {

/// The share of its speed that a flung view keeps after a second.
constexpr float Friction = 0.1f;
constexpr float RestSpeed = 12;
/// How fast an overshoot springs back, and how fast the speed follows the finger, per second.
constexpr float SpringRate = 14;
constexpr float SpeedFollowRate = 20;
constexpr float OvershootStiffness = 0.55f;
constexpr float WheelStep = 110;
constexpr float WheelSeconds = 0.14f;
constexpr float IndicatorWidth = 4;
constexpr float IndicatorMargin = 2;
constexpr float IndicatorShortest = 32;
constexpr float IndicatorAlpha = 0.35f;
/// The bar, its margins and a little air before the content.
constexpr float IndicatorGutter = IndicatorWidth + 2 * IndicatorMargin + 4;
/// How far the fade reaches beyond the part of a row that an edge cuts, as a share of that part but no further than the
/// gap before a row; and the longest fade, as a share of the view.
constexpr float CutFadeBeyond = 0.5f;
constexpr float MostCutFadeBeyond = 40;
constexpr float MaxCutFade = 0.35f;

/// The fade at an edge that cuts this much of a row, with this gap between it and the row whole in view beside it.
float FadeOverCut(ScrollView::Cut cut, float fade, float longest) {
    const float beyond = std::min({cut.Shown * CutFadeBeyond, MostCutFadeBeyond, cut.Gap});
    return std::max(fade, std::min(cut.Shown + beyond, longest));
}

/// The further the finger pulls past an end, the less the content follows.
float Resisted(float overshoot, float viewLength) {
    const float length = std::max(viewLength, 1.0f);
    return std::copysign((1 - 1 / (std::abs(overshoot) * OvershootStiffness / length + 1)) * length, overshoot);
}

}  // namespace

DESCRIBE(ScrollView, UiComponent) {
    type.Tag("scroll");
    BIND(_direction, _indicator, _scrollable);
}

RectTransform* ScrollView::FindContent() {
    RectTransform* content = GetTransform()->ChildCount() > 0 ? RectTransform::Of(GetTransform()->Child(0)) : nullptr;
    if (content && content->Rule(Axis()) != SizeRule::Fixed) content->SetRule(Axis(), SizeRule::Fit);
    return content;
}

RectTransform* ScrollView::Content() {
    if (_content || !(_content = FindContent())) return _content;
    // Along the direction the content hangs from the start of the view.
    const float length = _content->Size()[Axis()];
    const auto with = [this](Vector2 vector, float along) {
        vector[Axis()] = along;
        return vector;
    };
    const auto start = static_cast<float>(Axis());
    _content->SetAnchors(with(_content->AnchorMin(), start), with(_content->AnchorMax(), start));
    _content->SetPivot(with(_content->Pivot(), start));
    _content->SetSizeDelta(with(_content->SizeDelta(), length));
    _content->SetAnchoredPosition(with(_content->AnchoredPosition(), Axis() == 0 ? -_offset : _offset));
    return _content;
}

float ScrollView::MaxOffset() { return Content() ? std::max(0.0f, Content()->Size()[Axis()] - ViewLength()) : 0; }

void ScrollView::MoveTo(float offset) {
    if (!Content() || offset == _offset) return;
    _offset = offset;
    Vector2 position = _content->AnchoredPosition();
    position[Axis()] = Axis() == 0 ? -offset : offset;
    _content->SetAnchoredPosition(position);
    OnOffsetChanged();
    OnScrolled.Emit(offset);
}

void ScrollView::ScrollTo(float offset, float seconds) {
    StopMovement();
    Content();
    Ui::UpdateLayout();
    offset = Clamp(offset, 0, MaxOffset());
    if (seconds > 0)
        _glide = {_offset, offset, seconds, 0};
    else
        MoveTo(offset);
}

float ScrollView::Progress() { return InverseLerp(0, MaxOffset(), _offset); }

void ScrollView::SetProgress(float fraction) {
    Content();
    Ui::UpdateLayout();
    ScrollTo(fraction * MaxOffset());
}

void ScrollView::Reveal(const RectTransform& element, float seconds) {
    Content();
    Ui::UpdateLayout();
    const Rect box = element.ScreenRect();
    const auto [from, to] = std::minmax({Along(box.Min()), Along(box.Max())});
    ScrollTo(_offset + Clamp(0.0f, to - ViewLength(), from), seconds);
}

void ScrollView::StopMovement() {
    _velocity = 0;
    _glide.reset();
}

bool ScrollView::TurnWheel(Vector2 notches) {
    if (!_scrollable || _dragger || MaxOffset() <= 0) return false;
    ScrollTo((_glide ? _glide->To : _offset) + (notches.x - notches.y) * WheelStep, WheelSeconds);
    return true;
}

bool ScrollView::ShowsIndicator() { return _indicator && MaxOffset() >= 1; }

void ScrollView::RefreshGutter() {
    const float gutter = ShowsIndicator() ? IndicatorGutter : 0;
    if (std::exchange(_gutter, gutter) != gutter) OnGutterChanged();
}

void ScrollView::OnGutterChanged() {
    RectTransform* content = Content();
    const int across = 1 - Axis();
    if (!content || content->AnchorMin()[across] == content->AnchorMax()[across]) return;
    // Narrower content only grows longer, so the bar that asked for the gutter stays.
    if (across == 0) {
        const float right = std::max(content->Margin().Right, _gutter);
        content->SetOffsetMax({-right, content->OffsetMax().y});
    } else {
        const float bottom = std::max(content->Margin().Bottom, _gutter);
        content->SetOffsetMin({content->OffsetMin().x, bottom});
    }
}

/// From the start of the view.
float ScrollView::Along(Vector2 screenPoint) const {
    const RectTransform& view = *GetRectTransform();
    const Vector2 local = view.ScreenToLocal(screenPoint);
    return Axis() == 0 ? local.x - view.LocalRect().Left() : view.LocalRect().Top() - local.y;
}

bool ScrollView::AcceptsDrag(const PointerEvent& event) const {
    const Vector2 moved = glm::abs(event.Position - event.PressPosition);
    return _scrollable && !_dragger && moved[Axis()] >= moved[1 - Axis()];
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    StopMovement();
    _dragger = event.PointerId;
    _grip = _offset + Along(event.Position - event.Delta);
    _lastOffset = _offset;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (_dragger != event.PointerId) return;
    const float wanted = _grip - Along(event.Position);
    const float inside = Clamp(wanted, 0, MaxOffset());
    MoveTo(inside + Resisted(wanted - inside, ViewLength()));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_dragger == event.PointerId) _dragger.reset();
}

void ScrollView::OnDisable() {
    StopMovement();
    _dragger.reset();
}

void ScrollView::OnLateUpdate() {
    RefreshGutter();
    const float seconds = Time::UnscaledDelta();
    if (!Content() || seconds <= 0) return;
    if (_dragger) {
        _velocity =
            Lerp(_velocity, (_offset - std::exchange(_lastOffset, _offset)) / seconds, seconds * SpeedFollowRate);
    } else if (_glide) {
        const Glide glide = *_glide;
        const float left = 1 - Clamp01((_glide->Elapsed += seconds) / glide.Seconds);
        if (left <= 0) _glide.reset();
        MoveTo(Lerp(glide.To, glide.From, left * left));
    } else {
        Coast(seconds);
    }
}

Edges ScrollView::ClipFade() {
    // A row cut by the edge then reads as one of more to come, not as a fault. One that the player cannot move has
    // nothing more to show. A long view fades over a longer stretch, or a card cut at its edge reads as cut.
    if (!_scrollable || !_content) return {};
    const float fade = Clamp(ViewLength() * 0.07f, 28.0f, 80.0f);
    const auto [beforeCut, afterCut] = CutAtEdges();
    // A row that shows more of itself than the fade covers fades over all of it and a little beyond, so that its start
    // is already dimmed rather than sharp, while the row before it stays clear.
    const float longest = ViewLength() * MaxCutFade;
    const float before = _offset > 0.5f ? FadeOverCut(beforeCut, fade, longest) : 0;
    const float after = _offset < MaxOffset() - 0.5f ? FadeOverCut(afterCut, fade, longest) : 0;
    return Axis() == 0 ? Edges{.Right = after, .Left = before} : Edges{.Top = before, .Bottom = after};
}

std::pair<ScrollView::Cut, ScrollView::Cut> ScrollView::CutAtEdges() {
    // The rows are the children of the content, or of the one box that it wraps them in.
    const Transform* rows = _content.Get();
    while (rows->Children().size() == 1) rows = rows->Children().front();
    const Rect window = GetRectTransform()->ScreenRect();
    const int axis = Axis();
    // On screen the start of a vertical view is its top, the greater y; of a horizontal one its left.
    const float start = axis == 1 ? window.Max().y : window.Min().x;
    const float end = axis == 1 ? window.Min().y : window.Max().x;
    const float forward = axis == 1 ? -1.0f : 1.0f;
    const float length = (end - start) * forward;
    // Where each row begins and ends, measured along the view from its start.
    std::vector<std::pair<float, float>> spans;
    for (const Transform* row : rows->Children()) {
        const auto* box = dynamic_cast<const RectTransform*>(row);
        if (!box || !row->IsActiveSelf()) continue;
        const Rect rect = box->ScreenRect();
        const float a = (rect.Min()[axis] - start) * forward, b = (rect.Max()[axis] - start) * forward;
        // What runs longer than the view, such as a track drawn under the rows, is no row of its own.
        if (std::abs(b - a) < length) spans.emplace_back(std::min(a, b), std::max(a, b));
    }
    Cut before, after;
    float beforeEnd = 0, afterStart = length;
    for (const auto& [from, to] : spans) {
        if (from < 0 && to > 0 && std::min(to, length) > before.Shown)
            before.Shown = std::min(to, length), beforeEnd = to;
        if (from < length && to > length && length - std::max(from, 0.0f) > after.Shown)
            after.Shown = length - std::max(from, 0.0f), afterStart = from;
    }
    // The gap to the nearest row beyond the cut one, which the fade leaves clear.
    before.Gap = length - beforeEnd;
    after.Gap = afterStart;
    for (const auto& [from, to] : spans) {
        if (from >= beforeEnd) before.Gap = std::min(before.Gap, from - beforeEnd);
        if (to <= afterStart) after.Gap = std::min(after.Gap, afterStart - to);
    }
    return {before, after};
}

void ScrollView::Coast(float seconds) {
    const float inside = Clamp(_offset, 0, MaxOffset());
    if (_velocity == 0 && inside == _offset) return;
    const float spring = std::exp(-SpringRate * seconds);
    const float overshoot = (_offset - inside) * spring;
    _velocity *= inside == _offset ? std::pow(Friction, seconds) : spring * spring;
    if (std::abs(_velocity) < RestSpeed) _velocity = 0;
    MoveTo(inside + (std::abs(overshoot) < 0.5f ? 0 : overshoot) + _velocity * seconds);
}

void ScrollView::BuildOverlay(Mesh2D& mesh) {
    if (!ShowsIndicator()) return;
    const Rect track = GetRectTransform()->LocalRect().Inset(IndicatorMargin);
    const float room = track.Size()[Axis()];
    const float length = std::max(IndicatorShortest, room * ViewLength() / (ViewLength() + MaxOffset()));
    const float start = (room - length) * Progress();
    const Rect bar = Axis() == 0
                         ? Rect{track.Left() + start, track.Bottom(), length, IndicatorWidth}
                         : Rect{track.Right() - IndicatorWidth, track.Top() - start - length, IndicatorWidth, length};
    mesh.AddRoundedBox(bar, Corners::All(IndicatorWidth), Color::White().WithAlpha(IndicatorAlpha));
}

DESCRIBE(GrowsForLists, UiComponent) { BIND(margin); }

bool GrowsForLists::Shows(const ScrollView& list) const {
    if (!list.IsActiveAndEnabled()) return false;
    // A tab's sheet that is not chosen is faded out rather than put away.
    for (const Transform* at = list.GetTransform(); at && at != GetTransform(); at = at->Parent()) {
        if (const auto* group = at->GetGameObject()->GetComponent<CanvasGroup>(); group && group->Alpha() <= 0)
            return false;
    }
    return true;
}

ScrollView* GrowsForLists::Hiding() const {
    ScrollView* hiding = nullptr;
    float hidden = 0;
    for (ScrollView* list : GetComponentsInChildren<ScrollView>()) {
        if (list->Direction() != ScrollDirection::Vertical || !Shows(*list)) continue;
        if (list->MaxOffset() > hidden) {
            hidden = list->MaxOffset();
            hiding = list;
        }
    }
    return hiding;
}

void GrowsForLists::OnEnable() { Reset(); }

void GrowsForLists::Reset() {
    if (_base) GetRectTransform()->SetHeight(*_base);
    _grown = 0;
    _step.reset();
    _settled = false;
    _for = nullptr;
}

void GrowsForLists::OnLateUpdate() {
    RectTransform* rect = GetRectTransform();
    if (!_base) _base = rect->Height();
    const float room = rect->ParentRect() ? rect->ParentRect()->Height() : Screen::Height();
    const float extra = std::min(room - Screen::Reference().y, room - 2 * margin - *_base);
    // The list that the box grew for has gone, such as with a tab that was left, or the screen has lost its height:
    // the box starts afresh.
    if (_grown > 0 && (_grown > extra || !(_for && Shows(*_for)))) Reset();
    if (_settled || (extra <= _grown && !_step)) return;
    if (_step) {
        // The layout has run since the box grew: keep only as much as the view of the list that it grew for gained,
        // so that a list of fixed height leaves the box as it was, even beside a list that grows with the box but
        // has nothing more to show, such as a column of tabs.
        const float gained = _for && Shows(*_for) ? _for->GetRectTransform()->Height() - _step->View : 0;
        // A list that held more only while it was first laid out, such as a grid before it knew its width, leaves
        // room to spare once it has: the box keeps none of that.
        float spare = 0;
        if (_for && _for->Content())
            spare = std::max(0.0f, _for->GetRectTransform()->Height() - _for->Content()->Height());
        const float kept = std::clamp(gained - spare, 0.0f, _step->Length);
        if (kept < _step->Length) {
            _grown -= _step->Length - kept;
            rect->SetHeight(*_base + _grown);
            _settled = true;
        }
        _step.reset();
        return;
    }
    ScrollView* hiding = Hiding();
    if (!hiding || hiding->MaxOffset() < 1) return;
    _step = Step{std::min(extra - _grown, hiding->MaxOffset()), hiding->GetRectTransform()->Height()};
    _for = hiding;
    _grown += _step->Length;
    rect->SetHeight(*_base + _grown);
}

}  // namespace Engine
