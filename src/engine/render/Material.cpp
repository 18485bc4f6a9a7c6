/*
 * Reads materials from markup and holds their named values as vectors of four, whatever was
 * written. Files and assignment strings both end in SetFromText, which checks the name and the
 * count. The render settings of a run fill their globals the same way.
 */
#include "engine/render/Material.h"

#include "engine/assets/Markup.h"
#include "engine/core/PerRun.h"
#include "engine/render/ShapeLibrary.h"

namespace Engine {

template <>
std::shared_ptr<Material> AssetKind<Material>::Read(const std::string& key) {
    // A missing file gives null, but a faulty one throws.
    if (!Content::Exists("scenes/" + key)) return nullptr;
    const Markup file = Markup::Load("scenes/" + key);
    auto material = std::make_shared<Material>(file.Require("shader"));
    for (const auto& attribute : file.Attributes) {
        try {
            if (attribute.Name == "pass") {
                material->Pass = ParseEnum<DrawPass>(attribute.Value);
            } else if (attribute.Name != "shader") {
                material->SetFromText(attribute.Name, attribute.Value);
            }
        } catch (const std::invalid_argument& error) {
            // Adds the place in the file, which the parsers do not know.
            throw ContentError(attribute.Where, error.what());
        }
    }
    return material;
}

const Vector4* Material::Find(std::string_view name) const {
    const auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

// Unset values read as zero here, but as white in GetColor, so that an unset tint changes nothing.
Vector4 Material::GetVector(std::string_view name) const {
    const Vector4* value = Find(name);
    return value ? *value : Vector4(0);
}

Color Material::GetColor(std::string_view name) const {
    const Vector4* value = Find(name);
    return value ? Color{value->r, value->g, value->b, value->a} : Color::White();
}

// Assignments before a faulty one stay set when it throws.
void Material::SetValues(std::string_view assignments) {
    for (const auto& [name, text] : ParseAssignments(assignments)) SetFromText(name, text);
}

void Material::SetFromText(std::string name, std::string_view text) {
    auto numbers = ParseNumbers(text);
    if (!name.starts_with('_') || numbers.empty() || numbers.size() > 4) {
        throw std::invalid_argument(name + ": a material's value is named _Like this, and is one to four numbers");
    }
    // Fills up with zeros: "0.4" is stored as 0.4, 0, 0, 0, and GetFloat reads the first.
    numbers.resize(4);
    SetVector(std::move(name), {numbers[0], numbers[1], numbers[2], numbers[3]});
}

RenderSettings::RenderSettings() {
    Globals.SetValues(
        "_Color=#FFFFFF; _EffectTint=#FFFFFF; _SunColor=#FFFFFF;"
        "_LightDirection=0.35 0.8 -0.6; _LightColor=#777268; _Ambient=#B8C2CE; _Bounce=#939FAE;"
        "_SkyColor=#FFFFFF; _SkyIntensity=1; _GroundColor=#FFFFFF; _GroundIntensity=0.5");
}

RenderSettings& RenderSettings::Current() { return PerRun<RenderSettings>(); }

}  // namespace Engine
