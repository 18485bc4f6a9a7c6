#include "tests/support/LookChecks.h"

#include "engine/assets/Localization.h"
#include "engine/core/Contrast.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/render/LineBreaks.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace Testing {

using namespace Engine;

namespace {

constexpr float SmallestText = 16;
constexpr float SmallestTarget = 48;
constexpr float LeastContrast = 4.5f;
/// Large text, at least this high or this high and bold, needs less.
constexpr float LeastLargeContrast = 3;
constexpr float LargeText = 24;
constexpr float LargeBoldText = 18.66f;
/// In screen units: how far ink may stray before it counts, and how much two texts must share to overlap.
constexpr float Tolerance = 2;
/// What covers this much of the screen in front of a text, at least this opaque, hides it.
constexpr float Opaque = 0.5f;
/// A view faded in this far has come in.
constexpr float Settled = 0.95f;
/// A passing layer that is no fainter than this already covers what lies under it.
constexpr float Visible = 0.3f;
/// Of the line's font size: from the baseline down and up to where the glyphs' ink ends, leaving out accents.
constexpr float InkBelow = 0.1f;
constexpr float InkAbove = 0.75f;
/// Beyond the ink, where what lies behind a text is read from the picture.
constexpr float BackgroundRing = 3;
constexpr std::size_t QuotedLength = 40;

/// Elements whose paths contain these are layers that come and go over the screen.
constexpr std::string_view TransientLayers[] = {
    "toast", "headline", "Headline", "banner",       "Banner",  "bubble",           "Bubble",
    "/hand", "damage",   "Damage",   "flyingNumber", "mention", "notification_view"};
/// Of those, the ones that tell something in passing and have a place of their own: they cover no control either.
constexpr std::string_view PassingLayers[] = {"toast", "headline", "Headline", "banner", "Banner", "notification_view"};

std::string Quoted(const Text& text) {
    const std::string plain = ReplaceAll(text.PlainText(), "\n", " ");
    return "\"" +
           (Utf16Length(plain) > static_cast<int>(QuotedLength) ? Utf16Substring(plain, 0, QuotedLength) + "..."
                                                                : plain) +
           "\"";
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

bool Encloses(const Rect& outer, const Rect& inner, float slack = Tolerance) {
    return inner.Left() >= outer.Left() - slack && inner.Right() <= outer.Right() + slack &&
           inner.Bottom() >= outer.Bottom() - slack && inner.Top() <= outer.Top() + slack;
}

bool Shares(const Rect& a, const Rect& b) {
    const Rect common = a.Intersection(b);
    return common.width > Tolerance && common.height > Tolerance;
}

bool IsInside(const GameObject* object, const GameObject* outer) {
    return object->GetTransform()->IsChildOf(outer->GetTransform());
}

bool IsTransient(const std::string& path) {
    return std::ranges::any_of(TransientLayers, [&](std::string_view part) { return Contains(path, part); });
}

bool IsPassing(const std::string& path) {
    return std::ranges::any_of(PassingLayers, [&](std::string_view part) { return Contains(path, part); });
}

bool IsTransientNotPassing(const std::string& path) { return IsTransient(path) && !IsPassing(path); }

/// The rows of a list that the player can move are there again once the player scrolls: a toast may pass over them.
bool InMovingList(const GameObject& object) {
    auto* list = object.GetComponentInParent<ScrollView>();
    return list && list->HidesMore();
}

/// The part of a transient layer's path up to the element that names it.
std::string TransientRoot(const std::string& path) {
    std::size_t end = std::string::npos;
    for (std::string_view part : TransientLayers) {
        if (const std::size_t at = path.find(part); at != std::string::npos) end = std::min(end, path.find('/', at));
    }
    return path.substr(0, end);
}

/// A text as it is drawn: the boxes of its lines' ink on the screen.
struct ShownText {
    const Text* Text = nullptr;
    const UiEntry* Entry = nullptr;
    std::size_t Order = 0;
    std::string Path;
    std::vector<Rect> Lines;
    Rect Ink;
    /// Where a mask and the screen let it show.
    Rect Window;
    bool Hidden = false;

    /// The middle of what shows of it.
    Vector2 ShownMiddle() const {
        const Rect shown = Ink.Intersection(Window);
        return shown.IsEmpty() ? Ink.Center() : shown.Center();
    }
};

Vector2 ScaleOf(const RectTransform& box) {
    const Vector2 local = box.LocalRect().Size();
    const Vector2 screen = box.ScreenRect().Size();
    return {local.x > 0 ? screen.x / local.x : 1, local.y > 0 ? screen.y / local.y : 1};
}

std::vector<Rect> InkOf(const Text& text) {
    const RectTransform& box = *text.GetRectTransform();
    const Rect screen = box.ScreenRect();
    const Vector2 scale = ScaleOf(box);
    std::vector<Rect> lines;
    for (const TextLayout::Line& line : text.Layout().Lines()) {
        if (line.End == line.First || line.Width <= 0) continue;
        const Vector2 low{line.Left, line.Baseline - InkBelow * line.Size};
        const Vector2 high{line.Left + line.Width, line.Baseline + InkAbove * line.Size};
        lines.push_back(Rect::FromCorners(screen.Min() + low * scale, screen.Min() + high * scale));
    }
    return lines;
}

bool IsDrawn(const UiEntry& entry, const Graphic& graphic) {
    return !entry.IsOverlay && entry.Alpha * graphic.Alpha() >= Visible && !entry.VisibleRect().IsEmpty();
}

/// A picture or a box: what can hide or cover a text.
bool IsSurface(const Graphic& graphic) {
    return !dynamic_cast<const Text*>(&graphic) && !dynamic_cast<const TouchArea*>(&graphic) &&
           graphic.GetPaint() != Paint::Additive;
}

bool IsDisabled(const GameObject& object) {
    for (const Transform* node = object.GetTransform(); node; node = node->Parent()) {
        if (const auto* control = node->GetGameObject()->GetComponent<Selectable>();
            control && !control->IsInteractable())
            return true;
    }
    return false;
}

class Checker {
public:
    Checker(const Bitmap& picture) : _picture(picture), _entries(UiTree::Get().Flatten()) {
        CollectTexts();
        FindHidden();
    }

    std::vector<LookFinding> Run() {
        for (const ShownText& shown : _texts) {
            if (shown.Hidden) continue;
            CheckCut(shown);
            CheckBreaks(shown);
            CheckSize(shown);
            CheckContrast(shown);
            CheckWords(shown);
        }
        CheckOverlaps();
        CheckTargets();
        CheckListEdges();
        CheckEmptyGrounds();
        return std::move(_findings);
    }

private:
    void Add(std::string check, const GameObject& object, std::string what) {
        Add(std::move(check), object.Path(), std::move(what));
    }
    void Add(std::string check, std::string element, std::string what) {
        _findings.push_back({std::move(check), std::move(element), std::move(what)});
    }

    void CollectTexts() {
        for (std::size_t order = 0; order < _entries.size(); ++order) {
            const UiEntry& entry = _entries[order];
            for (const auto& graphic : entry.Element->Parts().Graphics) {
                const auto* text = graphic ? dynamic_cast<const Text*>(graphic.As) : nullptr;
                if (!text || !IsDrawn(entry, *text) || Trim(text->PlainText()).empty()) continue;
                ShownText shown{text, &entry, order, text->GetGameObject()->Path(), InkOf(*text)};
                shown.Window = entry.Clip.Box.value_or(Screen::Bounds()).Intersection(Screen::Bounds());
                for (const Rect& line : shown.Lines) shown.Ink = Union(shown.Ink, line);
                if (!shown.Ink.IsEmpty()) _texts.push_back(std::move(shown));
            }
        }
    }

    /// Behind a popup, its shade or anything else drawn later that covers its middle; a passing layer does not count,
    /// as covering a text is its fault.
    void FindHidden() {
        std::vector<bool> transient;
        for (const UiEntry& entry : _entries) transient.push_back(IsTransient(entry.Element->GetGameObject()->Path()));
        for (ShownText& shown : _texts) {
            for (std::size_t later = shown.Order + 1; later < _entries.size() && !shown.Hidden; ++later) {
                const UiEntry& entry = _entries[later];
                if (entry.IsOverlay || entry.Alpha < Opaque || transient[later]) continue;
                for (const auto& graphic : entry.Element->Parts().Graphics) {
                    if (!graphic || !entry.VisibleRect().Contains(shown.ShownMiddle())) continue;
                    // A spotlight's shade, however light, hides what it is not about; what it lights is read.
                    const auto* light = dynamic_cast<const Spotlight*>(graphic.As);
                    if (light ? !light->Hole().Contains(shown.ShownMiddle())
                              : IsSurface(*graphic.As) && graphic->Alpha() >= Opaque) {
                        shown.Hidden = true;
                        break;
                    }
                }
            }
        }
    }

    void CheckCut(const ShownText& shown) {
        const GameObject& object = *shown.Text->GetGameObject();
        const bool inList = object.GetComponentInParent<ScrollView>() != nullptr;
        const Rect visible = shown.Entry->Clip.Box.value_or(Screen::Bounds()).Intersection(Screen::Bounds());
        if (!inList && !Encloses(visible, shown.Ink))
            Add("clipped", object, Quoted(*shown.Text) + " is cut by a mask or the screen's edge");
    }

    void CheckBreaks(const ShownText& shown) {
        const TextLayout& layout = shown.Text->Layout();
        const GameObject& object = *shown.Text->GetGameObject();
        if (layout.SplitsWord()) Add("line break", object, Quoted(*shown.Text) + " breaks inside a word");
        if (layout.StrandsWord())
            Add("line break", object, Quoted(*shown.Text) + " leaves one word or character on its last line");
    }

    void CheckSize(const ShownText& shown) {
        if (!IsWideScreen()) return;
        const TextLayout& layout = shown.Text->Layout();
        const float shrink = shown.Text->FontSize() > 0 ? layout.Size() / shown.Text->FontSize() : 1;
        float smallest = TextLayout::Unbounded;
        for (const auto& character : layout.Characters()) {
            if (IsLetterOrDigit(character.Code)) smallest = std::min(smallest, character.Size * shrink);
        }
        smallest *= ScaleOf(*shown.Text->GetRectTransform()).y;
        if (smallest < SmallestText - 0.05f)
            Add("too small", *shown.Text->GetGameObject(),
                fmt::format("{} is {:.1f} units high, under {}", Quoted(*shown.Text), smallest, SmallestText));
    }

    static bool IsWideScreen() {
        constexpr float Wide = 16.0f / 9;
        return std::abs(Screen::Width() / Screen::Height() - Wide) < 0.01f;
    }

    void CheckContrast(const ShownText& shown) {
        const GameObject& object = *shown.Text->GetGameObject();
        // Disabled controls are dimmed on purpose, and a text on its way in or out is judged once it is there.
        const float alpha = shown.Entry->Alpha * shown.Text->Alpha();
        if (IsDisabled(object) || shown.Entry->Alpha < Settled || InListFade(shown)) return;
        const Color background = Background(shown);
        const Color own = shown.Text->GetColor() * shown.Entry->Tint * shown.Text->CrossFadeTint();
        std::vector<Color> inks{own};
        for (const auto& character : shown.Text->Layout().Characters()) {
            if (character.Tint && std::ranges::find(inks, *character.Tint) == inks.end())
                inks.push_back(*character.Tint);
        }
        const Stroke& outline = shown.Text->GetOutline();
        const float least = IsLarge(shown) ? LeastLargeContrast : LeastContrast;
        for (const Color& ink : inks) {
            const Color drawn = Mix(background, ink, std::min(1.0f, alpha * ink.a));
            float ratio = Contrast(drawn, background);
            if (outline.Width >= 1) ratio = std::max(ratio, Contrast(drawn, outline.Tint));
            if (ratio < least) {
                Add("contrast", object,
                    fmt::format("{} in {} on {} has a contrast of {:.2f}, under {}", Quoted(*shown.Text), Hex(drawn),
                                Hex(background), ratio, least));
                return;
            }
        }
    }

    /// A text in the fade at the edge of a list that goes on beyond it fades with its ground: it says that more is to
    /// come, and is read once the player brings it in.
    static bool InListFade(const ShownText& shown) {
        const ClipArea& clip = shown.Entry->Clip;
        if (clip.Fade == Edges{}) return false;
        const Rect clear = clip.FadeBox.Inset(clip.Fade);
        return std::ranges::any_of(shown.Lines, [&](const Rect& line) {
            return line.x < clear.x || line.Right() > clear.Right() || line.y < clear.y || line.Top() > clear.Top();
        });
    }

    static bool IsLarge(const ShownText& shown) {
        const TextLayout& layout = shown.Text->Layout();
        const float size = layout.Size() * ScaleOf(*shown.Text->GetRectTransform()).y;
        const bool bold = !layout.Characters().empty() && layout.Characters().front().Bold;
        return size >= LargeText || (bold && size >= LargeBoldText);
    }

    /// The middle brightness of the pixels in a ring round the ink: round what shows of it, since a mask leaves
    /// nothing to read it on where it cuts the text, or round all of it when nothing of the ring shows.
    Color Background(const ShownText& shown) const {
        std::vector<Color> ring = Ring(shown, shown.Window.Inset(-BackgroundRing - shown.Text->GetOutline().Width - 1));
        if (ring.empty()) ring = Ring(shown, std::nullopt);
        if (ring.empty()) return Color::Black();
        const auto middle = ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 2);
        std::ranges::nth_element(ring, middle, {}, Luminance);
        return *middle;
    }

    std::vector<Color> Ring(const ShownText& shown, const std::optional<Rect>& within) const {
        const float reach = BackgroundRing + shown.Text->GetOutline().Width;
        const float scale = Screen::Scale();
        std::vector<Color> ring;
        for (const Rect& line : shown.Lines) {
            const Rect around = line.Inset(-reach);
            const auto sample = [&](Vector2 point) {
                if (within && !within->Contains(point)) return;
                const int x = FloorToInt(point.x * scale);
                const int y = _picture.Height - 1 - FloorToInt(point.y * scale);
                if (x < 0 || y < 0 || x >= _picture.Width || y >= _picture.Height) return;
                const auto& pixel = _picture.At(x, y);
                ring.push_back({pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1});
            };
            const float step = 1 / scale;
            for (float x = around.Left(); x < around.Right(); x += step) {
                sample({x, around.Bottom()});
                sample({x, around.Top() - step});
            }
            for (float y = around.Bottom(); y < around.Top(); y += step) {
                sample({around.Left(), y});
                sample({around.Right() - step, y});
            }
        }
        return ring;
    }

    static Color Mix(Color under, Color over, float alpha) {
        return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
                under.b + (over.b - under.b) * alpha, 1};
    }

    static std::string Hex(const Color& color) {
        return fmt::format("#{:02X}{:02X}{:02X}", RoundToInt(Clamp01(color.r) * 255),
                           RoundToInt(Clamp01(color.g) * 255), RoundToInt(Clamp01(color.b) * 255));
    }

    void CheckWords(const ShownText& shown) {
        static const std::regex rawKey(R"(\b[A-Z][A-Z0-9_]*/[A-Z0-9_]{3,}\b|\b[A-Z]{2,}[0-9]*(_[A-Z0-9]+){2,}\b)");
        static const std::regex placeholder(R"(\{[0-9A-Za-z_]*(:[^}]*)?\})");
        const std::string plain = shown.Text->PlainText();
        const GameObject& object = *shown.Text->GetGameObject();
        if (std::regex_search(plain, rawKey)) Add("words", object, Quoted(*shown.Text) + " shows a raw key");
        if (std::regex_search(plain, placeholder))
            Add("words", object, Quoted(*shown.Text) + " shows a placeholder that was not filled in");
        if (Contains(plain, "NoName")) Add("words", object, Quoted(*shown.Text) + " shows \"NoName\"");
        // What a player wrote is not rich text, or is marked inside it, and may be in any script.
        if (!shown.Text->IsRich()) return;
        if (const std::string foreign = ForeignLetters(GameWords(*shown.Text)); !foreign.empty())
            Add("words", object,
                fmt::format("{} has {} in a screen in {}", Quoted(*shown.Text), foreign, Localization::Language()));
    }

    /// The text without what a player wrote into it, which stands as a space.
    static std::string GameWords(const Text& text) {
        std::u32string words;
        for (const auto& character : text.Layout().Characters()) words += character.Typed ? U' ' : character.Code;
        return ToUtf8(words);
    }

    /// Letters of a script that the present language does not use, named; empty when there are none.
    static std::string ForeignLetters(const std::string& text) {
        const std::string& language = Localization::Language();
        const bool english = language == "en";
        int latinRun = 0;
        bool runHasLower = false;
        std::string found;
        const auto endRun = [&] {
            // Abbreviations such as "Lv", "HP" and "VS" stand in every language.
            constexpr int LongestAbbreviation = 2;
            if (!english && latinRun > LongestAbbreviation && runHasLower) found = "English words";
            latinRun = 0;
            runHasLower = false;
        };
        for (const char32_t c : ToUtf32(text)) {
            const bool hangul =
                (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
            const bool kana =
                (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
            const bool han =
                (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
            const bool latin = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
            if (latin) {
                ++latinRun;
                runHasLower |= c >= U'a';
                continue;
            }
            endRun();
            if (hangul && language != "ko") found = "Korean letters";
            if (kana && language != "ja") found = "Japanese kana";
            if (han && (english || language == "ko")) found = "Chinese characters";
        }
        endRun();
        return found;
    }

    void CheckOverlaps() {
        for (std::size_t i = 0; i < _texts.size(); ++i) {
            const ShownText& under = _texts[i];
            if (under.Hidden) continue;
            for (std::size_t j = i + 1; j < _texts.size(); ++j) {
                const ShownText& over = _texts[j];
                if (over.Hidden || !Meet(under, over)) continue;
                // A text drawn twice, for a glow or a shadow of its own.
                if (under.Text->PlainText() == over.Text->PlainText() && Encloses(over.Ink, under.Ink)) continue;
                // A tooltip's text on its own ground, over part of a longer line.
                if (IsGroundBetween(under, over)) continue;
                Add("overlap", *over.Text->GetGameObject(),
                    fmt::format("{} and {} ({}) overlap", Quoted(*over.Text), Quoted(*under.Text), under.Path));
            }
        }
        CheckTransientLayers();
    }

    /// Whether an opaque ground drawn after `under` and before `over` lies under all that the two share.
    bool IsGroundBetween(const ShownText& under, const ShownText& over) const {
        const Rect shared = under.Ink.Intersection(over.Ink);
        for (std::size_t between = under.Order + 1; between < over.Order; ++between) {
            const UiEntry& entry = _entries[between];
            if (entry.IsOverlay || entry.Alpha < Opaque) continue;
            for (const auto& graphic : entry.Element->Parts().Graphics) {
                if (graphic && IsSurface(*graphic.As) && graphic->Alpha() >= Opaque &&
                    Encloses(entry.VisibleRect(), shared, 0))
                    return true;
            }
        }
        return false;
    }

    /// What a mask cuts away of either meets nothing.
    static bool Meet(const ShownText& a, const ShownText& b) {
        for (const Rect& lineA : a.Lines) {
            for (const Rect& lineB : b.Lines) {
                if (Shares(lineA.Intersection(a.Window), lineB.Intersection(b.Window))) return true;
            }
        }
        return false;
    }

    /// Toasts, banners, bubbles and the like over a text that is not their own; toasts and banners over a control.
    void CheckTransientLayers() {
        for (const ShownText& shown : _texts) {
            if (shown.Hidden || IsTransient(shown.Path)) continue;
            const bool inList = InMovingList(*shown.Text->GetGameObject());
            if (const std::string layer =
                    LayerOver(shown.Order, shown.Ink, inList ? IsTransientNotPassing : IsTransient);
                !layer.empty())
                // Named by both, so that an exception can name either.
                Add("overlap", layer + " over " + shown.Path, fmt::format("{} covers {}", layer, Quoted(*shown.Text)));
        }
        for (std::size_t order = 0; order < _entries.size(); ++order) {
            const UiEntry& entry = _entries[order];
            const GameObject* object = entry.Element->GetGameObject();
            const auto* control = object->GetComponent<Selectable>();
            if (entry.IsOverlay || !control || !control->IsInteractable() || entry.Alpha < Opaque) continue;
            const std::string path = object->Path();
            const Rect box = entry.VisibleRect();
            if (box.IsEmpty() || KeepClear::IsGround(box) || IsTransient(path) || InMovingList(*object) ||
                IsCovered(order, box, false))
                continue;
            if (const std::string layer = LayerOver(order, box.Inset(Tolerance), IsPassing); !layer.empty())
                Add("overlap", layer + " over " + path, fmt::format("{} covers the control {}", layer, object->Name()));
        }
    }

    /// The first layer of that kind drawn after `order` whose surface shares part of `box`; empty when there is none.
    std::string LayerOver(std::size_t order, const Rect& box, bool (*kind)(const std::string&)) const {
        for (std::size_t later = order + 1; later < _entries.size(); ++later) {
            const UiEntry& entry = _entries[later];
            if (entry.IsOverlay) continue;
            const std::string path = entry.Element->GetGameObject()->Path();
            if (!kind(path)) continue;
            const bool covers = std::ranges::any_of(entry.Element->Parts().Graphics, [&](const auto& graphic) {
                return graphic && IsSurface(*graphic.As) && IsDrawn(entry, *graphic.As) &&
                       Shares(entry.VisibleRect(), box);
            });
            if (covers) return TransientRoot(path);
        }
        return {};
    }

    /// A touch a finger's width from the middle of a control, either way, reaches it.
    void CheckTargets() {
        if (!IsWideScreen()) return;
        constexpr float HalfReach = SmallestTarget / 2 - 1;
        for (std::size_t order = 0; order < _entries.size(); ++order) {
            const UiEntry& entry = _entries[order];
            const GameObject* object = entry.Element->GetGameObject();
            const auto* control = object->GetComponent<Selectable>();
            if (entry.IsOverlay || !control || !control->IsInteractable() || !entry.TakesTouches ||
                entry.Alpha < Opaque || entry.VisibleRect().IsEmpty() || IsCovered(order, entry.VisibleRect()))
                continue;
            const Vector2 middle = entry.Element->ScreenRect().Center();
            // One that something else takes touches for is not there to be touched, and one that is partly scrolled
            // away is there once it is scrolled to.
            if (!Reaches(middle, object) || !Encloses(entry.VisibleRect(), entry.Element->ScreenRect(), 0)) continue;
            std::vector<std::string> unreached;
            for (const auto& [side, offset] : {std::pair("left", Vector2(-HalfReach, 0)),
                                               {"right", {HalfReach, 0}},
                                               {"below", {0, -HalfReach}},
                                               {"above", {0, HalfReach}}}) {
                if (!Reaches(middle + offset, object)) unreached.emplace_back(side);
            }
            if (!unreached.empty())
                Add("too small", *object,
                    fmt::format("a touch target whose reach ends within {} of its middle: {}", SmallestTarget / 2,
                                Join(unreached, ", ")));
        }
    }

    static bool Reaches(Vector2 point, const GameObject* object) {
        const GameObject* target = Ui::TapTargetAt(point);
        return target && (target == object || IsInside(target, object));
    }

    /// Whether something drawn later hides the whole box; a passing layer counts only when `byPassing`.
    bool IsCovered(std::size_t order, const Rect& box, bool byPassing = true) const {
        for (std::size_t later = order + 1; later < _entries.size(); ++later) {
            const UiEntry& entry = _entries[later];
            if (entry.IsOverlay || entry.Alpha < Opaque ||
                (!byPassing && IsTransient(entry.Element->GetGameObject()->Path())))
                continue;
            for (const auto& graphic : entry.Element->Parts().Graphics) {
                if (graphic && IsSurface(*graphic.As) && graphic->Alpha() >= Opaque &&
                    Encloses(entry.VisibleRect(), box, 0) &&
                    !IsInside(entry.Element->GetGameObject(), _entries[order].Element->GetGameObject()))
                    return true;
            }
        }
        return false;
    }

    /// A list that shows part of a row at one of its edges fades there.
    void CheckListEdges() {
        for (std::size_t order = 0; order < _entries.size(); ++order) {
            const UiEntry& entry = _entries[order];
            auto* view = entry.Element->GetGameObject()->GetComponent<ScrollView>();
            const Rect window = entry.VisibleRect();
            if (entry.IsOverlay || !view || window.IsEmpty() || IsCovered(order, window)) continue;
            if (const GameObject* cut = RowCutAtEdge(*view, window))
                Add("list edge", *entry.Element->GetGameObject(),
                    fmt::format("{} is cut hard at the edge of the list", cut->Name()));
        }
    }

    static const GameObject* RowCutAtEdge(ScrollView& view, const Rect& window) {
        RectTransform* content = view.Content();
        if (!content) return nullptr;
        const Transform* rows = content;
        while (rows->Children().size() == 1) rows = rows->Children().front();
        const bool vertical = view.Direction() == ScrollDirection::Vertical;
        const int axis = vertical ? 1 : 0;
        const Edges fade = view.ClipFade();
        // The low side is the bottom or the left, the high side the top or the right.
        const bool lowFades = (vertical ? fade.Bottom : fade.Left) > 0;
        const bool highFades = (vertical ? fade.Top : fade.Right) > 0;
        for (const Transform* row : rows->Children()) {
            const auto* box = dynamic_cast<const RectTransform*>(row);
            if (!box || !row->IsActiveSelf()) continue;
            const Rect rect = box->ScreenRect();
            const float low = rect.Min()[axis], high = rect.Max()[axis];
            const float start = window.Min()[axis], end = window.Max()[axis];
            const bool cutLow = !lowFades && low < start - Tolerance && high > start + Tolerance;
            const bool cutHigh = !highFades && low < end - Tolerance && high > end + Tolerance;
            if ((cutLow || cutHigh) && !rect.Intersection(window).IsEmpty()) return row->GetGameObject();
        }
        return nullptr;
    }

    /// A plate, ring or panel drawn for controls that are all hidden, such as the round plate of a close button that
    /// the screen has switched off: it reads as a control whose picture failed.
    void CheckEmptyGrounds() {
        for (const UiEntry& entry : _entries) {
            const GameObject* object = entry.Element->GetGameObject();
            const auto& children = object->GetTransform()->Children();
            if (entry.IsOverlay || children.empty() || object->GetComponent<Selectable>()) continue;
            const bool drawn = std::ranges::any_of(entry.Element->Parts().Graphics, [&](const auto& graphic) {
                return graphic && IsSurface(*graphic.As) && IsDrawn(entry, *graphic.As);
            });
            const bool holdsOnlyHidden = std::ranges::none_of(
                children, [](const Transform* child) { return child->GetGameObject()->IsActiveSelf(); });
            const bool heldControls = std::ranges::any_of(children, [](const Transform* child) {
                return child->GetGameObject()->GetComponentInChildren<Selectable>(true) != nullptr;
            });
            if (drawn && holdsOnlyHidden && heldControls)
                Add("empty ground", *object, "a ground is drawn for controls that are all hidden, with nothing on it");
        }
    }

    const Bitmap& _picture;
    std::vector<UiEntry> _entries;
    std::vector<ShownText> _texts;
    std::vector<LookFinding> _findings;
};

bool Matches(const std::string& pattern, const std::string& value, bool part) {
    return pattern == "*" || (part ? Contains(value, pattern) : pattern == value);
}

}  // namespace

std::vector<LookFinding> LookChecks::Run(const Bitmap& picture) { return Checker(picture).Run(); }

std::vector<LookExceptions::Entry> LookExceptions::Read(const std::filesystem::path& file) {
    std::vector<Entry> entries;
    std::ifstream stream(file);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        if (Trim(line).empty() || line.starts_with('#')) continue;
        const std::vector<std::string> cells = Split(line, '\t');
        const auto where = fmt::format("{}:{}", file.string(), number);
        if (cells.size() != 4 || Trim(cells[3]).empty())
            throw std::runtime_error(where + ": an exception is check, view, element and reason, split by tabs");
        if (std::ranges::find(LookChecks::Names, cells[0]) == std::end(LookChecks::Names))
            throw std::runtime_error(where + ": there is no check called " + cells[0]);
        entries.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return entries;
}

const std::vector<LookExceptions::Entry>& LookExceptions::Project() {
    static const std::vector<Entry> entries = Read(Files::ProjectRoot() / "tests/support/LookExceptions.tsv");
    return entries;
}

const LookExceptions::Entry* LookExceptions::Excusing(const std::vector<Entry>& entries, const std::string& view,
                                                      const LookFinding& finding) {
    for (const Entry& entry : entries) {
        if (entry.Check == finding.Check && Matches(entry.View, view, false) &&
            Matches(entry.Element, finding.Element, true))
            return &entry;
    }
    return nullptr;
}

/// The crawl files its pictures by language and shape ("crawl/ko-4x3/shop_page"); an exception names the view alone.
std::string ViewOfPicture(const std::string& name) {
    constexpr std::string_view Crawl = "crawl/";
    if (!name.starts_with(Crawl)) return name;
    const std::size_t slash = name.find('/', Crawl.size());
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void CheckLook(const std::string& view, const Bitmap& picture, const std::filesystem::path& file) {
    const std::vector<LookFinding> findings = LookChecks::Run(picture);
    const char* record = std::getenv("LUREWICK_LOOK_FINDINGS");
    std::ofstream log;
    if (record && *record) log.open(record, std::ios::app);
    if (log) log << "screen\t" << view << "\n";
    for (const LookFinding& finding : findings) {
        const auto* excuse = LookExceptions::Excusing(LookExceptions::Project(), ViewOfPicture(view), finding);
        if (log)
            log << "finding\t" << view << "\t" << finding.Check << "\t" << (excuse ? "excused" : "open") << "\t"
                << finding.Element << "\t" << finding.What << "\n";
        if (!excuse) ADD_FAILURE() << finding.Describe() << "; see " << file.string();
    }
}

}  // namespace Testing
