# The exit screen: the game stands still behind a dim veil while the player chooses to keep
# playing or to leave (the game goes to the back).
from uikit import *

card = panel("Card", (0, 0), (880, 860), children=[
    node("Badge", [rect((0, 430), (250, 250))], [
        node("Ring", [rect((0, 0), (250, 250)), image(P["CARD"], "circle")]),
        node("Disc", [rect((0, 0), (210, 210)), image(P["WARN"], "circle")]),
        icon("Icon", "back", (-6, 0), (120, 120)),
    ]),
    label("Title", "Leave the game?", (0, 210), (800, 120), term="EXIT_TITLE", size=FONT["HEADING"], bold=True),
    label("Body", "Your progress is saved.", (0, 80), (800, 100), term="EXIT_BODY", size=FONT["BODY"],
          color=P["INK_SOFT"]),
    button("Stay", (0, -130), (640, 160), "Keep playing", term="EXIT_STAY", color=P["GOOD"]),
    button("Quit", (0, -320), (640, 130), "Exit", term="EXIT_QUIT", color=P["WARN"], text_size=56),
])

component = {"type": "UIExit", "screenType": "ExitScreen", "animatorUI": ".",
             "btnClose": "RootView/Card/Body/Stay", "btnQuit": "RootView/Card/Body/Quit"}
write("ExitScreen", screen("ExitScreen", component, [dim(), card],
                           extra_components=[show_animator(["RootView/Card"])]))
