/*
 * Finds the drawings under art/ and paints any of them as one self-contained SVG. A top folder is
 * indexed when a name in it is first asked for: files, symbols and table rows become entries, each
 * holding either markup or a pattern's name with values. Svg then hands the entry to a Painter,
 * which copies the markup, fills in the values, replaces each use with the drawing it names, turns
 * text into paths and gathers gradients. Names inside a drawing are looked up only while painting,
 * so the order in which files are indexed does not matter to them.
 */
#include "engine/assets/ArtLibrary.h"

#include "engine/assets/Lettering.h"
#include "engine/assets/Localization.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// Counts nested Resolve calls. A family member spends one level on itself and another on its
// pattern.
constexpr int DeepestUse = 16;

/// "art/IconFish/perch.svg" gives "IconFish/".
std::string FolderOf(const std::string& file) {
    // The 4 skips "art/". In the example the last slash is at 12, so 12 - 3 = 9 characters are
    // kept, the slash included.
    const std::string folder = file.substr(4, file.rfind('/') - 3);
    // Subfolders of ui are dropped, so "art/ui/shop/coin.svg" gives "ui/" and the drawing is
    // "ui/coin".
    return folder.starts_with("ui/") ? "ui/" : folder;
}

std::string StemOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

/// The left, top, width and height of a drawing.
Vector4 ViewBox(const Markup& drawing) {
    Vector4 box(0, 0, 0, 0);
    if (std::sscanf(drawing.Get("viewBox").c_str(), "%f %f %f %f", &box.x, &box.y, &box.z, &box.w) != 4) {
        box = {0, 0, drawing.Number("width", 0), drawing.Number("height", 0)};
    }
    // Inline divides by the width and height, so neither may be zero.
    if (box.z <= 0 || box.w <= 0) drawing.Fail("a drawing needs a viewBox");
    return box;
}

}  // namespace

/// Turns one drawing, with all that it uses, into SVG that the rasteriser understands.
class ArtLibrary::Painter {
public:
    explicit Painter(ArtLibrary& library) : _library(library) {}

    // The sizes and the slice are read before MakeGroup, which strips them from the group. The
    // gradients can be moved out only after Resolve, since filling the drawing is what collects
    // them.
    std::string Paint(const Entry& entry, const std::string& name) {
        Markup group = Resolve(entry, name, {}, {});
        const Vector4 box = ViewBox(group);
        Markup svg{.Tag = "svg"};
        svg.Set("width", fmt::to_string(group.Number("width", box.z)));
        svg.Set("height", fmt::to_string(group.Number("height", box.w)));
        svg.Set("viewBox", fmt::format("{} {} {} {}", box.x, box.y, box.z, box.w));
        if (group.Has("data-slice")) svg.Set("data-slice", group.Get("data-slice"));
        MakeGroup(group);
        svg.Children = {std::move(_gradients), std::move(group)};
        return svg.ToXml();
    }

private:
    /// A member's own values win over those around it, and those given to it win over both.
    Markup Resolve(const Entry& entry, const std::string& name, Arguments given, const Arguments& around) {
        if (++_depth > DeepestUse) throw ContentError(entry.Where, "the drawing uses itself");
        // insert leaves existing keys alone, so the order of the two inserts sets the priority.
        // With size=2 given, size=1 in the entry and size=3 around, the drawing sees 2.
        given.insert(entry.Values.begin(), entry.Values.end());
        Markup drawing;
        if (entry.Drawing) {
            given.insert(around.begin(), around.end());
            // The entry's markup is shared and Fill rewrites what it gets, so it works on a copy.
            drawing = *entry.Drawing;
            Fill(drawing, name, given);
        } else {
            // The surrounding values travel on separately, so that the pattern's own values still
            // go in ahead of them.
            drawing = ResolveNamed(entry.Pattern, name, entry.Where, given, around);
        }
        --_depth;
        return drawing;
    }

    /// A bare name is looked for beside its user, then among the interface's drawings.
    Markup ResolveNamed(const std::string& wanted, const std::string& user, const SourceLine& where,
                        const Arguments& given, const Arguments& around) {
        const std::string beside = user.substr(0, user.rfind('/') + 1) + wanted;
        // For a user "IconFish/sea/perch" that wants "fin", this tries "IconFish/sea/fin",
        // "IconFish/fin", "fin" and "ui/fin". The third serves names that already carry their
        // folder.
        for (const std::string& name : {beside, user.substr(0, user.find('/') + 1) + wanted, wanted, "ui/" + wanted}) {
            // Skipping the user lets "IconFish/star" use "star" and get "ui/star" instead of
            // itself.
            if (name == user) continue;
            if (const Entry* entry = _library.Find(name)) return Resolve(*entry, name, given, around);
        }
        throw ContentError(where, "there is no drawing '" + wanted + "'");
    }

    // Placeholders are filled first, because the steps below read the finished attributes. A use
    // ends here: what replaces it was already filled by its own Resolve, with its own arguments.
    void Fill(Markup& element, const std::string& name, const Arguments& arguments) {
        for (auto& attribute : element.Attributes) {
            attribute.Value = FillPlaceholders(attribute.Value, arguments, attribute.Where);
        }
        if (element.Tag == "use") return Inline(element, name, arguments);
        if (element.Tag == "text") Letter(element, arguments);
        for (const char* property : {"fill", "stroke"}) SetPaint(element, property);
        // Children whose condition fails go before they are filled, so a use inside them is not
        // looked up and their gradients are not collected.
        std::erase_if(element.Children, [&](Markup& child) { return !TakeCondition(child, arguments); });
        for (Markup& child : element.Children) Fill(child, name, arguments);
    }

    void Inline(Markup& use, const std::string& user, const Arguments& around) {
        Arguments given;
        for (const auto& attribute : use.Attributes) {
            constexpr std::array Placing{"href", "x", "y", "width", "height", "transform", "opacity"};
            // Whatever does not place the drawing becomes an argument for it: a fill on the use is
            // a value named "fill", not an attribute of the group.
            if (std::ranges::find(Placing, attribute.Name) == Placing.end()) given[attribute.Name] = attribute.Value;
        }
        const std::string& href = use.Require("href");
        Markup drawing = ResolveNamed(href.substr(href.starts_with('#') ? 1 : 0), user, use.Where, given, around);
        const Vector4 box = ViewBox(drawing);
        const float scaleX = use.Number("width", box.z) / box.z;
        // The height defaults to the scaled one. A view box of 100 by 40 with width 50 alone gives
        // 0.5 for both scales; with height alone, scaleX stays 1 and the drawing is stretched.
        const float scaleY = use.Number("height", box.w * scaleX) / box.w;
        Markup placed{.Tag = "g"};
        // SVG applies the rightmost transform first: the drawing is scaled, then moved to x and y,
        // then put through the use's own transform.
        placed.Set("transform", fmt::format("{} translate({} {}) scale({} {})", use.Get("transform"),
                                            use.Number("x", 0), use.Number("y", 0), scaleX, scaleY));
        if (use.Has("opacity")) placed.Set("opacity", use.Get("opacity"));
        MakeGroup(drawing);
        // Brings the view box's corner to the origin, so that the scale outside works from there.
        // A box starting at 10 20 is moved by -10 -20.
        drawing.Set("transform", fmt::format("translate({} {}) {}", -box.x, -box.y, drawing.Get("transform")));
        // Otherwise the drawing would inherit a stroke from the elements around the use.
        if (!drawing.Has("stroke")) drawing.Set("stroke", "none");
        placed.Children.push_back(std::move(drawing));
        use = std::move(placed);
    }

    /// Words become shapes. Their outline goes behind the filling, so that it does not eat the letters.
    static void Letter(Markup& text, const Arguments& arguments) {
        // A "language" argument, such as a "{lang}" member carries, wins over the language in use.
        const auto language = arguments.find("language");
        const std::string code = language == arguments.end() ? Localization::Language() : language->second;
        const std::string anchor = text.Get("text-anchor", "start");
        const Lettering lettering{
            .Words = text.Has("term") ? Localization::TranslateTo(code, text.Get("term"))
                                      : FillPlaceholders(text.Text, arguments, text.Where),
            .Language = code,
            .Origin = {text.Number("x", 0), text.Number("y", 0)},
            .Size = text.Number("font-size", 16),
            .Anchor = anchor == "middle" ? 0.5f
                      : anchor == "end"  ? 1.f
                                         : 0.f,
            .MaxWidth = text.Number("max-width", 0),
        };
        // Both paths have the same shape. The group keeps the text's fill and stroke; the first
        // path turns off the fill and the second the stroke, so each inherits just the paint it
        // needs.
        Markup outline{.Tag = "path"};
        outline.Set("d", lettering.ToPath());
        Markup filling = outline;
        outline.Set("fill", "none");
        outline.Set("stroke-linejoin", "round");
        filling.Set("stroke", "none");
        for (const char* used : {"x", "y", "term", "font-size", "text-anchor", "max-width"}) text.Take(used);
        text.Tag = "g";
        text.Text.clear();
        text.Children = {std::move(outline), std::move(filling)};
    }

    /// Palette names, colours with alpha, and the gradients fade(top, ...), across(left, ...) and glow(centre, ...).
    void SetPaint(Markup& element, const std::string& property) {
        std::string paint = element.Get(property);
        if (paint.starts_with("fade(") || paint.starts_with("across(") || paint.starts_with("glow(")) {
            // "fade(red, blue)" becomes the words fade, red and blue. A colour inside a gradient
            // therefore cannot contain brackets or commas itself.
            std::ranges::replace_if(paint, [](char c) { return c == '(' || c == ',' || c == ')'; }, ' ');
            element.Set(property, "url(#" + AddGradient(element, Words(paint)) + ")");
        } else if (const auto color = paint.empty() ? std::nullopt : TryParsePaint(paint)) {
            // Alpha moves to a property of its own: half-transparent red as a fill becomes opaque
            // red with fill-opacity 0.5. A paint that does not parse is left as written.
            element.Set(property, ToHex(color->WithAlpha(1)));
            if (color->a < 1) element.Set(property + "-opacity", fmt::to_string(color->a));
        }
    }

    std::string AddGradient(const Markup& user, const std::vector<std::string>& words) {
        const std::string id = fmt::format("gradient-{}", _gradients.Children.size());
        Markup gradient{.Tag = words[0] == "glow" ? "radialGradient" : "linearGradient"};
        gradient.Set("id", id);
        if (words[0] == "glow") {
            for (const char* measure : {"cx", "cy", "fx", "fy", "r"}) gradient.Set(measure, "50%");
        } else {
            gradient.Set("x2", words[0] == "across" ? "100%" : "0%");
            gradient.Set("y2", words[0] == "across" ? "0%" : "100%");
        }
        // Word 0 is the kind, so three colours make four words and offsets 0/2, 1/2 and 2/2. The
        // size check comes before the division, which would be by zero for a single colour.
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto color = TryParsePaint(words[i]);
            if (!color || words.size() < 3) user.Fail("a gradient takes two or more colours, not '" + words[i] + "'");
            Markup& stop = gradient.Children.emplace_back(Markup{.Tag = "stop"});
            stop.Set("offset", fmt::to_string(static_cast<float>(i - 1) / static_cast<float>(words.size() - 2)));
            stop.Set("stop-color", ToHex(color->WithAlpha(1)));
            stop.Set("stop-opacity", fmt::to_string(color->a));
        }
        _gradients.Children.push_back(std::move(gradient));
        return id;
    }

    // These attributes belong to a drawing standing alone. An id left in would occur twice when a
    // drawing is used twice.
    static void MakeGroup(Markup& drawing) {
        drawing.Tag = "g";
        for (const char* name : {"xmlns", "id", "viewBox", "width", "height", "data-slice"}) drawing.Take(name);
    }

    ArtLibrary& _library;
    // Shared by the drawing and all that it uses, so ids numbered by its size stay unique within
    // one SVG.
    Markup _gradients{.Tag = "defs"};
    int _depth = 0;
};

// Each call gets a fresh Painter, as gradients and depth belong to one picture. Painting may index
// more folders while the entry is in use; a std::map keeps its elements in place, so the pointer
// stays valid.
std::string ArtLibrary::Svg(const std::string& name) {
    const Entry* entry = Find(name);
    if (!entry) throw std::out_of_range("There is no drawing '" + name + "' in content/art");
    return Painter(*this).Paint(*entry, name);
}

std::vector<std::string> ArtLibrary::Names(const std::string& folder) {
    Index(folder);
    std::vector<std::string> names;
    for (const auto& [name, entry] : _entries) {
        // The "_" is looked for after the last slash, so it hides a drawing but not a subfolder.
        if (name.starts_with(folder + "/") && !_patterns.contains(name) && name[name.rfind('/') + 1] != '_') {
            names.push_back(name);
        }
    }
    return names;
}

const ArtLibrary::Entry* ArtLibrary::Find(const std::string& name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return nullptr;
    Index(name.substr(0, slash));
    const auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : &found->second;
}

void ArtLibrary::Index(const std::string& folder) {
    // An empty name would list all of art/, and a leading dot could lead out of it. The insert
    // also makes sure that a folder is read once.
    if (folder.empty() || folder.starts_with('.') || !_indexed.insert(folder).second) return;
    for (const std::string& file : Content::List("art/" + folder)) {
        if (file.ends_with(".svg")) AddDrawings(file);
        if (file.ends_with(".tsv")) AddFamily(file);
    }
}

void ArtLibrary::AddDrawings(const std::string& file) {
    Markup root = Markup::Load(file);
    // Moves the symbols behind the other children, both in their old order, and returns the range
    // of symbols.
    const auto symbols =
        std::ranges::stable_partition(root.Children, [](const Markup& child) { return child.Tag != "symbol"; });
    if (symbols.empty()) {
        // Copied first, because root is moved from in the same expression.
        const SourceLine where = root.Where;
        return Add(FolderOf(file) + StemOf(file),
                   {.Drawing = std::make_shared<Markup>(std::move(root)), .Where = where});
    }
    for (Markup& symbol : symbols) {
        symbol.Inherit(root);
        // What stands beside the symbols, such as shared definitions, is copied to the front of
        // each one, so that each drawing is complete by itself.
        symbol.Children.insert(symbol.Children.begin(), root.Children.begin(), symbols.begin());
        const auto drawing = std::make_shared<Markup>(std::move(symbol));
        Add(FolderOf(file) + drawing->Require("id"), {.Drawing = drawing, .Where = drawing->Where});
    }
}

void ArtLibrary::AddFamily(const std::string& file) {
    const Content::Table table = Content::ReadTable(file);
    // A table "fish.tsv" takes the drawing "fish" beside it as its default pattern; marking it
    // here keeps it out of Names.
    _patterns.insert(FolderOf(file) + StemOf(file));
    for (const auto& row : table.Rows) {
        Entry member{.Where = row.Where};
        for (std::size_t i = 1; i < row.Cells.size(); ++i) member.Values[table.Header[i]] = row.Cells[i];
        // The Drawing column picks the pattern and is taken out, so it is not passed on as a
        // value. Empty or absent, it means the table's own name.
        const auto drawing = member.Values.extract("Drawing");
        member.Pattern = drawing && !drawing.mapped().empty() ? drawing.mapped() : StemOf(file);

        AddMembers(FolderOf(file) + row.Cells[0], std::move(member));
    }
}

/// A "{column}" in the name makes a member for each word of that cell, and "{lang}" one for each language.
void ArtLibrary::AddMembers(const std::string& name, Entry member) {
    // Expands the first brace and leaves the rest to recursion: "{color}_{lang}" with two colours
    // and three languages ends in six members. A name without braces is added as it is.
    const std::size_t open = name.find('{');
    if (open == std::string::npos) return Add(name, std::move(member));
    const std::string column = name.substr(open + 1, name.find('}', open) - open - 1);
    const auto addOne = [&](const std::string& key, const std::string& value, const std::string& spelling) {
        Entry one = member;
        // The cell's list is narrowed to the one word, so the drawing sees that word, and a second
        // "{color}" in the name repeats it instead of multiplying.
        one.Values[key] = value;
        AddMembers(std::string(name).replace(open, column.size() + 2, spelling), std::move(one));
    };
    if (column == "lang") {
        // The value keeps the full code, which Letter needs for the translation; only the name
        // spells "zh-TW" as "ct".
        for (const std::string& code : Localization::Languages())
            addOne("language", code, code == "zh-TW" ? "ct" : code);
        return;
    }
    if (!member.Values.contains(column)) throw ContentError(member.Where, "there is no column '" + column + "'");
    for (const std::string& word : Words(member.Values.at(column))) addOne(column, word, word);
}

void ArtLibrary::Add(const std::string& name, Entry entry) {
    // Names must be unique across files, symbols and tables. As ui is flat, equal file names in
    // two of its subfolders clash here.
    if (const auto other = _entries.find(name); other != _entries.end()) {
        throw ContentError(entry.Where, "'" + name + "' is already drawn at " + other->second.Where.ToString());
    }
    _entries.emplace(name, std::move(entry));
}

}  // namespace Engine
