#!/usr/bin/env python3
"""Writes the night sky's star field (content/resources/Sky/StarField.json): small sparkles and dots
scattered over the upper part of a sky picture's 40 x 14 units, the same seed giving the same sky.
Run from the repository root; the file is committed."""
import json
import random

W, H = 40.0, 14.0
OUT = "content/resources/Sky/StarField.json"


def sparkle(x, y, r):
    k = r * 0.28
    return {"type": "polygon", "fill": "#fff8d0",
            "points": [[round(x + dx, 3), round(y + dy, 3)] for dx, dy in
                       [(0, r), (k, k), (r, 0), (k, -k), (0, -r), (-k, -k), (-r, 0), (-k, k)]]}


def dot(x, y, r, colour):
    return {"type": "ellipse", "rect": [round(x - r, 3), round(y - r, 3), round(2 * r, 3), round(2 * r, 3)],
            "fill": colour}


def main():
    rng = random.Random(7)
    shapes = []
    placed = []
    while len(placed) < 70:
        x, y = rng.uniform(0.5, W - 0.5), rng.uniform(H * 0.42, H - 0.3)
        # Keep them apart, so the sky reads as stars and not as snow.
        if any((x - px) ** 2 + (y - py) ** 2 < 1.0 for px, py in placed):
            continue
        placed.append((x, y))
        if rng.random() < 0.3:
            shapes.append(sparkle(x, y, rng.uniform(0.16, 0.26)))
        else:
            shapes.append(dot(x, y, rng.uniform(0.04, 0.08), rng.choice(["#fff8d0", "#ffffff", "#dfe8ff"])))
    with open(OUT, "w") as f:
        f.write("// The night sky's stars over the upper part of a sky picture (tools/make_night_sky.py).\n")
        f.write(json.dumps({"size": [W, H], "shapes": shapes}, separators=(", ", ": ")))
        f.write("\n")
    print("wrote", OUT)


if __name__ == "__main__":
    main()
