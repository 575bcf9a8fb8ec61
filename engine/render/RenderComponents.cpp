/*
 * Binds the names used in templates to the render module's enums and component members. The enum
 * tables come first, pairing text names with numeric values; each component then gets a name and a
 * chain of fields, given as member pointers. The mesh, material and controller fields are shared
 * pointers, so RenderFieldCodecs.h has to be included here for their codecs to be found. A member
 * without an entry here is simply not a template field, and the names are what templates spell
 * out, so renaming one breaks templates that use it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& r) {
    // Each number must equal the enumerator's value. For ParticleSprite, declared without explicit
    // values, Star is the fourth name and so 3; inserting an enumerator before it means
    // renumbering its table.
    RegisterEnum<CameraClear>({{"Gradient", 0}, {"SolidColor", 1}, {"DepthOnly", 2}});
    RegisterEnum<BlendMode>({{"Opaque", 0}, {"Transparent", 1}, {"Additive", 2}});
    RegisterEnum<BillboardMode>({{"FaceCamera", 0}, {"Upright", 1}});
    RegisterEnum<ParticleSprite>(
        {{"SoftCircle", 0}, {"Disc", 1}, {"Square", 2}, {"Star", 3}, {"Spark", 4}, {"Ring", 5}});
    RegisterEnum<ParticleEmitShape>(
        {{"Point", 0}, {"Sphere", 1}, {"Hemisphere", 2}, {"Cone", 3}, {"Box", 4}});
    RegisterEnum<ParticleSpace>({{"World", 0}, {"Local", 1}});

    // sortingOrder is inherited, and the address of an inherited member has the base class's
    // member-pointer type. The cast turns it into a pointer to a member of the registered class,
    // as the particle and trail entries below also need.
    r.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("sortingOrder", static_cast<int MeshRenderer::*>(&MeshRenderer::sortingOrder));

    // previewRoot matters only with preview on, where it limits the camera to that object and its
    // children. backgroundColorBottom shows only with the Gradient clear; otherwise the view takes
    // backgroundColor for both ends.
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("preview", &Camera::preview)
        .Field("clear", &Camera::clear)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("backgroundColorBottom", &Camera::backgroundColorBottom)
        .Field("previewRoot", &Camera::previewRoot);

    // Intensity is stored as written; BuildView clamps it to 0..8 when it fills a view.
    r.Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);

    r.Register<BlobShadow>("BlobShadow")
        .Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("fadeHeight", &BlobShadow::fadeHeight)
        .Field("floorHeight", &BlobShadow::floorHeight)
        .Field("offset", &BlobShadow::offset);

    r.Register<Billboard>("Billboard").Field("mode", &Billboard::mode);

    // Covers the settings only. The live particles, the clock and the random state are private
    // running state and stay out of templates. Range fields such as startLifetime are pairs of
    // least and most, while sizeOverLife holds three multipliers.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColor2", &ParticleSystem::startColor2)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("space", &ParticleSystem::space)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
        .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("blend", &ParticleSystem::blend)
        .Field("sortingOrder", static_cast<int ParticleSystem::*>(&ParticleSystem::sortingOrder));

    // The field time is how long a point takes to go from the start width and colour to the end
    // ones.
    r.Register<TrailRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("blend", &TrailRenderer::blend)
        .Field("useUnscaledTime", &TrailRenderer::useUnscaledTime)
        .Field("sortingOrder", static_cast<int TrailRenderer::*>(&TrailRenderer::sortingOrder));

    r.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Field("speed", &Animator::speed);
}

}  // namespace engine
