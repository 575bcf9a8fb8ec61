# The consent warning banner: a strip across the top of the screen, shown while a consent is
# refused; the rest of the interface moves down below it, and a tap on it reopens the consent
# screen. Not a stacked screen: the game scene places this template above its interface (the
# scene sets "uiRoot", or the banner finds the object named UIRoot).
from uikit import *

HEIGHT = 150

banner = node("Banner", [rect_full(),
                         {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Face",
                          "normalColor": "#ffffff", "pressedColor": "#d8d8d8", "disabledColor": "#a0a0a0c0"}], [
    node("Shade", [rect((0, -10), (0, 20), anchor=(0, 0), anchor_max=(1, 0)), image("#00000028", "")]),
    node("Face", [rect_full(), image(P["WARN"], "", raycast=True)]),
    node("Disc", [rect((80, 0), (104, 104), anchor=(0, 0.5)), image(P["WHITE"], "circle")]),
    label("Mark", "!", (80, 3), (104, 104), anchor=(0, 0.5), size=76, color=P["WARN"], bold=True, best_fit=False),
    node("Text", [rect((30, 0), (-340, 120), anchor=(0, 0.5), anchor_max=(1, 0.5)),
                  text("Some privacy settings are off. Tap to review.", size=42, color=P["WHITE"], bold=True,
                       align="Left", outline=True),
                  {"type": "LocalizedText", "term": "CONSENT_BANNER"}]),
    node("Arrow", [rect((-70, 0), (72, 72), anchor=(1, 0.5)), image(P["WHITE"], "back")]),
], active=False)
banner["children"][-1]["rotation"] = [0, 0, 180]

root = node("WarningBanner", [
    rect((0, 0), (0, HEIGHT), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
    {"type": "WarningHello", "parentTransform": ".", "thisRoot": "./Banner", "bannerButton": "./Banner"},
], [banner])
write("WarningBanner", root)
