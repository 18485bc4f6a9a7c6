#include <cstdlib>

#include "engine/core/Json.h"
#include "net/match/records/MatchRecords.h"
#include "net/match/records/QuillonProtocol.h"
#include "net/zentrel/format/FlexFormat.h"

namespace {

using namespace Lurewick;
using namespace Zentrel;
using Reader = void (*)(ByteSpan);

/// Whatever reads as a record must be written so that it reads back as the very same text. Only the JSON reader's own
/// error may refuse a text.
template <class Record>
void ReadRecord(std::string_view json) {
    const auto record = Engine::TryFromJson<Record>(json);
    if (!record) return;
    const std::string written = Engine::ToJson(*record);
    const auto again = Engine::TryFromJson<Record>(written);
    if (!again || Engine::ToJson(*again) != written) std::abort();
}

template <class Record>
void ReadJson(ByteSpan input) {
    ReadRecord<Record>({reinterpret_cast<const char*>(input.data()), input.size()});
}

/// A call's arguments as the battle server or a peer sends them, and then the record in their JSON text. Only the
/// framework's own errors may refuse the arguments.
template <class Args, auto Text, class Record>
void ReadCall(ByteSpan input) {
    MessageIn message(input);
    std::string json;
    try {
        json = (FlexFormat::ReadStruct<Args>(message).*Text).Get();
    } catch (const Exception&) {
        return;
    }
    ReadRecord<Record>(json);
}

constexpr Reader Readers[] = {
    ReadCall<Quillon::MatchingCompleteResponseArgs, &Quillon::MatchingCompleteResponseArgs::userNickname,
             MatchingUserInfo>,
    ReadCall<Quillon::FightingEndResponseArgs, &Quillon::FightingEndResponseArgs::matchResult, RankInfo>,
    ReadCall<Quillon::FishSpwanResponseArgs, &Quillon::FishSpwanResponseArgs::spawnFishes, SpwanFishInfo>,
    ReadCall<Quillon::AddUserDataArgs, &Quillon::AddUserDataArgs::userData, MatchUserData>,
    ReadCall<Quillon::SetSuccessFishDataArgs, &Quillon::SetSuccessFishDataArgs::spawnFishes, SpwanFishInfo>,
    ReadJson<MatchingUserInfo>,
    ReadJson<RankInfo>,
    ReadJson<SpwanFishInfo>,
    ReadJson<MatchUserData>,
};

}  // namespace

/// The first byte picks a reader for the rest: one of the calls that carry a match record, or one of the records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Readers[data[0] % std::size(Readers)](ByteSpan(data + 1, size - 1));
    return 0;
}
