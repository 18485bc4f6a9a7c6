/*
 * Turns template trees that use parts, styles, repeats and includes into plain trees. The
 * constructor reads the files of parts into shared definitions, generated members and an index of
 * views; after that the library is only read. Locate turns a name into a path and Source a path
 * into a tree, for includes as well. Expand works from the top down: it sets the tree's own
 * definitions aside, gives an element its styles, replaces it by its part or included file, and
 * only then goes on to the children.
 */
#include "engine/assets/TemplateLibrary.h"

#include <fmt/format.h>

#include <utility>

namespace Engine {
namespace {

// Limits elements nested in each other across includes, parts that replace one element in a row,
// and styles based on styles. Definitions that go in a circle thus end in an error, not in a stack
// overflow or an endless loop.
constexpr int DeepestNesting = 64;
constexpr int MostRepeats = 1000;

bool HoldsParts(const std::string& file) { return file.starts_with("views/theme/") || file.ends_with("parts.xml"); }

/// Writes the arguments into an element and all below it. An attribute that comes out empty is left out.
void Substitute(Markup& element, Arguments arguments) {
    // These are filled in later, by the repetition or the part that they belong to.
    if (element.Has("repeat")) arguments["i"] = "{i}", arguments["n"] = "{n}";
    std::erase_if(element.Attributes, [&](Markup::Attribute& attribute) {
        if (attribute.Value.find('{') == std::string::npos) return false;
        attribute.Value = FillPlaceholders(attribute.Value, arguments, attribute.Where);
        return attribute.Value.empty();
    });
    element.Text = FillPlaceholders(element.Text, arguments, element.Where);
    std::erase_if(element.Children, [&](Markup& child) { return !TakeCondition(child, arguments); });
    for (Markup& child : element.Children) {
        // A part defined in here keeps its placeholders: they stand for its own arguments, which
        // Use fills in.
        if (child.Tag != "part") Substitute(child, arguments);
    }
}

/// A faulty argument is the fault of the element that gave it, not of the part.
void Blame(Markup& element, const SourceLine& user) {
    // Must run before Substitute, which removes the braces looked for here. Only values that start
    // with a placeholder change: "{size}" is blamed on the user, "w{size}" keeps its place in the
    // part.
    for (auto& attribute : element.Attributes) {
        if (attribute.Value.starts_with('{')) attribute.Where = user;
    }
    for (Markup& child : element.Children) Blame(child, user);
}

/// Puts the user's children where the part has its <slot>s. A slot that gets none keeps its own.
void FillSlots(Markup& element, std::vector<Markup>& content) {
    std::vector<Markup> children;
    for (Markup& child : element.Children) {
        if (child.Tag != "slot") {
            FillSlots(child, content);
            children.push_back(std::move(child));
            continue;
        }
        // Moves the matching items to the end, both groups in their old order: for slot x, the
        // items a, b (slot x), c become a, c, b, and mine is b.
        const auto mine = std::ranges::stable_partition(
            content, [&](const Markup& item) { return item.Get("slot") != child.Get("name"); });
        for (Markup& item : mine.empty() ? std::span<Markup>(child.Children) : std::span<Markup>(mine)) {
            // The address is used up here. A slot element that has a slot attribute itself passes
            // its items on to that slot of the part it stands in, which is expanded later.
            item.Take("slot");
            if (child.Has("slot")) item.Set("slot", child.Get("slot"));
            children.push_back(std::move(item));
        }
        // Moved-out items must go, or a second slot of this name would place them again. Use deals
        // with what is left.
        content.erase(mine.begin(), mine.end());
    }
    element.Children = std::move(children);
}

}  // namespace

void TemplateLibrary::Definitions::TakeFrom(Markup& element) {
    std::erase_if(element.Children, [&](Markup& child) {
        if (child.Tag != "part" && child.Tag != "style") return false;
        auto& definitions = child.Tag == "part" ? Parts : Styles;
        const std::string name =
            child.Tag == "part" ? child.Require("name") : child.Take("for") + "." + child.Get("name");
        // A part's remaining attributes are its parameters and a style's are handed to elements,
        // so the name must not stay among them.
        child.Take("name");
        if (const auto other = definitions.find(name); other != definitions.end()) {
            child.Fail(fmt::format("'{}' is already defined at {}", name, other->second.Where.ToString()));
        }
        definitions.emplace(name, std::move(child));
        return true;
    });
}

/// Writes out one template. The parts and styles of its own file come before the shared ones.
class TemplateLibrary::Expander {
public:
    Expander(const TemplateLibrary& library, int depth) : _library(library), _depth(depth) {}

    Markup ExpandFile(Markup root) {
        _local.TakeFrom(root);
        Expand(root);
        return root;
    }

private:
    void Expand(Markup& element) {
        if (++_depth > DeepestNesting) element.Fail(fmt::format("<{}> contains itself", element.Tag));
        // Each step may give the element another tag, with styles and a part of its own.
        for (bool isPart = true; isPart;) {
            // core:button becomes button and skips the styles and part of that name. A part called
            // button can therefore have core:button as its root without replacing itself again and
            // again.
            if (element.Tag.starts_with("core:")) {
                element.Tag.erase(0, element.Tag.find(':') + 1);
                break;
            }
            // Styles come before the part, so that they can supply its arguments.
            ApplyStyles(element);
            if (element.Tag == "include") {
                // The result is already expanded by an Expander of its own. Expanding it again
                // would, for example, take a button that came from core:button for the part.
                Include(element);
                --_depth;
                return;
            }
            const Markup* part = Find(&Definitions::Parts, element.Tag);
            isPart = part != nullptr;
            if (isPart && ++_steps > DeepestNesting) element.Fail(fmt::format("<{}> is made of itself", element.Tag));
            if (isPart) Use(*part, element);
        }
        _steps = 0;
        ExpandChildren(element);
        --_depth;
    }

    void ExpandChildren(Markup& element) {
        std::vector<Markup> children;
        for (Markup& child : element.Children) {
            if (!child.Has("repeat")) {
                Expand(children.emplace_back(std::move(child)));
                continue;
            }
            // Rounded, then limited: -1 gives no copy and 5000 gives 1000.
            const int count = Clamp(RoundToInt(child.Number("repeat", 0)), 0, MostRepeats);
            // Removed before copying, as Substitute would otherwise keep {i} and {n} in the copies
            // for a later repetition.
            child.Take("repeat");
            for (int i = 0; i < count; ++i) {
                Markup& copy = children.emplace_back(child);
                // With repeat 2, "Row {n}" becomes "Row 1" and "Row 2", while {i} is 0 and 1.
                Substitute(copy, {{"i", std::to_string(i)}, {"n", std::to_string(i + 1)}});
                Expand(copy);
            }
        }
        element.Children = std::move(children);
    }

    const Markup* Find(std::map<std::string, Markup> Definitions::* kind, const std::string& name) const {
        for (const Definitions* definitions : {&_local, &_library._shared}) {
            if (const auto found = (definitions->*kind).find(name); found != (definitions->*kind).end())
                return &found->second;
        }
        return nullptr;
    }

    /// The element's own attributes win, then its styles from last to first, then the tag's.
    void ApplyStyles(Markup& element) const {
        auto names = Words(element.Take("style"));
        // The names are a stack taken from the back, with the tag's own style at the bottom. For
        // style "a b" the order is b, a, tag. If b is based on c, Inherit brings in that style
        // attribute and c is pushed above a: b, c, a, tag.
        names.insert(names.begin(), "");
        for (int applied = 0; !names.empty(); ++applied) {
            if (applied > DeepestNesting) element.Fail("a style is based on itself");
            const std::string name = std::move(names.back());
            names.pop_back();
            const Markup* style = Find(&Definitions::Styles, element.Tag + "." + name);
            if (!style && name.empty()) continue;
            if (!style) style = Find(&Definitions::Styles, "." + name);
            if (!style) element.Fail(fmt::format("<{}> has no style '{}'", element.Tag, name));
            element.Inherit(*style);
            std::ranges::move(Words(element.Take("style")), std::back_inserter(names));
        }
    }

    /// The attributes that the part declares are its arguments; the others go to its root element.
    static void Use(const Markup& part, Markup& user) {
        if (part.Children.size() != 1) part.Fail("a part has exactly one root element");
        // A part with a text parameter receives the element's text as that argument. Emptying Text
        // keeps Overwrite from also writing it to the root.
        if (part.Has("text") && !user.Text.empty()) user.Set("text", std::exchange(user.Text, {}));
        Arguments arguments;
        for (const auto& parameter : part.Attributes) {
            arguments[parameter.Name] = user.Has(parameter.Name) ? user.Take(parameter.Name) : parameter.Value;
        }
        Markup body = part.Children.front();
        Blame(body, user.Where);
        Substitute(body, arguments);
        // The user's children go in after Substitute, so the part's arguments do not touch
        // placeholders in them.
        FillSlots(body, user.Children);
        // Children left over without a slot name end up last in the root; a named slot that the
        // part lacks is an error.
        for (Markup& extra : user.Children) {
            if (extra.Has("slot")) extra.Fail(fmt::format("<{}> has no slot '{}'", user.Tag, extra.Get("slot")));
            body.Children.push_back(std::move(extra));
        }
        Overwrite(body, user);
        user = std::move(body);
    }

    /// Another template in place of the element, which may give it attributes and more children.
    void Include(Markup& include) {
        const std::string source = include.Require("src");
        const auto file = _library.Locate(source);
        if (!file) include.Fail(fmt::format("there is no template '{}' to include", source));
        include.Take("src");
        Markup root = _library.Source(*file);
        // Done before the expansion, so that the include's attributes win over the root's styles
        // and can serve as arguments if the root is a part.
        Overwrite(root, include);
        root = Expander(_library, _depth).ExpandFile(std::move(root));
        // These children belong to the including file and see its parts and styles, not those of
        // the included one.
        ExpandChildren(include);
        std::ranges::move(include.Children, std::back_inserter(root.Children));
        include = std::move(root);
    }

    /// Components add up; any other attribute of the user replaces the body's.
    static void Overwrite(Markup& body, const Markup& user) {
        for (Markup::Attribute attribute : user.Attributes) {
            if (attribute.Name == "with") attribute.Value = body.Get("with") + " " + attribute.Value;
            body.Take(attribute.Name);
            body.Set(std::move(attribute));
        }
        if (!user.Text.empty()) body.Text = user.Text;
        body.Where = user.Where;
    }

    const TemplateLibrary& _library;
    Definitions _local;
    int _depth;
    int _steps = 0;
};

TemplateLibrary::TemplateLibrary() {
    for (const char* folder : {"views", "scenes"}) {
        for (const std::string& file : Content::List(folder, ".xml")) {
            if (HoldsParts(file)) {
                Markup parts = Markup::Load(file);
                _shared.TakeFrom(parts);
                for (const Markup& family : parts.Children) AddFamily(family);
            } else if (file.starts_with("views/")) {
                // Keyed by the bare file name: views/menu/home_page.xml is found as home_page, so
                // two folders cannot both have one.
                const auto [other, isNew] = _views.emplace(std::filesystem::path(file).stem().string(), file);
                if (!isNew) throw ContentError({file, 1}, "a view of this name is already in " + other->second);
            }
        }
    }
}

void TemplateLibrary::AddFamily(const Markup& family) {
    if (family.Tag != "template") family.Fail("this file holds only <part>, <style> and <template>");
    if (family.Children.size() != 1) family.Fail("a template has exactly one root element");
    const auto add = [&](const std::string& name, Markup root) {
        if (!_members.emplace("scenes/" + name + ".xml", std::move(root)).second) family.Fail("a second " + name);
    };
    if (!family.Has("table")) return add(family.Require("name"), family.Children.front());
    const Content::Table table = Content::ReadTable(family.Get("table"));
    for (const auto& row : table.Rows) {
        Arguments arguments;
        // Columns are placeholders: with id 7 in a row, the name "Card/{id}" gives
        // scenes/Card/7.xml.
        for (std::size_t i = 0; i < table.Header.size(); ++i) arguments[table.Header[i]] = row.Cells[i];
        Markup root = family.Children.front();
        Substitute(root, arguments);
        add(FillPlaceholders(family.Require("name"), arguments, row.Where), std::move(root));
    }
}

Markup TemplateLibrary::Source(const std::string& file) const {
    const auto member = _members.find(file);
    return member == _members.end() ? Markup::Load(file) : member->second;
}

std::optional<std::string> TemplateLibrary::Locate(const std::string& name) const {
    const std::string scene = "scenes/" + name + ".xml";
    if (_members.contains(scene) || Content::Exists(scene)) return scene;
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is looked up.
    const auto view = _views.find(name.substr(name.rfind('/') + 1));
    return view == _views.end() ? std::nullopt : std::optional(view->second);
}

std::vector<std::string> TemplateLibrary::Files() const {
    std::vector<std::string> files = Content::List("scenes", ".xml");
    std::erase_if(files, HoldsParts);
    for (const auto& [file, root] : _members) files.push_back(file);
    for (const auto& [name, file] : _views) files.push_back(file);
    return files;
}

Markup TemplateLibrary::Expand(Markup root) const { return Expander(*this, 0).ExpandFile(std::move(root)); }

}  // namespace Engine
