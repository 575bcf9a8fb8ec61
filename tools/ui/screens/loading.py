# The loading screen: a calm, opaque card shown while the services start and the game scene
# loads. A full bar whose highlight breathes softly (the steps' progress is not shown), the game's
# name, a bottle breathing gently, and "Loading...". Once the game scene is there the curtain
# fades out over the main menu.
from uikit import *

SKY_TOP = "#8fd3ff"
SKY_BOTTOM = "#fff2d9"


def tween(kind, to, duration, ease="InOutSine", relative=False, loop_type="Yoyo", delay=0.0):
    return {"type": "TweenAnimation", "kind": kind, "to": list(to), "duration": duration, "ease": ease,
            "relative": relative, "loops": -1, "loopType": loop_type, "delay": delay,
            "ignoreTimeScale": True, "autoPlay": True}


def bottle_badge():
    """A small bottle standing on a soft disc, bobbing."""
    return node("Badge", [rect((0, 180), (420, 420))], [
        node("Disc", [rect((0, 0), (420, 420)), image("#ffffff80", "circle")]),
        node("Bottle", [rect((0, 10), (200, 330)), tween("Scale", (1.05, 1.05, 1), 1.3)], [
            node("Cap", [rect((0, 138), (70, 44)), image(P["WARN"], "rounded:14")]),
            node("Neck", [rect((0, 94), (62, 70)), image("#bfe9d6", "rounded:20")]),
            node("Body", [rect((0, -40), (160, 220)), image(P["GOOD"], "rounded:64")]),
            node("Label", [rect((0, -46), (162, 84)), image(P["CARD"], "rounded:16")]),
            node("Shine", [rect((-44, -30), (22, 160)), image("#ffffff66", "rounded:11")]),
        ]),
    ])


bar_w, bar_h = 760, 64
loading = node("LoadingScreen", [
    {"type": "Canvas", "sortOrder": 100},
    rect_full(),
    {"type": "CanvasGroup"},
    {"type": "LoadingCurtain", "group": "./", "fadeSeconds": 0.35},
], [
    node("Sky", [rect_full(), image(SKY_BOTTOM, raycast=True)]),
    node("SkyTop", [rect((0, 12), (800, 1400), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                    image(SKY_TOP, "gradient")]),
    label("Title", "Houseflip", (0, 560), (960, 200), size=140, color=P["WHITE"], bold=True, outline=True),
    bottle_badge(),
    node("ProgressBar", [rect((0, -330), (bar_w, bar_h)),
                         {"type": "ProgressFill", "fillImage": "./Track/Fill", "loadingText": "./Caption"}], [
        node("Lip", [rect((0, -8), (bar_w + 16, bar_h + 16)), image("#00000022", f"rounded:{(bar_h + 16) // 2}")]),
        node("Track", [rect((0, 0), (bar_w + 16, bar_h + 16)), image(P["WHITE"], f"rounded:{(bar_h + 16) // 2}"),
                       {"type": "RectMask"}], [
            node("Fill", [rect((0, 0), (bar_w, bar_h)),
                          image(P["GOOD"], f"rounded:{bar_h // 2}")]),
            node("Shine", [rect((0, bar_h / 4), (bar_w - 40, bar_h / 3)), image("#ffffff59", f"rounded:{bar_h // 6}"),
                           tween("Scale", (0.8, 1, 1), 1.4)]),
        ]),
        label("Caption", "Loading...", (0, -110), (700, 90), term="LOADING_TEXT", size=FONT["BODY"],
              color=P["INK_SOFT"], bold=True),
    ]),
])

write("LoadingBar", loading)
