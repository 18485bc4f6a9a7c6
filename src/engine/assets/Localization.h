#pragma once

#include "engine/reactive/Observable.h"

#include <filesystem>

namespace Engine {

/// The texts of content/text/*.tsv in the player's language. A text may name a parameter, as in "Well done,
/// {PLAYER_NAME}!"; numbered places such as {0} are left for Format.
class Localization {
public:
    /// Gives a parameter's value, or nothing when it does not know the name.
    using ParameterSource = std::function<std::optional<std::string>(const std::string& name)>;

    static const std::vector<std::string>& Languages();
    /// "en" until another is set or remembered.
    static const std::string& Language();
    /// Rewrites every text with a `term`, then raises Changed. An unknown code, or the present one, changes nothing.
    static void SetLanguage(const std::string& code);
    /// Takes the language that the file holds, and keeps later choices there.
    static void RememberIn(std::filesystem::path file);
    static Observable<> Changed();

    static bool HasTerm(std::string_view term);
    /// With its parameters filled in; a value that is itself a term is translated. A missing term is logged as an error
    /// and gives the term itself. An empty term, or a category with no key ("NAME/"), gives the empty text.
    static std::string Translate(std::string_view term);
    static std::string TranslateTo(const std::string& language, std::string_view term);

    /// One source for each id; a later one replaces the earlier.
    static void SetParameterSource(const std::string& id, ParameterSource source);
    /// Rewrites every text with a `term`, as after a parameter has changed.
    static void Refresh();
    /// What such texts listen to.
    static Observable<> Refreshed();

    /// For checks of the content: each term that lacks a language, is defined twice or whose languages differ in their
    /// places, with file and line.
    static std::vector<std::string> Faults();
};

}  // namespace Engine
