/*
 * Lets the player step through the speech lines of each script category and puts the chosen line
 * into the local avatar model at once. Setup fills the rows from the avatar's current lines; the
 * arrows call Step, which changes the row, replays the bubble, writes MyAvatar and records the
 * choice in _previewScriptDic. OnHid and OnPop send that record if it holds something, and OnShow
 * empties it, so a visit without a step sends nothing. Rows and categories are tied by position
 * alone: row n belongs to the category with value n + 1.
 */
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Lists.h"
#include "kit/ViewKit.h"
#include "state/avatar/AvatarViewModel.h"

namespace Lurewick {
namespace {

using MasterData::ScriptCategory;

// White at 76/255, about 30% opacity: a row at rest fades but keeps its colours.
constexpr Color RestTint{1, 1, 1, 76.0f / 255};
constexpr Color ChosenTint{1, 1, 1, 1};

}  // namespace

/// One category's row: the line shown and the arrows that step through the category.
class ScriptDesc : public Component {
    COMPONENT(ScriptDesc);

public:
    // The casts give the braced list a single element type, so that the two arrow images and the
    // text can share one loop.
    void SetHighlighted(bool highlighted) {
        blueBg->SetActive(!highlighted);
        redBg->SetActive(highlighted);
        for (Graphic* graphic : {static_cast<Graphic*>(LeftBtnImg.Get()), static_cast<Graphic*>(RightBtnImg.Get()),
                                 static_cast<Graphic*>(MentText.Get())})
            graphic->SetColor(highlighted ? ChosenTint : RestTint);
    }

    Ref<Text> MentText;
    Ref<Button> LeftBtn, RightBtn;
    Ref<GameObject> blueBg, redBg;
    Ref<Image> LeftBtnImg, RightBtnImg;
    // Holds the AvatarScriptModel::Index of the line shown, which is not its position in the
    // category's list; Step looks the position up.
    int curruntIndex = 0;
};

DESCRIBE(ScriptDesc, Component) { BIND(MentText, LeftBtn, RightBtn, blueBg, redBg, LeftBtnImg, RightBtnImg); }

/// The own avatar's speech lines, one for each occasion. The choices are worn at once and saved when the sheet goes.
class UserScriptSheetController : public TabSheetController {
    COMPONENT(UserScriptSheetController);

    void OnCreate() override {
        TabSheetController::OnCreate();
        for (int row = 0; row < std::ssize(scripts); ++row) {
            // Row 0 takes the category with value 1, row 1 the one with value 2. Setup counts the
            // same way and Step subtracts the 1 again, so the bound rows must keep the order of
            // the enum.
            const auto type = static_cast<ScriptCategory>(row + 1);
            OnClick(scripts[row]->LeftBtn, this, Fx::fx_btn_common, [this, type] { Step(type, -1); });
            OnClick(scripts[row]->RightBtn, this, Fx::fx_btn_common, [this, type] { Step(type, 1); });
        }
    }

    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        scriptBubble->SetActive(false);
    }

    void OnShow() override {
        TabSheetController::OnShow();
        // Lines chosen during an earlier showing are already in MyAvatar, which Setup reads, so
        // only the record of what to send starts afresh.
        _previewScriptDic.clear();
        Setup();
    }

    void OnChangedTab(int index) override {
        TabSheetController::OnChangedTab(index);
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    }

    void OnHid() override {
        TabSheetController::OnHid();
        scriptBubble->SetActive(false);
        if (!_previewScriptDic.empty()) RequestChangeScript();
    }

    void OnPop() override {
        TabSheetController::OnPop();
        // A sheet that was hidden and then popped sends its choices a second time.
        if (!_previewScriptDic.empty()) RequestChangeScript();
    }

    void Setup() {
        for (int row = 0; row < std::ssize(scripts); ++row) {
            const auto category = static_cast<ScriptCategory>(row + 1);
            const AvatarScriptModel& mine = _avatarVm->MyAvatar.ScriptDict.at(category);
            const auto& lines = _avatarVm->ScriptDic.at(category);
            const auto found = std::ranges::find(lines, mine.Index, &AvatarScriptModel::Index);
            // When the worn line is not in the category's list, the avatar's own copy is shown
            // instead, so the row still has a text and an index.
            const AvatarScriptModel& shown = found == lines.end() ? mine : *found;
            scripts[row]->MentText->SetText(LocalizeHelper::FromDescription(shown.ScriptTerm));
            scripts[row]->curruntIndex = shown.Index;
            scripts[row]->SetHighlighted(false);
        }
        scriptBubble->SetActive(false);
        // All rows have just been put to rest, so there is no highlighted row left for the next
        // Step to reset.
        beforeScriptCategory = ScriptCategory::None;
    }

    void Step(ScriptCategory type, int direction) {
        // At most one row is highlighted, the one stepped last. Stepping the same row again turns
        // it off here and on again below.
        if (beforeScriptCategory != ScriptCategory::None)
            scripts.at(ToInt(beforeScriptCategory) - 1)->SetHighlighted(false);
        beforeScriptCategory = type;
        ScriptDesc& row = *scripts.at(ToInt(type) - 1);
        const auto& lines = _avatarVm->ScriptDic.at(type);
        const auto count = static_cast<int>(lines.size());
        const auto found = std::ranges::find(lines, row.curruntIndex, &AvatarScriptModel::Index);
        // A line that is not in the list counts as position 0, so the right arrow then leads to
        // the second line and the left one to the last.
        const int position = found == lines.end() ? 0 : static_cast<int>(found - lines.begin());
        // Adding count keeps the left side of % from going negative: with 5 lines, position 0 and
        // direction -1 give (0 - 1 + 5) % 5 = 4, the last line. The list needs at least one line,
        // as count is the divisor.
        const AvatarScriptModel& chosen = lines[(position + direction + count) % count];
        row.curruntIndex = chosen.Index;
        const std::string text = LocalizeHelper::FromDescription(chosen.ScriptTerm);
        row.MentText->SetText(text);
        row.SetHighlighted(true);

        scriptText->SetText(text);
        scriptBubble->SetActive(true);
        scriptBubbleTween->Restart();

        const AvatarScriptModel line{chosen.Index, type, chosen.ScriptTerm};
        _avatarVm->MyAvatar.ScriptDict.insert_or_assign(type, line);
        // One entry is kept for each category, so several steps in a row send only the line chosen
        // last.
        _previewScriptDic.insert_or_assign(type, line);
    }

    /// In the order in which the categories were first chosen.
    Task<> RequestChangeScript() {
        AvatarModel::ScriptList lines;
        for (const auto& [category, line] : _previewScriptDic)
            lines.push_back({.avatar_script_type = line.Category, .avatar_script_index = line.Index});
        co_await _avatarVm->RequestChangeScript(lines);
    }

    std::vector<Ref<ScriptDesc>> scripts;
    Ref<GameObject> scriptBubble;
    Ref<TweenAnimation> scriptBubbleTween;
    Ref<Text> scriptText;
    Inject<AvatarViewModel> _avatarVm;
    Engine::OrderedMap<ScriptCategory, AvatarScriptModel> _previewScriptDic;
    // The category whose row is highlighted, or None while all rows are at rest.
    ScriptCategory beforeScriptCategory = ScriptCategory::None;
};

DESCRIBE(UserScriptSheetController, TabSheetController) { BIND(scripts, scriptBubble, scriptBubbleTween, scriptText); }

}  // namespace Lurewick
