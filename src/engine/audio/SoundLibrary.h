#pragma once

#include "engine/assets/Markup.h"
#include "engine/audio/Synthesiser.h"

#include <map>
#include <optional>

namespace Engine {

/// The sound recipes of content/sound/, by name.
class SoundLibrary {
public:
    SoundLibrary();

    /// The recipe of that name, else of the longest pattern that fits it. Throws ContentError for a faulty recipe.
    std::optional<SoundRecipe> Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Markup> _sounds;
    std::map<std::string, Markup> _instruments;
};

}  // namespace Engine
