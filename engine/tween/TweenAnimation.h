#pragma once
// A tween placed on an object by a template: a pulse of its scale, a bob of its position, a
// spin, a punch or a fade, with play, pause, rewind and restart.
//
//   {"type": "TweenAnimation", "kind": "Scale", "to": [1.1, 1.1, 1], "duration": 0.6,
//    "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}
//
// The start value is the object's value when the component wakes (its template pose). A fade
// drives the first AlphaTarget component of the object (an image, a text, a group).

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class AlphaTarget;

class TweenAnimation : public Component {
public:
    enum class Kind { Scale, LocalMove, LocalRotate, PunchScale, PunchPosition, Fade };

    Kind kind = Kind::Scale;
    /// End value: a scale, a local position, local Euler degrees, a punch amount, or (Fade) the
    /// alpha in x.
    glm::vec3 to{1.0f};
    /// When true, 'to' is added to the start value.
    bool relative = false;
    float duration = 1.0f;  // seconds
    float delay = 0.0f;     // seconds
    Ease ease = DEFAULT_EASE;
    /// Number of plays; -1 for endless, 0 and 1 both mean once.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    /// Runs on real time, so it goes on while the game's time is stopped.
    bool ignoreTimeScale = false;
    int vibrato = 10;
    float elasticity = 1.0f;

    void Play();
    void Pause();
    /// Back to the start value, paused.
    void Rewind();
    void Restart();
    bool IsPlaying() const { return _tween.IsPlaying(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Build();
    void ApplyStart();
    AlphaTarget* FindAlphaTarget() const;

    Tween _tween;
    glm::vec3 _startScale{1.0f};
    glm::vec3 _startPosition{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _startAlpha = 1.0f;
};

/// Registers TweenAnimation (and the easing and loop names) for templates.
void RegisterTweenComponents();

}  // namespace engine
