/*
 * Moves saved records between JSON files and the objects that own them: Load hands each owner its
 * record, and the Save methods write back the whole record that the owner returns. Load and the
 * Save methods each name the file and its owner, so the two must agree. Some pairs cannot be told
 * from the names, such as continuityFishing.json with EpisodeViewModel and inviteSupporter.json
 * with CookingViewModel.
 */
#include "state/BundleSystem.h"

#include "BaseFrame/Utility/FileHelper.h"
#include "kit/GameConfig.h"
#include "state/DontShowRepeatService.h"
#include "state/LocalPushServiceController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/guide/GuideViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {
namespace {

constexpr const char* GameDataFile = "dontShowRepeat.json";
constexpr const char* MatchFile = "match.json";
constexpr const char* NoticeFile = "notification.json";
constexpr const char* ContinuityFile = "continuityFishing.json";
constexpr const char* CooperationFile = "cooperation.json";
constexpr const char* MailFile = "mail.json";
constexpr const char* GuideFile = "guide.json";
constexpr const char* InviteFile = "inviteSupporter.json";
constexpr const char* LocalPushFile = "localpush.json";

// A file that yields no record gives a default one, so SetBundleData is called in either case.
// Record is deduced from the owner's IBundleInterface base, so an owner that implemented two of
// them would not compile here.
template <class Record>
void Read(const char* file, Bundle::IBundleInterface<Record>& owner) {
    owner.SetBundleData(FileHelper::Load<Record>(file).value_or(Record{}));
}

template <class Record>
void Write(const char* file, Bundle::IBundleInterface<Record>& owner) {
    FileHelper::Save(file, owner.GetBundle());
}

}  // namespace

void BundleSystem::Load() {
    Read(GameDataFile, Resolve<DontShowRepeatService>());
    Read(MatchFile, Resolve<MatchViewModel>());
    Read(NoticeFile, Resolve<NoticeViewModel>());
    Read(ContinuityFile, Resolve<EpisodeViewModel>());
    Read(CooperationFile, Resolve<CooperationViewModel>());
    Read(MailFile, Resolve<MailViewModel>());
    Read(GuideFile, Resolve<GuideViewModel>());
    Read(InviteFile, Resolve<CookingViewModel>());
    // This owner is a singleton rather than a resolved object, hence Instance here and in
    // SaveLocalPushData.
    Read(LocalPushFile, *LocalPushServiceController::Instance());
}

void BundleSystem::SaveGameData() { Write(GameDataFile, Resolve<DontShowRepeatService>()); }
void BundleSystem::SaveMatchData() { Write(MatchFile, Resolve<MatchViewModel>()); }
void BundleSystem::SaveNoticeData() { Write(NoticeFile, Resolve<NoticeViewModel>()); }
void BundleSystem::SaveContinuityFishingData() { Write(ContinuityFile, Resolve<EpisodeViewModel>()); }
void BundleSystem::SaveCooperationData() { Write(CooperationFile, Resolve<CooperationViewModel>()); }
void BundleSystem::SaveLocalPushData() { Write(LocalPushFile, *LocalPushServiceController::Instance()); }
void BundleSystem::SaveMailData() { Write(MailFile, Resolve<MailViewModel>()); }
void BundleSystem::SaveGuideData() { Write(GuideFile, Resolve<GuideViewModel>()); }
void BundleSystem::SaveInviteSupporterData() { Write(InviteFile, Resolve<CookingViewModel>()); }

void BundleSystem::DeleteSaveFiles() {
    // The list is kept by hand: a new save file that belongs to the player has to be added here.
    // GameConfig::FileName is deleted too, although this class neither reads nor writes it.
    for (const char* file : {GameDataFile, GameConfig::FileName, MatchFile, CooperationFile, NoticeFile, ContinuityFile,
                             MailFile, GuideFile, InviteFile}) {
        FileHelper::Delete(file);
    }
}

}  // namespace Lurewick
