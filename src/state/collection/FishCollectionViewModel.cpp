/*
 * Holds the collection entries in two sets of season groups, one for each world type, and answers
 * lookups, reward checks and requests on them. Initialize builds the groups from the tables; after
 * that FishRecordViewModel links the player's catches and the server's book data marks which
 * rewards are taken. Both are needed before the reward check gives a true picture, and its result
 * goes to the notice view model as red dots. Records of other anglers are kept apart in a cache
 * that is emptied as a whole by a timer.
 */
#include "state/collection/FishCollectionViewModel.h"

#include "engine/core/Lists.h"
#include "kit/TimeCheckHelper.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

using Entries = std::vector<FishCollectionModelPtr>;

constexpr const char* RecordCacheKey = "FishCollectionRecordGroup";
constexpr double RecordCacheSeconds = 1800;
constexpr int OverseasSeason = 0;

/// Seasons in the order in which their first row comes; the overseas rows are put in episode order first.
auto BuildGroups(WorldType world) {
    auto rows = FishCollection::Manager.FindAll([&](const FishCollection* row) { return row->WorldType == world; });
    // The map keeps seasons in order of insertion, so this sort decides which overseas season
    // comes first, and GetOverseasModelGroup returns just that one.
    if (world == WorldType::Cooperate) rows = Lists::SortedBy(rows, &FishCollection::EpisodeId);
    OrderedMap<int, FishCollectionModelGroupPtr> groups;
    for (const FishCollection* row : rows) {
        // The subscript adds a null pointer for a season not met before, and the reference lets
        // the next line fill it in place.
        FishCollectionModelGroupPtr& group = groups[row->SeasonId];
        if (!group) group = std::make_shared<FishCollectionModelGroup>(Model(), row->SeasonId);
        group->ModelList.push_back(std::make_shared<FishCollectionModel>(row));
    }
    // Rows may come in any episode order within a season; lookups that take the first match and
    // the list of episode names rely on this sort.
    for (const auto& [season, group] : groups)
        group->ModelList = Lists::SortedBy(group->ModelList, &FishCollectionModel::EpisodeId);
    return groups;
}

Entries EntriesOf(const auto& groups) {
    Entries entries;
    for (const auto& [season, group] : groups) Lists::Append(entries, group->ModelList);
    return entries;
}

// Compares the index of the table row, which is also the book index the server uses, not the
// episode.
FishCollectionModelPtr FindEntry(const Entries& entries, int collectionIndex) {
    return Lists::Find(entries, [&](const auto& entry) { return entry->Row->Index == collectionIndex; });
}

bool IsRewardable(const FishCollectionModelGroupPtr& group, int episodeId) {
    if (!group) return false;
    // If two entries of a group share an episode, the first one alone decides the answer.
    const auto found = Lists::Find(group->ModelList, [&](const auto& entry) { return entry->EpisodeId == episodeId; });
    return found && found->IsRewardable();
}

}  // namespace

// Rebuilding drops the taken rewards and the links to the player's records along with the old
// models. FishRecordViewModel::Initialize has to run afterwards to link them again; until then
// HasFish is false for every fish and progress is 0.
void FishCollectionViewModel::Initialize() {
    _broadcastModelGroup = BuildGroups(WorldType::Episode);
    _cooperationModelGroup = BuildGroups(WorldType::Cooperate);
    _fishRecordGroup.clear();
}

Entries FishCollectionViewModel::AllEntries() const {
    Entries entries = EntriesOf(_broadcastModelGroup);
    Lists::Append(entries, EntriesOf(_cooperationModelGroup));
    return entries;
}

FishCollectionModelGroupPtr FishCollectionViewModel::GetOverseasModelGroup() const {
    return _cooperationModelGroup.empty() ? nullptr : _cooperationModelGroup.begin()->second;
}

FishCollectionModelGroupPtr FishCollectionViewModel::GetFishCollectionModelGroupByIndex(int collectionIndex) const {
    // The entry gives only its season, which is then looked up again to return the whole group. An
    // index found in neither collection also ends at the overseas group.
    const auto entry = FindEntry(EntriesOf(_broadcastModelGroup), collectionIndex);
    return entry ? GetBroadcastModelGroup(entry->Row->SeasonId) : GetOverseasModelGroup();
}

FishCollectionModelPtr FishCollectionViewModel::GetFishCollectionModelByFishIndex(int fishIndex) const {
    // When several entries list the fish, the one in the earliest season group wins, and within it
    // the lowest episode.
    const Entries entries = GetFishCollectionModelsByFishIndex({fishIndex}).second;
    return entries.empty() ? nullptr : entries.front();
}

std::pair<int, Entries> FishCollectionViewModel::GetFishCollectionModelsByFishIndex(
    const std::vector<int>& fishIndexes) const {
    const auto listsAny = [&](const auto& entry) {
        return Lists::Any(fishIndexes, [&](int fishIndex) { return entry->FishRecordGroupDict.contains(fishIndex); });
    };
    // The entries come in collection order, not in the order of the indexes asked for, and an
    // entry that lists several of them appears once. An empty request gives 0 and no entries.
    return {fishIndexes.empty() ? 0 : fishIndexes.front(), Lists::Where(EntriesOf(_broadcastModelGroup), listsAny)};
}

std::vector<FishCollectionMyRecordGroupPtr> FishCollectionViewModel::GetAllFishCollectionMyRecordGroup() const {
    std::vector<FishCollectionMyRecordGroupPtr> fishes;
    // A species listed by two entries appears twice, as each entry has its own slot.
    // FishRecordViewModel needs them all, or one entry would miss the shared record.
    for (const auto& entry : AllEntries()) Lists::Append(fishes, entry->FishRecordGroupDict.Values());
    return fishes;
}

// Rewards

bool FishCollectionViewModel::CheckBroadcastModeFishCollectionReward(int seasonId, int episodeId) const {
    return IsRewardable(GetBroadcastModelGroup(seasonId), episodeId);
}

bool FishCollectionViewModel::CheckCooperationModeFishCollectionReward(int episodeId) const {
    return IsRewardable(_cooperationModelGroup.GetOr(OverseasSeason), episodeId);
}

/// The red dot is kept by episode, so an episode is asked about as the claim will find it.
void FishCollectionViewModel::CheckIsRewardState() {
    // This only raises dots; they are taken down when a reward request succeeds. Completeness is
    // read from the player's records, so a call made before those have arrived finds nothing to
    // claim.
    for (const auto& [season, group] : _broadcastModelGroup) {
        for (const auto& entry : group->ModelList) {
            if (CheckBroadcastModeFishCollectionReward(season, entry->EpisodeId))
                _noticeVm->SetFishCollectionRewardBroadcast(entry->EpisodeId);
        }
    }
    for (const auto& entry : EntriesOf(_cooperationModelGroup)) {
        if (CheckCooperationModeFishCollectionReward(entry->EpisodeId))
            _noticeVm->SetFishCollectionRewardOversea(entry->EpisodeId);
    }
}

void FishCollectionViewModel::SetFishCollectionPacket(const std::vector<Common::FishBookData>& books) {
    const Entries entries = AllEntries();
    for (const auto& book : books) {
        // Books whose index matches no entry are skipped.
        if (const auto entry = FindEntry(entries, book.book_index)) entry->HasReward = book.get_reward;
    }
}

WaitForResponse<FishBookPacket::Res> FishCollectionViewModel::RequestFishCollectionData() {
    return Send<FishBookPacket>().OnSuccess(this, [this](const auto& response) {
        // Has to come before the check, or rewards already taken would raise their dots again.
        SetFishCollectionPacket(response.book_datas);
        CheckIsRewardState();
    });
}

WaitForResponse<FishBookRewardPacket::Res> FishCollectionViewModel::RequestFishCollectionRewardData(bool isBroadcast,
                                                                                                    int episode,
                                                                                                    int index) {
    // Only the index goes to the server; the episode and the flag just pick which dot to remove
    // once it has agreed.
    return Send<FishBookRewardPacket>({.book_index = index}).OnSuccess(this, [=, this] {
        isBroadcast ? _noticeVm->RemoveFishCollectionRewardBroadcast(episode)
                    : _noticeVm->RemoveFishCollectionRewardOversea(episode);
    });
}

// Adds the reward to what the player holds, so call it once for each response.
void FishCollectionViewModel::FishCollectionRewardResult(const FishBookRewardPacket::Res& response) {
    _playerVm->IncreaseCurrencies(response.reward_currency);
    _itemVm->ObtainGears(response.reward_gear);
}

// Other anglers' records

std::shared_ptr<FishCollectionRecordGroup> FishCollectionViewModel::GetFishCollectionRecordGroup(int fishIndex) const {
    return _fishRecordGroup.GetOr(fishIndex);
}

void FishCollectionViewModel::SetFishCollectionRecordGroup(int fishIndex, const FishRecordDataPacket::Res& response) {
    // The timer starts with the first record put into an empty cache and later ones do not extend
    // it. A record stored 1700 seconds after the first is therefore dropped 100 seconds later,
    // together with all the others.
    if (_fishRecordGroup.empty()) {
        TimeCheckHelper::RegisterRemainingTimeEvent(
            RecordCacheKey, RecordCacheSeconds, this, {}, [this] { _fishRecordGroup.clear(); }, RecordCacheSeconds);
    }
    _fishRecordGroup[fishIndex] = std::make_shared<FishCollectionRecordGroup>(response);
}

// Asks the server even if the record is cached; a caller that wants to use the cache checks
// IsContainFishCollectionRecordGroup first.
WaitForResponse<FishRecordDataPacket::Res> FishCollectionViewModel::RequestFishRecordData(int fishIndex) {
    return Send<FishRecordDataPacket>({.fish_index = fishIndex}).OnSuccess(this, [=, this](const auto& response) {
        SetFishCollectionRecordGroup(fishIndex, response);
    });
}

}  // namespace Lurewick
