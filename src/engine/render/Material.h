#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Catalog.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace Engine {

/// The steps in which a camera draws. Only Solid hides what is drawn later; the others blend.
NAMED_ENUM(DrawPass, Sky, Solid, Water, Scenery, Effects);

/// A shader of content/scenes/shaders with named values for it. A value that is not set here is taken from the sky
/// material, and then from the globals.
class Material {
public:
    explicit Material(std::string shader = "lit", DrawPass pass = DrawPass::Solid)
        : Shader(std::move(shader)), Pass(pass) {}

    std::string Shader;
    DrawPass Pass;
    bool Additive = false;
    /// The shader's "_MainTex".
    std::shared_ptr<Texture> MainTexture;

    /// White when there is none of that name.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string name, Color color) { SetVector(std::move(name), color.ToVector()); }
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string name, float value) { SetVector(std::move(name), {value, 0, 0, 0}); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string name, Vector4 value) { _values[std::move(name)] = value; }
    Vector2 TextureOffset(const std::string& texture) const { return GetVector(texture + "_Offset"); }
    void SetTextureOffset(const std::string& texture, Vector2 offset) {
        SetVector(texture + "_Offset", {offset, 0, 0});
    }
    /// Sets each of "_Color=#FF0000; _Gloss=0.4".
    void SetValues(std::string_view assignments);

    void SetFromText(std::string name, std::string_view text);

    const Vector4* Find(std::string_view name) const;

private:
    std::map<std::string, Vector4, std::less<>> _values;
};

/// "Environment/Dawn01.mat" is that file below content/scenes.
template <>
std::shared_ptr<Material> AssetKind<Material>::Read(const std::string& key);

/// How the world is lit and drawn in this run.
struct RenderSettings {
    RenderSettings();
    static RenderSettings& Current();

    /// Paints the sky, and gives the world its light, its fog and the colour of its deep water. May be null.
    std::shared_ptr<Material> Sky;
    /// Values for every shader. They start as the neutral light in which a Stage shows its models.
    Material Globals;
    /// Turns itself off on a machine that is too slow for it.
    bool SmoothEdges = true;
};

}  // namespace Engine
