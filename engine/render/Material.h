#pragma once
// How a surface looks: a shader, named colour properties, named textures with offset and scale,
// and a few lighting settings. Colours are sRGB in 0..1 with alpha, as authored.
//
// Shaders and the colour each one reads as its main colour:
//   Lit    "_Color"      lambert light with a soft rim and a little specular (most props)
//   Wall   "_MainColor"  like Lit; the wall colour multiplies the wallpaper texture
//   Unlit  "_Color"      no lighting (screens, glowing bits, effects)
// Every shader reads the texture "_MainTex" (offset and scale apply to it) and "_EmissionColor".
// Lit and Wall also read "_OutlineColor" (a line along the silhouette) and "_RimColor" (a band
// just inside it), each with its alpha as strength; unset or alpha 0 draws neither and costs
// nothing. Meant for the few objects that must stand out from any background.
//
// Materials are shared: a template's material is one object for all its copies. A renderer's
// `material()` makes its own copy on first use; changing that copy changes only that renderer.

#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderKind { Lit, Wall, Unlit };
enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* MAIN_COLOR = "_MainColor";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* MAIN_TEX = "_MainTex";
    static constexpr const char* OUTLINE_COLOR = "_OutlineColor";
    static constexpr const char* RIM_COLOR = "_RimColor";

    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit);
    /// A copy with its own properties (the textures themselves stay shared).
    std::shared_ptr<Material> Clone() const;

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    /// Draws both sides (thin cloth, leaves, open boxes).
    bool doubleSided = false;
    /// Strength of the specular highlight, 0..1.
    float smoothness = 0.25f;
    /// Strength of the soft light along silhouettes, 0..1.
    float rim = 0.2f;

    // ---- Colours by name; an unset colour reads as opaque white ----
    void SetColor(std::string_view property, const glm::vec4& color);
    glm::vec4 GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    /// The shader's main colour ("_MainColor" for Wall, "_Color" otherwise).
    glm::vec4 color() const { return GetColor(MainColorProperty()); }
    void SetColor(const glm::vec4& color) { SetColor(MainColorProperty(), color); }
    std::string_view MainColorProperty() const { return shader == ShaderKind::Wall ? MAIN_COLOR : COLOR; }

    // ---- Textures by name, each with an offset and a scale (texture units) ----
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    /// nullptr when unset.
    const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view property) const;

    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture(MAIN_TEX); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MAIN_TEX, std::move(t)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(MAIN_TEX); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset(MAIN_TEX, o); }
    glm::vec2 mainTextureScale() const { return GetTextureScale(MAIN_TEX); }
    void SetMainTextureScale(const glm::vec2& s) { SetTextureScale(MAIN_TEX, s); }

    /// A material from a description:
    ///   {"name": "Wood", "shader": "Lit" | "Wall" | "Unlit", "color": "#c08040",
    ///    "colors": {"_EmissionColor": "#202000"}, "texture": <recipe or texture name>,
    ///    "textureScale": [2, 1], "textureOffset": [0, 0], "blend": "Opaque" | "Transparent" | "Additive",
    ///    "doubleSided": false, "smoothness": 0.25, "rim": 0.2}
    /// nullptr and error set when it is not understood.
    static std::shared_ptr<Material> FromDescription(const nlohmann::json& description, std::string& error);

    /// The renderer this material was copied for (0 when shared).
    uint64_t InstanceOwner() const { return _instanceOwner; }
    void SetInstanceOwner(uint64_t packedObjectId) { _instanceOwner = packedObjectId; }

private:
    struct TextureSlot {
        std::string property;
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    TextureSlot* FindSlot(std::string_view property);
    const TextureSlot* FindSlot(std::string_view property) const;
    TextureSlot& Slot(std::string_view property);

    std::vector<std::pair<std::string, glm::vec4>> _colors;
    std::vector<TextureSlot> _textures;
    uint64_t _instanceOwner = 0;
};

}  // namespace engine
