#pragma once

#include "engine/assets/Content.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An element of an XML content file that knows where it was written.
struct Markup {
    struct Attribute {
        std::string Name;
        std::string Value;
        SourceLine Where;
    };

    std::string Tag;
    std::vector<Attribute> Attributes;
    /// The text directly inside, without the white space around it.
    std::string Text;
    std::vector<Markup> Children;
    SourceLine Where;

    /// The root element. Throws ContentError when the XML is malformed.
    static Markup Parse(std::string_view xml, const std::string& fileName);
    static Markup Load(const std::string& contentName) { return Parse(Content::Read(contentName), contentName); }

    const Attribute* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    /// These throw ContentError when the attribute is missing, or is not what they read.
    const std::string& Require(std::string_view name) const;
    float Number(std::string_view name, float fallback) const;
    bool Flag(std::string_view name, bool fallback = false) const;
    /// Throws ContentError at an attribute that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> names) const;

    /// Adds the attribute or replaces its value.
    void Set(Attribute attribute);
    void Set(std::string name, std::string value) { Set({std::move(name), std::move(value), Where}); }
    /// Adds those of the other element's attributes that this one lacks, in front of its own.
    void Inherit(const Markup& other);
    /// Removes the attribute and returns its value; empty when there was none.
    std::string Take(std::string_view name);

    std::string ToXml() const;
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(Where, what); }
};

/// The pieces of a text between white space.
std::vector<std::string> Words(std::string_view text);

/// Whether the name fits a pattern in which * stands for any run of characters.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace Engine
