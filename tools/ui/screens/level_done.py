# The level's result, in two templates of one screen class:
#   LevelDoneScreen: a won level. Confetti, three stars, "Level complete!" on a gold ribbon, the
#     coins earned ("+75" beside a big coin), and now and then a gift video that unlocks a bottle,
#     which then turns on a little stage in the middle.
#   LevelFailScreen: a lost level. A sober slate ribbon reading "63% completed", now and then a
#     video worth 100 coins.
# Both: the coin counter where the HUD has it, a small social button worth 1000 coins once in the
# top left corner (away from the thumb), and "Tap to continue" (taps anywhere outside the buttons
# go on once it shows). Coins given on this
# screen fly from their button to the counter.
from uikit import *

# The coin counter: top right, under the HUD's progress bar; the result screens repeat it in the
# same place (hud.py, level_done.py, second_chance.py), so it covers the HUD's one below.
COUNTER_POS = (-215, -250)

INSTA = "#d62976"
# Heights (reference units from the centre): the top 330 units belong to the HUD's bar and the
# coin counter, which this screen repeats in the same place.
RIBBON_Y = 330
PLATE_Y = 120
SLATE = "#5b6478"


def ribbon(color, title_color, text_value):
    """The title band: a rounded bar with darker tails at both ends; its text is Ribbon/Title."""
    dark = darker(color)
    return node("Ribbon", [rect((0, RIBBON_Y), (960, 190))], [
        node("TailL", [rect((-420, -30), (220, 140)), image(dark, "rounded:30")]),
        node("TailR", [rect((420, -30), (220, 140)), image(dark, "rounded:30")]),
        node("Shadow", [rect((0, -14), (880, 190)), image(P["SHADOW"], "shadow:40:18")]),
        node("Band", [rect((0, 0), (860, 180)), image(color, "rounded:40")]),
        node("Shine", [rect((0, 52), (800, 40)), image("#ffffff40", "rounded:20")]),
        label("Title", text_value, (0, 2), (800, 150), size=FONT["HEADING"] + 6, color=title_color, bold=True,
              outline=True),
    ])


def stars():
    def star(name, x, y, size, angle):
        n = node(name, [rect((x, y), (size, size))], [
            node("Edge", [rect((0, -8), (size, size)), image(P["GOLD_DARK"], "star")]),
            node("Face", [rect((0, 0), (size, size)), image(P["GOLD"], "star")]),
        ])
        n["rotation"] = [0, 0, angle]
        return n
    return node("Stars", [rect((0, RIBBON_Y + 150), (700, 260)),
                          {"type": "TweenAnimation", "kind": "Scale", "to": [1.06, 1.06, 1], "duration": 0.8,
                           "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}], [
        star("Left", -230, -30, 170, 14),
        star("Right", 230, -30, 170, -14),
        star("Middle", 0, 20, 230, 0),
    ])


def reward_plate(visible_text):
    """The coins earned: a big coin and the amount (gemsLabel is Plate/Amount)."""
    return node("Plate", [rect((0, PLATE_Y), (620, 200))], [
        node("Back", [rect((0, 0), (560, 170)), image("#00000060", "rounded:85")]),
        icon("Coin", "coin", (-170, 0), (190, 190)),
        label("Amount", visible_text, (70, 4), (330, 150), size=110, color=P["GOLD"], bold=True, outline=True,
              align="Left"),
    ])


def particles(name, pos, box, ps, sprite, color="#ffffff", enabled_effect=False, play_on_enable=False):
    """A flat particle effect: a disabled ParticleSystem drawn (and run) by UIParticles."""
    effect = {"type": "ParticleSystem", "enabled": enabled_effect, "space": "Local"}
    effect.update(ps)
    return node(name, [rect(pos, box), effect,
                       {"type": "UIParticles", "sprite": sprite, "color": color, "playOnEnable": play_on_enable}])


def confetti():
    common = {"looping": True, "duration": 2.0, "rateOverTime": 14, "startLifetime": [4.5, 6.0],
              "startSpeed": [-260, -90], "startSize": [20, 34], "startRotation": [0, 360],
              "angularVelocity": [-300, 300], "gravityModifier": 14, "drag": 0.6, "shape": "Box",
              "boxSize": [1200, 10, 0], "colorOverLifeEnd": [1, 1, 1, 0.6], "maxParticles": 200}
    kinds = [("Warm", P["GOLD"], P["WARN"], "rounded:6"), ("Cool", P["PRIMARY"], P["GOOD"], "white"),
             ("Stars", "#ffffff", "#ffe27a", "star")]
    kids = []
    for i, (name, a, b, sprite) in enumerate(kinds):
        ps = dict(common, startColor=a, startColor2=b, randomSeed=11 + i)
        kids.append(particles(name, (0, 0), (10, 10), ps, sprite, play_on_enable=True))
    return node("Confetti", [rect((0, 40), (1080, 10), anchor=(0.5, 1))], kids)


def progress_track():
    """How far the bottle got: a slim track from a start dot to a finish flag, filled to the share
    covered (progressFill is Track/Fill)."""
    w, h = 760, 60
    return node("Progress", [rect((0, PLATE_Y), (w + 160, 160))], [
        node("Track", [rect((0, 0), (w, h))], [
            node("Back", [rect_full(), image("#00000070", f"rounded:{h // 2}")]),
            node("Fill", [rect((0, 0), (w - 20, h - 22)),
                          image(P["WARN"], "", imageType="Filled", fillMethod="Horizontal", fillOrigin="Left",
                                fillAmount=0.0)]),
        ]),
        node("Start", [rect((-w / 2 - 20, 0), (70, 70)), image(P["WHITE"], "circle")]),
        node("Finish", [rect((w / 2 + 30, 0), (110, 110))], [
            node("Disc", [rect((0, 0), (110, 110)), image(P["WHITE"], "circle")]),
            node("Face", [rect((0, 0), (90, 90)), image(P["GOOD"], "circle")]),
            icon("Check", "check", (0, 0), (56, 56)),
        ]),
    ])


def insta_glyph(pos):
    """The social page's glyph: a heart, our own sign for "follow us"."""
    return icon("Glyph", "heart", pos, (80, 80))


def insta_button():
    """The social button: a small round pink button in the top left corner, under the HUD, with
    its reward on a tag below; far from the bottom of the screen where a thumb taps to go on."""
    d = 132
    b = node("Insta", [rect((-430, 560), (d, d)),
                       {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Face",
                        "normalColor": "#ffffff", "pressedColor": "#d8d8d8", "disabledColor": "#a0a0a0c0"}], [
        node("Lip", [rect((0, -10), (d, d)), image(darker(INSTA), "circle")]),
        node("Face", [rect((0, 0), (d, d)), image(INSTA, "circle", raycast=True)]),
        insta_glyph((0, 2)),
        node("Tag", [rect((0, -92), (170, 62))], [
            node("Back", [rect_full(), image("#00000080", "rounded:31")]),
            icon("Coin", "coin", (-52, 0), (44, 44)),
            label("Reward", "+1000", (18, 1), (110, 56), size=36, color=P["WHITE"], bold=True, outline=True),
        ]),
    ])
    return b


def reward_button(won):
    caption = "Free gift" if won else "+100"
    b = button("Reward", (0, -420), (720, 190), caption, term="RESULT_FREE_GIFT" if won else None, color=P["GOOD"],
               icon_sprite="gift" if won else "coin", text_size=80, active=False)
    b["children"].append(node("VideoBadge", [rect((300, 70), (110, 110))], [
        node("Disc", [rect((0, 0), (110, 110)), image(P["WARN"], "circle")]),
        icon("Play", "video", (0, 0), (66, 66)),
    ]))
    sparks = particles("Sparks", (0, 0), (10, 10), {
        "looping": False, "duration": 0.3, "burstCount": 18, "startLifetime": [0.5, 0.9],
        "startSpeed": [220, 420], "startSize": [26, 44], "angularVelocity": [-200, 200],
        "shape": "Box", "boxSize": [700, 170, 0], "drag": 2.5, "startColor": "#ffffff",
        "startColor2": "#fff2a8", "sizeOverLife": [0.4, 1.0, 0.0]}, "star")
    b["children"].append(sparks)
    b["components"].append({"type": "BtnCurrencyReward", "gemsSparks": "./Sparks", "playEvery": 1.8})
    return b


def flying_coins():
    """The flying-coins effect: coins burst from targetFrom and home in on the counter's coin."""
    coins = particles("Coins", (0, 0), (10, 10), {
        "looping": False, "duration": 1.0, "burstCount": 0, "startLifetime": [1.3, 1.7],
        "startSpeed": [350, 900], "startSize": [64, 84], "startRotation": [-20, 20],
        "shape": "Sphere", "shapeRadius": 30, "drag": 3.0, "maxParticles": 80,
        "colorOverLifeEnd": [1, 1, 1, 1], "sizeOverLife": [1.0, 1.0, 0.7]}, "coin")
    text_node = node("Text", [rect((0, 0), (420, 150)),
                              text("+100", size=110, color=P["GOLD"], bold=True, outline=True),
                              {"type": "TweenAnimation", "kind": "Scale", "to": [0, 0, 1], "delay": 1.1,
                               "duration": 0.3, "ease": "InBack", "autoPlay": False},
                              {"type": "TweenAnimation", "kind": "LocalMove", "to": [0, 150, 0], "relative": True,
                               "duration": 1.4, "ease": "OutSine", "autoPlay": False}])
    label_node = node("Label", [rect((0, 150), (420, 150)),
                                {"type": "TweenAnimation", "kind": "Scale", "to": [1, 1, 1], "duration": 0.4,
                                 "ease": "OutBack", "autoPlay": False}], [text_node], active=False)
    label_node["scale"] = [0.3, 0.3, 1]
    return node("FlyingGems", [rect((0, -400), (10, 10)),
                               {"type": "CurrencyAnimating", "coinsParticles": "./Coins",
                                "particleSpeed": 5.0, "flyingGemsLabel": "./Label",
                                "targetFrom": "RootView/Content/Reward", "targetTo": "RootView/Counter/Coin"}],
                [coins, label_node])


def gift_stage():
    """The gift bottle's stage (bottleRoot). The model is built at the stage's origin, on the UI
    layer, where the screen's preview camera circles it; that camera draws only UI-layer objects
    under the stage, so the rooms around the same spot never show in the preview."""
    orbit_clip = {"entry": "Spin", "clips": {"Spin": {"loop": True, "length": 7.0, "tracks": [
        {"path": "", "property": "rotation", "keys": [[0, [0, 0, 0]], [7.0, [0, 360, 0]]]}]}}}
    camera = node("Camera", [{"type": "Camera", "preview": True, "clear": "DepthOnly", "fieldOfView": 30,
                              "nearClipPlane": 0.1, "farClipPlane": 20, "previewRoot": "RootView/Gift"}])
    camera["position"] = [0, 0.42, -2.5]
    orbit = node("Orbit", [{"type": "Animator", "controller": orbit_clip}], [camera])
    burst = particles("Burst", (0, 0), (10, 10), {
        "looping": False, "duration": 0.4, "burstCount": 46, "startLifetime": [0.7, 1.3],
        "startSpeed": [380, 900], "startSize": [30, 60], "angularVelocity": [-240, 240],
        "shape": "Sphere", "shapeRadius": 40, "drag": 2.2, "startColor": P["GOLD"], "startColor2": "#ffffff",
        "sizeOverLife": [0.6, 1.0, 0.0]}, "star")
    glow_spin = {"type": "Animator", "controller": {"entry": "Spin", "clips": {"Spin": {
        "loop": True, "length": 12.0, "tracks": [
            {"path": "", "property": "rotation", "keys": [[0, [0, 0, 0]], [12.0, [0, 0, -360]]]}]}}}}
    stage = node("Gift", [rect((0, -210), (540, 580))], [
        node("Glow", [rect((0, 0), (660, 660)), image("#fff4b080", "star"), glow_spin]),
        node("Halo", [rect((0, 0), (450, 450)), image("#ffffff50", "circle")]),
        node("Preview", [rect((0, 0), (540, 580)), {"type": "PreviewImage", "camera": "RootView/Gift/Orbit/Camera"}]),
        burst,
        orbit,
    ], active=False)
    return stage


def covered_counter(name):
    """The coin counter over an opaque pill: the HUD's counter lies right below it and shows a
    different balance (the level's coins are already in), so it must not shine through."""
    counter = coin_counter(name, COUNTER_POS, anchor=(1, 1))
    counter["children"].insert(0, node("Cover", [rect((20, 0), (330, 104)), image("#2b2640", "rounded:52")]))
    return counter


def result_screen(file_name, screen_type, won):
    fade_to = 0.55 if won else 0.78
    fade = {"type": "Animator", "controller": {"triggers": {"Fade": "Fade", "Idle": "Idle"}, "clips": {
        "Fade": {"loop": False, "length": 0.35, "tracks": [
            {"path": "", "property": "alpha", "interpolation": "smooth", "keys": [[0, 0.0], [0.35, fade_to]]}]},
        "Idle": {"loop": False, "length": 0.0, "tracks": [
            {"path": "", "property": "alpha", "keys": [[0, fade_to]]}]}}}}
    dim_node = node("Dim", [rect_full(), image("#1a1630%02x" % int(fade_to * 255), "", raycast=True),
                            {"type": "BackgroundTap"}, fade])

    content = [
        ribbon(P["GOLD"] if won else SLATE, P["WHITE"], "Level complete!" if won else "0% completed"),
        reward_plate("+75"),
        reward_button(won),
        insta_button(),
        label("Continue", "Tap to continue" if won else "Tap to try again", (0, -825), (900, 90),
              term="RESULT_TAP_CONTINUE" if won else "RESULT_TAP_RETRY", size=60, color=P["WHITE"], bold=True,
              outline=True),
    ]
    pulse = {"type": "TweenAnimation", "kind": "Scale", "to": [1.08, 1.08, 1], "duration": 0.6, "ease": "InOutSine",
             "loops": -1, "loopType": "Yoyo"}
    content[-1]["components"].append(pulse)
    # The long Russian and Turkish invitations read better in the narrower regular face than
    # shrunk in the bold one; Japanese keeps its set size.
    content[-1]["components"].append({"type": "LocalizeReplaceFont", "font": "Regular"})
    content[-1]["active"] = False
    if won:
        content.insert(0, stars())
    else:
        content[1]["active"] = False  # the coins earned show in the won mode only
        content.insert(1, progress_track())

    root = [dim_node]
    if won:
        root.append(confetti())
    root += [
        covered_counter("Counter"),
        gift_stage(),
        node("Content", [rect_full()], content),
        flying_coins(),
    ]
    c = "./RootView/Content/"
    component = {
        "type": "UiScreenLevelDone", "screenType": screen_type, "animatorUI": ".",
        "bottleParticle": "./RootView/Gift/Burst",
        "fadeAnimator": "./RootView/Dim",
        "btnReward": c + "Reward",
        "btnInsta": c + "Insta",
        "txtHeader": c + "Ribbon/Title",
        "diamondsValueText": "./RootView/Counter/Amount",
        "gemsLabel": c + "Plate/Amount",
        "flyingGems": "./RootView/FlyingGems",
        "continueLabel": c + "Continue",
        "multyKoefButtonText": c + "Reward/Caption",
        "flyingGemsText": "./RootView/FlyingGems/Label/Text",
        "bottleRoot": "./RootView/Gift",
        "tapArea": "./RootView/Dim",
    }
    if not won:
        component["progressFill"] = c + "Progress/Track/Fill"
    write(file_name, screen(file_name, component, root,
                            extra_components=[show_animator(["RootView/Content"])]))


result_screen("LevelDoneScreen", "LevelDoneScreen", True)
result_screen("LevelFailScreen", "LevelFailScreen", False)
