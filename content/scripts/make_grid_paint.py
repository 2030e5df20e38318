#!/usr/bin/env python3
"""Writes the "GridPaint" bundle's generated entries: the paint board's layer lists, the hill height map and
the picture. Run from the repository root; the output is committed:

    python3 content/scripts/make_grid_paint.py

The board is 16 x 16 intervals over 2 x 2 units (odd rows shifted half a column). Layer 1 is the disc of the
vertices closer than 0.5 to the centre, weight 1 falling to 0 over its last 0.1; layer 2 the ring from 0.6 to
0.9 (both strict), weight 1. tests/framework/mechanics/paint/grid_paint_content_test.cpp checks the same rules.
"""
import base64
import json
import math
import os

ROWS = COLS = 16
SIZE = 2.0
OUT = os.path.join("content", "bundles", "grid_paint")


def lattice():
    spacing = SIZE / COLS
    for r in range(ROWS + 1):
        for c in range(COLS + 1):
            x = spacing * c - SIZE / 2 + (r % 2) * 0.5 * spacing
            z = (SIZE / ROWS) * r - SIZE / 2
            yield math.hypot(x, z)


def disc(d):
    return d < 0.5, max(0.0, min(1.0, (0.5 - d) / 0.1)) if d < 0.5 else 0.0


def ring(d):
    inside = 0.6 < d < 0.9
    return inside, 1.0 if inside else 0.0


def layer(name, rule, extra):
    flags, weights = zip(*(rule(d) for d in lattice()))
    return {
        "name": name,
        "components": [
            {"type": "Lum.Grid.GridLayer",
             "fields": dict({"_gridMesh": {"ref": "paintBoard"}, "_stretchHeight": 0.05,
                             "_stretchWeights": [round(w, 6) for w in weights]}, **extra)},
            {"type": "Lum.Grid.GridMask", "fields": {"_masks": list(flags)}},
        ],
    }


def board():
    return {
        "format": 1,
        "root": {
            "name": "paintBoard",
            "components": [
                {"type": "Lum.Grid.GridMesh",
                 "fields": {"_width": 2, "_height": 2, "_row": ROWS, "_col": COLS, "_color": [0.9, 0.85, 0.8, 1]}},
                {"type": "engine.MeshFilter"},
                {"type": "engine.MeshRenderer"},
                {"type": "Lum.Grid.GridSurface",
                 "fields": {"_gridLayers": [{"ref": "paintBoard/layer_1", "component": "Lum.Grid.GridLayer"},
                                            {"ref": "paintBoard/layer_2", "component": "Lum.Grid.GridLayer"}]}},
                {"type": "Lum.Grid.GridPaintable"},
            ],
            "children": [
                layer("layer_1", disc, {}),
                layer("layer_2", ring, {"useSelfColor": True, "selfColor": [0, 0, 1, 1]}),
                {"name": "brush",
                 "components": [
                     {"type": "Lum.Grid.GridPaintPen",
                      "fields": {"_radius": 0.15, "_height": 0.05, "_flowSpeed": 0.3, "_paintSpace": 0.05,
                                 "_isConnect": True}},
                     {"type": "Lum.Grid.GridPainter",
                      "fields": {"_paintable": {"ref": "paintBoard", "component": "Lum.Grid.GridPaintable"},
                                 "_pen": {"ref": "paintBoard/brush", "component": "Lum.Grid.GridPaintPen"},
                                 "_color": [1, 0, 0, 1], "_layer": 1}},
                 ]},
            ],
        },
    }


def hill():
    n = 8
    samples = []
    for r in range(n + 1):
        for c in range(n + 1):
            u, v = c / n * 2 - 1, r / n * 2 - 1
            samples.append(round(0.2 * math.exp(-(u * u + v * v) / 0.18), 6))
    return {"format": 1, "type": "Lum.Grid.GridHeightmapObject",
            "fields": {"width": 1, "height": 1, "row": n, "col": n, "samples": samples}}


def picture():
    pixels = bytearray()
    for y in range(8):
        for x in range(8):
            pixels += bytes([x * 32, y * 32, (x * 8 + y) * 4, 255])
    return {"name": "picture", "width": 8, "height": 8, "readable": True, "wrapMode": "Clamp",
            "pixels": base64.b64encode(bytes(pixels)).decode("ascii")}


def write(name, document):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("paintBoard.template", board())
    write("hill.asset", hill())
    write("picture.tex", picture())
