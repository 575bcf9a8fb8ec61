/*
 * Copies a deployment value into the label on enable, and leaves the label alone when the key is
 * empty, secret or unset.
 */
#include "game/ui/consent/DeploymentText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/Deployment.h"

#include <set>

namespace game {

void DeploymentText::OnEnable() {
    auto* label = gameObject().GetComponent<engine::ui::Text>();
    if (!label || key.empty()) return;
    // Checked before the lookup, so the value of a secret is not even read here.
    if (platform::Deployment::IsSecret(key)) {
        engine::Log::Error("[DeploymentText] '{}' may not show the secret {}", gameObject().name, key);
        return;
    }
    const std::string value = platform::Deployment::Current().Get(key);
    if (value.empty()) {
        // Shared by the instances: two labels with the same unset key give one warning, naming the
        // first.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(key).second)
            engine::Log::Warning("[DeploymentText] deployment value {} is not set; '{}' keeps its text", key,
                                 gameObject().name);
        return;
    }
    label->SetText(value);
}

}  // namespace game
