# The main menu, drawn over the first level: the room and the bottle stay visible in the middle.
# Top: coin counter and level number (left), settings gear (right) with its fold-out panel.
# Bottom: the big play button with a hint above it, then shop, VIP and map buttons.
from uikit import *

RED = "#ff4757"


def notice(name, pos, active=True):
    """A small red dot with "!" that sits on a button's corner."""
    return node(name, [rect(pos, (64, 64))], [
        node("Dot", [rect((0, 0), (64, 64)), image(RED, "circle")]),
        label("Mark", "!", (0, 2), (64, 64), size=44, color=P["WHITE"], bold=True, best_fit=False),
    ], active=active)


def caption(name, term, value, pos, width=260, size=FONT["SMALL"] + 4):
    """A white caption with a dark outline under a round button."""
    return label(name, value, pos, (width, 60), term=term, size=size, color=P["WHITE"], bold=True, outline=True)


def side_label(name, term, value):
    """The caption left of a settings-panel button, in a dark pill (panel units)."""
    return node(name, [rect((-175, 0), (230, 64))], [
        node("Pill", [rect_full(), image("#000000a0", "rounded:32")]),
        label("Text", value, (0, 2), (210, 56), term=term, size=34, color=P["WHITE"], bold=True),
    ])


# ---- Settings panel: folds out of the gear, in its own units (the node is scaled up) ----
PANEL_SCALE = 1.3
PANEL_BUTTON = 88
PANEL_TOP, PANEL_STEP = -128, 98


def panel_button(name, sprite, y, color, term, value, active=True):
    b = round_button(name, (0, y), sprite, diameter=PANEL_BUTTON, color=color, anchor=(0.5, 1), active=active)
    b["children"].append(side_label("Label", term, value))
    b["scale"] = [0, 0, 1]
    return b


settings_panel = node("SettingsPanel", [
    rect((0, 29), (130, 490), pivot=(0.5, 1)),
    {"type": "SettingsBack", "settingsBg": "./Bg", "buttonsPanel": "./Buttons",
     "soundButtonTransform": "./Buttons/Sound", "policyButtonTransform": "./Buttons/Policy",
     "vibroButtonTransform": "./Buttons/Vibration", "rateButtonTransform": "./Buttons/Rate",
     "optionsButtonTransform": "./Buttons/Options",
     "timeToShowPanel": 0.18, "panelHeight": 490},
], [
    node("Bg", [rect((0, 0), (104, 45), anchor=(0.5, 1), pivot=(0.5, 1))], [
        node("Face", [rect_full(), image(P["CARD"], "rounded:56", raycast=True)]),
        node("Edge", [rect_full(), image(P["CARD_EDGE"], "rounded_outline:56:5")]),
    ]),
    # One button every PANEL_STEP from the gear down: sound, the settings page (where the hidden
    # vibration button would be), policy, rate; the panel's heights (390, 490) hold three or four.
    node("Buttons", [rect((0, 0), (130, 490), anchor=(0.5, 1), pivot=(0.5, 1))], [
        panel_button("Sound", "sound_on", PANEL_TOP, P["PRIMARY"], "MENU_SOUND", "Sound"),
        panel_button("Vibration", "vibration", PANEL_TOP - PANEL_STEP, P["PRIMARY"], "MENU_VIBRATION",
                     "Vibration"),
        panel_button("Options", "sliders", PANEL_TOP - PANEL_STEP, P["PRIMARY"], "MENU_OPTIONS", "Settings"),
        panel_button("Policy", "lock", PANEL_TOP - 2 * PANEL_STEP, P["NEUTRAL"], "MENU_PRIVACY", "Privacy"),
        panel_button("Rate", "star", PANEL_TOP - 3 * PANEL_STEP, P["GOLD"], "MENU_RATE", "Rate us"),
    ]),
])
# Collapsed (45 high), the background hides behind the gear: the panel's top sits 29 units above
# the gear's centre, and the gear (150 across) covers the panel's first 80 units.
settings_panel["scale"] = [PANEL_SCALE, PANEL_SCALE, 1]

gear = round_button("Gear", (0, 0), "gear", diameter=150, color=P["PRIMARY"])

top_panel = node("TopPanel", [rect((0, 0), (0, 300), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))], [
    coin_counter("Coins", (250, -110), anchor=(0, 1)),
    label("Level", "Level 1", (64, -235), (500, 96), anchor=(0, 1), size=68, color=P["WHITE"], bold=True,
          outline=True, align="Left"),
    node("Settings", [rect((-125, -110), (150, 150), anchor=(1, 1))], [settings_panel, gear]),
])


# ---- Bottom: play, then shop / VIP / map ----
def round_with_caption(name, pos, sprite, color, term, value, children=None, active=True):
    b = round_button(name, pos, sprite, diameter=170, color=color, anchor=(0.5, 0), active=active)
    b["children"].append(caption("Caption", term, value, (0, -110)))
    b["children"] += children or []
    return b


play = button("Play", (0, 0), (620, 200), "PLAY", term="MENU_PLAY", color=P["GOOD"], icon_sprite="play",
              text_size=84)
bottom = node("Bottom", [rect((0, 0), (0, 820), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0))], [
    node("Hint", [rect((0, 660), (820, 96), anchor=(0.5, 0))], [
        node("Pill", [rect_full(), image("#00000066", "rounded:48")]),
        label("Text", "Tap anywhere to jump!", (0, 2), (780, 80), term="MENU_TAP_HINT", size=FONT["BODY"],
              color=P["WHITE"], bold=True, outline=True),
    ]),
    node("PlayPulse", [rect((0, 470), (620, 200), anchor=(0.5, 0)),
                       {"type": "TweenAnimation", "kind": "Scale", "to": [1.06, 1.06, 1], "duration": 0.7,
                        "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "autoPlay": True}], [play]),
    round_with_caption("Shop", (-340, 170), "cart", P["PRIMARY"], "MENU_SHOP", "Shop",
                       [notice("Badge", (62, 62))]),
    round_with_caption("VipOff", (0, 170), "star", P["NEUTRAL"], "MENU_VIP", "VIP"),
    round_with_caption("VipOn", (0, 170), "star", P["GOLD"], "MENU_VIP_ON", "VIP on", active=False),
    round_with_caption("Map", (340, 170), "map_pin", P["PRIMARY"], "MENU_MAP", "Map",
                       [notice("Notice", (62, 62))]),
])

show = {
    "triggers": {"show": "Show"},
    "clips": {"Show": {"length": 0.35, "tracks": [
        {"path": "RootView/Bottom", "property": "scale", "interpolation": "smooth",
         "keys": [[0, [0.85, 0.85, 1]], [0.22, [1.04, 1.04, 1]], [0.35, [1, 1, 1]]]},
        {"path": "RootView/TopPanel", "property": "scale", "interpolation": "smooth",
         "keys": [[0, [1, 0.8, 1]], [0.2, [1, 1.05, 1]], [0.35, [1, 1, 1]]]},
    ]}},
}

# Left-aligned texts are laid out from their left edge.
top_panel["children"][1]["components"][0]["pivot"] = [0, 0.5]

write("MainMenuScreen", screen("MainMenuScreen", {
    "type": "UiScreenMain", "screenType": "MainMenuScreen", "animatorUI": ".",
    "topPanelRectTr": "./RootView/TopPanel",
    "diamondsValueText": "./RootView/TopPanel/Coins/Amount",
    "_settingsBack": "./RootView/TopPanel/Settings/SettingsPanel",
    "enoughMoneyIconRoot": "./RootView/Bottom/Shop/Badge",
    "soundIcon": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Sound/Icon",
    "soundOnSprite": "sound_on", "soundOffSprite": "sound_off",
    "vibroIcon": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Vibration/Icon",
    "vibroOnSprite": "vibration", "vibroOffSprite": "close",
    "vipModeDisabledBtn": "./RootView/Bottom/VipOff",
    "vipModeEnabledBtn": "./RootView/Bottom/VipOn",
    "playButton": "./RootView/Bottom/PlayPulse/Play",
    "defaultFocus": "./RootView/Bottom/PlayPulse/Play",
    "shopButton": "./RootView/Bottom/Shop",
    "mapButton": "./RootView/Bottom/Map",
    "settingsButton": "./RootView/TopPanel/Settings/Gear",
    "soundButton": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Sound",
    "vibroButton": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Vibration",
    "rateButton": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Rate",
    "policyButton": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Policy",
    "optionsButton": "./RootView/TopPanel/Settings/SettingsPanel/Buttons/Options",
    "levelText": "./RootView/TopPanel/Level",
    "mapNotificationRoot": "./RootView/Bottom/Map/Notice",
}, [top_panel, bottom], extra_components=[{"type": "Animator", "controller": show}]))
