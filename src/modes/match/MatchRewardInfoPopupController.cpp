// The popup that explains the tiers and their rewards. Each of its three lists has a cell for a tier, which takes the
// RankType.

#include "BaseFrame/UI/Images.h"
#include "MasterData/MatchTables.h"
#include "engine/ui/RectTransform.h"
#include "kit/ViewKit.h"
#include "screens/ranking/MatchWidgets.h"
#include "screens/reward/RewardCells.h"

namespace Lurewick {

using LocalizeHelper::FromUI;
using MasterData::Rank;
using MasterData::RankType;

// The common part of the cells in all three lists: badge and name are filled here, and ShowTier
// adds what the concrete cell needs.
class MatchTierCell : public ListCell {
    COMPONENT(MatchTierCell);

protected:
    virtual void ShowTier(const Rank& tier) {}

private:
    void SetupCell(int index, const std::any& content) override {
        // The content must hold exactly a RankType, or any_cast throws. The tier also needs a row
        // in the rank table, since that row is dereferenced for ShowTier. MatchTierSheet takes its
        // tiers from the table, so they have one.
        const auto tier = std::any_cast<RankType>(content);
        MatchTier::Show(tier, tierBadgeImage, tierNameLabel);
        ShowTier(*MatchTier::Row(tier));
    }

    Ref<AtlasImage> tierBadgeImage;
    Ref<Text> tierNameLabel;
};
DESCRIBE(MatchTierCell, ListCell) { BIND(tierBadgeImage, tierNameLabel); }

/// One step of a staircase, with the points that it takes.
class MatchRatingInformationCellController : public MatchTierCell {
    COMPONENT(MatchRatingInformationCellController);

    static constexpr Vector2 SizeBound{128, 300};

    // An open tier names the points at which it begins, except Tier1, which names its upper end
    // under a different label. A closed tier shows a fixed text and leaves the label empty.
    void ShowTier(const Rank& tier) override {
        const bool isLowest = tier.RankType == RankType::Tier1;
        reqRankPointLabel->SetText(tier.IsOpenRank ? std::to_string(isLowest ? tier.Max : tier.Min)
                                                   : FromUI("SUI000186"));
        aboveBelowLabel->SetText(tier.IsOpenRank ? FromUI(isLowest ? "SUI000276" : "SUI000275") : "");
        // SizeBound serves as a range, not as a point: the height runs from 128 towards 300 as
        // Index grows. An Index of half the row count gives 128 + 0.5 * 172 = 214. The cast to
        // float keeps the fraction.
        stepRect->SetHeight(std::lerp(SizeBound.x, SizeBound.y, tier.Index / float(Rank::Manager.Values().size())));
    }

    Ref<Text> reqRankPointLabel, aboveBelowLabel;
    Ref<RectTransform> stepRect;
};
DESCRIBE(MatchRatingInformationCellController, MatchTierCell) { BIND(reqRankPointLabel, aboveBelowLabel, stepRect); }

class MatchAccomplishmentCellController : public MatchTierCell {
    COMPONENT(MatchAccomplishmentCellController);

    void ShowTier(const Rank& tier) override {
        MatchTier::ShowRewards(itemCellController, MatchTier::OneTimeRewards(tier.RankType));
        // The highest tier reached marks all those below it too: a TopmostRankIndex of 3 marks the
        // tiers with an Index up to 3, but not 4.
        getRewardObj->SetActive(Resolve<MatchViewModel>().TopmostRankIndex >= tier.Index);
    }

    std::vector<Ref<ItemCellController>> itemCellController;
    Ref<GameObject> getRewardObj;
};
DESCRIBE(MatchAccomplishmentCellController, MatchTierCell) { BIND(itemCellController, getRewardObj); }

/// The rewards of all the bands, side by side.
class MatchRankingDailyRewardCellView : public MatchTierCell {
    COMPONENT(MatchRankingDailyRewardCellView);

    void ShowTier(const Rank& tier) override {
        std::vector<RewardModel> rewards;
        // Joins the bands in order, all of band 0 first, so three bands with two rewards each give
        // six cells' worth.
        for (int band = 0; band < std::ssize(tier.DailyRewardPackageIndex); ++band)
            std::ranges::copy(MatchTier::DailyRewards(tier.RankType, band), std::back_inserter(rewards));
        MatchTier::ShowRewards(itemCellControllers, rewards);
    }

    std::vector<Ref<ItemCellController>> itemCellControllers;
};
DESCRIBE(MatchRankingDailyRewardCellView, MatchTierCell) { BIND(itemCellControllers); }

/// Lists tiers in the table's order.
class MatchTierSheet : public TabSheetController {
    COMPONENT(MatchTierSheet);

public:
    using TabSheetController::OnChangedTab;
    // Silent until the sheet has been pushed, so a tab selected before that makes no sound.
    void OnChangedTab(int index) override {
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    }

protected:
    virtual bool IsListed(const Rank& tier) const { return true; }

private:
    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        std::vector<RankType> tiers;
        for (const Rank* tier : Rank::Manager) {
            if (IsListed(*tier)) tiers.push_back(tier->RankType);
        }
        loopScrollRect->Show(tiers);
    }

    Ref<RecyclingList> loopScrollRect;
};
DESCRIBE(MatchTierSheet, TabSheetController) { BIND(loopScrollRect); }

// Keeps the default of IsListed and so lists closed tiers as well, for which the cells show a text
// instead of points.
class MatchRatingInformationDetail : public MatchTierSheet {
    COMPONENT(MatchRatingInformationDetail);
};
DESCRIBE(MatchRatingInformationDetail, MatchTierSheet) {}

// The first tier is recognised by its address as the first row of the table, so a new order of the
// rows changes which one is left out.
class MatchAccomplishmentDetail : public MatchTierSheet {
    COMPONENT(MatchAccomplishmentDetail);

    /// Everybody starts in the first tier, so nobody reaches it.
    bool IsListed(const Rank& tier) const override { return tier.IsOpenRank && &tier != *Rank::Manager.begin(); }
};
DESCRIBE(MatchAccomplishmentDetail, MatchTierSheet) {}

// Keeps the first tier, which the accomplishments leave out, and drops the closed ones.
class MatchRankingDailyRewardTabSheet : public MatchTierSheet {
    COMPONENT(MatchRankingDailyRewardTabSheet);

    bool IsListed(const Rank& tier) const override { return tier.IsOpenRank; }
};
DESCRIBE(MatchRankingDailyRewardTabSheet, MatchTierSheet) {}

class MatchRewardInfoPopupController : public PopupController {
    COMPONENT(MatchRewardInfoPopupController);

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }
};
DESCRIBE(MatchRewardInfoPopupController, PopupController) {}

}  // namespace Lurewick
