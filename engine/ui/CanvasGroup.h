#pragma once
// A group of widgets that fade and stop taking the pointer together.

#include "engine/core/AlphaTarget.h"
#include "engine/core/Component.h"

namespace engine::ui {

/// Multiplies the alpha of everything below it, and can make it ignore the pointer.
class CanvasGroup : public Component, public AlphaTarget {
public:
    /// 0..1 (values outside are clamped when drawn).
    float alpha = 1.0f;
    /// false: the controls below take no presses (they still block what is behind them).
    bool interactable = true;
    /// false: the pointer passes through everything below, to what is behind.
    bool blocksRaycasts = true;

    void SetAlpha(float a) override { alpha = a; }
    float Alpha() const override { return alpha; }
};

}  // namespace engine::ui
