#!/usr/bin/env python3
"""Writes the forest animals: the SVG parts under content/resources/Skeletons/<Animal>/ and the
skeleton files content/resources/Skeletons/<Animal>.json, plus the forest props they use.

The art follows the README's guide: flat shapes, outlines the fill darkened by about a quarter,
round joins, highlights as lighter blobs on the upper left. 100 SVG pixels are one world unit.
Run it from the repository root after changing a shape; the output is checked in."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "resources")
FACE = "#5a3a24"


def svg(w, h, body, pivot=None):
    extra = f' data-pivot="{pivot}"' if pivot else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
            f'{body}\n</svg>\n')


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def stroke(color, width=5):
    return f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def skeleton(name, parts, animations, draw_order=None, skins=None):
    data = {"parts": parts, "animations": animations}
    if draw_order:
        data["drawOrder"] = draw_order
    if skins:
        data["skins"] = skins
    write(f"Skeletons/{name}.json", json.dumps(data, indent=1) + "\n")


def part(name, parent=None, pos=(0, 0), picture=None, pivot=None, rotation=0, scale=None):
    p = {"name": name}
    if parent:
        p["parent"] = parent
    if pos != (0, 0):
        p["position"] = list(pos)
    if rotation:
        p["rotation"] = rotation
    if scale:
        p["scale"] = list(scale)
    if picture:
        p["picture"] = picture
    if pivot:
        p["pivot"] = list(pivot)
    return p


# --- fox: the plain character with its menu ----------------------------------------------------
def fox():
    o, d, cream, paw = "#f08a3c", "#b8652c", "#fff4dc", "#7a4a2a"
    write("Skeletons/Fox/Body.svg", svg(270, 150, f'''
  <ellipse cx="135" cy="78" rx="128" ry="66" fill="{o}" {stroke(d, 6)}/>
  <path d="M70 118 C110 142 190 142 230 110 C200 128 120 130 70 118 Z" fill="{cream}"/>
  <ellipse cx="95" cy="50" rx="40" ry="16" fill="#f7a866"/>'''))
    write("Skeletons/Fox/Leg.svg", svg(44, 120, f'''
  <rect x="6" y="4" width="32" height="110" rx="16" fill="{o}" {stroke(d, 5)}/>
  <path d="M6 84 L38 84 L38 98 C38 107 31 114 22 114 C13 114 6 107 6 98 Z" fill="{paw}"/>'''))
    write("Skeletons/Fox/LegFar.svg", svg(44, 120, f'''
  <rect x="6" y="4" width="32" height="110" rx="16" fill="#d97432" {stroke("#a2572a", 5)}/>
  <path d="M6 84 L38 84 L38 98 C38 107 31 114 22 114 C13 114 6 107 6 98 Z" fill="#5e3a22"/>'''))
    write("Skeletons/Fox/Tail.svg", svg(200, 100, f'''
  <path d="M196 52 C160 20 90 6 40 24 C12 34 4 56 14 72 C36 94 120 92 196 60 Z" fill="{o}" {stroke(d, 6)}/>
  <path d="M40 24 C12 34 4 56 14 72 C24 84 46 88 66 84 C50 70 46 44 58 20 C52 20 46 22 40 24 Z" fill="{cream}"/>'''))
    write("Skeletons/Fox/Head.svg", svg(170, 160, f'''
  <path d="M38 62 L30 6 L76 40 Z" fill="{o}" {stroke(d, 6)}/>
  <path d="M40 50 L36 18 L62 38 Z" fill="#7a4a2a"/>
  <path d="M96 44 L120 4 L132 58 Z" fill="{o}" {stroke(d, 6)}/>
  <path d="M104 44 L118 18 L124 50 Z" fill="#7a4a2a"/>
  <path d="M20 92 C20 52 60 34 100 40 C130 44 146 64 166 96 C150 116 120 132 86 132 C46 134 20 122 20 92 Z" fill="{o}" {stroke(d, 6)}/>
  <path d="M60 104 C80 96 120 100 166 96 C150 116 120 132 86 132 C70 132 56 126 48 118 Z" fill="{cream}"/>
  <ellipse cx="164" cy="96" rx="9" ry="8" fill="{FACE}"/>
  <ellipse cx="70" cy="108" rx="10" ry="6" fill="#ffab5e" opacity="0.6"/>
  <ellipse cx="60" cy="60" rx="16" ry="8" fill="#f7a866"/>'''))
    write("Skeletons/Fox/Eye.svg", svg(26, 30, f'''
  <ellipse cx="13" cy="15" rx="10" ry="13" fill="{FACE}"/>
  <circle cx="16" cy="9" r="4" fill="#ffffff"/>'''))
    write("Skeletons/Fox/EyeClosed.svg", svg(26, 30, f'''
  <path d="M3 14 C8 22 18 22 23 14" fill="none" {stroke(FACE, 5)}/>'''))
    parts = [
        part("root"),
        part("tail", "root", (-1.05, 1.55), "Skeletons/Fox/Tail", (0.97, 0.45), rotation=-20),
        part("legBackFar", "root", (-0.7, 1.2), "Skeletons/Fox/LegFar", (0.5, 0.95)),
        part("legFrontFar", "root", (0.95, 1.2), "Skeletons/Fox/LegFar", (0.5, 0.95)),
        part("body", "root", (0, 1.45), "Skeletons/Fox/Body"),
        part("legBack", "root", (-0.95, 1.2), "Skeletons/Fox/Leg", (0.5, 0.95)),
        part("legFront", "root", (0.7, 1.2), "Skeletons/Fox/Leg", (0.5, 0.95)),
        part("head", "root", (1.15, 1.95), "Skeletons/Fox/Head", (0.3, 0.25)),
        part("eye", "head", (0.55, 0.55), "Skeletons/Fox/Eye"),
    ]
    legs = ["legBack", "legFront", "legBackFar", "legFrontFar"]
    walk = {"parts": {}, "duration": 0.6, "events": [{"time": 0.0, "name": "step"}, {"time": 0.3, "name": "step"}]}
    for i, leg in enumerate(legs):
        a = 22 if i % 3 == 0 else -22
        walk["parts"][leg] = {"rotation": keys((0, a), (0.3, -a), (0.6, a))}
    walk["parts"]["body"] = {"position": keys((0, [0, 0]), (0.15, [0, 0.08]), (0.3, [0, 0]), (0.45, [0, 0.08]), (0.6, [0, 0]))}
    walk["parts"]["head"] = {"position": keys((0, [0, 0]), (0.15, [0, 0.08]), (0.3, [0, 0]), (0.45, [0, 0.08]), (0.6, [0, 0]))}
    walk["parts"]["tail"] = {"rotation": keys((0, -6), (0.3, 6), (0.6, -6))}
    anims = {
        "idle": {"duration": 3, "parts": {
            "body": {"scale": keys((0, [1, 1]), (1.5, [1, 1.03]), (3, [1, 1]))},
            "tail": {"rotation": keys((0, 0), (0.75, 10), (1.5, 0), (2.25, 10), (3, 0))},
            "head": {"rotation": keys((0, 0), (1.5, 4), (3, 0))},
            "eye": {"scale": keys((0, [1, 1]), (2.3, [1, 1]), (2.4, [1, 0.1]), (2.5, [1, 1]))}}},
        "walking": walk,
        "eating": {"duration": 0.8, "parts": {
            "head": {"rotation": keys((0, -35), (0.4, -45), (0.8, -35)),
                     "position": keys((0, [0.15, -0.7]), (0.4, [0.15, -0.8]), (0.8, [0.15, -0.7]))},
            "tail": {"rotation": keys((0, 0), (0.4, 12), (0.8, 0))}},
            "events": [{"time": 0.4, "name": "crunch"}]},
        "drinking": {"duration": 0.5, "parts": {
            "head": {"rotation": keys((0, -40), (0.25, -48), (0.5, -40)),
                     "position": keys((0, [0.2, -0.85]), (0.25, [0.2, -0.9]), (0.5, [0.2, -0.85]))}}},
        "sleeping": {"duration": 3, "parts": {
            "body": {"position": keys((0, [0, -0.55])), "scale": keys((0, [1, 0.95]), (1.5, [1, 1.0]), (3, [1, 0.95]))},
            "head": {"position": keys((0, [-0.1, -0.85])), "rotation": keys((0, -12))},
            "tail": {"position": keys((0, [0.2, -0.6])), "rotation": keys((0, -30))},
            "legBack": {"rotation": keys((0, 80))}, "legFront": {"rotation": keys((0, 80))},
            "legBackFar": {"rotation": keys((0, 80))}, "legFrontFar": {"rotation": keys((0, 80))},
            "eye": {"scale": keys((0, [1, 0.1]))}}},
        "reaction": {"duration": 0.8, "parts": {
            "root": {"position": keys((0, [0, 0]), (0.2, [0, 0.9]), (0.4, [0, 0]), (0.55, [0, 0.3]), (0.7, [0, 0]))},
            "tail": {"rotation": keys((0, 0), (0.15, 25), (0.3, -15), (0.45, 25), (0.6, -15), (0.8, 0))},
            "head": {"rotation": keys((0, 0), (0.2, 12), (0.6, 0))}},
            "events": [{"time": 0.0, "name": "yip"}]},
    }
    skeleton("Fox", parts, anims, skins={"sleepy": {"eye": "Skeletons/Fox/EyeClosed"}})


# --- hedgehog: wanders, eats the mushrooms and sleeps at night -----------------------------------
def hedgehog():
    spine, sd, skin, sk = "#8a5a3a", "#5e3c26", "#f0d2a6", "#b89a74"
    spikes = " ".join(f"L{20 + i * 17} {46 - (18 if i % 2 else 0) - (10 if 2 < i < 9 else 0)}" for i in range(12))
    write("Skeletons/Hedgehog/Spines.svg", svg(240, 150, f'''
  <path d="M12 120 L8 84 L14 60 {spikes} L220 70 L230 100 L224 124 C180 144 60 146 12 120 Z" fill="{spine}" {stroke(sd, 6)}/>
  <path d="M50 74 L66 52 L80 70 M96 60 L112 40 L124 60 M140 62 L156 44 L166 64" fill="none" {stroke("#a87454", 5)}/>'''))
    # In winter: snow lying on the spines and a red scarf round the neck (the head covers its knot).
    write("Skeletons/Hedgehog/SpinesWinter.svg", svg(240, 150, f'''
  <path d="M12 120 L8 84 L14 60 {spikes} L220 70 L230 100 L224 124 C180 144 60 146 12 120 Z" fill="{spine}" {stroke(sd, 6)}/>
  <path d="M50 74 L66 52 L80 70 M96 60 L112 40 L124 60 M140 62 L156 44 L166 64" fill="none" {stroke("#a87454", 5)}/>
  <path d="M30 50 C50 22 100 10 140 12 C176 14 200 30 214 56 C200 48 190 54 178 46 C164 54 150 44 136 50 C120 40 106 50 92 42 C78 52 66 42 54 52 C44 46 36 52 30 50 Z" fill="#ffffff" {stroke("#c9dbe6", 4)}/>
  <path d="M196 58 C212 66 226 80 232 104 C222 112 212 112 204 106 C200 88 194 74 184 66 Z" fill="#e8456a" {stroke("#b8304e", 5)}/>
  <path d="M200 70 L214 66 M206 86 L222 82 M210 100 L226 98" fill="none" {stroke("#ffffff", 5)}/>
  <path d="M204 104 C200 118 202 130 210 140 L226 136 C218 126 218 116 220 108 Z" fill="#e8456a" {stroke("#b8304e", 5)}/>'''))
    write("Skeletons/Hedgehog/Face.svg", svg(120, 100, f'''
  <path d="M10 30 C40 8 80 20 104 52 C112 62 116 70 110 76 C90 92 40 96 14 84 C2 70 0 44 10 30 Z" fill="{skin}" {stroke(sk, 5)}/>
  <circle cx="111" cy="70" r="9" fill="{FACE}"/>
  <ellipse cx="50" cy="70" rx="10" ry="6" fill="#ffab5e" opacity="0.6"/>
  <path d="M26 20 C24 10 34 6 40 16" fill="{skin}" {stroke(sk, 4)}/>'''))
    write("Skeletons/Hedgehog/Eye.svg", svg(20, 22, f'''
  <ellipse cx="10" cy="11" rx="8" ry="9" fill="{FACE}"/>
  <circle cx="12" cy="7" r="3" fill="#ffffff"/>'''))
    write("Skeletons/Hedgehog/Leg.svg", svg(36, 44, f'''
  <rect x="5" y="3" width="26" height="38" rx="13" fill="{sk}" {stroke("#8a7254", 4)}/>'''))
    write("Skeletons/Hedgehog/Belly.svg", svg(200, 60, f'''
  <ellipse cx="100" cy="30" rx="94" ry="24" fill="{skin}" {stroke(sk, 5)}/>'''))
    parts = [
        part("root"),
        part("legBackFar", "root", (-0.55, 0.42), "Skeletons/Hedgehog/Leg", (0.5, 0.9)),
        part("legFrontFar", "root", (0.55, 0.42), "Skeletons/Hedgehog/Leg", (0.5, 0.9)),
        part("belly", "root", (0, 0.5), "Skeletons/Hedgehog/Belly"),
        part("body", "root", (-0.1, 0.85), "Skeletons/Hedgehog/Spines"),
        part("legBack", "root", (-0.7, 0.42), "Skeletons/Hedgehog/Leg", (0.5, 0.9)),
        part("legFront", "root", (0.7, 0.42), "Skeletons/Hedgehog/Leg", (0.5, 0.9)),
        part("head", "root", (0.95, 0.65), "Skeletons/Hedgehog/Face", (0.15, 0.4)),
        part("eye", "head", (0.45, 0.15), "Skeletons/Hedgehog/Eye"),
    ]
    walk = {"duration": 0.4, "parts": {}, "events": [{"time": 0.0, "name": "step"}, {"time": 0.2, "name": "step"}]}
    for i, leg in enumerate(["legBack", "legFront", "legBackFar", "legFrontFar"]):
        a = 30 if i % 3 == 0 else -30
        walk["parts"][leg] = {"rotation": keys((0, a), (0.2, -a), (0.4, a))}
    walk["parts"]["body"] = {"position": keys((0, [0, 0]), (0.1, [0, 0.05]), (0.2, [0, 0]), (0.3, [0, 0.05]), (0.4, [0, 0]))}
    walk["parts"]["head"] = {"rotation": keys((0, 0), (0.2, 4), (0.4, 0))}
    # Curled up: a round mound of spines with the face and feet tucked away.
    curled = {"body": {"position": keys((0, [0.1, -0.2])), "scale": keys((0, [1.05, 0.9]))},
              "head": {"position": keys((0, [-0.5, -0.1])), "alpha": keys((0, 0))},
              "belly": {"alpha": keys((0, 0))},
              "eye": {"alpha": keys((0, 0))}}
    for leg in ["legBack", "legFront", "legBackFar", "legFrontFar"]:
        curled[leg] = {"alpha": keys((0, 0))}
    sleeping = json.loads(json.dumps(curled))
    sleeping["body"]["scale"] = keys((0, [1.05, 0.9]), (1.5, [1.07, 0.94]), (3, [1.05, 0.9]))
    begin = {}
    for name, tl in curled.items():
        begin[name] = {}
        for prop, ks in tl.items():
            rest = [0, 0] if prop == "position" else ([1, 1] if prop == "scale" else (1 if prop == "alpha" else 0))
            begin[name][prop] = keys((0, rest), (0.6, ks[0]["value"]))
    reaction = {}
    for name, tl in curled.items():
        reaction[name] = {}
        for prop, ks in tl.items():
            rest = [0, 0] if prop == "position" else ([1, 1] if prop == "scale" else (1 if prop == "alpha" else 0))
            reaction[name][prop] = keys((0, rest), (0.15, ks[0]["value"]), (0.75, ks[0]["value"]), (1.0, rest))
    reaction["root"] = {"position": keys((0, [0, 0]), (0.3, [0, 0.35]), (0.5, [0, 0]))}
    anims = {
        "idle": {"duration": 2.4, "parts": {
            "head": {"rotation": keys((0, 0), (0.6, 6), (0.8, 0), (1.0, 6), (1.2, 0))},
            "body": {"scale": keys((0, [1, 1]), (1.2, [1, 1.03]), (2.4, [1, 1]))},
            "eye": {"scale": keys((0, [1, 1]), (1.9, [1, 1]), (2.0, [1, 0.1]), (2.1, [1, 1]))}}},
        "walking": walk,
        "eating": {"duration": 0.6, "parts": {
            "head": {"rotation": keys((0, -20), (0.3, -30), (0.6, -20)), "position": keys((0, [0.05, -0.2]))}},
            "events": [{"time": 0.3, "name": "crunch"}]},
        "sleeping_begin": {"duration": 0.6, "parts": begin},
        "sleeping": {"duration": 3, "parts": sleeping},
        "reaction": {"duration": 1.0, "parts": reaction, "events": [{"time": 0.0, "name": "snuffle"}]},
    }
    skeleton("Hedgehog", parts, anims, skins={"winter": {"body": "Skeletons/Hedgehog/SpinesWinter"}})


# --- owl: sleeps by day on its branch, wakes at night --------------------------------------------
def owl():
    b, bd, belly, wing = "#9a7452", "#6e5238", "#e9d6a4", "#7e5c40"
    write("Skeletons/Owl/Body.svg", svg(170, 200, f'''
  <path d="M85 6 C140 6 162 60 162 112 C162 164 130 194 85 194 C40 194 8 164 8 112 C8 60 30 6 85 6 Z" fill="{b}" {stroke(bd, 6)}/>
  <path d="M85 70 C120 70 136 110 132 140 C128 172 108 186 85 186 C62 186 42 172 38 140 C34 110 50 70 85 70 Z" fill="{belly}"/>
  <path d="M62 112 q8 8 16 0 M92 112 q8 8 16 0 M76 136 q8 8 16 0 M62 158 q8 8 16 0 M92 158 q8 8 16 0" fill="none" {stroke("#c9b27e", 4)}/>'''))
    write("Skeletons/Owl/Head.svg", svg(190, 150, f'''
  <path d="M30 40 L14 2 L62 24 Z" fill="{b}" {stroke(bd, 6)}/>
  <path d="M160 40 L176 2 L128 24 Z" fill="{b}" {stroke(bd, 6)}/>
  <ellipse cx="95" cy="80" rx="88" ry="66" fill="{b}" {stroke(bd, 6)}/>
  <ellipse cx="60" cy="78" rx="36" ry="34" fill="{belly}"/>
  <ellipse cx="130" cy="78" rx="36" ry="34" fill="{belly}"/>
  <path d="M86 96 L104 96 L95 120 Z" fill="#ffb347" {stroke("#d98a2a", 4)}/>
  <ellipse cx="48" cy="40" rx="18" ry="8" fill="#b28c68"/>'''))
    write("Skeletons/Owl/Eyes.svg", svg(140, 60, f'''
  <circle cx="30" cy="30" r="24" fill="#ffffff"/>
  <circle cx="110" cy="30" r="24" fill="#ffffff"/>
  <circle cx="34" cy="32" r="14" fill="{FACE}"/>
  <circle cx="106" cy="32" r="14" fill="{FACE}"/>
  <circle cx="38" cy="26" r="5" fill="#ffffff"/>
  <circle cx="110" cy="26" r="5" fill="#ffffff"/>'''))
    write("Skeletons/Owl/Lids.svg", svg(140, 60, f'''
  <path d="M4 30 A26 26 0 0 1 56 30 Z" fill="{b}" {stroke(bd, 4)}/>
  <path d="M84 30 A26 26 0 0 1 136 30 Z" fill="{b}" {stroke(bd, 4)}/>
  <path d="M8 30 C18 42 42 42 52 30 M88 30 C98 42 122 42 132 30" fill="none" {stroke(FACE, 4)}/>'''))
    write("Skeletons/Owl/Wing.svg", svg(70, 140, f'''
  <path d="M35 6 C60 20 66 70 58 110 C54 126 44 136 30 134 C14 120 6 80 10 44 C12 24 20 10 35 6 Z" fill="{wing}" {stroke(bd, 5)}/>
  <path d="M24 60 q10 6 20 0 M22 84 q10 6 20 0 M24 108 q8 5 16 0" fill="none" {stroke("#a07c5a", 4)}/>'''))
    write("Skeletons/Owl/Feet.svg", svg(110, 30, f'''
  <path d="M14 6 L8 24 M24 6 L24 26 M34 6 L40 24 M76 6 L70 24 M86 6 L86 26 M96 6 L102 24" fill="none" {stroke("#e09a3a", 7)}/>'''))
    parts = [
        part("root"),
        part("feet", "root", (0, 0.15), "Skeletons/Owl/Feet"),
        part("wingBack", "root", (0.7, 1.45), "Skeletons/Owl/Wing", (0.5, 0.9), rotation=8),
        part("body", "root", (0, 1.1), "Skeletons/Owl/Body"),
        part("wing", "root", (-0.7, 1.45), "Skeletons/Owl/Wing", (0.5, 0.9), rotation=-8),
        part("head", "root", (0, 2.35), "Skeletons/Owl/Head", (0.5, 0.2)),
        part("eyes", "head", (0, 0.72), "Skeletons/Owl/Eyes"),
        part("lids", "head", (0, 0.87), "Skeletons/Owl/Lids", (0.5, 1.0)),
    ]
    open_lids = {"scale": keys((0, [1, 0.0]))}
    shut = {"scale": keys((0, [1, 1.0]))}
    anims = {
        "idle": {"duration": 4, "parts": {
            "lids": {"scale": keys((0, [1, 0]), (3.3, [1, 0]), (3.45, [1, 1]), (3.6, [1, 0]))},
            "head": {"rotation": keys((0, 0), (1, 8), (2, 0), (3, -8), (4, 0))},
            "body": {"scale": keys((0, [1, 1]), (2, [1, 1.02]), (4, [1, 1]))}}},
        "idleblinking": {"duration": 0.6, "parts": {
            "lids": {"scale": keys((0, [1, 0]), (0.12, [1, 1]), (0.24, [1, 0]), (0.36, [1, 1]), (0.48, [1, 0]))},
            "head": {"rotation": keys((0, 0), (0.3, 12), (0.6, 0))}}},
        "flying": {"duration": 0.4, "parts": {
            "wing": {"rotation": keys((0, -20), (0.2, -95), (0.4, -20))},
            "wingBack": {"rotation": keys((0, 20), (0.2, 95), (0.4, 20))},
            "feet": {"position": keys((0, [0, 0.1]))},
            "lids": open_lids}},
        "sleeping_begin": {"duration": 0.7, "parts": {
            "lids": {"scale": keys((0, [1, 0]), (0.5, [1, 1]))},
            "head": {"rotation": keys((0, 0), (0.7, -10)), "position": keys((0, [0, 0]), (0.7, [0, -0.12]))}}},
        "sleeping": {"duration": 3, "parts": {
            "lids": shut,
            "head": {"rotation": keys((0, -10)), "position": keys((0, [0, -0.12]), (1.5, [0, -0.18]), (3, [0, -0.12]))},
            "body": {"scale": keys((0, [1, 1]), (1.5, [1.03, 1.03]), (3, [1, 1]))}}},
    }
    skeleton("Owl", parts, anims, draw_order=["wingBack", "body", "feet", "wing", "head", "eyes", "lids"])


# --- butterflies: a small flock wandering the sky ------------------------------------------------
def butterfly():
    colours = {"pink": ("#ff7aa2", "#d65a80", "#ffd0de"), "purple": ("#b18cf0", "#8a68c8", "#e2d4ff"),
               "yellow": ("#ffd23f", "#d9a82a", "#fff3b0")}
    for name, (fill, line, spot) in colours.items():
        write(f"Skeletons/Butterfly/Wing{name.capitalize()}.svg", svg(110, 120, f'''
  <path d="M100 60 C80 10 40 -2 16 10 C0 20 4 50 24 62 C6 76 8 106 30 112 C56 118 86 96 100 66 Z" fill="{fill}" {stroke(line, 5)}/>
  <circle cx="42" cy="34" r="12" fill="{spot}"/>
  <circle cx="40" cy="88" r="8" fill="{spot}"/>'''))
    write("Skeletons/Butterfly/Body.svg", svg(40, 110, f'''
  <path d="M12 24 C4 6 -2 4 2 0 M28 24 C36 6 42 4 38 0" fill="none" {stroke("#5a3d6a", 4)}/>
  <ellipse cx="20" cy="30" rx="11" ry="11" fill="#6a4a7a"/>
  <ellipse cx="20" cy="70" rx="9" ry="34" fill="#6a4a7a"/>
  <circle cx="16" cy="28" r="3" fill="#ffffff"/>'''))
    parts = [
        part("root"),
        part("wingBack", "root", (0.05, 0.05), "Skeletons/Butterfly/WingPink", (0.95, 0.5), scale=(-0.85, 0.9)),
        part("wing", "root", (-0.05, 0), "Skeletons/Butterfly/WingPink", (0.95, 0.5)),
        part("body", "root", (0, 0), "Skeletons/Butterfly/Body"),
    ]
    skins = {}
    for name in colours:
        pic = f"Skeletons/Butterfly/Wing{name.capitalize()}"
        skins[name] = {"wing": pic, "wingBack": pic}
    anims = {
        "idle": {"duration": 1.2, "parts": {
            "wing": {"scale": keys((0, [1, 1]), (0.6, [0.55, 1]), (1.2, [1, 1]))},
            "wingBack": {"scale": keys((0, [1, 1]), (0.6, [0.55, 1]), (1.2, [1, 1]))}}},
        "flying": {"duration": 0.3, "parts": {
            "wing": {"scale": keys((0, [1, 1]), (0.15, [0.2, 1]), (0.3, [1, 1]))},
            "wingBack": {"scale": keys((0, [1, 1]), (0.15, [0.2, 1]), (0.3, [1, 1]))},
            "root": {"position": keys((0, [0, 0]), (0.15, [0, 0.08]), (0.3, [0, 0]))}}},
        "reaction": {"duration": 0.9, "parts": {
            "root": {"rotation": keys((0, 0), (0.45, 360), (0.9, 360)),
                     "scale": keys((0, [1, 1]), (0.3, [1.3, 1.3]), (0.9, [1, 1]))},
            "wing": {"scale": keys((0, [1, 1]), (0.1, [0.2, 1]), (0.2, [1, 1]), (0.3, [0.2, 1]), (0.4, [1, 1]))},
            "wingBack": {"scale": keys((0, [1, 1]), (0.1, [0.2, 1]), (0.2, [1, 1]), (0.3, [0.2, 1]), (0.4, [1, 1]))}},
            "events": [{"time": 0.0, "name": "chime"}]},
    }
    skeleton("Butterfly", parts, anims, skins=skins)


# --- squirrel: the shy one, hiding behind bushes and the log -------------------------------------
def squirrel():
    f, d, cream = "#c8743a", "#965428", "#fff4dc"
    write("Skeletons/Squirrel/Tail.svg", svg(130, 190, f'''
  <path d="M90 186 C40 180 10 140 14 96 C18 50 40 10 84 6 C116 4 128 30 118 52 C108 72 84 70 76 90 C68 112 92 140 112 160 C120 172 108 186 90 186 Z" fill="#d9884a" {stroke(d, 6)}/>
  <path d="M40 70 C44 44 60 26 82 22" fill="none" {stroke("#eaa56a", 6)}/>'''))
    write("Skeletons/Squirrel/Body.svg", svg(110, 130, f'''
  <path d="M55 6 C90 6 104 50 102 84 C100 114 84 126 56 126 C26 126 8 112 8 82 C8 48 22 6 55 6 Z" fill="{f}" {stroke(d, 6)}/>
  <ellipse cx="62" cy="86" rx="26" ry="34" fill="{cream}"/>'''))
    write("Skeletons/Squirrel/Head.svg", svg(120, 110, f'''
  <path d="M30 36 L26 4 L52 26 Z" fill="{f}" {stroke(d, 5)}/>
  <path d="M56 30 C50 4 70 0 74 24 Z" fill="{f}" {stroke(d, 5)}/>
  <path d="M12 60 C12 30 40 20 66 24 C94 28 112 50 114 68 C114 88 94 104 64 104 C32 104 12 90 12 60 Z" fill="{f}" {stroke(d, 6)}/>
  <path d="M64 80 C80 74 100 76 114 70 C112 88 94 104 64 104 C52 104 44 100 40 94 Z" fill="{cream}"/>
  <circle cx="112" cy="66" r="7" fill="{FACE}"/>
  <ellipse cx="54" cy="82" rx="9" ry="5" fill="#ffab5e" opacity="0.6"/>
  <ellipse cx="36" cy="44" rx="12" ry="6" fill="#dc915a"/>'''))
    write("Skeletons/Squirrel/Eye.svg", svg(22, 26, f'''
  <ellipse cx="11" cy="13" rx="9" ry="11" fill="{FACE}"/>
  <circle cx="14" cy="8" r="3.5" fill="#ffffff"/>'''))
    write("Skeletons/Squirrel/Leg.svg", svg(50, 40, f'''
  <path d="M6 20 C6 8 20 4 32 6 C44 8 48 20 46 30 C44 36 10 38 6 28 Z" fill="{f}" {stroke(d, 5)}/>'''))
    write("Skeletons/Squirrel/Paw.svg", svg(30, 40, f'''
  <rect x="5" y="4" width="20" height="32" rx="10" fill="{f}" {stroke(d, 4)}/>'''))
    parts = [
        part("root"),
        part("tail", "root", (-0.35, 0.25), "Skeletons/Squirrel/Tail", (0.7, 0.02)),
        part("body", "root", (0, 0.68), "Skeletons/Squirrel/Body"),
        part("leg", "root", (0.05, 0.18), "Skeletons/Squirrel/Leg"),
        part("paw", "root", (0.38, 0.75), "Skeletons/Squirrel/Paw", (0.5, 0.9), rotation=30),
        part("head", "root", (0.2, 1.35), "Skeletons/Squirrel/Head", (0.3, 0.2)),
        part("eye", "head", (0.3, 0.35), "Skeletons/Squirrel/Eye"),
    ]
    anims = {
        "idle": {"duration": 2.4, "parts": {
            "tail": {"rotation": keys((0, 0), (0.6, 8), (1.2, 0), (1.8, 8), (2.4, 0))},
            "head": {"rotation": keys((0, 0), (0.3, 6), (0.4, 0), (0.5, 6), (0.6, 0))},
            "eye": {"scale": keys((0, [1, 1]), (1.9, [1, 1]), (2.0, [1, 0.1]), (2.1, [1, 1]))}}},
        "reaction": {"duration": 0.9, "parts": {
            "root": {"position": keys((0, [0, 0]), (0.2, [0, 0.7]), (0.4, [0, 0]), (0.55, [0, 0.25]), (0.7, [0, 0]))},
            "tail": {"rotation": keys((0, 0), (0.15, 25), (0.3, -10), (0.45, 20), (0.9, 0))},
            "paw": {"rotation": keys((0, 0), (0.2, 60), (0.6, 60), (0.9, 0))}},
            "events": [{"time": 0.0, "name": "chatter"}]},
    }
    skeleton("Squirrel", parts, anims)


# --- forest props: food, water and hiding places -------------------------------------------------
def props():
    write("Scenes/ForestScene/Mushrooms.svg", svg(180, 120, f'''
  <rect x="32" y="64" width="22" height="50" rx="10" fill="#fff4dc" {stroke("#d9c7a4", 5)}/>
  <path d="M8 72 C8 36 78 36 78 72 Z" fill="#ff6b5b" {stroke("#d8473a", 5)}/>
  <circle cx="30" cy="56" r="6" fill="#ffffff"/><circle cx="54" cy="50" r="5" fill="#ffffff"/>
  <rect x="112" y="50" width="26" height="64" rx="12" fill="#fff4dc" {stroke("#d9c7a4", 5)}/>
  <path d="M80 60 C80 14 170 14 170 60 Z" fill="#ff6b5b" {stroke("#d8473a", 5)}/>
  <circle cx="108" cy="40" r="7" fill="#ffffff"/><circle cx="140" cy="32" r="6" fill="#ffffff"/><circle cx="150" cy="50" r="4" fill="#ffffff"/>''',
        pivot="0.5 0"))
    write("Scenes/ForestScene/Berries.svg", svg(140, 90, f'''
  <path d="M20 84 C10 60 40 40 70 36 C100 32 132 50 124 84 Z" fill="#5bb04d" {stroke("#3f8a36", 5)}/>
  <circle cx="46" cy="48" r="13" fill="#e8456a" {stroke("#b8304e", 4)}/>
  <circle cx="72" cy="40" r="13" fill="#e8456a" {stroke("#b8304e", 4)}/>
  <circle cx="96" cy="52" r="13" fill="#e8456a" {stroke("#b8304e", 4)}/>
  <circle cx="42" cy="44" r="4" fill="#ff9fb2"/><circle cx="68" cy="36" r="4" fill="#ff9fb2"/><circle cx="92" cy="48" r="4" fill="#ff9fb2"/>''',
        pivot="0.5 0"))
    write("Scenes/ForestScene/Pond.svg", svg(600, 140, f'''
  <ellipse cx="300" cy="70" rx="292" ry="62" fill="#9a8a6a"/>
  <ellipse cx="300" cy="66" rx="278" ry="54" fill="#5fb8e8" {stroke("#3f94c8", 6)}/>
  <ellipse cx="230" cy="50" rx="90" ry="14" fill="#a8dcf6"/>
  <ellipse cx="400" cy="80" rx="50" ry="8" fill="#a8dcf6"/>
  <ellipse cx="470" cy="48" rx="34" ry="14" fill="#6db256" {stroke("#4d9a3c", 4)}/>''', pivot="0.5 0.3"))
    write("Scenes/ForestScene/Bush.svg", svg(360, 220, f'''
  <path d="M20 210 C0 170 20 120 70 118 C70 60 140 40 180 80 C210 30 290 40 300 110 C350 110 370 170 340 210 Z" fill="#5bb04d" {stroke("#3f8a36", 7)}/>
  <ellipse cx="120" cy="110" rx="34" ry="18" fill="#82cc70"/>
  <ellipse cx="240" cy="86" rx="28" ry="14" fill="#82cc70"/>
  <circle cx="90" cy="170" r="9" fill="#ff7aa2"/><circle cx="200" cy="150" r="9" fill="#ffffff"/><circle cx="290" cy="176" r="9" fill="#ff7aa2"/>''',
        pivot="0.5 0"))
    write("Scenes/ForestScene/Log.svg", svg(400, 170, f'''
  <path d="M60 30 L330 30 C370 30 380 150 330 150 L60 150 Z" fill="#a06e45" {stroke("#74492a", 7)}/>
  <path d="M110 60 L250 60 M140 100 L300 100 M90 126 L200 126" fill="none" {stroke("#8a5a36", 6)}/>
  <ellipse cx="60" cy="90" rx="40" ry="60" fill="#d9b48a" {stroke("#74492a", 7)}/>
  <ellipse cx="60" cy="90" rx="24" ry="38" fill="#4a3222"/>
  <path d="M300 30 C300 10 320 4 330 14" fill="none" {stroke("#5bb04d", 8)}/>''', pivot="0.5 0.05"))


if __name__ == "__main__":
    fox()
    hedgehog()
    owl()
    butterfly()
    squirrel()
    props()
