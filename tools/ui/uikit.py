"""Writes screen templates (assets/ui/*.json) from short Python descriptions.

Every screen of the game shares this look: a bright, friendly phone-game style on a 1080 x 1920
reference screen. Screens are written by the scripts in screens/; run ./build-screens to
regenerate every template after a change here or there.

    from uikit import *
    write("MapScreen", screen("MapScreen", {"type": "UIMap", "screenType": "MapScreen"},
                              [dim(), panel("Card", (0, 0), (900, 1200))]))

Object paths in component fields that start with "./" are relative to the object that holds the
component (write() turns them into the root-relative paths templates use).
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

# Palette (RGBA hex). Buttons: PRIMARY for the main action, GOOD for rewards/videos, WARN for
# caution, NEUTRAL for back/close. Text on colour is WHITE with a dark outline.
PALETTE = {
    "PRIMARY": "#2f9bff",
    "PRIMARY_DARK": "#1b6fc4",
    "GOOD": "#36c95a",
    "GOOD_DARK": "#23913f",
    "GOLD": "#ffc62e",
    "GOLD_DARK": "#d98f00",
    "WARN": "#ff6b4a",
    "WARN_DARK": "#c94325",
    "NEUTRAL": "#8c96a8",
    "CARD": "#fffaf0",
    "CARD_EDGE": "#e8dcc4",
    "INK": "#3a3550",
    "INK_SOFT": "#7a7490",
    "WHITE": "#ffffff",
    "DIM": "#1a1630b0",  # full-screen darkening behind a modal card
    "OUTLINE": "#00000060",
    "SHADOW": "#00000050",
}
P = PALETTE

FONT = {"TITLE": 96, "HEADING": 72, "BUTTON": 64, "BODY": 48, "SMALL": 36}
RADIUS = {"BUTTON": 48, "CARD": 56, "PILL": 60}


def node(name, components=None, children=None, active=True, tag=None, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    """A RectTransform: anchored position and size in reference units (y up)."""
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max if anchor_max is not None else anchor),
        "pivot": list(pivot),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }


def rect_full(inset=0):
    """Stretches over the parent, inset reference units on every side."""
    return {
        "type": "RectTransform",
        "anchorMin": [0, 0],
        "anchorMax": [1, 1],
        "pivot": [0.5, 0.5],
        "anchoredPosition": [0, 0],
        "sizeDelta": [-2 * inset, -2 * inset],
    }


def image(color="#ffffff", sprite="", raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sprite.startswith("rounded") or sprite.startswith("shadow"):
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(value, size=FONT["BODY"], color=P["INK"], bold=False, align="Center", valign="Middle",
         outline=False, best_fit=True, wrap=True):
    c = {
        "type": "Text",
        "text": value,
        "fontSize": size,
        "fontStyle": "Bold" if bold else "Regular",
        "color": color,
        "alignment": align,
        "verticalAlignment": valign,
        "wrap": wrap,
        "bestFit": best_fit,
        "minSize": max(16, size // 2),
        "maxSize": size,
    }
    if outline:
        c.update({"outline": True, "outlineColor": P["OUTLINE"], "outlineWidth": 3})
    return c


def label(name, value, pos=(0, 0), box=None, term=None, anchor=(0.5, 0.5), **style):
    """A text in a box of its own. The box is `box` (or a tuple given as `size`, or the fourth
    positional value); a number given as `size` is the font size; a term makes it localised."""
    size = style.pop("size", None)
    if box is None and isinstance(size, (tuple, list)):
        box, size = size, None
    if size is not None:
        style["size"] = size
    comps = [rect(pos, box if box is not None else (600, 100), anchor), text(value, **style)]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return node(name, comps)


def icon(name, sprite, pos=(0, 0), size=(96, 96), color=P["WHITE"], anchor=(0.5, 0.5), active=True):
    return node(name, [rect(pos, size, anchor), image(color, sprite)], active=active)


def panel(name, pos, size, color=P["CARD"], radius=RADIUS["CARD"], children=None, anchor=(0.5, 0.5),
          shadow=True, raycast=True):
    """A rounded card with a soft shadow below it."""
    kids = []
    if shadow:
        kids.append(node("Shadow", [rect((0, -14), (size[0] + 40, size[1] + 40)),
                                    image(P["SHADOW"], f"shadow:{radius}:20")]))
    body = node("Body", [rect_full(), image(color, f"rounded:{radius}", raycast=raycast)], children)
    kids.append(body)
    return node(name, [rect(pos, size, anchor)], kids)


def button(name, pos, size, caption="", term=None, color=P["PRIMARY"], dark=None, icon_sprite=None,
           anchor=(0.5, 0.5), text_size=FONT["BUTTON"], radius=RADIUS["BUTTON"], active=True,
           interactable=True, children=None):
    """A raised rounded button: a darker lip below the face, an optional icon left of the caption.

    The Button sits on the root object (its onClick is what screens listen to); the face image is
    its target graphic, tinted when pressed or disabled."""
    dark = dark or darker(color)
    kids = [
        node("Lip", [rect((0, -12), size), image(dark, f"rounded:{radius}")]),
        node("Face", [rect((0, 0), size), image(color, f"rounded:{radius}", raycast=True)]),
    ]
    if icon_sprite:
        isz = min(size[1] - 40, 110)
        ix = -size[0] / 2 + isz / 2 + 36 if caption or term else 0
        kids.append(icon("Icon", icon_sprite, (ix, 4), (isz, isz)))
    if caption or term:
        tx = (min(size[1] - 40, 110) / 2 + 18) if icon_sprite else 0
        tw = size[0] - (min(size[1] - 40, 110) + 70 if icon_sprite else 60)
        kids.append(label("Caption", caption, (tx, 4), (tw, size[1] - 24), term=term, size=text_size,
                          color=P["WHITE"], bold=True, outline=True))
    kids += children or []
    return node(name, [rect(pos, size, anchor),
                       {"type": "Button", "interactable": interactable, "transition": "ColorTint",
                        "targetGraphic": "./Face", "normalColor": "#ffffff",
                        "pressedColor": "#d8d8d8", "disabledColor": "#a0a0a0c0"}],
                kids, active=active)


def round_button(name, pos, sprite, diameter=150, color=P["PRIMARY"], anchor=(0.5, 0.5), active=True):
    """A circular icon button (settings, sound, close)."""
    dark = darker(color)
    kids = [
        node("Lip", [rect((0, -10), (diameter, diameter)), image(dark, "circle")]),
        node("Face", [rect((0, 0), (diameter, diameter)), image(color, "circle", raycast=True)]),
        icon("Icon", sprite, (0, 2), (diameter * 0.58, diameter * 0.58)),
    ]
    return node(name, [rect(pos, (diameter, diameter), anchor),
                       {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Face",
                        "normalColor": "#ffffff", "pressedColor": "#d8d8d8",
                        "disabledColor": "#a0a0a0c0"}], kids, active=active)


def coin_counter(name, pos, anchor=(0.5, 1), value="0"):
    """A pill with a coin icon and the balance; its text child is Name/Amount."""
    kids = [
        node("Pill", [rect((20, 0), (330, 104)), image("#00000055", "rounded:52")]),
        icon("Coin", "coin", (-140, 0), (120, 120), color=P["WHITE"]),
        label("Amount", value, (40, 2), (230, 90), size=60, color=P["WHITE"], bold=True, outline=True,
              align="Left"),
    ]
    return node(name, [rect(pos, (400, 120), anchor)], kids)


def dim(name="Dim", raycast=True):
    """A full-screen darkening that also keeps taps from reaching what lies below."""
    return node(name, [rect_full(), image(P["DIM"], "", raycast=raycast)])


def screen(name, component, root_children, extra_components=None):
    """A screen template: a full-screen root carrying the screen component, with everything
    visible under RootView."""
    comp = dict(component)
    comp.setdefault("rootView", "./RootView")
    return node(name, [rect_full(), comp] + (extra_components or []),
                [node("RootView", [rect_full()], root_children)])


def darker(hex_color, f=0.72):
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    a = h[6:8] if len(h) == 8 else ""
    return "#{:02x}{:02x}{:02x}{}".format(int(r * f), int(g * f), int(b * f), a)


def resolve_paths(template):
    """Object paths in component fields that start with "./" are relative to the object holding
    the component; templates want them relative to the template's root. Lists are resolved too."""
    def fix(value, here):
        if isinstance(value, str) and value.startswith("./"):
            rest = value[2:]
            return "/".join(p for p in (here, rest) if p) or "."
        if isinstance(value, list):
            return [fix(v, here) for v in value]
        if isinstance(value, dict):
            return {k: fix(v, here) for k, v in value.items()}
        return value

    def walk(n, here):
        n["components"] = [{k: (v if k == "type" else fix(v, here)) for k, v in c.items()}
                           for c in n.get("components", [])]
        for child in n.get("children", []):
            walk(child, (here + "/" if here else "") + child["name"])
    walk(template, "")
    return template


# A numeric array this short (a vector, a colour, a rect) stays on one line, so a change to a
# screen shows as a change to a few lines of its template.
SHORT_ARRAY = 4


def _is_short_numbers(value):
    return (0 < len(value) <= SHORT_ARRAY and
            all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value))


def to_json(value, depth=0):
    """JSON text with two-space indents, like json.dumps(indent=2), but short numeric arrays on one
    line."""
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(value, dict) and value:
        items = (f"{inner}{json.dumps(k, ensure_ascii=False)}: {to_json(v, depth + 1)}"
                 for k, v in value.items())
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(value, list) and value:
        if _is_short_numbers(value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        return "[\n" + ",\n".join(inner + to_json(v, depth + 1) for v in value) + f"\n{pad}]"
    return json.dumps(value, ensure_ascii=False)


def out_dir():
    """Where the templates go: assets/ui, or the folder that HF_UI_OUT names (build-screens --check
    writes to a scratch folder and compares)."""
    return os.environ.get("HF_UI_OUT") or os.path.join(ASSETS, "ui")


def write(file_name, template):
    """Writes assets/ui/<file_name>.json (a template of one object)."""
    root = out_dir()
    path = os.path.join(root, file_name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(to_json(resolve_paths(template)) + "\n")
    if not os.environ.get("HF_UI_QUIET"):
        print("wrote", os.path.relpath(path, root))


def switch_toggle(name, pos, is_on=True, anchor=(0.5, 0.5), width=190, height=104,
                  on_color=None, off_color="#c4c8d4"):
    """An on/off switch: a rounded track that turns green when on and a white knob that slides.

    The Toggle sits on the root object (its isOn and onValueChanged are what screens use); the
    track catches the taps."""
    on_color = on_color or P["GOOD"]
    knob = height - 20
    travel = (width - height) / 2
    kids = [
        node("Track", [rect((0, 0), (width, height)), image(off_color, f"rounded:{height // 2}", raycast=True)]),
        node("Knob", [rect((travel if is_on else -travel, 0), (knob, knob))], [
            node("Shadow", [rect((0, -5), (knob, knob)), image("#00000030", "circle")]),
            node("Face", [rect((0, 0), (knob, knob)), image(P["WHITE"], "circle")]),
        ]),
    ]
    return node(name, [rect(pos, (width, height), anchor),
                       {"type": "Toggle", "isOn": is_on, "transition": "None", "track": "./Track",
                        "knob": "./Knob", "knobOffPosition": [-travel, 0], "knobOnPosition": [travel, 0],
                        "trackOffColor": off_color, "trackOnColor": on_color}], kids)


def show_animator(paths, start=0.82, overshoot=1.04, length=0.26):
    """An Animator for a screen's root whose "show" trigger pops the objects at paths (relative
    to the root) from a smaller scale to their own, on real time so it also plays while the game
    is stopped. Name it in the screen component as "animatorUI": "."."""
    keys = [[0, [start, start, 1]], [length * 0.6, [overshoot, overshoot, 1]], [length, [1, 1, 1]]]
    return {"type": "Animator", "useUnscaledTime": True, "controller": {
        "triggers": {"show": "Show"},
        "clips": {"Show": {"loop": False, "length": length, "tracks": [
            {"path": p, "property": "scale", "interpolation": "smooth", "keys": keys} for p in paths]}}}}
