#pragma once

#include "engine/assets/Placeholders.h"

namespace Engine {

/// The template files of content/views/ and content/scenes/, with their parts, styles and includes written out.
class TemplateLibrary {
public:
    /// Throws ContentError for a faulty file of parts.
    TemplateLibrary();

    /// The file of a template, or nothing. "View/home_page" is home_page.xml anywhere below views/; any other
    /// "Folder/name" is scenes/Folder/name.xml, else that file's name below views/.
    std::optional<std::string> Locate(const std::string& name) const;
    /// Every file that holds a template rather than parts.
    std::vector<std::string> Files() const;
    /// One of those files as it was written.
    Markup Source(const std::string& file) const;

    /// A tree in which only the engine's own tags are left. Throws ContentError.
    Markup Expand(Markup root) const;

    /// Parts by name; styles by "tag.name", ".name" (for any tag) or "tag." (for every element of the tag).
    struct Definitions {
        std::map<std::string, Markup> Parts;
        std::map<std::string, Markup> Styles;

        /// Moves the <part> and <style> children of the element in here.
        void TakeFrom(Markup& element);
    };

private:
    class Expander;

    /// A <template name> in a file of parts stands for a file of that name; with `table`, for one file a row.
    void AddFamily(const Markup& family);

    Definitions _shared;
    std::map<std::string, Markup> _members;
    std::map<std::string, std::string> _views;
};

}  // namespace Engine
