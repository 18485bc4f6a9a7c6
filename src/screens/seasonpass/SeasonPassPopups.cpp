/*
 * Draws the season pass, with its reward steps, point gauge and missions, and the popup that sells
 * the paid passes. The reward cells and both popups work on one shared SeasonPassDataSet, reached
 * through Pass(). Receiving a reward or buying a pass changes that data first and then publishes
 * RefreshPassCellsMessage, on which the reward cells in the list redraw themselves. A step counts
 * as received only after the server's reply, which also makes the next step of that track
 * available.
 */
#include "BaseFrame/UI/Buttons.h"
#include "MasterData/ShopTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Lists.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/Packet.h"
#include "screens/home/ShortcutService.h"
#include "screens/shop/PurchaseBase.h"
#include "state/mail/MailViewModel.h"
#include "state/mission/MissionHelper.h"
#include "state/mission/MissionModels.h"
#include "state/mission/MissionViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromUI;
using Limit = PurchaseLimitConditionType;

namespace {

/// Every reward cell on show draws itself anew.
struct RefreshPassCellsMessage {};

// Gives the live data and not a copy, so a change made through it is seen by the next reader. It
// dereferences data, which therefore has to be there before a cell or popup is drawn.
SeasonPassDataSet& Pass() { return *Resolve<SeasonPassViewModel>().data; }
// Either flag is enough: a player who bought gold directly has no silver flag.
bool HasPaidPass() { return Pass().isBuySilver || Pass().isBuyGold; }

}  // namespace

/// One reward: its icon, name and amount, and whether it is received or locked.
class SeasonPassItemCellController : public Component {
    COMPONENT(SeasonPassItemCellController);

public:
    void OnCreate() override {
        // UpdateLockUI makes the button respond only while the reward is locked, so a tap on a
        // locked reward leads to the offer and an open one does nothing.
        OnClick(itemBtn, this, Fx::fx_btn_common, [] { FlowNavigationHelper::PushPopup(Popup::SeasonPassBuy); });
    }
    void OnDestroy() override { ResourcesLoadHelper::ReleaseSprite(itemIconImg.Get()); }

    // Lets go of the old icon before a cell that is used again loads its next one.
    void ResetImage() { ResourcesLoadHelper::ReleaseSprite(itemIconImg.Get()); }
    // The two overloads take the same three values from tables whose columns have different names.
    void UpdateCommonUI(const SeasonPassReward* row) {
        SetSprite(row->RewardType, row->RewardIndex, row->RewardAmounts);
    }
    void UpdateCommonUI(const Package* row) { SetSprite(row->Type, row->ItemIndex, row->RewardAmounts); }

    void SetSprite(RewardType type, int index, int count) {
        const auto icon = ItemSpriteHelper::GetRewardIconSprite(type, index);
        // Without an icon the name and amount stay as they were too, not just the sprite.
        if (!icon) return;
        ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemIconImg.Get());
        itemNameText->SetText(icon->ItemName);
        itemCountText->SetText(CurrencyTool::ToString(count));
    }

    // One flag drives the tap, the lock sign and the fading, so the three cannot disagree.
    void UpdateLockUI(bool isLock) {
        itemBtn->SetInteractable(isLock);
        lockGo->SetActive(isLock);
        canvasGroup->SetAlpha(isLock ? 0.5f : 1);
    }
    void UpdateReceiveUI(bool isReceive) { receiveGo->SetActive(isReceive); }

private:
    Ref<Image> itemIconImg;
    Ref<Text> itemNameText, itemCountText;
    Ref<Button> itemBtn;
    Ref<GameObject> receiveGo, lockGo;
    Ref<CanvasGroup> canvasGroup;
};

DESCRIBE(SeasonPassItemCellController, Component) {
    BIND(itemIconImg, itemNameText, itemCountText, itemBtn, receiveGo, lockGo, canvasGroup);
}

/// The free and the paid reward of one step.
struct SeasonPassRewardCell {
    // Points into the data set's rows and does not own them. The cell controller reads both
    // pointers without a test, so both must be set.
    const SeasonPassReward* freeRow = nullptr;
    const SeasonPassReward* payedRow = nullptr;
};

class SeasonPassRewardCellController : public ListCell {
    COMPONENT(SeasonPassRewardCellController);

    void OnCreate() override {
        OnClick(freeRewardBtn, this, Fx::fx_btn_common, [this] { GetRewardBtn_Click(false); });
        OnClick(payedRewardBtn, this, Fx::fx_btn_common, [this] { GetRewardBtn_Click(true); });
    }

    void SetupCell(int index, const std::any& content) override {
        // Taken by value, this any_cast throws on content of another type.
        _cell = std::any_cast<SeasonPassRewardCell>(content);
        InitCell();
        UpdateCell();
        // Renewing first ends the subscription made for the cell's last content, so a cell that is
        // used again redraws once for each message and not several times.
        Broker::Receive<RefreshPassCellsMessage>().Subscribe(_shown.Renew(this), [this] { UpdateCell(); });
    }

    // Renewed without a new subscription, so a cell that is out of the list no longer reacts to
    // messages.
    void ReturnCell() override { _shown.Renew(this); }

    // Sets what depends only on the row. What depends on the player's progress is left to
    // UpdateCell, which runs again at each refresh without loading the icons anew.
    void InitCell() {
        for (const bool isPayed : {false, true}) {
            ItemCell(isPayed)->ResetImage();
            ItemCell(isPayed)->UpdateCommonUI(GetRewardRow(isPayed));
        }
    }

    // Redraws both tracks from the shared data, so it can be called at any time after SetupCell
    // has set _cell.
    void UpdateCell() {
        bool anyReceived = false;
        for (const bool isPayed : {false, true}) {
            const bool valid = IsValidReward(isPayed);
            const bool received = IsAlreadyReceiveStep(isPayed);
            ItemCell(isPayed)->GetGameObject()->SetActive(valid);
            ItemCell(isPayed)->UpdateReceiveUI(received);
            anyReceived |= received;
            // The free track has no lock, so the lock parts of its cell are left as they are.
            if (isPayed) ItemCell(isPayed)->UpdateLockUI(!IsBuy(isPayed));
            // The button appears only on a reward that can be received now.
            RewardButton(isPayed)->SetActive(IsGetReward(isPayed));
        }
        // Runs again at each refresh as soon as one of the two rewards has been received. The
        // animation is an optional part, hence the test.
        if (anyReceived && tweenAnim) tweenAnim->Restart();
        // The free row speaks for both tracks here. The final step shows no point mark.
        needPointGo->SetActive(_cell.freeRow->Step != SeasonPassDataSet::FinalStep);
        neetPointText->SetText(std::to_string(_cell.freeRow->NeedPointCnt));
    }

    const SeasonPassReward* GetRewardRow(bool isPayed) const { return isPayed ? _cell.payedRow : _cell.freeRow; }
    // A row of type None is a gap in the track: its item cell is hidden and its button stays off.
    bool IsValidReward(bool isPayed) const { return GetRewardRow(isPayed)->RewardType != RewardType::None; }
    // FinalStep is a marker and not a number to be compared by size. A track standing at FinalStep
    // has received everything; otherwise the final row is still open and the rest go by number.
    // With current at 4, steps 1 to 4 are received, while step 5 and the final one are not.
    bool IsAlreadyReceiveStep(bool isPayed) const {
        const int current = Pass().GetCurrentRewardStep(isPayed);
        const int step = GetRewardRow(isPayed)->Step;
        return current == SeasonPassDataSet::FinalStep || (step != SeasonPassDataSet::FinalStep && current >= step);
    }
    // Only the track's next step matches, so rewards are received in order, and each track keeps
    // its own place.
    bool IsReceiveNextStep(bool isPayed) const {
        return Pass().GetNextRewardStep(isPayed) == GetRewardRow(isPayed)->Step;
    }
    // Gold lifts the need for points, so only the order of the steps still counts.
    bool IsReceivePoint(bool isPayed) const {
        return Pass().isBuyGold || Pass().GetProgressPoint() >= GetRewardRow(isPayed)->NeedPointCnt;
    }
    // The free track needs no purchase; silver or gold opens the paid one.
    static bool IsBuy(bool isPayed) { return !isPayed || HasPaidPass(); }
    bool IsGetReward(bool isPayed) const {
        return IsValidReward(isPayed) && IsReceiveNextStep(isPayed) && IsBuy(isPayed) && IsReceivePoint(isPayed) &&
               !IsAlreadyReceiveStep(isPayed);
    }

    void GetRewardBtn_Click(bool isPayed) {
        if (!IsValidReward(isPayed)) return;
        // The packet names the track and the step, and nothing changes here until the reply
        // succeeds. The reply's reward_post goes to the mail.
        Packet::Send<Packet::PassRewardPacket>({.is_pay = isPayed, .reward_step = GetRewardRow(isPayed)->Step})
            .OnSuccess(this, [isPayed](const auto& response) {
                Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage("SSC000001"));
                Resolve<MailViewModel>().AddMails(response.reward_post);
                // Has to come before the message below: the cells read the data when it arrives
                // and would otherwise offer the same step again.
                Pass().AddRewardStep(isPayed);
                Broker::Publish(RefreshPassCellsMessage{});
            });
    }

    SeasonPassItemCellController* ItemCell(bool isPayed) const { return isPayed ? payedItemCell : freeItemCell; }
    Button* RewardButton(bool isPayed) const { return isPayed ? payedRewardBtn : freeRewardBtn; }

    Ref<Text> neetPointText;
    Ref<GameObject> needPointGo;
    Ref<TweenAnimation> tweenAnim;
    Ref<SeasonPassItemCellController> freeItemCell, payedItemCell;
    Ref<Button> freeRewardBtn, payedRewardBtn;
    SeasonPassRewardCell _cell;
    // Covers the refresh subscription of the content now shown; SetupCell and ReturnCell renew it.
    CancellationSource _shown{this};
};

DESCRIBE(SeasonPassRewardCellController, ListCell) {
    BIND(neetPointText, needPointGo, freeItemCell, payedItemCell, freeRewardBtn, payedRewardBtn);
    BIND_OPTIONAL(tweenAnim);
}

/// A mission that earns pass points, with the way to it.
class SeasonPassMissionCellController : public ListCell {
    COMPONENT(SeasonPassMissionCellController);

    void OnCreate() override {
        // Reads _model at the time of the tap, so this one handler serves whichever mission the
        // cell shows by then.
        OnClick(mssionShortCutBtn, this, Fx::fx_btn_common,
                [this] { Resolve<ShortcutService>().PushShortcut(_model->Row->Shortcut, 0, TransitionType::None); });
    }

    void SetupCell(int index, const std::any& content) override {
        _model = std::any_cast<PassMissionModelPtr>(content);
        UpdateCell();
    }

    void UpdateCell() {
        // Must come before the description is looked up, so that the parameters belong to this
        // mission's row by then.
        MissionHelper::SetTermParams(_model->Row);
        missionInfoText->SetText(LocalizeHelper::FromDescription(_model->Row->DescriptionTerm));
        missionPointText->SetText(Format("+ {0}", _model->Row->RewardPassPointCnt));
        // A mission without a shortcut has nowhere to lead, so its button is hidden.
        mssionShortCutBtn->SetActive(_model->Row->Shortcut != Shortcut::None);
    }

    Ref<Text> missionInfoText, missionPointText;
    Ref<Button> mssionShortCutBtn;
    PassMissionModelPtr _model;
};

DESCRIBE(SeasonPassMissionCellController, ListCell) { BIND(missionInfoText, missionPointText, mssionShortCutBtn); }

/// The season: its steps, points, missions and the way to a paid pass.
class SeasonPassPopupController : public PopupController {
    COMPONENT(SeasonPassPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(seasonPassBuyBtn, this, Fx::fx_btn_common,
                [] { FlowNavigationHelper::PushPopup(Popup::SeasonPassBuy); });
        // Scrolling can bring in cells that would lie over the marker, so it is placed and raised
        // again each time.
        rewardList->OnScrolled.Subscribe(this, [this](float) { UpdateProgressLock(); });
    }

    Task<> OnPrepareAsync(Parameters parameters) override {
        UpdateProgressSliderSize();
        UpdateProegressProgressUI();
        UpdateProgressLock();
        const SeasonPassDataSet& pass = Pass();
        std::vector<SeasonPassRewardCell> cells;
        // Rows are paired by position, so both tracks must list their steps in the same order.
        // Rows without a partner are left out: 30 free and 28 paid rows give 28 cells.
        for (std::size_t i = 0; i < std::min(pass.freeRewardRowArr.size(), pass.payedRewardRowArr.size()); ++i)
            cells.push_back({pass.freeRewardRowArr[i], pass.payedRewardRowArr[i]});
        rewardList->Show(cells);
        UpdateProgressLock();  // again, so that the marker lies over the cells just made
        missionList->Show(Resolve<MissionViewModel>().GetSeasionPassMissionModels());
        return PopupController::OnPrepareAsync(parameters);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // The first callback renews the times while the season runs, and the second closes the
        // popup when it ends.
        TimeCheckHelper::AddTimeCheckEvent(
            SeasonPassViewModel::EndTimeCheckKey, this, [this](double) { ShowTimes(); },
            [this] {
                ShowTimes();
                // Calls the base directly, so that a close the player did not ask for makes no
                // cancel sound.
                PopupController::OnClickClose();
            },
            true);
        // Fills the texts at once instead of leaving them as they were until the first check.
        ShowTimes();
    }

    void OnShow() override {
        PopupController::OnShow();
        // OnShow also runs when a popup over this one closes, so a pass bought there is reflected
        // in the tier, the texts and the gauge.
        UpdateTierUI();
        UpdateTextUI();
        UpdateProegressProgressUI();
        // The cells were filled in OnPrepareAsync, or before another popup covered this one, and
        // the data may have changed since.
        Broker::Publish(RefreshPassCellsMessage{});
    }

    void OnPop() override {
        PopupController::OnPop();
        TimeCheckHelper::RemoveTimeCheckEvent(SeasonPassViewModel::EndTimeCheckKey, this);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    void ShowTimes() {
        remainTimeText->SetText(SeasonPassViewModel::TimeToString(_passVm->GetRemainTime()));
        lockRemainText->SetText(SeasonPassViewModel::TimeToString(_passVm->GetNextUnlockTime()));
        // The day can change while the popup is open, which moves the marker on by a step or hides
        // it.
        UpdateProgressLock();
    }

    void UpdateTierUI() {
        const bool gold = Pass().isBuyGold;
        for (int i = 0; i < 2; ++i) {
            // Index 0 is the look without gold and index 1 the one with it. Without gold, false ==
            // (0 == 1) is true and shows index 0; with gold, only index 1 passes.
            currentTierBackImgGoArr.at(i)->SetActive(gold == (i == 1));
            currentTierTextGoArr.at(i)->SetActive(gold == (i == 1));
        }
        // Index 0 is for a player without a paid pass, index 1 for one who has silver or gold.
        nextTierImgGoArr.at(0)->SetActive(!HasPaidPass());
        nextTierImgGoArr.at(1)->SetActive(HasPaidPass());
        silverText->SetActive(!gold);
        goldText->SetActive(gold);
        // With gold there is nothing left to buy, so the button stops responding.
        seasonPassBuyBtn->SetInteractable(!gold);
        seasonPassBuyBtn->freezeEnable = !gold;
    }

    void UpdateTextUI() {
        seasonPassNameText->SetText(_passVm->GetSeasonPassName());
        // Gold has complete texts of its own; the other two states put a term for the tier into a
        // common sentence.
        if (Pass().isBuyGold) {
            seasonPassStateText->SetText(FromUI("SUI000853"));
            return seasonPassBuyBtnText->SetText(FromUI("SUI000855"));
        }
        seasonPassStateText->SetText(
            Format(FromUI("SUI000840"), FromUI(Pass().isBuySilver ? "SUI000845" : "SUI000843")));
        seasonPassBuyBtnText->SetText(FromUI("SUI000841"));
    }

    void UpdateProegressProgressUI() {
        const bool gold = Pass().isBuyGold;
        // Gold shows a full gauge whatever the points are, so 100 of 100 stands in for the real
        // numbers.
        const int maximum = gold ? 100 : Pass().MaxSeasonPassPoint();
        const int value = gold ? 100 : Pass().GetProgressPoint();
        // The points against the most that the season lets a player hold, whatever the steps need.
        progressSlider->SetMaxValue(static_cast<float>(std::max(maximum, 1)));
        progressSlider->SetValue(static_cast<float>(value));
        // Tests the maximum as it was before it was raised to at least 1: 80 of 100 shows 80, 100
        // of 100 shows MAX, and 0 of 0 shows MAX as well.
        progressPointText->SetText(value >= maximum ? "MAX" : Format("{0}", value));
        progressSlider->SetActive(true);
    }

    /// Marks the end of the steps that today's cap reaches; it moves with the list.
    void UpdateProgressLock() {
        const SeasonPassDataSet& pass = Pass();
        const TimeSpan past = _passVm->GetPastTime();
        const int day = past.Days();
        // Hidden from the last row's ProgressDay on: if that is 28, the marker shows on days 0 to
        // 27. The test for an empty list stands first because back() needs an element, and a
        // negative past time hides the marker before the season starts.
        const bool shown =
            !pass.progressRowArr.empty() && day < pass.progressRowArr.back()->ProgressDay && past >= TimeSpan::Zero();
        lockRectTrans->SetActive(shown);
        if (!shown) return;
        // Puts the marker's x plus its width at the end of day + 2 cells, each with its spacing,
        // after the left padding. With cells of 100, spacing 10, padding 20 and a marker 40 wide,
        // day 0 gives 110 * 2 - 40 + 20 = 200, and each further day adds 110.
        const float x = (rewardList->Spacing() + CellWidth()) * static_cast<float>(day + 2) - lockRectTrans->Size().x +
                        rewardList->Padding().Left;
        lockRectTrans->SetAnchoredPosition(Vector2(x, lockRectTrans->AnchoredPosition().y));
        // The last sibling is drawn over the others, so the marker stays above the cells.
        lockRectTrans->GetTransform()->SetAsLastSibling();
    }

    // Measured on the template, so the width is known before the list has made a cell.
    float CellWidth() const { return rewardList->CellTemplate()->Size().x; }

    /// The gauge runs from the middle of the first step to the middle of the last.
    void UpdateProgressSliderSize() {
        const SeasonPassDataSet& pass = Pass();
        const float cell = CellWidth();
        const Edges& padding = rewardList->Padding();
        // Both tracks have to end in the final step before its cell is left out of the gauge.
        const bool endsInFinal = !pass.freeRewardRowArr.empty() && !pass.payedRewardRowArr.empty() &&
                                 pass.freeRewardRowArr.back()->Step == SeasonPassDataSet::FinalStep &&
                                 pass.payedRewardRowArr.back()->Step == SeasonPassDataSet::FinalStep;
        // The final step needs no points, so the gauge then stops in the middle of the cell before
        // it. With cells of 100, spacing 10 and right padding 20, that leaves 20 + 100 + 10 + 50 =
        // 180 free on the right; without a final step it is 20 + 50 = 70.
        const float right =
            endsInFinal ? rewardList->Spacing() + padding.Right + 1.5f * cell : padding.Right + 0.5f * cell;
        auto* gauge = progressSlider->GetComponent<RectTransform>();
        // Only the horizontal offsets change; the vertical ones are read back and kept. The right
        // offset is negative because it runs inward from the edge.
        gauge->SetOffsetMin(Vector2(0.5f * cell + padding.Left, gauge->OffsetMin().y));
        gauge->SetOffsetMax(Vector2(-right, gauge->OffsetMax().y));
        gauge->GetTransform()->SetAsFirstSibling();  // under the steps' markers
    }

    Ref<RecyclingList> rewardList, missionList;
    Ref<Text> seasonPassNameText, seasonPassStateText, remainTimeText, progressPointText, lockRemainText,
        seasonPassBuyBtnText;
    Ref<GameObject> silverText, goldText;
    Ref<Slider> progressSlider;
    // UpdateTierUI reads positions 0 and 1 of each list, so each needs two entries.
    std::vector<Ref<GameObject>> currentTierBackImgGoArr, currentTierTextGoArr, nextTierImgGoArr;
    Ref<RectTransform> lockRectTrans;
    Ref<FreezeButton> seasonPassBuyBtn;
    Inject<SeasonPassViewModel> _passVm;
};

DESCRIBE(SeasonPassPopupController, PopupController) {
    BIND(rewardList, missionList, seasonPassNameText, seasonPassStateText, remainTimeText, progressPointText,
         lockRemainText, seasonPassBuyBtnText, silverText, goldText, progressSlider, currentTierBackImgGoArr,
         currentTierTextGoArr, nextTierImgGoArr, lockRectTrans, seasonPassBuyBtn);
}

/// Silver, Gold, or the upgrade from Silver, at the store.
class SeasonPassBuyPopupController : public PopupController {
    COMPONENT(SeasonPassBuyPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(silverBuyBtn, this, Fx::fx_btn_common, [this] { BuySeasonPassPurchaseItem(true); });
        OnClick(goldBuyBtn, this, Fx::fx_btn_common, [this] { BuySeasonPassPurchaseItem(false); });
    }

    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await PopupController::OnPrepareAsync(parameters);
        UpdateBuyBtnUI();
        UpdateTextUI();
        UpdatePackageUI();
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    // Finds the shop's season pass product by its purchase limit type. The result is null when the
    // shop has none, and the callers test for that.
    static ShopModelPtr ProductOf(Limit kind) {
        return Lists::Find(
            Resolve<ShopViewModel>().GetShopList(ShopTabCategory::SeasonPass),
            [&](const ShopModelPtr& product) { return product->Data->PurchaseLimitConditionType == kind; });
    }

    void UpdateBuyBtnUI() {
        // Silver is on sale only to a player without a paid pass. Gold stays on sale until it is
        // owned, so a silver holder can still move up.
        const bool gold = Pass().isBuyGold, none = !HasPaidPass();
        goldBuyBtn->SetInteractable(!gold);
        goldBtnImg->SetAlpha(!gold ? 1 : 0.5f);
        silverBuyBtn->SetInteractable(none);
        silverBtnImg->SetAlpha(none ? 1 : 0.5f);
    }

    void UpdateTextUI() { seasonPassNameText->SetText(Resolve<SeasonPassViewModel>().GetSeasonPassName()); }

    void UpdatePackageUI() {
        const ShopModelPtr silver = ProductOf(Limit::SeasonPassSilver);
        // Once a paid pass is held, the gold side shows the upgrade with its own price and
        // package, and still does so after gold has been bought.
        const ShopModelPtr gold = ProductOf(HasPaidPass() ? Limit::SeasonPassGoldUpgrade : Limit::SeasonPassGold);
        // Both products are dereferenced below, so the popup cannot be filled without them.
        if (!silver || !gold) throw std::logic_error("the shop sells no season pass");
        // The silver side shows the rewards of the paid track itself, without the steps that have
        // nothing on it.
        const auto paid = Lists::Where(Pass().payedRewardRowArr,
                                       [](const SeasonPassReward* row) { return row->RewardType != RewardType::None; });
        // Slots beyond the items stay out of sight.
        for (std::size_t i = 0; i < silverItemCellArr.size(); ++i) {
            silverItemCellArr[i]->GetGameObject()->SetActive(i < paid.size());
            if (i < paid.size()) silverItemCellArr[i]->UpdateCommonUI(paid[i]);
        }
        const auto goldItems = TableExtension::GetPackageItemsByGroupId(Package::Manager, gold->Data->PackageIndex);
        // The slots are fixed in number, so items beyond the last slot are not shown.
        for (std::size_t i = 0; i < goldItemCellArr.size(); ++i) {
            goldItemCellArr[i]->GetGameObject()->SetActive(i < goldItems.size());
            if (i < goldItems.size()) goldItemCellArr[i]->UpdateCommonUI(goldItems[i]);
        }
        // Only the first item of the silver package is shown, as an amount. An empty package
        // leaves the text as it was.
        const auto silverItems = TableExtension::GetPackageItemsByGroupId(Package::Manager, silver->Data->PackageIndex);
        if (!silverItems.empty())
            silverAddItemText->SetText(CurrencyTool::ToString(silverItems.front()->RewardAmounts));
        silverBuyBtnText->SetText(Format("￦ {0}", silver->Data->BuyPrice));
        goldBuyBtnText->SetText(Format("￦ {0}", gold->Data->BuyPrice));
    }

    // Works out from the button and the passes already held which product to ask for, then leaves
    // the rest to the shop. Missing pass data, a guest account or a tier already owned end it
    // without a purchase.
    Task<> BuySeasonPassPurchaseItem(bool isSilverBuyClick) {
        if (!Resolve<SeasonPassViewModel>().IsValidData()) co_return;
        if (PurchaseBase::IsGuest()) {
            co_await FlowNavigationHelper::WaitForHidePushPopup(
                Popup::Message, {{"title", FromUI("SUI000594")},
                                 {"explain", LocalizeHelper::FromSystemMessage("SSE000049")},
                                 {"cancel", true}});
            // Stops here whichever way the message was closed; a guest does not get as far as the
            // store.
            co_return;
        }
        // Stays empty when the tapped tier is already covered. A gold tap asks for the upgrade if
        // silver is held and for full gold if nothing is; a silver tap counts only without a paid
        // pass.
        std::optional<Limit> kind;
        if (isSilverBuyClick && !HasPaidPass()) kind = Limit::SeasonPassSilver;
        if (!isSilverBuyClick && !Pass().isBuyGold)
            kind = Pass().isBuySilver ? Limit::SeasonPassGoldUpgrade : Limit::SeasonPassGold;
        const ShopModelPtr product = kind ? ProductOf(*kind) : nullptr;
        if (!product) co_return;
        // The callback captures the product by value, so Apply still knows what was bought when
        // the reply comes, after the local variable's own use is over.
        co_await Resolve<ShopViewModel>().RequestInAppBuyItem(
            product->ShopIndex,
            [this, product](const Packet::InAppPurchasePacket::Res& response) { Apply(response, product); },
            &PurchaseBase::PurchaseInAppFailPopup);
    }

    // Runs on a successful purchase: hands over the goods, marks the pass as bought, redraws and
    // closes. The steps after the mark depend on it.
    void Apply(const Packet::InAppPurchasePacket::Res& response, const ShopModelPtr& product) {
        Resolve<ShopViewModel>().TakeInAppGoods(response);
        Resolve<ShopViewModel>().RevealSupporters(response.buy_supporter);
        // The headline depends on whether part of the purchase came by post.
        Resolve<HeadlineController>().AddHeadline(
            LocalizeHelper::FromSystemMessage(response.buy_post.empty() ? "SSC000032" : "SSC000064"));
        (product->Data->PurchaseLimitConditionType == Limit::SeasonPassSilver ? Pass().isBuySilver : Pass().isBuyGold) =
            true;
        // These three read the flags through Pass(), so they come after the flag has been set. The
        // upgrade sets the gold flag just as full gold does and leaves the silver one standing.
        UpdateBuyBtnUI();
        UpdateTextUI();
        UpdatePackageUI();
        // Lets the reward cells in the pass popup drop their locks and offer what the purchase has
        // opened.
        Broker::Publish(RefreshPassCellsMessage{});
        // Goes straight to the base, so a successful purchase does not end with the cancel sound.
        PopupController::OnClickClose();
    }

    Ref<Button> silverBuyBtn, goldBuyBtn;
    Ref<Image> silverBtnImg, goldBtnImg, silverAddItemImg;
    Ref<Text> seasonPassNameText, silverBuyBtnText, goldBuyBtnText, silverAddItemText;
    std::vector<Ref<SeasonPassItemCellController>> silverItemCellArr, goldItemCellArr;
};

DESCRIBE(SeasonPassBuyPopupController, PopupController) {
    BIND(silverBuyBtn, goldBuyBtn, silverBtnImg, goldBtnImg, silverAddItemImg, seasonPassNameText, silverBuyBtnText,
         goldBuyBtnText, silverAddItemText, silverItemCellArr, goldItemCellArr);
}

}  // namespace Lurewick
