# The settings page, opened from the main menu's settings panel: sound (on/off and its volume),
# vibration, fullscreen, pausing when the window loses focus and reduced motion, one row each, and
# "Done". Each row is a label on the left and its control on the right; labels shrink to fit, so
# the longer languages stay inside the card.
from uikit import *

CARD_W, CARD_H = 940, 1400
ROW_H, ROW_STEP = 130, 150
LABEL_X, LABEL_W = -430, 600          # left edge and width of a row's label (up to the switch)
SWITCH_X = 330                        # centre of a row's switch


def row_label(term, value, width=LABEL_W):
    n = label("Label", value, (LABEL_X + width / 2, 0), (width, ROW_H - 20), term=term, size=50, bold=True,
              align="Left")
    return n


def slider(name, pos, width, value=1.0):
    """A horizontal slider: a rounded track filled from the left up to a round handle. The Slider
    sits on the root object; the track catches the presses."""
    h, knob = 28, 74
    return node(name, [rect(pos, (width, knob)),
                       {"type": "Slider", "transition": "None", "minValue": 0, "maxValue": 1, "value": value,
                        "fillRect": "./Track/FillArea/Fill", "handleRect": "./HandleArea/Handle"}], [
        node("Hit", [rect_full(), image("#00000000", "", raycast=True)]),
        node("Track", [rect((0, 0), (width - knob, h))], [
            node("Back", [rect_full(), image("#d6d2e4", f"rounded:{h // 2}")]),
            node("FillArea", [rect_full()], [
                node("Fill", [rect((0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1)),
                              image(P["PRIMARY"], f"rounded:{h // 2}")]),
            ]),
        ]),
        node("HandleArea", [rect((0, 0), (width - knob, knob))], [
            node("Handle", [rect((0, 0), (knob, knob), anchor=(1, 0.5))], [
                node("Shadow", [rect((0, -5), (knob, knob)), image("#00000030", "circle")]),
                node("Face", [rect((0, 0), (knob, knob)), image(P["WHITE"], "circle")]),
                node("Dot", [rect((0, 0), (knob - 34, knob - 34)), image(P["PRIMARY"], "circle")]),
            ]),
        ]),
    ])


def switch_row(name, y, term, value):
    return node(name, [rect((0, y), (CARD_W - 60, ROW_H))], [
        row_label(term, value),
        switch_toggle("Switch", (SWITCH_X, 0)),
    ])


def row_divider(y):
    return node("Divider", [rect((0, y), (CARD_W - 120, 4)), image(P["CARD_EDGE"], "")])


top = CARD_H / 2 - 330
rows = [
    # Sound: the same on/off switch as the settings panel's sound button, the volume slider beside it.
    node("Sound", [rect((0, top), (CARD_W - 60, ROW_H))], [
        row_label("OPTIONS_SOUND", "Sound", width=250),
        slider("Volume", (25, 0), 330),
        switch_toggle("Switch", (SWITCH_X, 0)),
    ]),
    switch_row("Vibration", top - ROW_STEP, "OPTIONS_VIBRATION", "Vibration"),
    switch_row("Fullscreen", top - 2 * ROW_STEP, "OPTIONS_FULLSCREEN", "Fullscreen"),
    switch_row("PauseOnFocusLoss", top - 3 * ROW_STEP, "OPTIONS_PAUSE_ON_FOCUS_LOSS", "Pause when I switch away"),
    switch_row("ReducedMotion", top - 4 * ROW_STEP, "OPTIONS_REDUCED_MOTION", "Reduced motion"),
    # The 3D render scale: far left is automatic, then a quarter of the resolution up to all of it.
    node("RenderScale", [rect((0, top - 5 * ROW_STEP), (CARD_W - 60, ROW_H))], [
        row_label("OPTIONS_RENDER_SCALE", "3D quality", width=360),
        slider("Slider", (200, 0), 400),
    ]),
]

card = panel("Card", (0, 0), (CARD_W, CARD_H), children=[
    node("Badge", [rect((0, CARD_H / 2), (230, 230))], [
        node("Ring", [rect((0, 0), (230, 230)), image(P["CARD"], "circle")]),
        node("Disc", [rect((0, 0), (190, 190)), image(P["PRIMARY"], "circle")]),
        icon("Icon", "sliders", (0, 0), (120, 120)),
    ]),
    label("Title", "Settings", (0, CARD_H / 2 - 160), (760, 110), term="OPTIONS_TITLE", size=FONT["HEADING"],
          bold=True),
    *rows,
    button("Done", (0, -CARD_H / 2 + 140), (560, 150), "Done", term="OPTIONS_DONE", color=P["GOOD"],
           icon_sprite="check"),
])

body = "./RootView/Card/Body/"
component = {
    "type": "UIOptions", "screenType": "OptionsScreen", "animatorUI": ".",
    "soundToggle": body + "Sound/Switch",
    "volumeSlider": body + "Sound/Volume",
    "vibrationToggle": body + "Vibration/Switch",
    "fullscreenToggle": body + "Fullscreen/Switch",
    "pauseOnFocusLossToggle": body + "PauseOnFocusLoss/Switch",
    "reducedMotionToggle": body + "ReducedMotion/Switch",
    "renderScaleRow": body + "RenderScale",
    "renderScaleSlider": body + "RenderScale/Slider",
    "btnClose": body + "Done",
    "defaultFocus": body + "Done",
}
write("OptionsScreen", screen("OptionsScreen", component, [dim(), card],
                              extra_components=[show_animator(["RootView/Card"])]))
