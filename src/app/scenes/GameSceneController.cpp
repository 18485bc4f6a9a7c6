/*
 * Runs the main game scene: it loads the world, then the views that stay up across pages, and then
 * starts the buff watch, the mission hooks and the notice pull. Each spawned view is bound in the
 * scene's container, which is how the later steps and the message handlers find it. A message from
 * the fighting page hides the bars and pauses the buff watch while a fight is shown. When the
 * scene is destroyed, the spawned views are handed back to the template system.
 */
#include "app/scenes/GameSceneController.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/inject/Container.h"
#include "engine/reactive/Broker.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/states/FightingPageController.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "kit/TemplateSystem.h"
#include "kit/hud/HeadlineController.h"
#include "screens/dialogue/DialogueControllers.h"
#include "screens/home/ShortcutService.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/hud/Tooltips.h"
#include "screens/mission/MissionNotificationController.h"
#include "screens/tutorial/FocusTouchMeController.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/ServiceController.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

DESCRIBE(GameSceneController, SceneController) {}

void GameSceneController::InstallBindings() {
    Container::ForScene().Bind<ShortcutService>();
    Container::ForScene().BindObject(this);
}

std::optional<Configuration> GameSceneController::GetRootViewConfiguration() {
    return FlowNavigationHelper::PageConfiguration(Page::Home);
}

Task<> GameSceneController::InitializeAsync(Parameters parameters) {
    // The bars step aside for a fight, and a fight suspends the buffs' announcements.
    Broker::Receive<Fighting::FightingPageShownMsg>().Subscribe(
        this, [this](const Fighting::FightingPageShownMsg& message) {
            // The subscription is made before the views are loaded, so a bar may not be bound yet;
            // TryResolve lets the handler pass over it.
            if (auto* navigation = TryResolve<NavigationController>()) navigation->SetVisible(!message.Shown);
            if (auto* statusBar = TryResolve<StatusBarController>()) statusBar->SetVisible(!message.Shown);
            if (message.Shown) {
                StopCheckTime();
            } else {
                StartCheckBuffTime();
            }
        });
    co_await LoadWorldAsync();
    co_await LoadUiAsync();
    // The watch and the hooks come after LoadUiAsync because they resolve views bound there: the
    // headline for ended buffs and the mission toasts.
    StartCheckBuffTime();
    HookMissionProgress();
    GetOrAddComponent<ServiceController>()->StartNoticeMessagePull();
}

Task<> GameSceneController::LoadWorldAsync() { return Fighting::FishingEnvironment::SpawnWorld(GetTransform()); }

// Spawns a view under the given parent and binds its component T, so that Resolve<T> finds it from
// then on. The template's root must carry T.
template <class T>
Task<> GameSceneController::SpawnAndBindAsync(std::string templateName, Transform* parent) {
    const Ref<Transform> view =
        co_await _templateSystem->SpawnAsync(TemplateCategory::SpecialView, templateName, parent, true, this);
    // Without a view there is nothing to bind, so the exception also ends LoadUiAsync and the
    // initialisation awaiting it.
    if (!view) throw OperationCancelled{};
    _headUpViews.push_back(view);
    Container::ForScene().BindObject(view->GetComponent<T>());
}

Task<> GameSceneController::LoadUiAsync() {
    Transform* bars = TreeNavigation::Instance().UpperViewGroup();
    Transform* overlays = TreeNavigation::Instance().IndependenceViewGroup();
    co_await SpawnAndBindAsync<MissionNotificationController>("mission_notification_view", overlays);
    co_await SpawnAndBindAsync<HeadlineController>("headline_view", overlays);
    co_await SpawnAndBindAsync<NavigationController>("navigation_view", bars);
    co_await SpawnAndBindAsync<StatusBarController>("status_bar_view", bars);
    co_await SpawnAndBindAsync<TooltipController>("tooltip_view", overlays);
    co_await SpawnAndBindAsync<Tutorial::FocusTouchMeController>("focus_touch_me_view", overlays);
    co_await SpawnAndBindAsync<DialogueStyle1Controller>("dialogue_style1", overlays);
    // The dialogue must be bound by now, since its game object is published here as a global
    // variable for the trees.
    TreeVariables::Global().SetObject(DialogueStyle1Controller::TreeVariable,
                                      Resolve<DialogueStyle1Controller>().GetGameObject());
}

void GameSceneController::OnDestroy() {
    TemplateSystem* templates = _templateSystem.Get();
    for (Transform* view : _headUpViews) {
        // A view may already be gone, and the template system may have been torn down first; in
        // both cases there is nothing to hand back.
        if (!view || !templates) continue;
        // They must not see the next scene's first frame.
        view->SetActive(false);
        templates->Despawn(TemplateCategory::SpecialView, view);
    }
}

void GameSceneController::HookMissionProgress() {
    // Unlike the subscriptions below, this handler has no owner that ends it, so it checks that
    // the toast view still exists.
    _missionVm->OnCompleteNotification = [toasts =
                                              Ref(&Resolve<MissionNotificationController>())](const auto& message) {
        if (toasts) toasts->AddCompletedMissionList(message);
    };
    // The sign chooses the mission: a change of +50 counts as 50 obtained, one of -30 as 30 used,
    // since progress is passed as a positive amount.
    Resolve<PlayerViewModel>().onChangeCurrency.Subscribe(this, [this](const CurrencyChange& change) {
        if (change.Delta > 0) {
            _missionVm->AddMissionProgressByGetCurrency(change.Type, change.Delta);
        } else {
            _missionVm->AddMissionProgressByUseCurrency(change.Type, -change.Delta);
        }
    });
    Resolve<ItemViewModel>().onObtainGears.Subscribe(this, [this](const ItemViewModel::RewardGears& gears) {
        // Gears are grouped so that each grade reports once. Grades 3, 3 and 5 give two calls:
        // count 2 for grade 3, then count 1 for grade 5.
        OrderedMap<int, int> countByGrade;
        for (const auto& gear : gears) ++countByGrade[gear.gear_grade];
        for (const auto& [grade, count] : countByGrade) {
            _missionVm->AddMissionProgress(MasterData::MissionType::GetSpecificGradeItem, count, grade);
        }
    });
    Resolve<ShopViewModel>().onPurchaseCurrency.Subscribe(
        this, [this](const std::vector<Packet::Common::RewardCurrencyData>& purchases) {
            for (const auto& purchase : purchases) {
                _missionVm->AddMissionProgressByBuyCurrency(purchase.currency_type, purchase.currency_count);
            }
        });
}

/// The watch follows the number of running buffs, so that one used later is watched too.
void GameSceneController::StartCheckBuffTime() {
    // Both the count subscription and the timer belong to this owner, so the one Cancel in
    // StopCheckTime ends them together.
    const Owner watching = _buffWatch.Renew(this);
    _buffVm->BuffCount.Subscribe(watching, [this, watching, ticks = Subscription()](int count) mutable {
        if (count == 0) {
            ticks.Dispose();
        } else if (!ticks.IsActive()) {
            // The timer is started only if none is active. As the count goes 0, 2, 3, 0, it starts
            // at 2, is left alone at 3 and is disposed at the last 0. Unscaled time keeps it
            // independent of the game's time scale.
            ticks = Timer::Every(0, 1, watching, [this] { AnnounceEndedBuffs(); }, TimeMode::Unscaled);
        }
    });
}

void GameSceneController::StopCheckTime() { _buffWatch.Cancel(); }

void GameSceneController::AnnounceEndedBuffs() {
    for (const BuffModelPtr& buff : _buffVm->CheckEndBuffes()) {
        Resolve<HeadlineController>().AddHeadline(
            Format(LocalizeHelper::FromUI("SUI000455"), LocalizeHelper::FromName(buff->ConsumableData->NameTerm)));
    }
}

}  // namespace Lurewick
