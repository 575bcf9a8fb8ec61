# The pause screen: the game stands still and is silent behind a dim veil until "Resume".
from uikit import *


def pause_badge(y):
    return node("Badge", [rect((0, y), (250, 250))], [
        node("Ring", [rect((0, 0), (250, 250)), image(P["CARD"], "circle")]),
        node("Disc", [rect((0, 0), (210, 210)), image(P["PRIMARY"], "circle")]),
        node("BarLeft", [rect((-30, 0), (40, 110)), image(P["WHITE"], "rounded:20")]),
        node("BarRight", [rect((30, 0), (40, 110)), image(P["WHITE"], "rounded:20")]),
    ])


card = panel("Card", (0, 0), (840, 760), children=[
    pause_badge(380),
    label("Title", "Paused", (0, 160), (760, 130), term="PAUSE_TITLE", size=FONT["TITLE"], bold=True),
    label("Body", "The bottle waits for you.", (0, 20), (760, 110), term="PAUSE_BODY", size=FONT["BODY"],
          color=P["INK_SOFT"]),
    button("Resume", (0, -220), (600, 160), "Resume", term="PAUSE_RESUME", color=P["GOOD"], icon_sprite="play"),
])

component = {"type": "UIPause", "screenType": "PauseScreen", "animatorUI": ".", "btnClose": "RootView/Card/Body/Resume",
             "defaultFocus": "RootView/Card/Body/Resume"}
write("PauseScreen", screen("PauseScreen", component, [dim(), card],
                            extra_components=[show_animator(["RootView/Card"])]))
