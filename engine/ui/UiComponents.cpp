/*
 * Tells the component registry about the UI's types: the names of their enum values, and for each
 * component a type name with its named fields as member pointers. Fields inherited from Graphic
 * and Selectable are added by two shared templates, so every component using one gets the same
 * names for them. RegisterUiComponents does all of it in one pass, the enums first.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PreviewImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

namespace {

// A base class's field seen as the derived type's, for the registry.
template <typename T, typename Base, typename F>
F T::*As(F Base::*member) {
    // Naming an inherited member through the derived class does not help by itself: &Image::color
    // still has the type of a pointer to a member of Graphic. The cast makes it a pointer to a
    // member of T, and it fails to compile when T is unrelated to Base.
    return static_cast<F T::*>(member);
}

// The builder is passed by value and callers go on adding fields to their own copy, so this relies
// on all copies feeding the same registration. The same holds for SelectableFields.
template <typename T>
void GraphicFields(ComponentTypeBuilder<T> b) {
    b.Field("color", As<T>(&Graphic::color)).Field("raycastTarget", As<T>(&Graphic::raycastTarget));
}

// A field added here shows up in Button, Toggle and Slider at once, so its name must not clash
// with one that any of them registers itself.
template <typename T>
void SelectableFields(ComponentTypeBuilder<T> b) {
    b.Field("interactable", As<T>(&Selectable::interactable))
        .Field("transition", As<T>(&Selectable::transition))
        .Field("targetGraphic", As<T>(&Selectable::targetGraphic))
        .Field("normalColor", As<T>(&Selectable::normalColor))
        .Field("pressedColor", As<T>(&Selectable::pressedColor))
        .Field("disabledColor", As<T>(&Selectable::disabledColor))
        .Field("fadeDuration", As<T>(&Selectable::fadeDuration))
        .Field("pressedSprite", As<T>(&Selectable::pressedSprite))
        .Field("disabledSprite", As<T>(&Selectable::disabledSprite))
        .Field("navigable", As<T>(&Selectable::navigable));
}

}  // namespace

void RegisterUiComponents() {
    // The numbers here and below are written out, not taken from the enumerators, so the compiler
    // does not notice when they drift apart. FontStyle::Bold, for example, is 1 because it is
    // declared second; inserting a style before it means changing its number here too.
    RegisterEnum<CanvasScaleMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    RegisterEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    RegisterEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    RegisterEnum<FillOrigin>({{"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Top", 3}});
    RegisterEnum<FontStyle>({{"Regular", 0}, {"Bold", 1}});
    RegisterEnum<HorizontalAlign>({{"Left", 0}, {"Center", 1}, {"Right", 2}});
    RegisterEnum<VerticalAlign>({{"Top", 0}, {"Middle", 1}, {"Bottom", 2}});
    RegisterEnum<Transition>({{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}});

    ComponentRegistry& r = ComponentRegistry::Get();
    // Field names are plain strings, independent of the C++ members: renaming a member leaves the
    // registered name as it was, and a new member stays unknown to the registry until it gets a
    // line here.
    r.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    r.Register<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Register<RectMask>("RectMask");

    auto image = r.Register<Image>("Image");
    GraphicFields(image);
    // The member type is registered as "imageType", the one field here whose name differs from its
    // member.
    image.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);

    auto text = r.Register<Text>("Text");
    GraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadow", &Text::shadow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);

    // Button adds no fields of its own, so the builder goes straight to the helper without a local
    // variable.
    SelectableFields(r.Register<Button>("Button"));

    auto toggle = r.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // A value stored through this member pointer bypasses SetIsOn: onValueChanged is not raised,
    // and the look follows at the next Update. If it is stored before Awake, the switch starts in
    // that position without sliding.
    toggle.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("knob", &Toggle::knob)
        .Field("knobOffPosition", &Toggle::knobOffPosition)
        .Field("knobOnPosition", &Toggle::knobOnPosition)
        .Field("track", &Toggle::track)
        .Field("trackOffColor", &Toggle::trackOffColor)
        .Field("trackOnColor", &Toggle::trackOnColor)
        .Field("switchDuration", &Toggle::switchDuration);

    auto slider = r.Register<Slider>("Slider");
    SelectableFields(slider);
    slider.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);

    r.Register<SnapScrollList>("SnapScrollList")
        .Field("spacing", &SnapScrollList::spacing)
        .Field("snapping", &SnapScrollList::snapping)
        .Field("snapDuration", &SnapScrollList::snapDuration)
        .Field("decelerationRate", &SnapScrollList::decelerationRate)
        .Field("snapVelocityThreshold", &SnapScrollList::snapVelocityThreshold)
        .Field("onePagePerSwipe", &SnapScrollList::onePagePerSwipe)
        .Field("swipeVelocityThreshold", &SnapScrollList::swipeVelocityThreshold);
    // Like RectMask above, these two are registered by name only and have no fields.
    r.Register<ScrollCellView>("ScrollCellView");
    r.Register<BackgroundTap>("BackgroundTap");
    // The field refers to a game object, not to its Camera; UiCanvasRenderer looks the component
    // up at each draw, so a camera added to the object later is picked up.
    r.Register<PreviewImage>("PreviewImage").Field("camera", &PreviewImage::camera);
}

}  // namespace engine::ui
