# The consent screen: four cards over a dim veil, one shown at a time. Welcome -> Description ->
# Select (two switches, confirm) -> closes, or Warning (a consent refused) -> closes or back to Select.
from uikit import *

APP = "{APP}"  # the product name goes here (TextReplacer)
CARD_W = 940


def app_label(name, value, pos, box, term, **style):
    """A localised label whose text may hold the product name placeholder."""
    n = label(name, value, pos, box, term=term, **style)
    n["components"].append({"type": "TextReplacer", "parameter": APP})
    return n


def badge(name, sprite, color, y, children=None):
    """A round coloured badge with a white icon, sitting across the card's top edge."""
    kids = [node("Ring", [rect((0, 0), (250, 250)), image(P["CARD"], "circle")]),
            node("Disc", [rect((0, 0), (210, 210)), image(color, "circle")])]
    if sprite:
        kids.append(icon("Icon", sprite, (0, 0), (120, 120)))
    return node(name, [rect((0, y), (250, 250))], kids + (children or []))


def privacy_link(name, y):
    """"Privacy policy" and the address below it; a tap on the address opens it."""
    return node(name, [rect((0, y), (840, 130))], [
        label("Caption", "Privacy policy", (0, 36), (840, 54), term="CONSENT_PRIVACY_POLICY", size=FONT["SMALL"],
              color=P["INK_SOFT"]),
        node("Address", [rect((0, -24), (840, 60)),
                         dict(text("https://", size=38, color=P["PRIMARY_DARK"], bold=True), raycastTarget=True),
                         {"type": "DeploymentText", "key": "PRIVACY_POLICY_URL"}, {"type": "TextUrl"}]),
    ])


def page(name, height, children):
    card = panel(name, (0, 0), (CARD_W, height), children=children)
    return card


welcome = page("Welcome", 1180, [
    badge("Badge", "lock", P["PRIMARY"], 590),
    app_label("Title", "Welcome to " + APP + "!", (0, 330), (820, 130), "CONSENT_WELCOME_TITLE",
              size=FONT["HEADING"], bold=True),
    app_label("Body", "Before you start flipping, let's take a moment to talk about your privacy.", (0, 110),
              (800, 280), "CONSENT_WELCOME_BODY", size=FONT["BODY"], color=P["INK_SOFT"]),
    privacy_link("Privacy", -150),
    button("Continue", (0, -420), (640, 160), "Continue", term="CONSENT_CONTINUE"),
])


def reason_row(name, y, sprite, color, term, value):
    return node(name, [rect((0, y), (840, 270))], [
        node("Back", [rect_full(), image("#f3ead8", "rounded:40")]),
        node("Disc", [rect((-320, 0), (150, 150)), image(color, "circle")]),
        icon("Icon", sprite, (-320, 0), (90, 90)),
        app_label("Text", value, (90, 0), (580, 240), term, size=44, color=P["INK"], align="Left"),
    ])


description = page("Description", 1300, [
    label("Title", "Your data, your choice", (0, 530), (820, 120), term="CONSENT_DESCRIPTION_TITLE",
          size=FONT["HEADING"], bold=True),
    reason_row("Analytics", 290, "star", P["PRIMARY"], "CONSENT_DESCRIPTION_ANALYTICS",
               "Analytics show us which rooms are too hard, so we can make " + APP + " more fun."),
    reason_row("Ads", -10, "video", P["GOOD"], "CONSENT_DESCRIPTION_ADS",
               "Personalised ads pick the videos you choose to watch by your interests."),
    label("Note", "You can change your choice at any time.", (0, -235), (820, 110),
          term="CONSENT_DESCRIPTION_NOTE", size=40, color=P["INK_SOFT"]),
    button("Next", (0, -480), (640, 160), "Next", term="CONSENT_NEXT"),
])


def switch_row(name, y, title_term, title, hint_term, hint):
    return node(name, [rect((0, y), (840, 250))], [
        node("Back", [rect_full(), image("#f3ead8", "rounded:40")]),
        label("Title", title, (-110, 45), (560, 80), term=title_term, size=54, bold=True, align="Left"),
        label("Hint", hint, (-110, -45), (560, 100), term=hint_term, size=38, color=P["INK_SOFT"], align="Left"),
        switch_toggle("Switch", (300, 0)),
    ])


select = page("Select", 1300, [
    label("Title", "Privacy settings", (0, 530), (820, 120), term="CONSENT_SELECT_TITLE", size=FONT["HEADING"],
          bold=True),
    switch_row("Analytics", 300, "CONSENT_ANALYTICS", "Analytics", "CONSENT_ANALYTICS_HINT",
               "Anonymous play statistics"),
    switch_row("Ads", 20, "CONSENT_ADS", "Personalised ads", "CONSENT_ADS_HINT", "Videos picked for your interests"),
    privacy_link("Privacy", -220),
    button("Confirm", (0, -480), (640, 160), "Confirm", term="CONSENT_CONFIRM", color=P["GOOD"]),
])

warning = page("Warning", 1240, [
    badge("Badge", None, P["WARN"], 620, [
        label("Mark", "!", (0, 6), (200, 200), size=150, color=P["WHITE"], bold=True, best_fit=False)]),
    label("Title", "Are you sure?", (0, 360), (820, 120), term="CONSENT_WARNING_TITLE", size=FONT["HEADING"],
          bold=True),
    app_label("Body", "Without your consent we can't learn how to make " + APP + " better, and the videos you "
              "choose to watch may interest you less. You can change this later: tap the banner at the top.",
              (0, 60), (820, 440), "CONSENT_WARNING_BODY", size=44, color=P["INK_SOFT"]),
    button("Back", (0, -300), (700, 160), "Change settings", term="CONSENT_WARNING_BACK"),
    button("Keep", (0, -490), (700, 130), "Keep my choice", term="CONSENT_WARNING_KEEP", color=P["NEUTRAL"],
           text_size=52),
])

PAGES = ["Welcome", "Description", "Select", "Warning"]
root = "RootView/"
component = {
    "type": "UiScreenHello", "screenType": "GdprScreen", "animatorUI": ".",
    "pages": [{"type": p, "body": root + p} for p in PAGES],
    "analyticsToggle": root + "Select/Body/Analytics/Switch",
    "advertisingToggle": root + "Select/Body/Ads/Switch",
    "welcomeNextButton": root + "Welcome/Body/Continue",
    "descriptionNextButton": root + "Description/Body/Next",
    "selectConfirmButton": root + "Select/Body/Confirm",
    "warningBackButton": root + "Warning/Body/Back",
    "warningPassButton": root + "Warning/Body/Keep",
}

write("GdprScreen", screen("GdprScreen", component, [dim(), welcome, description, select, warning],
                           extra_components=[show_animator([root + p for p in PAGES])]))
