/*
 * Reads XML into a tree of Markup elements that remember their lines, gives checked access to
 * their attributes, and writes them back as XML. Parse lets pugixml do the parsing, then Reader
 * copies the nodes into Markup, so that nothing in the tree depends on the parser afterwards. The
 * accessors build on Find, and those that check a value throw ContentError with the place where it
 * was written.
 */
#include "engine/assets/Markup.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace Engine {
namespace {

/// Turns parsed nodes into markup, counting lines as it walks forward through the text.
class Reader {
public:
    Reader(std::string_view xml, const std::string& fileName) : _xml(xml), _where{fileName, 1} {}

    // Counts on from the last call, so offsets must come in rising order; an earlier one gives the
    // present line. Read keeps to this by visiting the tag, then its attributes, then its
    // children. The result refers to the reader's own place, which the next call may change, so
    // callers copy it.
    const SourceLine& LineAt(std::ptrdiff_t offset) {
        for (; _offset < offset && _offset < std::ssize(_xml); ++_offset) _where.Line += _xml[_offset] == '\n';
        return _where;
    }

    Markup Read(pugi::xml_node node, const char* buffer) {
        Markup element{.Tag = node.name(), .Where = LineAt(node.offset_debug())};
        for (pugi::xml_attribute attribute : node.attributes()) {
            const SourceLine& where = LineAt(attribute.name() - buffer);
            // The parser itself accepts a repeated attribute, so it is caught here, among those
            // already added.
            if (element.Has(attribute.name())) {
                throw ContentError(where, fmt::format("'{}' is given twice", attribute.name()));
            }
            element.Attributes.push_back({attribute.name(), attribute.value(), where});
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                element.Children.push_back(Read(child, buffer));
            } else {
                // Pieces of text around child elements are joined without a space, each trimmed by
                // the parser: "one <b/> two" gives "onetwo".
                element.Text += child.value();
            }
        }
        return element;
    }

private:
    std::string_view _xml;
    std::ptrdiff_t _offset = 0;
    SourceLine _where;
};

// Puts the text in front of all child elements, since Markup does not keep where between them it
// stood.
void Write(const Markup& element, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child(element.Tag.c_str());
    for (const auto& attribute : element.Attributes) {
        node.append_attribute(attribute.Name.c_str()) = attribute.Value.c_str();
    }
    if (!element.Text.empty()) node.text() = element.Text.c_str();
    for (const Markup& child : element.Children) Write(child, node);
}

}  // namespace

Markup Markup::Parse(std::string_view xml, const std::string& fileName) {
    // Parsed in place, so that a name's address tells its line.
    std::string buffer(xml);
    // Its names and values point into the buffer, which is declared first and so outlives it.
    pugi::xml_document document;
    const auto result = document.load_buffer_inplace(
        buffer.data(), buffer.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
    // Counts lines in the untouched text, because parsing in place overwrites parts of the buffer.
    Reader reader(xml, fileName);
    if (!result) throw ContentError(reader.LineAt(result.offset), result.description());
    return reader.Read(document.document_element(), buffer.data());
}

// The pointer goes into Attributes, so it holds only until an attribute is added or removed.
const Markup::Attribute* Markup::Find(std::string_view name) const {
    const auto found = std::ranges::find(Attributes, name, &Attribute::Name);
    return found == Attributes.end() ? nullptr : &*found;
}

std::string Markup::Get(std::string_view name, std::string_view fallback) const {
    const Attribute* attribute = Find(name);
    return attribute ? attribute->Value : std::string(fallback);
}

// An attribute that is present but empty is accepted.
const std::string& Markup::Require(std::string_view name) const {
    const Attribute* attribute = Find(name);
    if (!attribute) Fail(fmt::format("<{}> needs '{}'", Tag, name));
    return attribute->Value;
}

float Markup::Number(std::string_view name, float fallback) const {
    const Attribute* attribute = Find(name);
    if (!attribute) return fallback;
    const char* const end = attribute->Value.data() + attribute->Value.size();
    float number = 0;
    // The whole value must be read: "1.5" passes, while "12px", " 3" and an empty value throw.
    if (const auto read = std::from_chars(attribute->Value.data(), end, number);
        read.ec != std::errc() || read.ptr != end) {
        throw ContentError(attribute->Where, fmt::format("{}: '{}' is not a number", name, attribute->Value));
    }
    return number;
}

bool Markup::Flag(std::string_view name, bool fallback) const {
    const Attribute* attribute = Find(name);
    if (!attribute) return fallback;
    if (attribute->Value != "true" && attribute->Value != "false") {
        throw ContentError(attribute->Where, fmt::format("{}: write true or false", name));
    }
    return attribute->Value == "true";
}

void Markup::AllowOnly(std::initializer_list<std::string_view> names) const {
    for (const Attribute& attribute : Attributes) {
        if (std::ranges::find(names, attribute.Name) == names.end()) {
            throw ContentError(attribute.Where, fmt::format("<{}> has no attribute '{}'; it has {}", Tag,
                                                            attribute.Name, fmt::join(names, ", ")));
        }
    }
}

// A replaced attribute keeps its position but takes the new place in the file along with the new
// value.
void Markup::Set(Attribute attribute) {
    const auto found = std::ranges::find(Attributes, attribute.Name, &Attribute::Name);
    if (found == Attributes.end()) {
        Attributes.push_back(std::move(attribute));
    } else {
        *found = std::move(attribute);
    }
}

void Markup::Inherit(const Markup& other) {
    // Walks backwards because each one is inserted at the front, which restores their order: a, b,
    // c inherited by an element with only b gives a, c, b.
    for (auto attribute = other.Attributes.rbegin(); attribute != other.Attributes.rend(); ++attribute) {
        if (!Has(attribute->Name)) Attributes.insert(Attributes.begin(), *attribute);
    }
}

std::string Markup::Take(std::string_view name) {
    // A copy, taken before the attribute is erased.
    std::string value = Get(name);
    std::erase_if(Attributes, [&](const Attribute& attribute) { return attribute.Name == name; });
    return value;
}

std::string Markup::ToXml() const {
    struct Collector : pugi::xml_writer {
        std::string text;
        // Appends, because the document may arrive in several pieces.
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } collector;
    pugi::xml_document document;
    Write(*this, document);
    document.save(collector, "", pugi::format_raw | pugi::format_no_declaration);
    // A member of a local is not moved by a plain return, so the move is spelled out.
    return std::move(collector.text);
}

std::vector<std::string> Words(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n";
    std::vector<std::string> words;
    for (std::size_t start = text.find_first_not_of(Space); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(Space, start);
        // For the last word `end` is npos: substr stops at the end of the text, and the next
        // search finds nothing, which ends the loop.
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(Space, end);
    }
    return words;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), 0) == 0;
}

}  // namespace Engine
