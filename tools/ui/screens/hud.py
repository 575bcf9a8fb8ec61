# The in-game HUD: a slim progress bar at the top between the number of the level being played and
# of the next one, and the coin balance below it on the right. Nothing here takes the pointer, so
# every tap reaches the play area; it stays small at the top, clear of the bottle's path.
from uikit import *

# The coin counter: top right, under the HUD's progress bar; the result screens repeat it in the
# same place (hud.py, level_done.py, second_chance.py), so it covers the HUD's one below.
COUNTER_POS = (-215, -250)

TRACK_W, TRACK_H = 480, 46
BADGE = 112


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
])

coins = coin_counter("Coins", COUNTER_POS, anchor=(1, 1))

write("GameHUD", screen("GameHUD", {
    "type": "UiScreenIngame", "screenType": "GamePlayHUD",
    "levelProgress": "./RootView/Progress",
    "gemsLabel": "./RootView/Coins/Amount",
}, [bar, coins]))
