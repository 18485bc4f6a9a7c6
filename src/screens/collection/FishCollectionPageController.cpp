/*
 * Runs the fish collection page, which shows either one season's broadcast episodes or the
 * overseas ones. The page keeps the chosen season and a tab position for each mode. Its buttons
 * and the shortcut parameter change these, and ShowMode then hands the matching group to the tab
 * view. The tab view makes one info object for each episode, gives them to the scrolling list and
 * passes the group on to the sheet. Icons and collection data are loaded in OnPrepareAsync, before
 * ShowMode reads the groups.
 */
#include "engine/core/Preferences.h"
#include "kit/AttributionHelper.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "platform/Device.h"
#include "screens/collection/FishCollectionSheetController.h"
#include "screens/home/HomeDetails.h"
#include "screens/hud/NavigationController.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

// Adds the mode to the common tab info, so that a chosen tab can be coloured by it.
struct FishCollectionScrollTabCellInfo : NoticeScrollTabCellController::NoticeScrollTabCellInfo {
    using NoticeScrollTabCellInfo::NoticeScrollTabCellInfo;

    bool IsBroadcastMode = true;
};

/// An episode's tab, in the colour of its collection while it is chosen.
class FishCollectionScrollTabCellController : public NoticeScrollTabCellController {
    COMPONENT(FishCollectionScrollTabCellController);

    void SetupCell(int index, const std::any& content) override {
        NoticeScrollTabCellController::SetupCell(index, content);
        // The colour is set after the base call, so that it has the last word on the button's
        // text. OnClickButton keeps the same order.
        SetButtonTextColor();
    }

    void OnClickButton() override {
        NoticeScrollTabCellController::OnClickButton();
        SetButtonTextColor();
    }

    void SetButtonTextColor() {
        using namespace ColorHelper;
        const auto info = std::dynamic_pointer_cast<FishCollectionScrollTabCellInfo>(_scrollInfo);
        // The cast gives null if there is no info or it is of another type; the colours then stay
        // as they are.
        if (!info) return;
        // Being unselected outweighs the mode: the mode's colour is used for the chosen tab only.
        const Color color = !info->IsSelected       ? FishCollectionTabCellUnselectColor
                            : info->IsBroadcastMode ? FishCollectionTabCellBroadcastSelectColor
                                                    : FishCollectionTabCellCooperationSelectColor;
        buttonText->SetColor(color);
        // The chosen tab is rimmed in its words' colour, the mode's own, so that it reads as one piece.
        if (auto* rim = activeObj->GetComponent<Box>(); rim && info->IsSelected) rim->SetBorderColor(color);
    }
};

DESCRIBE(FishCollectionScrollTabCellController, NoticeScrollTabCellController) {}

/// The episodes of one group, as tabs over the sheet. Parameters: "model", "broadcast_mode", "tab_index".
class FishCollectionTabViewController : public ScrollTabViewController {
    COMPONENT(FishCollectionTabViewController);

public:
    void ChangeScrollTab(Parameters parameters) override {
        _fishModelGroup = parameters.GetValue<FishCollectionModelGroupPtr>("model");
        // Without a group the earlier tabs and sheet stay in place.
        if (!_fishModelGroup) return;
        // Set before the loop, which compares every position with it to find the chosen tab. With
        // "tab_index" 2 the third entry is chosen.
        _lastIndex = parameters.GetValueOrDefault("tab_index", 0);
        _scrollTabCellInfos.clear();
        for (int index = 0; const auto& entry : _fishModelGroup->ModelList) {
            // The mark is taken from IsRewardable at this moment. The callback holds a plain
            // `this`, so the infos must not be used after the view is gone.
            const auto info = std::make_shared<FishCollectionScrollTabCellInfo>(
                entry->IsRewardable(), index, index == _lastIndex, true, entry->GetEpisodeName(),
                [this](int clicked) { OnValueChanged(clicked); });
            info->IsBroadcastMode = parameters.GetValueOrDefault("broadcast_mode", true);
            _scrollTabCellInfos.push_back(info);
            ++index;
        }
        loopScrollRect->Show(_scrollTabCellInfos);
        // The sheet gets the same group and position as the tabs, so that both show the same
        // episode.
        fishCollectionTabSheet->SetFishCollectionModelGroupData(_fishModelGroup, _lastIndex);
    }

    /// Takes the mark off the chosen tab once its reward has been taken. The other tabs keep the marks of the push.
    void UpdateScrollTabInfo() {
        // Covers a call before any tabs exist as well as a position outside the list: with 3 tabs,
        // -1 and 3 are both turned away.
        if (_lastIndex < 0 || _lastIndex >= std::ssize(_scrollTabCellInfos)) return;
        // The cast needs no check, because ChangeScrollTab puts only this type into the list.
        auto& chosen = static_cast<FishCollectionScrollTabCellInfo&>(*_scrollTabCellInfos[_lastIndex]);
        // A tab without a mark is left alone, so this method can take a mark off but never put one
        // on, and the cells are refreshed only if there was a mark.
        if (!chosen.IsNew) return;
        chosen.IsNew = _fishModelGroup->ModelList.at(chosen.Index)->IsRewardable();
        loopScrollRect->RefreshCells();
    }

private:
    Ref<FishCollectionSheetController> fishCollectionTabSheet;
    FishCollectionModelGroupPtr _fishModelGroup;
};

DESCRIBE(FishCollectionTabViewController, ScrollTabViewController) { BIND(fishCollectionTabSheet); }

/// The broadcast collection by season, or the overseas one. Parameter: "short_cut", the entry to open at.
class FishCollectionPageController : public PageController {
    COMPONENT(FishCollectionPageController);

    static constexpr int FirstSeason = 1;

    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000021"); }

    void OnCreate() override {
        PageController::OnCreate();
        // Both season buttons may ask for a season that does not exist; SelectSeason turns such a
        // request down.
        OnClick(prevSeasonButton, this, Fx::fx_btn_common, [this] { SelectSeason(_lastSelectSeasonNum - 1); });
        OnClick(nextSeasonButton, this, Fx::fx_btn_common, [this] { SelectSeason(_lastSelectSeasonNum + 1); });
        OnClick(changeBroadcastModeButton, this, Fx::fx_btn_common, [this] { ShowMode(true); });
        OnClick(changeOverseasModeButton, this, Fx::fx_btn_common, [this] { ShowMode(false); });
    }

    /// The fish icons come in with the collection, so that no cell shows an empty picture first.
    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await PageController::OnPrepareAsync(parameters);
        // Lets go of the icons from an earlier preparation before the handle is replaced.
        _fishIcons.Release();
        // The icons are asked for before the data request and awaited after it, so the two loads
        // can overlap.
        _fishIcons = ResourcesLoadHelper::LoadAssetsAsync<Sprite>(AssetBundleLabel::IconFish);
        co_await _collectionVm->RequestFishCollectionData();
        co_await _fishIcons;
    }

    void OnShow() override {
        PageController::OnShow();
        // The reward may have been taken since the page was last shown, so the chosen tab's mark
        // is checked again.
        tabView->UpdateScrollTabInfo();
    }

    void OnPush(Parameters parameters) override {
        PageController::OnPush(parameters);
        AttributionHelper::SendPageTrackingEvent(UserPageTracking::FishCollection);
        // The defaults must be set before the shortcut is looked up, because CheckShortcutParam
        // overwrites only the values that belong to the entry it finds.
        _lastSelectSeasonNum = FirstSeason;
        _lastSelectBroadcastEpisodeIndex = _lastSelectOverseaEpisodeIndex = 0;
        // The lookup runs first, as the argument, so ShowMode already reads the season and
        // position that it stored.
        ShowMode(CheckShortcutParam(parameters.GetValueOrDefault("short_cut", 0)));
        Resolve<NavigationController>().PushFirstGuidePopupAsync();
    }

    void OnPop() override {
        PageController::OnPop();
        _fishIcons.Release();
        tabView->PopAndHide();
        auto& preferences = Platform::Preferences();
        preferences.SetInt("season_number", _lastSelectSeasonNum);
        preferences.SetInt("episode_index", _lastSelectBroadcastEpisodeIndex);
        preferences.SetInt("oversea_episode_index", _lastSelectOverseaEpisodeIndex);
        preferences.Save();
        Resolve<MissionViewModel>().RequestProgressMission();
    }

    /// Selects the entry, if there is such a one. False when it is an overseas entry.
    bool CheckShortcutParam(int collectionIndex) {
        // A missing group ends the loop before its first step, and the result is then true: the
        // broadcast mode with the selection unchanged. An episode found third in season 2 sets the
        // season to 2 and the broadcast position to 2, and returns true. An overseas entry found
        // second sets only the overseas position, to 1, and returns false.
        const auto group = _collectionVm->GetFishCollectionModelGroupByIndex(collectionIndex);
        for (int position = 0; group && position < std::ssize(group->ModelList); ++position) {
            const auto* row = group->ModelList[position]->Row;
            if (row->Index != collectionIndex) continue;
            const bool isBroadcast = row->WorldType == MasterData::WorldType::Episode;
            if (isBroadcast) _lastSelectSeasonNum = group->SeasonId;
            (isBroadcast ? _lastSelectBroadcastEpisodeIndex : _lastSelectOverseaEpisodeIndex) = position;
            return isBroadcast;
        }
        return true;
    }

    void SelectSeason(int season) {
        // This is the bound for the season buttons. From season 1, the previous button asks for
        // season 0, and nothing changes unless there is a group with that key.
        if (!_collectionVm->ContainKeyToModelGroup(season)) return;
        _lastSelectSeasonNum = season;
        // A position belongs to one season's list, so a new season starts at its first episode.
        _lastSelectBroadcastEpisodeIndex = 0;
        ShowMode(true);
    }

    void ShowMode(bool isBroadcast) {
        broadcastArea->SetActive(isBroadcast);
        // Each mode shows only the button that leads to the other one.
        changeBroadcastModeButton->SetActive(!isBroadcast);
        changeOverseasModeButton->SetActive(isBroadcast);
        const auto group = isBroadcast ? _collectionVm->GetBroadcastModelGroup(_lastSelectSeasonNum)
                                       : _collectionVm->GetOverseasModelGroup();
        // Only the broadcast mode has seasons to name. The group is dereferenced here, so
        // `_lastSelectSeasonNum` must be a season that exists.
        if (isBroadcast) SetChangeSeason(*group);
        tabView->PushAndShow(
            {{"model", group},
             {"broadcast_mode", isBroadcast},
             {"tab_index", isBroadcast ? _lastSelectBroadcastEpisodeIndex : _lastSelectOverseaEpisodeIndex}});
    }

    void SetChangeSeason(const FishCollectionModelGroup& group) {
        // Changes the colour only: a button without a season behind it can still be tapped, and
        // SelectSeason ignores it.
        const auto tint = [this](Button* button, int season) {
            ChangeColorToHex(button->GetComponentInChildren<Image>(), _collectionVm->ContainKeyToModelGroup(season)
                                                                          ? ColorHelper::SeasonButtonEnableColorCode
                                                                          : ColorHelper::SeasonButtonDisableColorCode);
        };
        seasonText->SetText(group.GetSeasonName());
        tint(prevSeasonButton, group.SeasonId - 1);
        tint(nextSeasonButton, group.SeasonId + 1);
    }

    Ref<Button> changeBroadcastModeButton, changeOverseasModeButton, prevSeasonButton, nextSeasonButton;
    Ref<GameObject> broadcastArea;
    Ref<Text> seasonText;
    Ref<FishCollectionTabViewController> tabView;
    Ref<FishCollectionSheetController> fishcollectionTabSheet;
    Inject<FishCollectionViewModel> _collectionVm;
    // Holds the icons from OnPrepareAsync until OnPop, or until the next preparation replaces
    // them.
    LoadListHandle<Sprite> _fishIcons;
    int _lastSelectSeasonNum = FirstSeason;
    // Positions in a group's ModelList, counted from 0, not the collection indexes that the
    // shortcut uses. Each mode has its own, so switching between them keeps both.
    int _lastSelectBroadcastEpisodeIndex = 0, _lastSelectOverseaEpisodeIndex = 0;
};

DESCRIBE(FishCollectionPageController, PageController) {
    BIND(changeBroadcastModeButton, changeOverseasModeButton, broadcastArea, prevSeasonButton, nextSeasonButton,
         seasonText, tabView, fishcollectionTabSheet);
}

}  // namespace Lurewick
