# The rate screen: a card over a dim veil with five stars, a confirm button (clickable once a star
# is chosen) and a close button on the card's corner.
from uikit import *

APP = "{APP}"
STAR = 150
STAR_STEP = 168


def star(i):
    x = (i - 2) * STAR_STEP
    return node(f"Star{i + 1}", [rect((x, 0), (STAR, STAR)),
                                 {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Empty",
                                  "normalColor": "#ffffff", "pressedColor": "#d8d8d8",
                                  "disabledColor": "#a0a0a0c0"}], [
        node("Empty", [rect((0, 0), (STAR, STAR)), image("#e2d6bd", "star", raycast=True)]),
        node("Lit", [rect((0, 0), (STAR, STAR))], [
            node("Edge", [rect((0, -6), (STAR, STAR)), image(P["GOLD_DARK"], "star")]),
            node("Face", [rect((0, 0), (STAR, STAR)), image(P["GOLD"], "star")]),
        ], active=False),
    ])


title = label("Title", "Enjoying " + APP + "?", (0, 300), (800, 120), term="RATE_TITLE", size=FONT["HEADING"],
              bold=True)
title["components"].append({"type": "TextReplacer", "parameter": APP})

card = panel("Card", (0, 0), (940, 960), children=[
    title,
    label("Body", "Tap a star to rate the game.", (0, 170), (800, 100), term="RATE_BODY", size=FONT["BODY"],
          color=P["INK_SOFT"]),
    node("Stars", [rect((0, -20), (5 * STAR_STEP, STAR))], [star(i) for i in range(5)]),
    # A padlock shows on the confirm button until a star is chosen, so its state is not told by
    # its tint alone.
    button("Ok", (0, -300), (600, 160), "Rate", term="RATE_OK", color=P["GOLD"], icon_sprite="lock",
           interactable=False),
    round_button("Close", (430, 440), "close", diameter=130, color=P["NEUTRAL"]),
])

stars = "RootView/Card/Body/Stars/"
component = {
    "type": "UIRateUs", "screenType": "RateUsScreen", "animatorUI": ".",
    "starsUpvote": [stars + f"Star{i + 1}/Lit" for i in range(5)],
    "starButtons": [stars + f"Star{i + 1}" for i in range(5)],
    "btnOk": "RootView/Card/Body/Ok",
    "okLock": "RootView/Card/Body/Ok/Icon",
    "btnClose": "RootView/Card/Body/Close",
}
write("RateUsScreen", screen("RateUsScreen", component, [dim(), card],
                             extra_components=[show_animator(["RootView/Card"])]))
