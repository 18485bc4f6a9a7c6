/*
 * Turns an occasion, a supporter and sometimes a level into the name of a voice, then looks that
 * name up among the Voice enumerators. The public methods differ in their pattern and in what a
 * missing voice means: those that go through RequiredVoice throw, those that go straight to
 * VoiceOrNone answer None. The two that depend on a level return the enumerator's name instead of
 * its value.
 */
#include "screens/supporter/SupporterSoundHelper.h"

#include "engine/core/Format.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;

namespace {

/// "mc01" or "pro09"; empty for those who have no voice.
std::string Speaker(SupporterType type) {
    if (type >= SupporterType::Mc1 && type <= SupporterType::Mc4) return Format("mc{0:00}", ToInt(type));
    if (type < SupporterType::Pro1 || type > SupporterType::Pro9) return {};
    // Pros are counted from Pro1, so Pro1 gives 0 + 1 and "pro01"; this needs the pro enumerators
    // to stay consecutive.
    return Format("pro{0:00}", ToInt(type) - ToInt(SupporterType::Pro1) + 1);
}

Voice VoiceOrNone(std::string_view pattern, SupporterType type) {
    return TryParseEnum<Voice>(Format(pattern, Speaker(type))).value_or(Voice::None);
}

Voice RequiredVoice(std::string_view pattern, SupporterType type) {
    const Voice voice = VoiceOrNone(pattern, type);
    if (voice == Voice::None) throw std::out_of_range(Format("{0} has no voice {1}", type, pattern));
    return voice;
}

// The doubled braces survive the first Format as {0}, which RequiredVoice then fills with the
// speaker. For Mc1 at level 5, "select" takes lineByLevel[4] = 2 and gives "voice_select_mc01_02".
// A level outside 1 to 10 makes at() throw.
std::string LineForLevel(std::string_view occasion, SupporterType type, int level, std::array<int, 10> lineByLevel) {
    return EnumName(RequiredVoice(Format("voice_{0}_{{0}}_{1:00}", occasion, lineByLevel.at(level - 1)), type));
}

}  // namespace

std::string SupporterSoundHelper::GetSelectSoundResourceName(SupporterType type, int level) {
    return LineForLevel("select", type, level, {1, 1, 1, 2, 2, 2, 3, 3, 3, 3});
}

std::string SupporterSoundHelper::GetRelationshipUpgradeSoundResourceName(SupporterType type, int level) {
    return LineForLevel("relationship", type, level, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
}

Voice SupporterSoundHelper::GetEquipmentUpgradeFirstSelectVoice(SupporterType type) {
    return RequiredVoice("voice_item_{0}_01", type);
}

Voice SupporterSoundHelper::GetEquipmentEvolutionSuccessVoice(SupporterType type) {
    return RequiredVoice("voice_item_{0}_02", type);
}

Voice SupporterSoundHelper::GetEquipmentUpgradeSuccessVoice(SupporterType type) {
    return RequiredVoice("voice_item_{0}_03", type);
}

Voice SupporterSoundHelper::GetEquipmentEvolutionFailVoice(SupporterType type) {
    return RequiredVoice("voice_item_{0}_04", type);
}

Voice SupporterSoundHelper::GetHomeNpcPortraitReactionVoice(SupporterType type) {
    return RequiredVoice("voice_home_{0}", type);
}

Voice SupporterSoundHelper::GetSupporterGetVoice(SupporterType type) {
    return VoiceOrNone("voice_supporter_open_{0}", type);
}

Voice SupporterSoundHelper::GetSupporterDetailPopupOpenVoice(SupporterType type) {
    return VoiceOrNone("voice_infor_{0}", type);
}

Voice SupporterSoundHelper::GetBroadcastWinnerVoice(SupporterType type) {
    return VoiceOrNone("voice_victory_{0}", type);
}

}  // namespace Lurewick
