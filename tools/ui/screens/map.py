# The map of the house: a card with one button per room type, in the order the house goes
# through them, each with its name and three bottle gauges of the room progress; the room being
# played wears a gold frame and a pin. Opened from the main menu; the close button returns.
from uikit import *

# (room type, term, English name, colour) in the order of GamePresets::ROOM_SEQUENCE.
ROOMS = [
    ("Bethroom", "MAP_ROOM_BATHROOM", "Bathroom", "#3fb4f0"),
    ("KidsRoom", "MAP_ROOM_KIDS", "Kids' room", "#ff8a5c"),
    ("Simpsons", "MAP_ROOM_CARTOON", "Cartoon room", "#f5b82e"),
    ("Garage", "MAP_ROOM_GARAGE", "Garage", "#7d8fa3"),
    ("Gym", "MAP_ROOM_GYM", "Gym", "#ef5f6b"),
    ("Kitchen", "MAP_ROOM_KITCHEN", "Kitchen", "#4cbf6b"),
    ("LivingRoom", "MAP_ROOM_LIVING", "Living room", "#a66bd6"),
]

ROW_W, ROW_H, ROW_GAP = 860, 156, 22
CARD_W, CARD_H = 960, 1450
GAUGES = 3


def gauge(name, x):
    """A small bottle: neck, outline and a filling that rises from the bottom."""
    return node(name, [rect((x, -6), (50, 100)),
                       {"type": "UIBottle", "outline": "./Body/Outline", "inline": "./Body/Fill",
                        "activeOutline": "rounded_outline:16:6", "inactiveOutline": "rounded_outline:16:3"}], [
        node("Neck", [rect((0, 42), (20, 22)), image("#ffffffd0", "rounded:6")]),
        node("Body", [rect((0, -8), (50, 80))], [
            node("Back", [rect_full(), image("#00000040", "rounded:16")]),
            node("Fill", [rect_full(4), image(P["GOLD"], "rounded:12", imageType="Filled",
                                              fillMethod="Vertical", fillOrigin="Bottom", fillAmount=0.0)]),
            node("Outline", [rect_full(), image(P["WHITE"], "rounded_outline:16:3")]),
        ]),
    ])


def room_row(i, room_type, term, title, colour):
    y = -(170 + i * (ROW_H + ROW_GAP))
    gx = ROW_W / 2 - 60
    gauges = [gauge(f"Bottle{k}", gx - (GAUGES - 1 - k) * 66) for k in range(GAUGES)]
    return node(f"Room{i}", [
        rect((0, y), (ROW_W, ROW_H), anchor=(0.5, 1), pivot=(0.5, 1)),
        {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Face",
         "normalColor": "#ffffff", "pressedColor": "#d8d8d8", "disabledColor": "#b0b0b0"},
        {"type": "UILevelButton", "roomType": room_type, "button": "./",
         "buttonIcon": "./Badge/Icon", "buttonOutline": "./Outline", "buttonGradient": "./Gloss",
         "activeIcon": "play", "inactiveIcon": "lock",
         "activeOutline": "rounded_outline:40:6", "inactiveOutline": "rounded_outline:40:2",
         "activeGradient": "gradient", "inactiveGradient": "rounded:40",
         "currentMark": "./Current"},
    ], [
        node("Lip", [rect((0, -10), (ROW_W, ROW_H)), image(darker(colour), "rounded:40")]),
        node("Face", [rect((0, 0), (ROW_W, ROW_H)), image(colour, "rounded:40", raycast=True)]),
        # A highlight over the upper half, kept clear of the rounded corners.
        node("Gloss", [rect((0, ROW_H / 4), (ROW_W - 80, ROW_H / 2)), image("#ffffff50", "gradient")]),
        node("Outline", [rect((0, 0), (ROW_W, ROW_H)), image("#ffffffb0", "rounded_outline:40:6")]),
        node("Current", [rect((0, 0), (ROW_W, ROW_H))], [
            node("Frame", [rect((0, 0), (ROW_W + 24, ROW_H + 24)), image(P["GOLD"], "rounded_outline:52:10")]),
            node("Pin", [rect((-ROW_W / 2 + 24, ROW_H / 2 - 14), (84, 84)), image(P["GOLD"], "map_pin"),
                         {"type": "TweenAnimation", "kind": "LocalMove", "to": [0, 12, 0], "relative": True,
                          "duration": 0.6, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}]),
        ], active=False),
        node("Badge", [rect((-ROW_W / 2 + 90, 0), (112, 112))], [
            node("Disc", [rect_full(), image("#00000038", "circle")]),
            icon("Icon", "play", (4, 0), (60, 60)),
        ]),
        label("Name", title, (-ROW_W / 2 + 170, 0), (380, 100), term=term, anchor=(0.5, 0.5), size=56,
              color=P["WHITE"], bold=True, outline=True, align="Left"),
    ] + gauges)


rows = [room_row(i, *r) for i, r in enumerate(ROOMS)]
# Names are laid out from their left edge.
for r in rows:
    name = next(c for c in r["children"] if c["name"] == "Name")
    name["components"][0]["pivot"] = [0, 0.5]

card = panel("Card", (0, -20), (CARD_W, CARD_H), children=[
    label("Title", "House map", (0, -90), (640, 110), term="MAP_TITLE", anchor=(0.5, 1), size=FONT["HEADING"],
          color=P["INK"], bold=True),
] + rows)

close = round_button("Close", (CARD_W / 2 - 40, CARD_H / 2 - 60), "close", diameter=130, color=P["WARN"])

show = {
    "triggers": {"show": "Show"},
    "clips": {"Show": {"length": 0.3, "tracks": [
        {"path": "RootView/Content", "property": "scale", "interpolation": "smooth",
         "keys": [[0, [0.7, 0.7, 1]], [0.2, [1.04, 1.04, 1]], [0.3, [1, 1, 1]]]},
    ]}},
}

write("MapScreen", screen("MapScreen", {
    "type": "UIMap", "screenType": "MapScreen", "animatorUI": ".",
    "closeButton": "./RootView/Content/Close",
}, [dim(), node("Content", [rect((0, 0), (CARD_W, CARD_H))], [card, close])],
    extra_components=[{"type": "Animator", "controller": show}]))
