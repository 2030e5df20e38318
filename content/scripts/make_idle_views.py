#!/usr/bin/env python3
"""Writes the "Idle" bundle's window templates (idleView, productView, unlockView), the shop button's
animator controller and the "Icons" bundle's drink icons. Run from the repository root; the output is
committed:

    python3 content/scripts/make_idle_views.py

Every window is on layer "UI" (2) with its root stretched over the layer; the anchors are rectangles at the
edges, corners and centre. Only the buttons' images take pointer hits: a tap on the bar around these windows
must reach the money heaps and production points. tests/apps/content_test.cpp checks every element path.
"""
import json
import os

UI = 2
IDLE = os.path.join("content", "bundles", "idle")
ICONS = os.path.join("content", "bundles", "icons")


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return {"type": "engine.RectTransform",
            "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": list(size),
                       "anchoredPosition": list(pos), "pivot": list(pivot)}}


def image(color=(1, 1, 1, 1), hits=False, **extra):
    fields = {"raycastTarget": hits, "color": list(color)}
    fields.update(extra)
    return {"type": "engine.Image", "fields": fields}


def text(value, size=28):
    return {"type": "engine.Text", "fields": {"raycastTarget": False, "text": value, "fontSize": size}}


def node(name, components, children=(), active=True):
    n = {"name": name, "layer": UI}
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def button(name, size, pos, color, children=(), extra=(), active=True):
    return node(name, [rect(size=size, pos=pos), image(color, hits=True), {"type": "engine.Button"}] + list(extra),
                children, active)


# Anchor rectangles: name -> (anchorMin, anchorMax, pivot).
ANCHORS = {
    "top": ((0, 1), (1, 1), (0.5, 1)),
    "bottom": ((0, 0), (1, 0), (0.5, 0)),
    "left": ((0, 0), (0, 1), (0, 0.5)),
    "right": ((1, 0), (1, 1), (1, 0.5)),
    "topLeft": ((0, 1), (0, 1), (0, 1)),
    "topRight": ((1, 1), (1, 1), (1, 1)),
    "bottomLeft": ((0, 0), (0, 0), (0, 0)),
    "bottomRight": ((1, 0), (1, 0), (1, 0)),
    "center": ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5)),
}


def anchor(name, children=()):
    lo, hi, pivot = ANCHORS[name]
    return node(name, [rect(lo, hi, (0, 0), (0, 0), pivot)], children)


def pointer(name, pos=(0, 0), tip="Tap here"):
    """A tutorial hand: inactive until the tutorial manager shows it."""
    return node(name, [rect(size=(120, 120), pos=pos)],
                [node("lbl_tip", [rect(size=(240, 48), pos=(0, -84)), text(tip, 24)])], active=False)


def tutorial_item(path, key):
    return {"_gameObject": {"ref": path}, "_tutorialType": key}


def window(name, children):
    return {"format": 1, "root": node(name, [rect((0, 0), (1, 1))], children)}


def gold_panel():
    return anchor("topRight", [
        node("gold_bg", [rect(size=(260, 72), pos=(-24, -24), pivot=(1, 1)), image((0.1, 0.08, 0.16, 0.8))], [
            node("img_box", [rect(size=(56, 56), pos=(-96, 0)), image((0.98, 0.8, 0.2, 1))]),
            node("lbl_gold", [rect(size=(170, 56), pos=(30, 0)), text("0", 32)]),
        ]),
    ])


def settings_button():
    return anchor("topLeft", [
        button("btn_set", (88, 88), (68, -68), (0.3, 0.3, 0.4, 1),
               [node("img_set", [rect(size=(56, 56)), image((0.9, 0.9, 0.9, 1))])]),
    ])


def idle_view():
    level_pb = node("level_pb", [rect(size=(420, 40), pos=(0, -130)), image((0.15, 0.12, 0.2, 1))], [
        node("img_progress", [rect(size=(400, 28)), image((0.4, 0.85, 0.35, 1), type=3, fillAmount=0)]),
        node("lbl_progress", [rect(size=(400, 36)), text("0/1", 24)]),
        node("img_curr_levelbg", [rect(size=(64, 64), pos=(-236, 0)), image((0.95, 0.6, 0.2, 1))],
             [node("lbl_curr_level", [rect(size=(64, 64)), text("1", 30)])]),
        node("img_next_levelbg", [rect(size=(64, 64), pos=(236, 0)), image((0.5, 0.5, 0.55, 1))],
             [node("lbl_next_level", [rect(size=(64, 64)), text("2", 30)])]),
    ])
    product = button("btn_product", (200, 120), (124, 84), (0.85, 0.35, 0.55, 1), [
        node("lbl_product", [rect(size=(160, 48), pos=(0, -20)), image((1, 1, 1, 1))]),
        node("img_arrow", [rect(size=(32, 32), pos=(84, 44)), image((0.95, 0.15, 0.15, 1))], active=False),
        pointer("tu_click", (0, 110), "Make drinks"),
    ])
    fly = node("fly_currency", [
        rect(size=(80, 80)),
        {"type": "UICurrencyCollect",
         "fields": {"prefab": {"ref": "idleView/center/fly_currency/coin"},
                    "startTarget": {"ref": "idleView/center/fly_currency"},
                    "collectTarget": {"ref": "idleView/topRight/gold_bg/img_box"},
                    "range": 80, "timeToStop": 0.2, "minTimeToCollect": 0.4, "maxTimeToCollect": 0.7,
                    "endScale": 0.6, "cnt": 1}},
    ], [node("coin", [rect(size=(48, 48)), image((0.98, 0.8, 0.2, 1))], active=False)])
    tutorials = node("tutorials", [
        rect((0, 0), (1, 1)),
        {"type": "GameTutorialGroup", "fields": {"_tutorials": [
            tutorial_item("idleView/bottomLeft/btn_product/tu_click", "ClickProductButton"),
            tutorial_item("idleView/tutorials/tu_click_dressing", "ClickUnlockDressing"),
            tutorial_item("idleView/tutorials/tu_click_waiter", "ClickEmployeWaiter"),
            tutorial_item("idleView/tutorials/tu_click_vip", "ClickVipCustomer"),
        ]}},
    ], [pointer("tu_click_dressing", tip="Unlock the table"), pointer("tu_click_waiter", tip="Hire a waiter"),
        pointer("tu_click_vip", tip="Serve the VIP")])
    return window("idleView", [
        anchor("top", [level_pb]),
        anchor("bottom"), anchor("left"), anchor("right"),
        settings_button(),
        gold_panel(),
        anchor("bottomLeft", [product]),
        anchor("bottomRight"),
        anchor("center", [fly]),
        tutorials,
    ])


def product_view():
    max_button = button("btn_max", (220, 120), (134, 84), (0.3, 0.55, 0.85, 1), [
        node("img_max", [rect(size=(56, 56), pos=(-60, 10)), image((1, 1, 1, 1))]),
        node("lbl_shop", [rect(size=(140, 40), pos=(30, 20)), text("Shelf", 26)]),
        node("lbl_max_cost", [rect(size=(180, 40), pos=(0, -30)), text("$0", 26)]),
    ])
    shop = button("btn_shop", (200, 120), (-124, 84), (0.95, 0.6, 0.2, 1), [
        node("fly_point", [rect(size=(10, 10))]),
        pointer("tu_click", (0, 110), "Back to the bar"),
    ], extra=[{"type": "engine.Animator", "fields": {"controller": {"asset": "btn_shop"}}}])
    tutorials = node("tutorials", [
        rect((0, 0), (1, 1)),
        {"type": "GameTutorialGroup", "fields": {"_tutorials": [
            tutorial_item("productView/bottomRight/btn_shop/tu_click", "ClickShopButton"),
            tutorial_item("productView/tutorials/tu_click_point", "ClickProductPoint"),
            tutorial_item("productView/tutorials/tu_click_point", "ClickProductPoint2"),
            tutorial_item("productView/tutorials/tu_click_pick", "ClickPickProduct"),
        ]}},
    ], [pointer("tu_click_point", tip="Make a drink"), pointer("tu_click_pick", tip="Pick it up")])
    return window("productView", [
        anchor("top"), anchor("bottom"), anchor("left"), anchor("right"),
        settings_button(),
        gold_panel(),
        anchor("bottomLeft", [max_button]),
        anchor("bottomRight", [shop]),
        anchor("center"),
        tutorials,
    ])


def unlock_view():
    vip = node("img_vipbg", [rect(size=(520, 560)), image((0.12, 0.1, 0.2, 0.95))], [
        node("img_itembg", [rect(size=(260, 260), pos=(0, 60)), image((0.3, 0.25, 0.4, 1))], [
            node("img_item", [rect(size=(200, 200)), image((1, 1, 1, 1))]),
            node("lbl_itemtip", [rect(size=(440, 48), pos=(0, -170)), text("New drink unlocked!", 30)]),
        ]),
        button("btn_accept", (240, 88), (0, -200), (0.4, 0.8, 0.35, 1),
               [node("lbl_accept", [rect(size=(220, 60)), text("OK", 32)])]),
    ], active=False)
    max_panel = node("img_maxbg", [rect(size=(520, 560)), image((0.12, 0.1, 0.2, 0.95))], [
        node("img_iconbg", [rect(size=(260, 260), pos=(0, 60)), image((0.3, 0.25, 0.4, 1))], [
            node("img_max", [rect(size=(200, 200)), image((0.3, 0.55, 0.85, 1))]),
            node("lbl_maxtip", [rect(size=(440, 48), pos=(0, -170)), text("One more shelf slot!", 30)]),
        ]),
        button("btn_clam", (240, 88), (0, -200), (0.4, 0.8, 0.35, 1)),
    ], active=False)
    return window("unlockView", [
        anchor("top"), anchor("bottom"), anchor("left"), anchor("right"),
        anchor("topLeft"), anchor("topRight"), anchor("bottomLeft"), anchor("bottomRight"),
        anchor("center", [vip, max_panel]),
    ])


SHOP_CONTROLLER = {
    "name": "btn_shop",
    "defaultState": "btn_shop_idle",
    "states": [
        {"name": "btn_shop_idle", "clip": "btn_shop_idle", "length": 1.0, "loop": True},
        {"name": "btn_shop_shake", "clip": "btn_shop_shake", "length": 0.5, "loop": False},
    ],
}


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    os.makedirs(IDLE, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    write(os.path.join(IDLE, "idleView.template"), idle_view())
    write(os.path.join(IDLE, "productView.template"), product_view())
    write(os.path.join(IDLE, "unlockView.template"), unlock_view())
    write(os.path.join(IDLE, "btn_shop.controller"), SHOP_CONTROLLER)
    for name in ("beer", "mojito", "royal"):
        write(os.path.join(ICONS, name + ".sprite"), {"name": name, "rect": [0, 0, 64, 64]})


if __name__ == "__main__":
    main()
