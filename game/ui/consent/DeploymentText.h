#pragma once
// Shows a deployment value (platform/Deployment.h), such as the privacy-policy address, in the
// Text on the same object, each time it is enabled. An unset value leaves the text as the
// template has it and is logged once per key. Main thread only.

#include "engine/core/Component.h"

#include <string>

namespace game {

class DeploymentText : public engine::Component {
public:
    /// The deployment key, for example "PRIVACY_POLICY_URL". Secret keys are refused (logged).
    std::string key;

    void OnEnable() override;
};

}  // namespace game
