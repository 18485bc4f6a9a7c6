#pragma once

#include "engine/assets/Placeholders.h"

#include <memory>
#include <set>

namespace Engine {

/// The drawings of content/art/, as plain SVG. A drawing is named by its folder and file, "IconFish/perch"; everything
/// below art/ui is "ui/name". A file of <symbol>s is a drawing for each, and a table makes a family of drawings.
class ArtLibrary {
public:
    bool Contains(const std::string& name) { return Find(name) != nullptr; }
    /// Throws ContentError for a faulty drawing and std::out_of_range for an unknown one.
    std::string Svg(const std::string& name);
    /// The drawings in a top folder, without those that only serve others: a family's pattern, and names with a leading
    /// "_".
    std::vector<std::string> Names(const std::string& folder);

private:
    class Painter;
    struct Entry {
        /// Either a drawing, or the name of the one that this member is made from.
        std::shared_ptr<const Markup> Drawing;
        std::string Pattern;
        Arguments Values;
        SourceLine Where;
    };

    const Entry* Find(const std::string& name);
    void Index(const std::string& folder);
    void AddDrawings(const std::string& file);
    void AddFamily(const std::string& file);
    void AddMembers(const std::string& name, Entry member);
    void Add(const std::string& name, Entry entry);

    std::set<std::string> _indexed;
    std::set<std::string> _patterns;
    std::map<std::string, Entry> _entries;
};

}  // namespace Engine
