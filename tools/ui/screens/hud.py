# The in-game HUD: a slim progress bar at the top between the number of the level being played and
# of the next one, the coin balance below it on the right and a pause button left of it. Only the
# pause button takes the pointer, so every other tap reaches the play area; everything stays small
# at the top, clear of the bottle's path and of the play area's middle, where the bot taps.
from uikit import *

# The coin counter: top right, under the HUD's progress bar; the result screens repeat it in the
# same place (hud.py, level_done.py, second_chance.py), so it covers the HUD's one below.
COUNTER_POS = (-215, -250)

TRACK_W, TRACK_H = 480, 46
BADGE = 112
PAUSE, PAUSE_GAP = 124, 48


def level_badge(name, x, color, value):
    """A round badge with a level number (its text child is Name/Number)."""
    return node(name, [rect((x, 0), (BADGE, BADGE))], [
        node("Shadow", [rect((0, -6), (BADGE, BADGE)), image(P["SHADOW"], "circle")]),
        node("Edge", [rect((0, 0), (BADGE, BADGE)), image(P["WHITE"], "circle")]),
        node("Face", [rect((0, 0), (BADGE - 16, BADGE - 16)), image(color, "circle")]),
        label("Number", value, (0, 2), (BADGE - 20, BADGE - 30), size=56, color=P["WHITE"], bold=True,
              outline=True),
    ])


half = TRACK_W / 2 + BADGE / 2 - 8
bar = node("Progress", [
    rect((0, -80), (TRACK_W + 2 * BADGE, BADGE), anchor=(0.5, 1)),
    {"type": "UIFill", "labelA": "./LevelA/Number", "labelB": "./LevelB/Number", "levelProgress": "./Track/Fill"},
], [
    node("Track", [rect((0, 0), (TRACK_W, TRACK_H))], [
        node("Back", [rect_full(), image("#00000066", f"rounded:{TRACK_H // 2}")]),
        node("Fill", [rect((0, 0), (TRACK_W - 16, TRACK_H - 16)),
                      image(P["GOOD"], "", imageType="Filled", fillMethod="Horizontal", fillOrigin="Left",
                            fillAmount=0.0)]),
    ]),
    level_badge("LevelA", -half, P["GOLD"], "1"),
    level_badge("LevelB", half, P["PRIMARY"], "2"),
    # Left of the bar and moved with it (on narrow screens too): the top-left corner of the screen.
    round_button("Pause", (-(TRACK_W / 2 + BADGE) - PAUSE_GAP - PAUSE / 2, 0), "pause", diameter=PAUSE,
                 color=P["NEUTRAL"]),
])

coins = coin_counter("Coins", COUNTER_POS, anchor=(1, 1))

write("GameHUD", screen("GameHUD", {
    "type": "UiScreenIngame", "screenType": "GamePlayHUD",
    "levelProgress": "./RootView/Progress",
    "gemsLabel": "./RootView/Coins/Amount",
    "pauseButton": "./RootView/Progress/Pause",
}, [bar, coins]))
