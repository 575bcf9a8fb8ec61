/*
 * Turns the fields a template sets on a component into one tween and keeps that tween for reuse.
 * Awake records the start values; Build, run by Play or Restart when there is no active tween,
 * puts the object back on them and makes the tween for the chosen kind. Auto kill is off, so the
 * handle outlives completion and later calls reuse it. Changing duration, end value or ease after
 * that does not affect the tween already built.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/AlphaTarget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <memory>

namespace engine {

AlphaTarget* TweenAnimation::FindAlphaTarget() const {
    for (auto& c : gameObject().Components())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a;
    return nullptr;
}

// Recorded for all kinds, whichever is chosen. Relative end values and ApplyStart both work from
// these, not from the pose at the time of Play.
void TweenAnimation::Awake() {
    _startScale = transform().LocalScale();
    _startPosition = transform().LocalPosition();
    _startRotation = transform().LocalRotation();
    if (AlphaTarget* a = FindAlphaTarget()) _startAlpha = a->Alpha();
}

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

void TweenAnimation::Build() {
    TweenManager* m = TweenManager::Instance();
    if (!m) {
        Log::Error("TweenAnimation on '{}': no tween manager is running", gameObject().name);
        return;
    }
    // The tween reads its start value only when it starts, so the object must be back on the
    // recorded one first. Otherwise a rebuild after an interrupted run would begin part way.
    ApplyStart();
    Transform& t = transform();
    switch (kind) {
        case Kind::Scale:
            // Relative adds per axis: start (1, 1, 1) with to (0.1, 0.1, 0) ends at (1.1, 1.1, 1).
            _tween = TweenScale(t, relative ? _startScale + to : to, duration);
            break;
        case Kind::LocalMove:
            _tween = TweenLocalMove(t, relative ? _startPosition + to : to, duration);
            break;
        case Kind::LocalRotate: {
            if (!relative) {
                _tween = TweenLocalRotation(t, Transform::EulerToQuat(to), duration);
                break;
            }
            // A relative turn goes through the angles on the way (a whole turn of 360 degrees is
            // not "no turn"), so it is driven by its progress rather than by its end rotation.
            Ref<GameObject> self = &gameObject();
            // Shared by the getter and the setter, so the getter reads back the progress last
            // written. With to = (0, 360, 0), progress 0.25 is a 90 degree turn and 1 is the full
            // circle. Multiplying start on the left makes the turn happen in the object's own
            // starting axes.
            auto progress = std::make_shared<float>(0.0f);
            const glm::quat start = _startRotation;
            const glm::vec3 turn = to;
            _tween = m->ToFloat([progress] { return *progress; },
                                [progress, self, start, turn](float p) {
                                    *progress = p;
                                    if (self)
                                        self->transform().SetLocalRotation(start *
                                                                           Transform::EulerToQuat(turn * p));
                                },
                                1.0f, duration)
                         .SetTarget(gameObject().Id().Packed())
                         .SetLink([self] { return static_cast<bool>(self); });
            break;
        }
        case Kind::PunchScale:
            _tween = TweenPunchScale(t, to, duration, vibrato, elasticity);
            break;
        case Kind::PunchPosition:
            _tween = TweenPunchPosition(t, to, duration, vibrato, elasticity);
            break;
        case Kind::Fade: {
            // Returning here leaves the handle inactive, so Play and Restart have no effect, and
            // the next call tries to build again.
            if (!FindAlphaTarget()) {
                Log::Warning("TweenAnimation on '{}': nothing to fade", gameObject().name);
                return;
            }
            Ref<GameObject> self = &gameObject();
            // Searches at each call instead of keeping a pointer, so a component removed during
            // the fade is not written to.
            auto target = [self]() -> AlphaTarget* {
                if (!self) return nullptr;
                for (auto& c : self->Components())
                    if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a;
                return nullptr;
            };
            // Only x counts: a start alpha of 0.8 with a relative x of -0.5 fades to 0.3.
            float end = relative ? _startAlpha + to.x : to.x;
            _tween = m->ToFloat([target] { return target() ? target()->Alpha() : 0.0f; },
                                [target](float v) {
                                    if (auto* a = target()) a->SetAlpha(v);
                                },
                                end, duration)
                         .SetTarget(gameObject().Id().Packed())
                         .SetLink([self] { return static_cast<bool>(self); });
            break;
        }
    }
    // The ease field is ignored for punches, which keep the Linear set by TweenManager::Punch.
    if (kind != Kind::PunchScale && kind != Kind::PunchPosition) _tween.SetEase(ease);
    _tween.SetLoops(loops == 0 ? 1 : loops, loopType)
        .SetDelay(delay)
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(false);
}

// Resets only the property this kind drives, leaving the object's other values as they are.
void TweenAnimation::ApplyStart() {
    Transform& t = transform();
    switch (kind) {
        case Kind::Scale:
        case Kind::PunchScale:
            t.SetLocalScale(_startScale);
            break;
        case Kind::LocalMove:
        case Kind::PunchPosition:
            t.SetLocalPosition(_startPosition);
            break;
        case Kind::LocalRotate:
            t.SetLocalRotation(_startRotation);
            break;
        case Kind::Fade:
            if (AlphaTarget* a = FindAlphaTarget()) a->SetAlpha(_startAlpha);
            break;
    }
}

// On a completed tween this only clears the paused flag; Restart is the call that runs it again.
void TweenAnimation::Play() {
    if (!_tween.IsActive()) Build();
    _tween.Play();
}

void TweenAnimation::Pause() {
    _tween.Pause();
}

void TweenAnimation::Rewind() {
    if (_tween.IsActive()) _tween.Rewind();
    // The tween restores its value only if it had started, so this covers one still in its delay
    // or not yet built.
    ApplyStart();
}

void TweenAnimation::Restart() {
    if (!_tween.IsActive()) Build();
    _tween.Restart();
}

// The class has no matching resume on enable; the tween goes on when Play is called.
void TweenAnimation::OnDisable() {
    _tween.Pause();
}

void TweenAnimation::OnDestroy() {
    _tween.Kill();
}

void RegisterTweenComponents() {
    std::vector<std::pair<std::string, int64_t>> eases;
    // Relies on OutBounce being the last ease and on the values running from 0 without gaps; an
    // ease added after it would not be registered.
    for (int i = 0; i <= int(Ease::OutBounce); ++i) eases.emplace_back(std::string(EaseName(Ease(i))), i);
    RegisterEnum<Ease>(eases);
    RegisterEnum<LoopType>({{"Restart", int64_t(LoopType::Restart)}, {"Yoyo", int64_t(LoopType::Yoyo)}});
    // These numbers must follow the order of Kind: PunchScale is fourth, hence 3. Reordering the
    // enum without changing them would make templates pick the wrong kind.
    RegisterEnum<TweenAnimation::Kind>({{"Scale", 0},
                                        {"LocalMove", 1},
                                        {"LocalRotate", 2},
                                        {"PunchScale", 3},
                                        {"PunchPosition", 4},
                                        {"Fade", 5}});
    // The strings are the keys templates use, so renaming one breaks templates that set it.
    ComponentRegistry::Get()
        .Register<TweenAnimation>("TweenAnimation")
        .Field("kind", &TweenAnimation::kind)
        .Field("to", &TweenAnimation::to)
        .Field("relative", &TweenAnimation::relative)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Field("vibrato", &TweenAnimation::vibrato)
        .Field("elasticity", &TweenAnimation::elasticity);
}

}  // namespace engine
