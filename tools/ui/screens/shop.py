# The bottle shop: the current bottle turning on a golden stage at the top, the page title in the
# page's colour, a swipeable list of pages with 3 x 3 bottle tiles (the premium page: three tall
# tiles), page dots, and at the bottom the random-unlock button with its price and the
# coins-for-a-video button. Writes ui/ShopScreen.json and its parts under ui/shop/.
from uikit import *

PAGE_W, PAGE_H = 1080, 740
TILE_W, TILE_H = 300, 230
VIP_TILE_W, VIP_TILE_H = 300, 430
TILE_RADIUS = 36

COIN_COLOR = P["PRIMARY"]
VIDEO_COLOR = P["GOOD"]
PREMIUM_COLOR = "#a45cff"
INSTA_COLOR = "#e1306c"
LOCK_COLOR = "#3a3550d0"


def layer_ui(n):
    n["layer"] = "UI"
    return n


def preview_camera(name, position, rotation, fov, root):
    """A camera that draws only the UI-layer objects under root (a root-relative path) into its
    PreviewImage's rectangle, over what is drawn there already."""
    cam = layer_ui(node(name, [{"type": "Camera", "preview": True, "clear": "DepthOnly",
                                "fieldOfView": fov, "nearClipPlane": 0.1, "farClipPlane": 20,
                                "previewRoot": root}]))
    cam["position"] = list(position)
    cam["rotation"] = list(rotation)
    return cam


def pill(name, pos, size, color, anchor=(0.5, 0.5), children=None, active=True):
    return node(name, [rect(pos, size, anchor), image(color, f"rounded:{size[1] // 2}")], children, active=active)


def insta_glyph(size=40):
    """The social page's glyph: a heart, our own sign for "follow us"."""
    return icon("Glyph", "heart", (0, 0), (size, size))


# ---- One bottle tile ----
def tile():
    kids = [
        node("Shadow", [rect((0, -8), (TILE_W + 24, TILE_H + 24)), image(P["SHADOW"], f"shadow:{TILE_RADIUS}:14")]),
        node("Bg", [rect_full(), image(P["CARD"], f"rounded:{TILE_RADIUS}", raycast=True)]),
        node("Floor", [rect((0, 18), (170, 40), anchor=(0.5, 0)), image("#3a355022", "circle")]),
        node("Preview", [rect_full(6), {"type": "PreviewImage", "camera": "./Camera"}], [
            preview_camera("Camera", (0, 0.5, -2.5), (0, 0, 0), 25.5, "ModelRoot"),
        ]),
        layer_ui(node("ModelRoot", [])),
        node("Border", [rect((0, 0), (TILE_W + 8, TILE_H + 8)),
                        image(P["GOLD"], f"rounded_outline:{TILE_RADIUS + 4}:9")], [
            node("Check", [rect((-34, 34), (60, 60), anchor=(1, 0)), image(P["GOOD"], "circle")], [
                icon("Icon", "check", (0, 0), (40, 40)),
            ]),
        ], active=False),
        node("Lock", [rect((-34, -34), (60, 60), anchor=(1, 1)), image(LOCK_COLOR, "circle")], [
            icon("Icon", "lock", (0, 1), (34, 34)),
        ], active=False),
        pill("AdsCount", (-70, -34), (124, 54), VIDEO_COLOR, anchor=(1, 1), children=[
            icon("Icon", "video", (-30, 0), (40, 40)),
            label("Count", "x2", (20, 1), (64, 50), size=FONT["SMALL"], color=P["WHITE"], bold=True,
                  outline=True),
        ], active=False),
        node("Insta", [rect((38, -38), (62, 62), anchor=(0, 1)), image(INSTA_COLOR, "circle")], [
            insta_glyph(),
        ], active=False),
        node("Vip", [rect((38, -38), (64, 64), anchor=(0, 1)), image(P["GOLD"], "star")], active=False),
    ]
    return node("BottleTile", [
        rect((0, 0), (TILE_W, TILE_H)),
        {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Bg", "normalColor": "#ffffff",
         "pressedColor": "#e0e0e0", "disabledColor": "#ffffff"},
        {"type": "VitrinePlayerItemView", "bgImage": "./Bg", "borderImage": "./Border",
         "instaIconImage": "./Insta", "vipIconImage": "./Vip", "adsCountRoot": "./AdsCount",
         "adsCountText": "./AdsCount/Count", "modelRoot": "./ModelRoot", "lockIconImage": "./Lock"},
    ], kids)


# ---- One page: a 3 x 3 grid, or three tall tiles on the premium page ----
def page():
    return node("Page", [
        rect((0, 0), (PAGE_W, PAGE_H)),
        {"type": "GroupPlayersView", "bottlesRoot": "./Bottles", "bottlesVipRoot": "./VipBottles",
         "bottleItemViewPrefab": "ui/shop/BottleTile.json"},
    ], [
        node("Bottles", [rect_full(), {"type": "ShopTileGrid", "columns": 3, "cellSize": [TILE_W, TILE_H],
                                       "spacing": [24, 20]}]),
        node("VipBottles", [rect_full(), {"type": "ShopTileGrid", "columns": 3,
                                          "cellSize": [VIP_TILE_W, VIP_TILE_H], "spacing": [24, 20]}],
             active=False),
    ])


# ---- The stage: the current bottle on a turning golden pedestal ----
# The stage fills the room between the top bar and the page title, so a shorter screen (or a
# banner above the screens) only makes the bottle smaller.
STAGE_TOP, STAGE_BOTTOM = 210, 1210
stage_rect = {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
              "anchoredPosition": [0, (STAGE_BOTTOM - STAGE_TOP) / 2], "sizeDelta": [1080, -(STAGE_TOP + STAGE_BOTTOM)]}
stage = node("Stage", [stage_rect], [
    node("Glow", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                   "anchoredPosition": [0, 0], "sizeDelta": [560, 60]},
                  image("#ffffff2a", "circle", preserveAspect=True)]),
    node("GlowCore", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                       "anchoredPosition": [0, 0], "sizeDelta": [360, -140]},
                      image("#ffffff30", "circle", preserveAspect=True)]),
    node("View", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                   "anchoredPosition": [0, 0], "sizeDelta": [760, 0]},
                  {"type": "PreviewImage", "camera": "./Camera"}], [
        preview_camera("Camera", (0, 0.62, -3.1), (5, 0, 0), 24, "RootView/Stage/View/Turntable"),
        layer_ui(node("Turntable", [{"type": "ShopTurntable", "degreesPerSecond": 35}], [
            layer_ui(node("Pedestal", [{"type": "MeshRenderer",
                                        "mesh": {"shape": "cylinder", "radius": 0.46, "height": 0.1, "segments": 48},
                                        "material": {"color": "#ffc62e", "smoothness": 0.7, "rim": 0.35}}])),
            layer_ui(node("Rim", [{"type": "MeshRenderer",
                                   "mesh": {"shape": "torus", "radius": 0.46, "tube": 0.03, "segments": 48, "sides": 10},
                                   "material": {"color": "#fff0b8", "smoothness": 0.8}}])),
            layer_ui(node("BottleRoot", [])),
        ])),
    ]),
])
stage["children"][2]["children"][1]["children"][0]["position"] = [0, -0.05, 0]
stage["children"][2]["children"][1]["children"][1]["position"] = [0, 0.0, 0]

# ---- Top bar ----
top_bar = node("TopBar", [rect((0, 0), (0, 210), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))], [
    round_button("Close", (110, -110), "back", diameter=140, color=P["NEUTRAL"], anchor=(0, 1)),
    label("Title", "Shop", (420, -110), (420, 110), anchor=(0, 1), term="SHOP_TITLE", size=FONT["HEADING"] + 8,
          color=P["WHITE"], bold=True, outline=True, align="Left"),
    coin_counter("Coins", (-230, -110), anchor=(1, 1)),
])

# ---- Title plate of the page ----
title_plate = node("PageTitle", [rect((0, 1145), (640, 104), anchor=(0.5, 0))], [
    node("Shadow", [rect((0, -10), (680, 140)), image(P["SHADOW"], "shadow:52:16")]),
    node("Plate", [rect_full(), image(COIN_COLOR, "rounded:52")]),
    label("Text", "Coin bottles", (0, 2), (600, 90), size=FONT["BODY"] + 8, color=P["WHITE"], bold=True,
          outline=True),
])

# ---- The paged list and its dots ----
page_list = node("Pages", [
    rect((0, 700), (PAGE_W, PAGE_H), anchor=(0.5, 0)),
    {"type": "SnapScrollList", "snapping": True, "onePagePerSwipe": True, "snapDuration": 0.3,
     "swipeVelocityThreshold": 500},
    {"type": "RectMask"},
    {"type": "GroupPlayersPanel", "bgBlurImage": "RootView/PageTint", "listTitleImage": "RootView/PageTitle/Plate",
     "listTitleText": "RootView/PageTitle/Text", "scroller": "./", "itemPrefab": "ui/shop/Page.json",
     "scrollPageDots": [f"RootView/Dots/Dot{i}" for i in range(4)],
     "titlesData": [
         {"PlayerGroupType": "ForCurrency", "color": COIN_COLOR, "textColor": P["WHITE"], "titleStr": "SHOP_PAGE_COINS"},
         {"PlayerGroupType": "ForAds", "color": VIDEO_COLOR, "textColor": P["WHITE"], "titleStr": "SHOP_PAGE_VIDEO"},
         {"PlayerGroupType": "Premium", "color": PREMIUM_COLOR, "textColor": P["WHITE"],
          "titleStr": "SHOP_PAGE_PREMIUM"},
     ]},
])
DOT_GAP = 52
dots = node("Dots", [rect((0, 312), (4 * DOT_GAP, 40), anchor=(0.5, 0))], [
    node(f"Dot{i}", [rect(((i - 1.5) * DOT_GAP, 0), (28, 28)), image(P["WHITE"], "circle")]) for i in range(4)
])

# ---- Bottom buttons ----
UNLOCK_W, BUTTON_H = 700, 170
GIFT_W, GIFT_H = 290, 130

unlock = button("Unlock", (0, 130), (UNLOCK_W, BUTTON_H), color=COIN_COLOR, anchor=(0.5, 0), children=[
    label("Caption", "Unlock random", (0, 36), (UNLOCK_W - 60, 64), term="SHOP_UNLOCK_RANDOM", size=FONT["BODY"],
          color=P["WHITE"], bold=True, outline=True),
    icon("Coin", "coin", (-70, -34), (70, 70)),
    label("Price", "1000", (40, -32), (170, 76), size=FONT["BUTTON"], color=P["WHITE"], bold=True, outline=True,
          align="Left"),
    node("Cover", [rect((0, -6), (UNLOCK_W, BUTTON_H + 12)), image("#4b4760a8", f"rounded:{RADIUS['BUTTON']}")], [
        node("LockBadge", [rect((-UNLOCK_W / 2 + 58, 0), (84, 84)), image("#2b2740e0", "circle")], [
            icon("Icon", "lock", (0, 2), (48, 48)),
        ]),
        node("Reason", [rect((0, BUTTON_H / 2 + 42), (UNLOCK_W + 40, 56))], [
            node("Pill", [rect_full(), image("#000000a0", "rounded:28")]),
            label("Text", "", (0, 1), (UNLOCK_W + 10, 50), size=FONT["SMALL"], color=P["WHITE"], bold=True),
        ]),
    ], active=False),
])
unlock["components"].append({"type": "TweenAnimation", "kind": "Scale", "to": [1.05, 1.05, 1], "duration": 0.55,
                             "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "autoPlay": False,
                             "ignoreTimeScale": True})

# Free coins for a video: a green button beside the stage, shown while a video is ready.
gift = button("Gift", (-170, 1280), (GIFT_W, GIFT_H), color=VIDEO_COLOR, anchor=(1, 0), radius=40, children=[
    node("VideoBadge", [rect((-GIFT_W / 2 + 8, GIFT_H / 2 - 8), (84, 84)), image(P["WARN"], "circle")], [
        icon("Icon", "video", (0, 0), (50, 50)),
    ]),
    icon("Coin", "coin", (-58, 2), (72, 72)),
    label("Value", "900", (46, 2), (140, 80), size=FONT["BUTTON"], color=P["WHITE"], bold=True, outline=True,
          align="Left"),
], active=False)



def flying_coins():
    """Coins that burst from the gift button and home in on the counter's coin, with "+900"
    popping up where they start (a CurrencyAnimating; its coins are flat UI particles)."""
    coins = node("Coins", [rect((0, 0), (10, 10)),
                           {"type": "ParticleSystem", "enabled": False, "space": "Local", "looping": False,
                            "duration": 1.0, "burstCount": 0, "startLifetime": [1.3, 1.7],
                            "startSpeed": [350, 900], "startSize": [60, 80], "startRotation": [-20, 20],
                            "shape": "Sphere", "shapeRadius": 30, "drag": 3.0, "maxParticles": 80,
                            "colorOverLifeEnd": [1, 1, 1, 1], "sizeOverLife": [1.0, 1.0, 0.7]},
                           {"type": "UIParticles", "sprite": "coin", "color": "#ffffff", "playOnEnable": False}])
    text_node = node("Text", [rect((0, 0), (420, 140)),
                              text("+900", size=100, color=P["GOLD"], bold=True, outline=True),
                              {"type": "TweenAnimation", "kind": "Scale", "to": [0, 0, 1], "delay": 1.1,
                               "duration": 0.3, "ease": "InBack", "autoPlay": False}])
    label_node = node("Label", [rect((0, 150), (420, 140)),
                                {"type": "TweenAnimation", "kind": "Scale", "to": [1, 1, 1], "duration": 0.4,
                                 "ease": "OutBack", "autoPlay": False}], [text_node], active=False)
    label_node["scale"] = [0.3, 0.3, 1]
    return node("FlyingGems", [rect((0, 0), (10, 10)),
                               {"type": "CurrencyAnimating", "thisTransform": "./", "coinsParticles": "./Coins",
                                "particleSpeed": 5.0, "flyingGemsLabel": "./Label",
                                "targetFrom": "RootView/Gift", "targetTo": "RootView/TopBar/Coins/Coin"}],
                [coins, label_node])


shop = screen("ShopScreen", {
    "type": "UiScreenVitrine", "screenType": "ShopScreen",
    "currentBottleRoot": "RootView/Stage/View/Turntable/BottleRoot",
    "unlockRandomButton": "RootView/Unlock", "unlockRandomButtonDisable": "RootView/Unlock/Cover",
    "unlockRandomButtonTween": "RootView/Unlock", "giftAdsButton": "RootView/Gift",
    "diamondsValueText": "RootView/TopBar/Coins/Amount", "_groupPlayersPanel": "RootView/Pages",
    "unlockText": "RootView/Unlock/Price", "ad_value_text": "RootView/Gift/Value",
    "flyingGems": "RootView/FlyingGems", "flying_gems_text": "RootView/FlyingGems/Label/Text", "closeButton": "RootView/TopBar/Close",
    "unlockDisabledReasonText": "RootView/Unlock/Cover/Reason/Text",
}, [
    node("Backdrop", [rect_full(), image("#1a1630d8", "", raycast=True)]),
    node("PageTint", [rect_full(), image(COIN_COLOR, "gradient")]),
    top_bar,
    stage,
    title_plate,
    page_list,
    dots,
    unlock,
    gift,
    flying_coins(),
])

write("shop/BottleTile", tile())
write("shop/Page", page())
write("ShopScreen", shop)
