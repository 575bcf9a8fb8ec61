#pragma once
// The consent screen: a few pages on which the player allows or refuses analytics and
// personalised advertising.

#include "engine/core/Event.h"
#include "game/ui/UIScreen.h"

#include <cstdint>

namespace game {

class UiScreenHello : public UIScreen {
public:
    enum class PageType : int32_t { Welcome = 0, Description = 1, Select = 2, Warning = 3 };

    /// Raised when the player leaves the consent screen with a decision (the ads controller
    /// listens).
    static inline engine::Event<> OnConsentDialogShownEvent;

    PageType CurrentPage() const { return _currentPage; }
    /// Shows one page and hides the others.
    void ShowCanvas(PageType page) { _currentPage = page; }

private:
    PageType _currentPage = PageType::Welcome;
};

}  // namespace game
