#pragma once
// Shows a localised term in the Text on the same object: set when the text is enabled and again
// whenever the language changes. An empty term leaves the text alone.

#include "engine/core/Component.h"

#include <string>

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string term;

    /// Changes the term and shows it at once.
    void SetTerm(std::string newTerm);
    void Refresh();

    void OnEnable() override;
    void OnDestroy() override;

private:
    int _listener = 0;
};

}  // namespace game
