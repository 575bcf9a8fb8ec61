#pragma once
// The base of every widget that draws: a colour, whether it catches the pointer, and the tint
// that a control's pressed or disabled look multiplies in.

#include "engine/core/AlphaTarget.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/detail/Layout.h"

#include <glm/glm.hpp>

namespace engine::ui {

class UiDrawList;

class Graphic : public Component, public IRaycastTarget, public AlphaTarget {
public:
    /// sRGB, straight alpha, 0..1.
    glm::vec4 color{1.0f};
    /// Whether its rectangle catches the pointer.
    bool raycastTarget = true;

    void SetColor(const glm::vec4& c) { color = c; }
    void SetAlpha(float a) override { color.a = a; }
    float Alpha() const override { return color.a; }

    /// Multiplied with color when drawn; written by controls for their looks.
    void SetTint(const glm::vec4& t) { _tint = t; }
    const glm::vec4& Tint() const { return _tint; }
    /// color * tint, with alpha times the groups' alpha.
    glm::vec4 DrawColor(float groupAlpha) const {
        glm::vec4 c = color * _tint;
        c.a *= groupAlpha;
        return c;
    }

    bool IsRaycastTarget() const override { return raycastTarget; }

    /// Appends the widget's triangles; frame is where it is, groupAlpha the CanvasGroups' alpha.
    virtual void Populate(UiDrawList& out, const detail::Frame& frame, float groupAlpha) = 0;

private:
    glm::vec4 _tint{1.0f};
};

}  // namespace engine::ui
