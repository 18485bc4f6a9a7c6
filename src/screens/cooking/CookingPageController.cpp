/*
 * Runs the dining table page, where guests are seated, dishes are cooked and eaten, and a break
 * follows the meal. CookingViewModel holds the guest list, dishes, gifts and break time; the page
 * copies them onto seat and plate cells and refreshes its buttons through CheckButtons after each
 * change. Touch and the back key stay locked from preparation until the intro ends. Avatars load
 * asynchronously, so a guest has an entry in _invitedSupporterModels before it has an object on
 * its seat.
 */
#include "BaseFrame/UI/Images.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/TimeTool.h"
#include "screens/cooking/CookingScreens.h"
#include "screens/dialogue/DialogueControllers.h"
#include "screens/event/EventBonusIconController.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "state/RewardModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using namespace MasterData;

constexpr Color RecipeButtonEnableColor = Color::Hex(0x1CC7FF), RecipeButtonDisableColor = Color::Hex(0xA5A5A5);
constexpr Color FoodCountTextColor = Color::Hex(0x000000), FullFoodCountTextColor = Color::Hex(0xFF4348);
// Title sprites are numbered from 1 up to this count.
constexpr int TitleCount = 3;
constexpr float IntroSoundDelay = 1.2f;
// How long the dishes stay on the table after a meal, leaving time for the eating effects.
constexpr float EatingSeconds = 1.25f;

// Why the recipe button refuses to open. The break is not among these states; _isBreakTime tracks
// it separately.
enum class CookingState { None, NoneSupporter, FullFoods };
/// Reject will refuse the next meal; Rejected has refused this one.
enum class InvitedSupporterState { Normal, Gift, Reject, Rejected };
enum class EatingSupporterState { Normal, Favor, Reject };

/// Null when the table gives the guest no line for that moment.
const ScriptSupporter* LineOf(SupporterType type, ScriptType scriptType) {
    return TableExtension::GetItemByType(ScriptSupporter::Manager, type, scriptType);
}

// Compares by type, because different row indexes can belong to the same guest. An index without a
// row counts as no match.
bool IsRowOf(SupporterType type, int supporterIndex) {
    const Supporter* row = Supporter::Manager.TryGet(supporterIndex);
    return row && row->Type == type;
}

void ShowHeadline(const char* term) {
    Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage(term));
}

}  // namespace

/// One seat of the table.
class CookingPageGuestCellController : public Component {
    COMPONENT(CookingPageGuestCellController);

public:
    void SetEmptyInviteState() {
        scriptAnimation->SetActive(false);
        supporterGiftButton->SetActive(false);
        SetActiveRejectObj(false);
    }

    void SetGuestInviteState(SupporterType type, InvitedSupporterState marker, bool isPlayScript) {
        ShowMarker(marker);
        // ShowMarker must have run before this, as it sets the IsRejected that picks the line.
        if (isPlayScript) DoPlayScript(type, IsRejected ? ScriptType::Reject : ScriptType::InviteSupporter);
    }

    void SetGuestEatingState(const InvitedSupporterModel& model, InvitedSupporterState marker,
                             EatingSupporterState eating, int intimacy) {
        ShowMarker(marker);
        // Both refusals speak the same line. Reject is seen through IsRejected, while Rejected
        // leaves that flag false and so has to be tested by itself.
        const bool refuses = IsRejected || marker == InvitedSupporterState::Rejected;
        DoPlayScript(model.SupporterType, refuses ? ScriptType::Reject : ScriptType::Satisfaction);
        // A guest who refused this meal has spoken by now and gets no eating animation, effect or
        // intimacy label.
        if (eating == EatingSupporterState::Reject) return;

        // The avatar is still null while its prefab is loading; the effect and the label do not
        // depend on it.
        if (model.AvatarObject) model.AvatarObject->GetComponentInChildren<Animator>()->Play("Guest_FinishEat");
        const bool isFavor = eating == EatingSupporterState::Favor;
        (isFavor ? guestFavorFoodEatEffect : guestFoodEatEffect)->Play();
        Text* label = isFavor ? favorFoodIntimacyLabel : intimacyLabel;
        label->SetText(Format("+{0}", intimacy));
        PlayAnew(label->GetGameObject());
    }

    /// A guest without a line for the moment lets it pass in silence.
    void DoPlayScript(SupporterType type, ScriptType scriptType) {
        const ScriptSupporter* line = LineOf(type, scriptType);
        if (!line) return scriptAnimation->SetActive(false);
        scriptLabel->SetText(LocalizeHelper::FromDescription(line->DescriptionTerm));
        PlayAnew(scriptAnimation);
    }

    Ref<Transform> guestPosition;
    Ref<Button> supporterGiftButton;
    // Set for seats whose avatar has to be mirrored; SeatGuest then scales it by -1 on x.
    bool isFlipableObj = false;
    // Follows the reject sign, since both are written together. The page reads it to choose a
    // guest's line after cooking.
    bool IsRejected = false;

private:
    /// A clip starts over whenever its object is activated.
    static void PlayAnew(GameObject* object) {
        object->SetActive(false);
        object->SetActive(true);
    }

    // Gift and Reject each show their own object. Normal and Rejected show neither, so a guest who
    // refused the last meal carries no sign for the next one.
    void ShowMarker(InvitedSupporterState marker) {
        supporterGiftButton->SetActive(marker == InvitedSupporterState::Gift);
        SetActiveRejectObj(marker == InvitedSupporterState::Reject);
    }

    // The assignment inside the call is intended: it stores the flag and passes the same value on
    // to the sign.
    void SetActiveRejectObj(bool active) { supporterRejectObj->SetActive(IsRejected = active); }

    Ref<GameObject> scriptAnimation, supporterRejectObj;
    Ref<Text> scriptLabel, intimacyLabel, favorFoodIntimacyLabel;
    Ref<ParticleSystem> guestFoodEatEffect, guestFavorFoodEatEffect;
};
DESCRIBE(CookingPageGuestCellController, Component) {
    BIND(guestPosition, supporterGiftButton, isFlipableObj, scriptAnimation, supporterRejectObj, scriptLabel);
    BIND(intimacyLabel, favorFoodIntimacyLabel, guestFoodEatEffect, guestFavorFoodEatEffect);
}

/// One plate.
class CookingPageFoodCellController : public Component {
    COMPONENT(CookingPageFoodCellController);

public:
    void AddFood(const std::string& resourcesName) {
        foodObj->SetActive(true);
        ResourcesLoadHelper::LoadFoodIconAsync(resourcesName, foodImage);
        foodMakeEffect->Play();
        AudioHelper::Play(Fx::fx_ui_cooking_set);
    }
    void EatFood() {
        // Empty plates are skipped. The dish itself stays visible until RemoveFood.
        if (foodObj->IsActiveSelf()) foodEatEffect->Play();
    }
    // Also called on plates that are already empty, when the page opens.
    void RemoveFood() {
        foodObj->SetActive(false);
        ResourcesLoadHelper::ReleaseSprite(foodImage);
    }

private:
    Ref<GameObject> foodObj;
    Ref<Image> foodImage;
    Ref<ParticleSystem> foodMakeEffect, foodEatEffect;
};
DESCRIBE(CookingPageFoodCellController, Component) { BIND(foodObj, foodImage, foodMakeEffect, foodEatEffect); }

/// The dining table: the host, the guests, the dishes and the break after a meal.
class CookingPageController : public PageController {
    COMPONENT(CookingPageController);

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    Task<> OnTransitionCompleteAsync() override;
    void OnPop() override;
    void OnForeground(const std::string& viewName) override;
    void OnBackground(const std::string& viewName) override;
    void OnHid() override;
    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000611"); }

    /// The intro has ended.
    void SetAnimationValue();
    void PlayTableMusic(bool play);
    void CheckBreakTimeState();
    void CompleteTimeCheck();
    void CheckAdvertisement();
    void SetInviteGuest(bool isEnter);
    void SeatGuest(std::size_t seat, GameObject* avatar, bool isEnter);
    void SetCookedFood();
    void CheckButtons();
    void CheckNoticeState();
    void CookingEventTimeCheck();

    Task<> ClickRecipeAsync();
    Task<> ClickInviteAsync();
    Task<> ClickFridgeAsync();
    void ClickShop() { Flow::PushPage(Page::Shop, {{"tab_index", ToInt(ShopTabCategory::Cook)}}); }
    Task<> ClickEatAsync();
    void PlayEatAnimation(const Packet::FoodEatPacket::Res& meal);
    void ClickGift(std::size_t seat);
    void TakeGift(SupporterType type);
    void SetTalking(bool isTalking);
    void ReceiveGift(int supporterIndex);

    Ref<AtlasImage> titleImage;
    Ref<Button> recipeButton, eatButton, shopButton, inviteButton, fridgeButton;
    Ref<GameObject> recipeRedDot, fridgeRedDot, availableCookObj, breakGroup, adsAvailableObj, eventRemainObj;
    Ref<Text> foodCountLabel, breakTimeLabel, eventRemainLabel;
    Ref<Graphic> foodCountBackground;
    Ref<AvatarImageController> hostAvatar;
    Ref<DialogueStyle2Controller> dialogue;
    std::vector<Ref<GameObject>> emptySeats;
    std::vector<Ref<CookingPageGuestCellController>> guestCells;
    std::vector<Ref<CookingPageFoodCellController>> foodCells;
    Ref<Animator> cookingPageAnimator;
    Ref<EventBonusIconController> eventBonus;

    Inject<CookingViewModel> _cookingVm;
    Inject<EventViewModel> _eventVm;
    // The position in this list is the seat number, and guestCells and emptySeats are indexed by
    // it too.
    std::vector<InvitedSupporterModel> _invitedSupporterModels;
    // The first covers avatar loads of the current seating, the second the countdown of the event.
    // Renewing either one drops the work started before.
    CancellationSource _seating, _cookingEventRemain;
    CookingState _cookingState = CookingState::None;
    bool _isBreakTime = false;
    // True while this page holds the touch lock for its intro, so that the lock is released once,
    // by the end of the intro or by the pop.
    bool _isIntroPlaying = false;
};

DESCRIBE(CookingPageController, PageController) {
    BIND(titleImage, recipeButton, eatButton, shopButton, inviteButton, fridgeButton, recipeRedDot, fridgeRedDot);
    BIND(availableCookObj, breakGroup, adsAvailableObj, eventRemainObj, foodCountLabel, breakTimeLabel);
    BIND(eventRemainLabel, foodCountBackground, hostAvatar, dialogue, emptySeats, guestCells, foodCells);
    BIND(cookingPageAnimator, eventBonus);
    HANDLERS(SetAnimationValue);
}

void CookingPageController::OnCreate() {
    PageController::OnCreate();
    OnClick(recipeButton, this, Fx::fx_btn_main, &Self::ClickRecipeAsync);
    OnClick(inviteButton, this, Fx::fx_btn_common, &Self::ClickInviteAsync);
    OnClick(fridgeButton, this, Fx::fx_btn_common, &Self::ClickFridgeAsync);
    OnClick(shopButton, this, Fx::fx_btn_common, &Self::ClickShop);
    OnClick(eatButton, this, Fx::fx_btn_common, &Self::ClickEatAsync);
    for (std::size_t seat = 0; seat < guestCells.size(); ++seat) {
        // The seat is captured by value; a reference to the loop variable would dangle by the time
        // of a click.
        guestCells[seat]->supporterGiftButton->OnClick.Subscribe(this, [=, this] { ClickGift(seat); });
    }
}

Task<> CookingPageController::OnPrepareAsync(Parameters parameters) {
    _isIntroPlaying = true;
    // Locked before loading begins, so no tap arrives between the preparation and the end of the
    // intro.
    Flow::SetLockTouch(true);
    return hostAvatar->LoadSpritesAsync();
}

void CookingPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    // Stays off until SetAnimationValue, in step with the touch lock.
    SetActiveBackKey(false);
    // Clears plates left from an earlier visit. Dishes that are still cooked return when the intro
    // ends.
    for (const auto& plate : foodCells) plate->RemoveFood();
    hostAvatar->Setup(Resolve<AvatarViewModel>().MyAvatar);
    // Must come before the seating below: outside a break it clears the guest list that
    // SetInviteGuest reads.
    CheckBreakTimeState();
    SetInviteGuest(true);
    // The range is 1 to 4 with the upper end left out, so a draw of 2 gives "CookingPageTitle02_"
    // followed by the language code.
    titleImage->SetSpriteName(
        Format("CookingPageTitle{0:00}_{1}", Random::Range(1, TitleCount + 1), LocalizeHelper::GetLanguageCode()));
    CheckNoticeState();
    CookingEventTimeCheck();
    PlayTableMusic(true);
    cookingPageAnimator->Play("Intro");
    // Bound to the page's stay, so leaving early also drops the sound.
    Timer::After(IntroSoundDelay, UntilPopped(), [] { AudioHelper::Play(Fx::fx_ui_cooking_intro); });
    // The recipe popup reports its closing through this event, as ClickRecipeAsync does not wait
    // for it. A new dish and the red dots are picked up here.
    PerRun<CookingVisit>().RecipePopupClosed.Subscribe(UntilPopped(), [this] {
        SetCookedFood();
        CheckNoticeState();
    });
}

/// The end of the transition has just lifted the lock.
Task<> CookingPageController::OnTransitionCompleteAsync() {
    // Without this the player could tap during the rest of the intro. If the intro is already
    // over, the lock stays lifted.
    if (_isIntroPlaying) Flow::SetLockTouch(true);
    return PageController::OnTransitionCompleteAsync();
}

void CookingPageController::SetAnimationValue() {
    _isIntroPlaying = false;
    Flow::SetLockTouch(false);
    SetActiveBackKey(true);
    // Dishes land and guests comment now and not in OnPush, so that this does not play under the
    // intro.
    SetCookedFood();
}

void CookingPageController::OnPop() {
    PageController::OnPop();
    // Covers a pop in the middle of the intro. The exchange keeps a page whose intro has ended
    // from releasing a lock it no longer holds.
    if (std::exchange(_isIntroPlaying, false)) Flow::SetLockTouch(false);
    // The registered callbacks hold this page, so they must not outlive its stay.
    TimeCheckHelper::RemoveTimeCheckEvent(CookingViewModel::TimeCheckKey, this);
    Resolve<MissionViewModel>().RequestProgressMission();
    PlayTableMusic(false);
    PerRun<CookingVisit>().SelectedRecipe = nullptr;
}

void CookingPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    CheckNoticeState();
    // Restarts the countdown that OnHid cancelled.
    CookingEventTimeCheck();
    PlayTableMusic(true);
}

/// Nobody reads the event's countdown under another page; it starts again when the page comes back.
void CookingPageController::OnHid() {
    PageController::OnHid();
    _cookingEventRemain.Cancel();
}

void CookingPageController::OnBackground(const std::string& viewName) {
    PageController::OnBackground(viewName);
    PlayTableMusic(false);
}

void CookingPageController::PlayTableMusic(bool play) {
    // The two lines go together: the first silences the music that gives way, the second starts
    // the one that takes over.
    play ? AudioHelper::StopSelectedMcBgm() : AudioHelper::Stop(Bgm::bgm_ui_episode);
    play ? AudioHelper::Play(Bgm::bgm_ui_episode) : AudioHelper::PlaySelectedMcBgm();
}

void CookingPageController::CheckAdvertisement() {
    // The advert counts as available while no wait is registered under its key.
    adsAvailableObj->SetActive(
        !TimeCheckHelper::HasTimeCheckEvent(AdvertisementsModel::TimeCheckKey(AdType::CookingFood)));
}

void CookingPageController::CheckBreakTimeState() {
    CheckAdvertisement();
    _isBreakTime = _cookingVm->IsBreakTime();
    breakGroup->SetActive(_isBreakTime);
    availableCookObj->SetActive(!_isBreakTime);
    // With no break there is nothing to count down, so the guest list is cleared and the timer is
    // not registered.
    if (!_isBreakTime) return _cookingVm->ClearSupporterList();

    const auto show = [this](double seconds) {
        breakTimeLabel->SetText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds)));
    };
    // Fills the label at once; otherwise it would show old text until the first callback.
    show(_cookingVm->RemainSeconds);
    TimeCheckHelper::AddTimeCheckEvent(CookingViewModel::TimeCheckKey, this, show, [this] { CompleteTimeCheck(); });
}

// Does at the end of the countdown what CheckBreakTimeState does when it finds no break, and also
// hides the gift buttons. The avatars are left on their seats until the next seating.
void CookingPageController::CompleteTimeCheck() {
    _isBreakTime = false;
    breakGroup->SetActive(false);
    availableCookObj->SetActive(true);
    _cookingVm->ClearSupporterList();
    for (const auto& seat : guestCells) seat->supporterGiftButton->SetActive(false);
    CheckButtons();
}

void CookingPageController::SetInviteGuest(bool isEnter) {
    // Renewed before anything is released. A load from the previous seating could otherwise finish
    // later and put its avatar on a seat that now belongs to someone else.
    const Owner seating = _seating.Renew(this);
    // The exchange empties the member while the loop walks the old list, so seat numbers start
    // from 0 again below.
    for (const InvitedSupporterModel& guest : std::exchange(_invitedSupporterModels, {})) {
        // Null for a guest whose avatar had not arrived yet.
        if (guest.AvatarObject) ResourcesLoadHelper::ReleaseInstance(guest.AvatarObject);
    }
    SetActiveSafe(emptySeats, true);
    for (const auto& seat : guestCells) seat->SetEmptyInviteState();

    for (const SupporterType type : _cookingVm->GetInvitedSupporterList()) {
        const SupporterModelPtr model = Resolve<SupporterViewModel>().GetModelBySupporterType(type);
        // The size before the push is the new guest's seat: 0 for the first, 1 for the second.
        const std::size_t seat = _invitedSupporterModels.size();
        // Stored before the load starts, because SeatGuest looks the guest up by seat when the
        // avatar arrives.
        _invitedSupporterModels.push_back({model->Index, type});
        ResourcesLoadHelper::InstantiateAsync(
            Format("{0}/{1}.prefab", ResourcesRole::SupporterAvatar, model->LevelData->AvatarName),
            guestCells.at(seat)->guestPosition, seating,
            [=, this](GameObject* avatar) { SeatGuest(seat, avatar, isEnter); });
    }
    CheckButtons();
}

// Called once per loaded avatar. Loads may finish in any order, which is harmless because each one
// carries its own seat number.
void CookingPageController::SeatGuest(std::size_t seat, GameObject* avatar, bool isEnter) {
    InvitedSupporterModel& guest = _invitedSupporterModels.at(seat);
    guest.AvatarObject = avatar;
    avatar->GetTransform()->SetLocalScale({guestCells[seat]->isFlipableObj ? -1 : 1, 1, 1});
    const bool hasGift = Lists::Any(_cookingVm->FoodGiftDatas, [&](const auto& gift) {
        return IsRowOf(guest.SupporterType, gift.supporter_index);
    });
    const bool refuses = IsRowOf(guest.SupporterType, _cookingVm->RejectSupporterIndex);
    // The empty seat is shown until this moment, so the place is not blank while the avatar loads.
    emptySeats.at(seat)->SetActive(false);
    using enum InvitedSupporterState;
    // A gift outranks a coming refusal, as the cell shows one marker. Guests greet after an
    // invitation but keep silent when the page is entered.
    guestCells[seat]->SetGuestInviteState(guest.SupporterType, hasGift ? Gift : refuses ? Reject : Normal, !isEnter);
}

// Lays out the whole list again, so plates that were already filled replay their effect too. There
// must be at least as many plates as dishes, since at() throws otherwise.
void CookingPageController::SetCookedFood() {
    const std::vector<FoodModel>& foods = _cookingVm->CookedFoods;
    for (std::size_t i = 0; i < foods.size(); ++i) foodCells.at(i)->AddFood(foods[i].Data->ResourceName);
    for (std::size_t seat = 0; seat < _invitedSupporterModels.size(); ++seat) {
        CookingPageGuestCellController& cell = *guestCells[seat];
        // Relies on the marker that SeatGuest set: a guest about to refuse complains where the
        // others praise the cooking.
        cell.DoPlayScript(_invitedSupporterModels[seat].SupporterType,
                          cell.IsRejected ? ScriptType::Reject : ScriptType::CompleteCooking);
    }
    CheckButtons();
}

void CookingPageController::CheckButtons() {
    const int foods = int(_cookingVm->CookedFoods.size());
    const bool hasGuests = !_cookingVm->GetInvitedSupporterList().empty();
    const bool isFull = foods == CookingViewModel::FoodLimitCount;
    // Missing guests are reported before a full table, so with no guests and a full table the
    // state is NoneSupporter.
    _cookingState = !hasGuests ? CookingState::NoneSupporter : isFull ? CookingState::FullFoods : CookingState::None;
    // Changes just the colour. The grey button still takes clicks, and ClickRecipeAsync then
    // explains the refusal or offers the advert.
    const bool canCook = _cookingState == CookingState::None && !_isBreakTime;
    recipeButton->TargetGraphic()->SetColor(canCook ? RecipeButtonEnableColor : RecipeButtonDisableColor);
    foodCountLabel->SetText(Format("{0}/{1}", foods, CookingViewModel::FoodLimitCount));
    foodCountLabel->SetColor(isFull ? FullFoodCountTextColor : FoodCountTextColor);
    foodCountBackground->SetColor(isFull ? Color::Black() : Color::White());
    // Eating needs at least one guest and one dish, so the button vanishes once either is gone.
    eatButton->SetActive(hasGuests && foods > 0);
}

void CookingPageController::CheckNoticeState() {
    fridgeRedDot->SetActive(Resolve<NoticeViewModel>().CookingNoticeModelTotalState());
    recipeRedDot->SetActive(_cookingVm->AvailableUpgradeRecipe() || _cookingVm->IsNewRecipe());
    eventBonus->SetBonusObj(HomeEventType::CookingExpBonus);
}

void CookingPageController::CookingEventTimeCheck() {
    const auto show = [this] {
        const bool runs = _eventVm->IsAvailEvent(HomeEventType::CookingExpBonus);
        eventRemainObj->SetActive(runs);
        if (runs) eventRemainLabel->SetText(_eventVm->GetRemainTimeString(HomeEventType::CookingExpBonus));
    };
    // The timer first fires after a second, so the current state is drawn right away.
    show();
    // Renewing ends the previous timer. This method runs on push and on every return to the
    // foreground, and the timers would pile up otherwise.
    Timer::Every(1, _cookingEventRemain.Renew(UntilPopped()), show);
}

Task<> CookingPageController::ClickRecipeAsync() {
    // The order decides what the player is told: missing guests first, then a full table, and the
    // break last. During a break without guests the headline appears and not the advert popup.
    if (_cookingState == CookingState::NoneSupporter) co_return ShowHeadline("SSE000061");
    if (_cookingState == CookingState::FullFoods) co_return ShowHeadline("SSE000065");
    if (!_isBreakTime) co_return Flow::PushPopup(Popup::Recipe);
    co_await Flow::WaitForHidePushPopup(Popup::CookingAds);
    // The popup may have changed whether an advert is available, so the badge is read again.
    CheckAdvertisement();
}

Task<> CookingPageController::ClickInviteAsync() {
    // Any other end code leaves the table as it is. Passing false makes the newly seated guests
    // speak.
    if (co_await Flow::WaitForHidePushPopup(Popup::Invite) == PopupEndCode::Ok) SetInviteGuest(false);
}

Task<> CookingPageController::ClickFridgeAsync() {
    co_await Flow::WaitForHidePushPopup(Popup::Fridge);
    CheckNoticeState();
}

Task<> CookingPageController::ClickEatAsync() {
    AudioHelper::Play(Fx::fx_ui_good01);
    AudioHelper::Play(Fx::fx_ui_cooking_cheer);
    const auto meal = co_await _cookingVm->RequestFoodEatPacket();
    // After a failed request the dishes, guests and buttons stay as they were.
    if (!meal.IsSuccess()) co_return;
    // Has to run before the list is cleared, because it looks for each guest's favourite among the
    // cooked dishes.
    PlayEatAnimation(meal);
    _cookingVm->CookedFoods.clear();
    // Reads the break again after the meal and starts its countdown if there is one.
    CheckBreakTimeState();
    CheckButtons();
    co_await Delay(EatingSeconds, UntilPopped());
    // The models were cleared before the delay; the plates follow here, once the eating effects
    // have had their time.
    for (const auto& plate : foodCells) plate->RemoveFood();
}

// Matches every seated guest against the server's reply and gives its cell one reaction. Guests
// are compared by type, as the reply names them by row index.
void CookingPageController::PlayEatAnimation(const Packet::FoodEatPacket::Res& meal) {
    using enum InvitedSupporterState;
    ShowHeadline("SSC000070");
    for (std::size_t seat = 0; seat < _invitedSupporterModels.size(); ++seat) {
        const InvitedSupporterModel& guest = _invitedSupporterModels[seat];
        const auto isGuest = [&](const auto& entry) { return IsRowOf(guest.SupporterType, entry.supporter_index); };
        const auto gain = std::ranges::find_if(meal.supporter_get_exp, isGuest);
        // No experience entry means that the guest refused this meal, so it is shown as rejected
        // with no gain.
        if (gain == meal.supporter_get_exp.end()) {
            guestCells[seat]->SetGuestEatingState(guest, Rejected, EatingSupporterState::Reject, 0);
            continue;
        }
        const int favourite = Supporter::Manager.GetItemByIndex(guest.SupporterIndex)->FavorFoodGroupId;
        // One dish from the favourite group is enough, whatever else is on the table.
        const bool isFavor =
            Lists::Any(_cookingVm->CookedFoods, [&](const auto& food) { return food.Data->GroupId == favourite; });
        const bool refusesNext = IsRowOf(guest.SupporterType, meal.reject_index);
        // Same precedence as in SeatGuest: a guest with both a gift and a coming refusal shows the
        // gift.
        const auto marker = Lists::Any(meal.supporter_gift, isGuest) ? Gift : refusesNext ? Reject : Normal;
        guestCells[seat]->SetGuestEatingState(
            guest, marker, isFavor ? EatingSupporterState::Favor : EatingSupporterState::Normal, gain->supporter_exp);
    }
    for (const auto& plate : foodCells) plate->EatFood();
}

void CookingPageController::ClickGift(std::size_t seat) {
    const SupporterType type = _invitedSupporterModels.at(seat).SupporterType;
    // Hidden before anything else, so the gift cannot be asked for twice while the dialogue or the
    // request runs.
    guestCells[seat]->supporterGiftButton->SetActive(false);
    // A guest with nothing to say hands the gift over at once.
    const ScriptSupporter* line = LineOf(type, ScriptType::Gift);
    if (!line) return TakeGift(type);
    // Set before the dialogue is shown. The type is captured by value because the callback runs
    // after this method has returned.
    dialogue->onFinished = [this, type] {
        SetTalking(false);
        TakeGift(type);
    };
    // Hides the bars and blocks the back key, so the dialogue cannot be left halfway; the callback
    // above restores them.
    SetTalking(true);
    dialogue->PushAndShow({{"group_id", line->DialogueId}});
}

void CookingPageController::TakeGift(SupporterType type) {
    // The gift names the level at which it was given. It is gone if the break has ended meanwhile.
    const auto& gifts = _cookingVm->FoodGiftDatas;
    // Searches again by type and uses the index stored with the gift, which may differ from the
    // guest's present row.
    const auto gift =
        std::ranges::find_if(gifts, [&](const auto& held) { return IsRowOf(type, held.supporter_index); });
    if (gift != gifts.end()) ReceiveGift(gift->supporter_index);
}

// Switches the back key and both bars together. Closing the dialogue belongs to the false case
// alone, since ClickGift opens it after calling this.
void CookingPageController::SetTalking(bool isTalking) {
    if (!isTalking) dialogue->PopAndHide();
    SetActiveBackKey(!isTalking);
    Resolve<NavigationController>().SetVisible(!isTalking);
    Resolve<StatusBarController>().SetVisible(!isTalking);
}

void CookingPageController::ReceiveGift(int supporterIndex) {
    _cookingVm->RequestGetGift(supporterIndex).OnSuccess(this, [](const auto& gift) {
        // The reply carries a single currency reward; it is wrapped in a vector because the popup
        // reads a list.
        const RewardModel reward(gift.reward_currency_index, gift.reward_count, RewardType::Currency);
        Flow::PushPopup(Popup::ReceiveReward,
                        {{"title", LocalizeHelper::FromUI("SUI000309")}, {"reward_list", std::vector{reward}}});
    });
}

}  // namespace Lurewick
