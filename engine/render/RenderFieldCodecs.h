/*
 * Converts render values between template JSON and shared pointers. SharedValueCodec supplies the
 * common half: Parse hands the JSON to a small reader type, which calls the matching factory, and
 * Apply gives the stored pointer to a component. The FieldCodec specialisations add ToJson, which
 * is a separate path for each type and not always the reverse of Parse: a mesh gives back its
 * description, a material or texture its name, a controller a short summary.
 */
#pragma once
// How templates write render values in component fields (include where such fields are
// registered):
//   std::shared_ptr<Mesh>        a mesh description (see MeshFactory)
//   std::shared_ptr<Material>    a material name from MaterialLibrary, or a description
//   std::shared_ptr<Texture>     a texture name or a recipe (see TextureRecipes)
//   std::shared_ptr<const AnimatorController>   a controller description
// Each value is read once when the template loads and shared by all its copies.

#include "engine/core/FieldCodec.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRecipes.h"

#include <memory>

namespace engine {

// KIND is a pointer used as a template argument, which cannot be a string literal, hence the named
// arrays in namespace codec below.
template <typename T, const char* KIND, typename Read>
struct SharedValueCodec {
    using Stored = std::shared_ptr<T>;
    static const char* Kind() { return KIND; }
    // JSON null is a valid value meaning no object, so it succeeds with an empty pointer. For
    // other input an empty result from the reader means failure, and the reader gets the error
    // string to explain it.
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        out = Read{}(j, error);
        return out != nullptr;
    }
    // Copies the pointer, not the object, so a change made to the value through one component
    // shows in the others holding it.
    static void Apply(const Stored& s, std::shared_ptr<T>& f, const ResolveContext&) { f = s; }
};

namespace codec {
inline constexpr char MESH_KIND[] = "mesh";
inline constexpr char MATERIAL_KIND[] = "material";
inline constexpr char TEXTURE_KIND[] = "texture";
inline constexpr char CONTROLLER_KIND[] = "animatorController";
// The readers have no state; Parse creates one for each value it reads, so a new shared type needs
// just such a call operator and a specialisation.
struct ReadMesh {
    std::shared_ptr<Mesh> operator()(const nlohmann::json& j, std::string& e) const {
        return MeshFactory::FromDescription(j, e);
    }
};
struct ReadMaterial {
    std::shared_ptr<Material> operator()(const nlohmann::json& j, std::string& e) const {
        return MaterialLibrary::FromDescription(j, e);
    }
};
struct ReadTexture {
    std::shared_ptr<Texture> operator()(const nlohmann::json& j, std::string& e) const {
        return TextureRecipes::FromDescription(j, e);
    }
};
struct ReadController {
    std::shared_ptr<const AnimatorController> operator()(const nlohmann::json& j, std::string& e) const {
        return AnimatorController::FromDescription(j, e);
    }
};
}  // namespace codec

template <>
struct FieldCodec<std::shared_ptr<Mesh>> : SharedValueCodec<Mesh, codec::MESH_KIND, codec::ReadMesh> {
    // The description is kept as JSON text and parsed again here. A mesh without one is written as
    // null, just like no mesh; parsing text that is not valid JSON would throw.
    static nlohmann::json ToJson(const std::shared_ptr<Mesh>& m) {
        if (!m || m->description.empty()) return nullptr;
        return nlohmann::json::parse(m->description);
    }
};

template <>
struct FieldCodec<std::shared_ptr<Material>>
    : SharedValueCodec<Material, codec::MATERIAL_KIND, codec::ReadMaterial> {
    // Writes the name alone, so colours or other settings changed on the material do not appear in
    // the output.
    static nlohmann::json ToJson(const std::shared_ptr<Material>& m) {
        if (!m) return nullptr;
        return m->name;
    }
};

template <>
struct FieldCodec<std::shared_ptr<Texture>>
    : SharedValueCodec<Texture, codec::TEXTURE_KIND, codec::ReadTexture> {
    static nlohmann::json ToJson(const std::shared_ptr<Texture>& t) {
        if (!t) return nullptr;
        return t->name;
    }
};

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>>
    : SharedValueCodec<const AnimatorController, codec::CONTROLLER_KIND, codec::ReadController> {
    // Names the entry and the clips but not the clips' contents, so this is a summary rather than
    // a full controller description.
    static nlohmann::json ToJson(const std::shared_ptr<const AnimatorController>& c) {
        if (!c) return nullptr;
        nlohmann::json clips = nlohmann::json::array();
        for (auto& clip : c->clips) clips.push_back(clip.name);
        return {{"entry", c->entry}, {"clips", clips}};
    }
};

}  // namespace engine
