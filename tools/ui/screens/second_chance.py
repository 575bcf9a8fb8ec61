# The second-chance screen: over a dim veil, how far the bottle got, and a big countdown ring
# around a video sign that empties in three seconds; the green button below it continues the level
# after a rewarded video. "No, thanks" appears after a second.
from uikit import *

# The coin counter: top right, under the HUD's progress bar; the result screens repeat it in the
# same place (hud.py, level_done.py, second_chance.py), so it covers the HUD's one below.
COUNTER_POS = (-215, -250)

RING = 440

countdown = node("Countdown", [rect((0, 0), (RING, RING))], [
    node("Back", [rect((0, 0), (RING, RING)), image("#ffffff38", "ring")]),
    node("Time", [rect((0, 0), (RING, RING)),
                  image(P["GOLD"], "ring", imageType="Filled", fillMethod="Radial360", fillOrigin="Top",
                        fillClockwise=False, fillAmount=1.0)]),
    node("Disc", [rect((0, 0), (RING - 120, RING - 120)), image(P["GOOD_DARK"], "circle")]),
    node("DiscFace", [rect((0, 8), (RING - 132, RING - 132)), image(P["GOOD"], "circle")]),
    icon("Video", "video", (0, 8), (170, 170)),
])

continue_button = button("Continue", (0, -420), (680, 190), "Continue", term="SC_CONTINUE", color=P["GOOD"],
                         icon_sprite="video", text_size=76)

chance = node("SecondChanceRoot", [rect((0, 0), (900, 1100))], [
    node("Pulse", [rect((0, -40), (RING, RING)),
                   {"type": "TweenAnimation", "kind": "Scale", "to": [1.04, 1.04, 1], "duration": 0.5,
                    "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "autoPlay": True}], [countdown]),
    continue_button,
])

header = node("Header", [rect((0, 420), (1000, 420))], [
    label("Title", "Keep going?", (0, 110), (960, 130), term="SC_TITLE", size=FONT["TITLE"], color=P["WHITE"],
          bold=True, outline=True),
    label("Percent", "0%", (0, -40), (700, 170), size=150, color=P["GOLD"], bold=True, outline=True),
    label("Caption", "of the level done", (0, -160), (900, 70), term="SC_PROGRESS", size=FONT["BODY"],
          color=P["WHITE"], bold=True, outline=True),
])

no_thanks = button("NoThanks", (0, -710), (480, 130), "No, thanks", term="SC_NO_THANKS", color=P["NEUTRAL"],
                   text_size=52, active=False)

coins = coin_counter("Coins", COUNTER_POS, anchor=(1, 1))
# Over an opaque pill, so the HUD's counter right below does not shine through.
coins["children"].insert(0, node("Cover", [rect((20, 0), (330, 104)), image("#2b2640", "rounded:52")]))

write("SecondChanceScreen", screen("SecondChanceScreen", {
    "type": "UiScreenFail", "screenType": "SecondChanceScreen", "animatorUI": ".",
    "noThanksBtn": "./RootView/NoThanks",
    "diamondsValueText": "./RootView/Coins/Amount",
    "completePercentText": "./RootView/Header/Percent",
    "secondChanceRoot": "./RootView/SecondChanceRoot",
    "secondChanceTimeImage": "./RootView/SecondChanceRoot/Pulse/Countdown/Time",
    "continueBtn": "./RootView/SecondChanceRoot/Continue",
    "secondChanceTime": 3.0, "showThanksDelay": 1.0,
}, [dim(), coins, header, chance, no_thanks],
    extra_components=[show_animator(["RootView/Header", "RootView/SecondChanceRoot"])]))
