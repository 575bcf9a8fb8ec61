/*
 * Opens and closes the settings panel by animating the background's height and the buttons' scales
 * in a single sequence. StateChange() picks the direction; Open() and Close() first apply their
 * height rule, then stop the old sequence and build a new one whose callback settles isShow and
 * isTweening. Without a tween manager both write the end state directly and call the same closing
 * step, so the flags come out alike.
 */
#include "game/ui/menu/SettingsBack.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameData.h"

#include <array>

namespace game {

namespace {

// Z stays at 1 so that a hidden button collapses only in its own plane.
constexpr glm::vec3 HIDDEN_SCALE{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 FULL_SCALE{1.0f, 1.0f, 1.0f};

// Takes null, so callers can pass unset buttons straight from their references.
void SetScale(engine::GameObject* object, const glm::vec3& scale) {
    if (object) object->transform().SetLocalScale(scale);
}

}  // namespace

void SettingsBack::Start() {
    ApplyOpenRule();
    if (engine::GameObject* vibro = vibroButtonTransform.Get()) vibro->SetActive(false);
}

void SettingsBack::StateChange() {
    // A tap in mid-animation would otherwise start the opposite move from a half-finished state.
    if (isTweening) return;
    if (isShow)
        Close();
    else
        Open();
}

void SettingsBack::ApplyOpenRule() {
    const NSGameData::GameData& data = NSGameData::GameData::Instance();
    const bool rateVisible = data.rateShowed && !data.RateUsFiveStars;
    ApplyHeight(rateVisible ? 490.0f : 390.0f, rateVisible);
}

// The height set here reaches only panelHeight and buttonsPanel. The background folds from
// whatever height it has, and the next Open() sets panelHeight again before using it, so a
// leftover 290 never becomes an opening target.
void SettingsBack::ApplyCloseRule() {
    const NSGameData::GameData& data = NSGameData::GameData::Instance();
    const float height = !data.rateShowed ? 290.0f : data.RateUsFiveStars ? 390.0f : 490.0f;
    ApplyHeight(height, data.rateShowed && !data.RateUsFiveStars);
}

// Open() uses the stored panelHeight as the target of the background's animation, so a rule has to
// run before the sequence is built.
void SettingsBack::ApplyHeight(float height, bool rateVisible) {
    panelHeight = height;
    if (engine::GameObject* rate = rateButtonTransform.Get()) rate->SetActive(rateVisible);
    if (engine::ui::RectTransform* panel = buttonsPanel.Get()) panel->sizeDelta.y = height;
}

void SettingsBack::SetBgHeight(float height) {
    if (engine::ui::RectTransform* bg = settingsBg.Get()) bg->sizeDelta.y = height;
}

// The fallback gives the height animation a starting value when no background is set.
float SettingsBack::BgHeight() const {
    const engine::ui::RectTransform* bg = settingsBg.Get();
    return bg ? bg->sizeDelta.y : CLOSED_HEIGHT;
}

void SettingsBack::Open() {
    isTweening = true;
    // Close() leaves the object inactive, so it has to be switched on before anything can be seen
    // moving.
    gameObject().SetActive(true);
    ApplyOpenRule();
    SetBgHeight(CLOSED_HEIGHT);
    for (engine::GameObject* b : {soundButtonTransform.Get(), policyButtonTransform.Get(),
                                  rateButtonTransform.Get(), optionsButtonTransform.Get()})
        SetScale(b, HIDDEN_SCALE);

    // The callbacks hold a reference and not a bare pointer, because the sequence can still run
    // after this component is gone.
    const engine::Ref<SettingsBack> self(this);
    auto opened = [self] {
        if (SettingsBack* me = self.Get()) {
            me->isShow = true;
            me->isTweening = false;
        }
    };
    const std::array<engine::GameObject*, 4> order{soundButtonTransform.Get(), vibroButtonTransform.Get(),
                                                   policyButtonTransform.Get(), rateButtonTransform.Get()};
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    if (!tweens) {  // no animation in this world: land on the end state
        SetBgHeight(panelHeight);
        for (engine::GameObject* b : order) SetScale(b, FULL_SCALE);
        SetScale(optionsButtonTransform.Get(), FULL_SCALE);
        opened();
        return;
    }
    _sequence.Kill();
    _sequence = tweens->CreateSequence();
    _sequence.Append(tweens
                         ->ToFloat([self] { return self ? self->BgHeight() : CLOSED_HEIGHT; },
                                   [self](float h) {
                                       if (self) self->SetBgHeight(h);
                                   },
                                   panelHeight, timeToShowPanel)
                         .SetEase(engine::Ease::InOutBack));
    // The buttons pop in one after the other once the background is open: sound, vibration,
    // policy, rate. The panel counts as open when the policy button is full size.
    const float buttonsStart = timeToShowPanel;
    // An unset button is skipped but its slot is kept, so the others do not move up. With
    // timeToShowPanel 0.18 the pops start at 0.18 (sound), 0.23 (vibration), 0.28 (policy) and
    // 0.33 (rate).
    for (size_t i = 0; i < order.size(); ++i) {
        if (!order[i]) continue;
        _sequence.Insert(buttonsStart + float(i) * BUTTON_STAGGER_SECONDS,
                         engine::TweenScale(order[i]->transform(), FULL_SCALE, BUTTON_POP_SECONDS)
                             .SetEase(engine::Ease::InOutBack));
    }
    // The settings page's button takes the hidden vibration button's turn and place.
    if (engine::GameObject* options = optionsButtonTransform.Get())
        _sequence.Insert(buttonsStart + BUTTON_STAGGER_SECONDS,
                         engine::TweenScale(options->transform(), FULL_SCALE, BUTTON_POP_SECONDS)
                             .SetEase(engine::Ease::InOutBack));
    // With the default times this fires at 0.18 + 0.10 + 0.15 = 0.43 s, while the rate button is
    // still growing until 0.48 s. A tap in between is accepted and Close() stops the rest of that
    // pop.
    _sequence.InsertCallback(buttonsStart + 2.0f * BUTTON_STAGGER_SECONDS + BUTTON_POP_SECONDS, opened);
    _sequence.SetTarget(Id().Packed());
}

void SettingsBack::Close() {
    // Cleared at the start of closing but set only at the end of opening, so IsShow() is false
    // during both moves.
    isShow = false;
    isTweening = true;
    // Has to come before the list below, which reads the rate button's active state that this rule
    // sets.
    ApplyCloseRule();

    const engine::Ref<SettingsBack> self(this);
    auto closed = [self] {
        if (SettingsBack* me = self.Get()) {
            me->gameObject().SetActive(false);
            me->isShow = false;
            me->isTweening = false;
        }
    };
    std::vector<engine::GameObject*> order;
    // On an inactive panel the list stays empty, and only the background is folded.
    if (gameObject().activeSelf()) {
        engine::GameObject* rate = rateButtonTransform.Get();
        if (rate && rate->activeSelf()) order.push_back(rate);
        for (engine::GameObject* b : {policyButtonTransform.Get(), soundButtonTransform.Get()})
            if (b) order.push_back(b);
    }
    engine::GameObject* options = gameObject().activeSelf() ? optionsButtonTransform.Get() : nullptr;
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    if (!tweens) {
        for (engine::GameObject* b : order) SetScale(b, HIDDEN_SCALE);
        SetScale(options, HIDDEN_SCALE);
        SetBgHeight(CLOSED_HEIGHT);
        closed();
        return;
    }
    _sequence.Kill();
    _sequence = tweens->CreateSequence();
    // Buttons shrink 0.05 s apart (rate, policy, sound); the background folds 0.05 s after the
    // last one started.
    float at = 0.0f;
    // With the rate button shown the starts are 0 (rate), 0.05 (policy) and 0.10 (sound), and the
    // fold begins at 0.15. Without it everything moves up by one step and the fold begins at 0.10.
    for (engine::GameObject* b : order) {
        _sequence.Insert(at, engine::TweenScale(b->transform(), HIDDEN_SCALE, BUTTON_POP_SECONDS)
                                 .SetEase(engine::Ease::InBack));
        // The settings page's button goes with the policy button, so the panel folds as soon.
        if (b == policyButtonTransform.Get() && options)
            _sequence.Insert(at, engine::TweenScale(options->transform(), HIDDEN_SCALE, BUTTON_POP_SECONDS)
                                     .SetEase(engine::Ease::InBack));
        at += BUTTON_STAGGER_SECONDS;
    }
    _sequence.Insert(at, tweens
                             ->ToFloat([self] { return self ? self->BgHeight() : CLOSED_HEIGHT; },
                                       [self](float h) {
                                           if (self) self->SetBgHeight(h);
                                       },
                                       CLOSED_HEIGHT, timeToShowPanel)
                             .SetEase(engine::Ease::InBack));
    // The object is switched off only after the fold; earlier, the animation would vanish from
    // view. With three buttons and a fold of 0.18 s that is at 0.33 s.
    _sequence.InsertCallback(at + timeToShowPanel, closed);
    _sequence.SetTarget(Id().Packed());
}

void SettingsBack::ToLeftFast() {
    ApplyCloseRule();
    // The flags are then set by hand, so the closed state does not depend on the stopped sequence
    // reaching its callback, and the next tap opens the panel.
    _sequence.Kill();
    isShow = false;
    isTweening = false;
    SetBgHeight(CLOSED_HEIGHT);
    for (engine::GameObject* b :
         {soundButtonTransform.Get(), policyButtonTransform.Get(), vibroButtonTransform.Get(),
          rateButtonTransform.Get(), optionsButtonTransform.Get()})
        SetScale(b, HIDDEN_SCALE);
}

}  // namespace game
