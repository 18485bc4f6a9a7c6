/*
 * Binds and initialises the view models from a single type list, so both steps go through them in
 * the same order. Bind registers the types in the project container, Initialize resolves each one
 * and initialises it, and Rebind clears the countdowns before it binds again. Bind has to come
 * before Initialize, which resolves what was bound.
 */
#include "state/ViewModels.h"

#include "engine/inject/Container.h"
#include "kit/TimeCheckHelper.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/attendance/AttendanceViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/collection/FishRecordViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/dialogue/DialogViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/guestbook/GuestBookViewModel.h"
#include "state/guide/GuideViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "state/tournament/TournamentViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick::ViewModels {
namespace {

template <class... ViewModel>
struct ViewModelList {
    static void Bind() { (Container::ForProject().Bind<ViewModel>(), ...); }
    // The comma fold runs from left to right, so PlayerViewModel comes first and
    // SeasonPassViewModel last. An Initialize that relies on another view model having been
    // initialised in this pass needs that one earlier in the list.
    static void Initialize() { (Resolve<ViewModel>().Initialize(), ...); }
};

using ViewModelTypes =
    ViewModelList<PlayerViewModel, StatusViewModel, FightingViewModel, EpisodeViewModel, CooperationViewModel,
                  ItemViewModel, DialogViewModel, TreasureBoxViewModel, NoticeViewModel, SupporterViewModel,
                  MailViewModel, ShopViewModel, MatchViewModel, TournamentViewModel, MissionViewModel,
                  FishCollectionViewModel, AttendanceViewModel, BuffEffectionViewModel, FriendViewModel,
                  AvatarViewModel, TutorialViewModel, GuestBookViewModel, GuideViewModel, AdvertisementsViewModel,
                  EventViewModel, FishRecordViewModel, CookingViewModel, SeasonPassViewModel>;

}  // namespace

void Bind() { ViewModelTypes::Bind(); }

void Initialize() { ViewModelTypes::Initialize(); }

void Rebind() {
    // Countdowns are registered with TimeCheckHelper under string keys, outside the view models,
    // so binding alone would not remove those of the previous login.
    TimeCheckHelper::UnregisterAll();
    // Initialize is not called here; the next visit of the title does that.
    ViewModelTypes::Bind();
}

}  // namespace Lurewick::ViewModels
