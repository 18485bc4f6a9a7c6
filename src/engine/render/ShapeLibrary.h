#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Markup.h"
#include "engine/render/Mesh.h"

namespace Engine {

/// Named mesh recipes, written in XML as docs/scenes.md describes.
class ShapeLibrary {
public:
    /// The recipes in content/scenes/shapes.
    static ShapeLibrary& Shared();

    /// Reads the <shape> elements of one file.
    void Add(const Markup& file);
    std::vector<std::string> Names() const;
    /// `parameters` is a list such as "hull=#FFFFFF; length=4". Equal requests share one mesh while it is in use.
    /// A faulty recipe throws ContentError with its file and line.
    std::shared_ptr<const Mesh> Build(const std::string& shape, const std::string& parameters = {});

private:
    using Recipes = std::map<std::string, Markup>;
    class Interpreter;

    Recipes _recipes;
    std::map<std::pair<std::string, std::string>, std::weak_ptr<const Mesh>> _built;
};

/// Splits "a=1 2; b=#FFFFFF" into names and values.
std::map<std::string, std::string> ParseAssignments(std::string_view text);
/// Numbers between spaces and commas; a colour such as #FFC53D or #FFC53D80 gives four.
std::vector<float> ParseNumbers(std::string_view text);

}  // namespace Engine
