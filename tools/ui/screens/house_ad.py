# The house-ad overlay: a full-screen rewarded "video" advertising a bottle skin. A bottle hops and
# flips in the middle of a slowly turning sunburst; the countdown ring sits top right, the close
# button appears beside it once the network offers it, and an end card shows when the reward is
# earned. A tap anywhere on the advert counts as a click. Above every screen of the game.
from uikit import *

LOOP = {"loops": -1, "ignoreTimeScale": True, "autoPlay": True}


def tween(kind, to, duration, ease="InOutSine", relative=False, loop_type="Restart", delay=0.0):
    c = {"type": "TweenAnimation", "kind": kind, "to": list(to), "duration": duration, "ease": ease,
         "relative": relative, "loopType": loop_type, "delay": delay}
    c.update(LOOP)
    return c


def part(name, pos, size, sprite, color):
    return node(name, [rect(pos, size), image(color, sprite)])


def bottle():
    """The advertised bottle, drawn from rounded shapes; its colours follow the advert."""
    return node("Spin", [rect((0, 0), (300, 620))], [
        part("Cap", (0, 262), (118, 74), "rounded:22", "#e8e4f0"),
        part("Neck", (0, 190), (104, 130), "rounded:34", "#ffffffd0"),
        node("Body", [rect((0, -60), (270, 420)), image("#ffc62e", "rounded:110")]),
        node("Label", [rect((0, -70), (274, 150)), image("#fff3c4", "rounded:26")], [
            icon("Star", "star", (0, 0), (96, 96), color="#ffc62e"),
        ]),
        part("Shine", (-78, -30), (38, 300), "rounded:19", "#ffffff55"),
    ])


def rays():
    """Soft light rays behind the bottle, turned slowly by the overlay component."""
    beams = [dict(node(f"Ray{i}", [rect((0, 0), (150, 2200)), image("#ffffff10", "rounded:75")]),
                  rotation=[0, 0, i * 30]) for i in range(6)]
    return node("Rays", [rect((0, 120), (10, 10))], beams)


def fake_button(name, pos, size, term, color, anchor=(0.5, 0)):
    """Looks like a raised button but takes no tap: the advert area behind it does."""
    return node(name, [rect(pos, size, anchor),
                       tween("Scale", (1.06, 1.06, 1), 0.7, loop_type="Yoyo")], [
        node("Lip", [rect((0, -12), size), image(darker(color), f"rounded:{RADIUS['BUTTON']}")]),
        node("Face", [rect((0, 0), size), image(color, f"rounded:{RADIUS['BUTTON']}")]),
        label("Caption", "Get this bottle", (0, 4), (size[0] - 60, size[1] - 24), term=term,
              size=FONT["BUTTON"], color=P["WHITE"], bold=True, outline=True),
    ])


def star(name, pos, size, delay):
    return node(name, [rect(pos, (size, size)), image("#ffffffc0", "star"),
                       tween("Scale", (0.55, 0.55, 1), 0.8, loop_type="Yoyo", delay=delay)])


video = node("Video", [rect_full()], [
    # The advert area: the whole screen; a tap is a click on the advert.
    node("Backdrop", [rect_full(), image("#2a1f5c", raycast=True),
                      {"type": "Button", "transition": "None", "targetGraphic": "./"}]),
    node("Glow", [rect((0, 12), (600, 900), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                  image("#ffffff26", "gradient")]),
    rays(),
    node("Halo", [rect((0, 120), (760, 760)), image("#ffffff1c", "circle"),
                  tween("Scale", (1.12, 1.12, 1), 1.4, loop_type="Yoyo")]),
    star("Star1", (-330, 460), 90, 0.0),
    star("Star2", (350, 360), 70, 0.35),
    star("Star3", (-380, -160), 60, 0.6),
    star("Star4", (320, -260), 84, 0.2),
    node("GroundShadow", [rect((0, -350), (320, 64)), image("#00000040", "circle"),
                          tween("Scale", (0.7, 0.7, 1), 0.45, loop_type="Yoyo")]),
    # The hop and the flip follow the video's clock (the overlay component drives them).
    node("Hop", [rect((0, -40), (300, 620))], [bottle()]),
    label("Title", "The Golden Bottle", (0, -300), (980, 170), term="HOUSEAD_TITLE_GOLD", anchor=(0.5, 1),
          size=FONT["TITLE"], color=P["WHITE"], bold=True, outline=True),
    label("Subtitle", "A new bottle for your collection", (0, -440), (900, 110), term="HOUSEAD_SUBTITLE",
          anchor=(0.5, 1), size=FONT["BODY"], color="#ffffffd8"),
    node("AdBadge", [rect((145, -110), (210, 76), anchor=(0, 1))], [
        node("Pill", [rect_full(), image("#00000066", "rounded:38")]),
        label("Text", "Ad", (0, 2), (190, 64), term="HOUSEAD_BADGE", size=FONT["SMALL"], color=P["WHITE"],
              bold=True),
    ]),
    node("Countdown", [rect((-120, -120), (150, 150), anchor=(1, 1))], [
        node("Back", [rect_full(), image("#00000066", "circle")]),
        node("Ring", [rect_full(), image(P["WHITE"], "ring", imageType="Filled", fillMethod="Radial360",
                                         fillOrigin="Top", fillClockwise=False, fillAmount=1.0)]),
        label("Seconds", "5", (0, 2), (110, 90), size=64, color=P["WHITE"], bold=True, best_fit=False),
    ]),
    round_button("Close", (-300, -120), "close", diameter=130, color=P["NEUTRAL"], anchor=(1, 1), active=False),
    # The pitch below the bottle; the end card takes its place.
    node("Pitch", [rect_full()], [
        fake_button("Cta", (0, 300), (760, 170), "HOUSEAD_CTA", P["GOOD"]),
        label("Hint", "Watch to the end for your reward", (0, 150), (900, 80), term="HOUSEAD_HINT",
              anchor=(0.5, 0), size=FONT["SMALL"], color="#ffffffb0"),
    ]),
    node("EndCard", [rect((0, 330), (820, 250), anchor=(0.5, 0))], [
        panel("Card", (0, 0), (820, 250), children=[
            icon("Check", "check", (-300, 0), (130, 130), color=P["GOOD"]),
            label("Text", "Reward earned!", (70, 0), (560, 140), term="HOUSEAD_REWARD_EARNED",
                  size=FONT["HEADING"], color=P["INK"], bold=True),
        ]),
    ], active=False),
], active=False)

overlay = node("HouseAdOverlay", [
    {"type": "Canvas", "sortOrder": 500},
    rect_full(),
    {"type": "HouseAdOverlay",
     "videoRoot": "./Video",
     "clickArea": "./Video/Backdrop",
     "backdrop": "./Video/Backdrop",
     "bottleBody": "./Video/Hop/Spin/Body",
     "bottleLabel": "./Video/Hop/Spin/Label",
     "title": "./Video/Title",
     "countdownRoot": "./Video/Countdown",
     "countdownRing": "./Video/Countdown/Ring",
     "countdownText": "./Video/Countdown/Seconds",
     "closeButton": "./Video/Close",
     "endCard": "./Video/EndCard",
     "callToAction": "./Video/Pitch",
     "bottleHop": "./Video/Hop",
     "bottleSpin": "./Video/Hop/Spin",
     "rays": "./Video/Rays"},
], [video])

write("HouseAdOverlay", overlay)
