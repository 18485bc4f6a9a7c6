/*
 * Turns a short term into text by putting its category in front and asking Localization, and keeps
 * the named values that texts may contain. The first run also picks the language here. The
 * parameter half reads and writes one table per run: SetParam stores a value, and Localization
 * fetches it through GetParameterValue once Initialize has registered that function.
 */
#include "kit/LocalizeHelper.h"

#include <map>

#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/EncryptedPrefs.h"
#include "engine/assets/Localization.h"
#include "engine/core/PerRun.h"
#include "engine/core/Text.h"

namespace Lurewick {
namespace LocalizeHelper {
namespace {

/// True once the first run has chosen a language.
constexpr const char* KEY_LANGUAGE = "KEY_LANGUAGE";

std::string From(std::string category, std::string_view term) { return Localization::Translate(category.append(term)); }

// Looks for the letters anywhere in the code, so "ko-kr" gives "ko" and both "zh-cn" and "zh-tw"
// give "zh-TW". The code must be in lower case already.
const char* NearestLanguage(const std::string& deviceCode) {
    if (Contains(deviceCode, "ko")) return "ko";
    if (Contains(deviceCode, "zh")) return "zh-TW";
    if (Contains(deviceCode, "ja")) return "ja";
    return "en";
}

}  // namespace

std::string FromName(std::string_view term) { return From("NAME/", term); }
std::string FromUI(std::string_view term) { return From("UI/", term); }
std::string FromDescription(std::string_view term) { return From("DESCRIPTION/", term); }
std::string FromSystemMessage(std::string_view term) { return From("SYSTEM_MESSAGE/", term); }
std::string FromQuest(std::string_view term) { return From("QUEST/", term); }
std::string FromDialogEvent(std::string_view term) { return From("DIALOGUE_EVENT/", term); }
std::string FromGameTip(std::string_view term) { return From("GAME_TIP/", term); }
std::string FromBook(std::string_view term) { return From("BOOK/", term); }
std::string FromAnglerDialogue(std::string_view term) { return From("ANGLER_DIALOGUE/", term); }
std::string FromEmbedded(std::string_view term) { return From("EMBEDDED/", term); }

std::string GetLanguageCode() { return Localization::Language() == "zh-TW" ? "ct" : Localization::Language(); }

void Initialize() {
    // A later run stops here, so a language that was chosen since then is not overwritten by the
    // device's.
    if (EncryptedPrefs::GetBool(KEY_LANGUAGE)) return;
    EncryptedPrefs::SetBool(KEY_LANGUAGE, true);
    EncryptedPrefs::Save();
    Localization::SetLanguage(NearestLanguage(ToLower(DetecteISOCode::GetLanguageCode())));
}

}  // namespace LocalizeHelper

namespace LocalizeParameterHelper {
namespace {

struct ParameterValues : std::map<std::string, std::string> {};

}  // namespace

void Initialize() {
    // The source is registered before the refresh, so that the refreshed texts can already read
    // it.
    Localization::SetParameterSource("game", GetParameterValue);
    Localization::Refresh();
}

// Replaces an earlier value of that name. It does not refresh, so it does not itself redraw a text
// on screen.
void SetParam(const std::string& name, std::string value) { PerRun<ParameterValues>()[name] = std::move(value); }
void SetParam(const std::string& name, int value) { SetParam(name, std::to_string(value)); }

std::string GetParameterValue(const std::string& name) {
    const auto& values = PerRun<ParameterValues>();
    const auto found = values.find(name);
    return found == values.end() ? "" : found->second;
}

}  // namespace LocalizeParameterHelper
}  // namespace Lurewick
