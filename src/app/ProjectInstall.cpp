#include "app/ProjectInstall.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "app/AppHelper.h"
#include "app/bundle/BundleSystem.h"
#include "app/bundle/DontShowRepeatService.h"
#include "app/bundle/GameConfig.h"
#include "app/common/FlowNavigationHelper.h"
#include "app/common/TemplateSystem.h"
#include "app/common/TimeCheckHelper.h"
#include "app/services/FirebaseService.h"
#include "engine/inject/Container.h"
#include "fighting/simulation/FightingViewModel.h"
#include "model/BuffEffectionViewModel.h"
#include "model/ItemViewModel.h"
#include "model/PlayerViewModel.h"
#include "model/StatusViewModel.h"
#include "model/mission/MissionViewModel.h"
#include "model/notice/NoticeViewModel.h"
#include "modes/broadcast/EpisodeViewModel.h"
#include "modes/cooperation/CooperationViewModel.h"
#include "modes/match/MatchViewModel.h"
#include "modes/tournament/TournamentViewModel.h"
#include "screens/ads/AdvertisementsViewModel.h"
#include "screens/attendance/AttendanceViewModel.h"
#include "screens/avatar/AvatarViewModel.h"
#include "screens/collection/FishCollectionViewModel.h"
#include "screens/collection/FishRecordViewModel.h"
#include "screens/cooking/CookingViewModel.h"
#include "screens/dialogue/DialogViewModel.h"
#include "screens/event/EventViewModel.h"
#include "screens/friends/FriendViewModel.h"
#include "screens/guestbook/GuestBookViewModel.h"
#include "screens/guide/GuideViewModel.h"
#include "screens/mail/MailViewModel.h"
#include "screens/seasonpass/SeasonPassViewModel.h"
#include "screens/shop/ShopViewModel.h"
#include "screens/supporter/SupporterViewModel.h"
#include "screens/treasure/TreasureBoxViewModel.h"
#include "screens/tutorial/TutorialViewModel.h"

namespace Lurewick::ProjectInstall {
namespace {

template <class... ViewModel>
struct ViewModelList {
    static void Bind() { (Container::ForProject().Bind<ViewModel>(), ...); }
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

void InstallBindings() {
    Container& project = Container::ForProject();
    project.BindNow<AppSettings>();
    ViewModelTypes::Bind();
    project.BindNow<BundleSystem>();
    project.BindNow<DontShowRepeatService>();
    project.BindNewComponent<TemplateSystem>("TemplateSystem");
    project.BindNewComponent<TemplatePoolSystem>("TemplatePoolSystem");
    project.BindNewComponent<FirebaseService>("FirebaseService");
    project.BindNow<GameConfig>();
}

void InitializeViewModel() { ViewModelTypes::Initialize(); }

void RebindCachedType() {
    TimeCheckHelper::UnregisterAll();
    ViewModelTypes::Bind();
}

}  // namespace Lurewick::ProjectInstall
