#!/usr/bin/env python3
"""Writes the spring, fall and winter pictures of the meadow scenes from their summer ones (the tree
friend's glade, the summer meadow, the harvest clearing, the worm's orchard, the pond, the shy fly
meadow, the rooster's evening and the night's meadow; the forest's own generator, tools/make_forest_seasons.py, takes its crowns from here). The same shapes in the season's
colours, and the trees changed in shape where a colour cannot say it: blossoms in spring, bare
branches with snow in winter, the flowers of the floor gone under the snow, the pond frozen.
Run from the repository root after changing a summer picture; the files are committed. The ground
tints (GroundShape pictures, tinted by GroundBehavior) are the first outline of each ground."""
import os
import re

ROOT = "content/resources/Scenes"

# Summer colour -> the season's colour. Colours not listed stay as they are (trunks, wood, stones).
TREES = {
    "spring": {"#4c9e48": "#7cc95a", "#357a33": "#4f9a3a", "#74c266": "#ffc2d9",  # crowns, blossoms
               "#5aa865": "#86cf66", "#4a9355": "#5fa548", "#7cc283": "#ffd1e0",  # far trees
               "#5bb04d": "#76c25a", "#3f8a36": "#4f9a3a", "#82cc70": "#ffc2d9",  # bushes
               "#e2463a": "#ffc2d9", "#a82d24": "#e895b5"},  # the orchard's apples are blossoms
    "fall": {"#4c9e48": "#e8923a", "#357a33": "#b8652a", "#74c266": "#f5b05a",
             "#5aa865": "#d98a3e", "#4a9355": "#b86f30", "#7cc283": "#eeac62",
             "#5bb04d": "#d9a23c", "#3f8a36": "#a9782a", "#82cc70": "#eec46a"},
    "winter": {"#5aa865": "#dce8ef", "#4a9355": "#a9c2d2", "#7cc283": "#ffffff",  # far trees under snow
               "#5bb04d": "#eef5f9", "#3f8a36": "#a9c2d2", "#82cc70": "#ffffff",  # bushes are snow mounds
               # pines keep their needles under a frost, with a streak of snow
               "#3f8a5a": "#4f8f78", "#2b6842": "#3b6f5d", "#5aa874": "#ffffff"},
}
GROUND = {  # hills, the meadow's grass and its blades, the flowers of the floor
    "spring": {"#86ca6b": "#9ad874", "#6db256": "#78c05c", "#a8da8c": "#b8e69a", "#8cc472": "#98d07c",
               "#72c457": "#84d062", "#52a241": "#5db048", "#4d9a3c": "#55a642", "#3f8a34": "#4a9c3c"},
    # golden stubble, not mud
    "fall": {"#86ca6b": "#d8c56e", "#6db256": "#bca352", "#a8da8c": "#e3d28e", "#8cc472": "#cbb873",
             "#72c457": "#d4b752", "#52a241": "#b39236", "#4d9a3c": "#9c7f2e", "#3f8a34": "#a08030",
             "#ff7aa2": "#e8923a", "#b18cf0": "#c8553d", "#b78cff": "#c8553d"},
    "winter": {"#86ca6b": "#eef5f9", "#6db256": "#c9dce8", "#a8da8c": "#f3f8fb", "#8cc472": "#d4e3ec",
               "#72c457": "#f7fbfd", "#52a241": "#dbe9f1", "#4d9a3c": "#b5cedd", "#3f8a34": "#c9dbe6",
               "#5fae48": "#c9dbe6", "#4f8f3a": "#b5cedd",
               # the pond is ice
               "#7ccbea": "#d8eef7", "#3f93c7": "#a9d0e4", "#3a88b8": "#8fbcd4", "#d9f2fb": "#ffffff",
               "#5fb8e8": "#d8eef7", "#3f94c8": "#a9d0e4", "#a8dcf6": "#ffffff"},
}
# Floor pieces gone under the snow (one <use> per line in the summer files), and the meadow's berries.
WINTER_GONE = ('xlink:href="#flower"', 'xlink:href="#tulip"', 'xlink:href="#berry"', 'xlink:href="#carrot"')
WORDS = {"spring": "in spring blossom", "fall": "in autumn colours", "winter": "under snow"}

# Bare branches of a round tree in winter, drawn over its trunk (the crown's def has the trunk's top
# at 0, -150): an outline stroke, the wood, then the snow lying on each branch.
BRANCHES = ["M -4 -148 Q -30 -200 -86 -222", "M -50 -193 Q -62 -232 -52 -262",
            "M 4 -148 Q 34 -205 92 -226", "M 54 -197 Q 70 -236 62 -268",
            "M 0 -150 Q -6 -220 6 -290", "M -8 -150 Q -60 -160 -112 -150", "M 8 -152 Q 62 -164 114 -152"]


def bare_branches():
    out = []
    for d in BRANCHES:
        out.append(f'<path d="{d}" fill="none" stroke="#74492a" stroke-width="17" stroke-linecap="round"/>')
    for d in BRANCHES:
        out.append(f'<path d="{d}" fill="none" stroke="#a06e45" stroke-width="9" stroke-linecap="round"/>')
    for d in BRANCHES:
        snow = re.sub(r"(-?\d+) (-?\d+)", lambda m: f"{m.group(1)} {int(m.group(2)) - 7}", d)
        out.append(f'<path d="{snow}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    return "\n      ".join(out)


# Extra blossoms on a round crown in spring, so the tree reads as blooming and not only as lighter.
BLOSSOMS = [(-52, -198, 9), (22, -250, 8), (60, -176, 9), (-10, -168, 8), (-86, -150, 7), (84, -140, 7),
            (30, -210, 7), (-40, -240, 7)]


def recolour(text, mapping):
    return re.sub(r"#[0-9a-fA-F]{6}\b", lambda m: mapping.get(m.group(0).lower(), m.group(0)), text)


# A far tree in winter: its trunk goes on up as a few bare twigs with snow on them (a pale
# crown at that size read as a balloon).
FAR_TWIGS = ["M 0 -58 L 0 -176", "M 0 -92 L -36 -150", "M 0 -112 L 32 -168", "M 0 -146 L -22 -190",
             "M -18 -122 L -44 -130", "M 16 -140 L 40 -142"]


def bare_far_trees(text):
    m = re.search(r'(<g id="farTree_far">\s*<rect[^>]*/>)(.*?)(\n    </g>)', text, re.S)
    if not m:
        return text
    twigs = "".join(f'\n      <path d="{d}" fill="none" stroke="#8a6240" stroke-width="10" stroke-linecap="round"/>'
                    for d in FAR_TWIGS)
    twigs += "".join(
        '\n      <path d="{}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'.format(
            re.sub(r"(-?\d+) (-?\d+)", lambda q: f"{q.group(1)} {int(q.group(2)) - 6}", d))
        for d in FAR_TWIGS[1:])
    return text[:m.start()] + m.group(1) + twigs + m.group(3) + text[m.end():]


# Snow on a pine's tiers and its tip in winter.
PINE_SNOW = ['<path d="M 0 -262 L 28 -223 L 12 -228 L 0 -218 L -12 -228 L -28 -223 Z" fill="#ffffff"/>',
             '<path d="M -66 -170 L -36 -172 M 36 -172 L 66 -170 M -92 -90 L -56 -92 M 56 -92 L 92 -90 '
             'M -110 -30 L 110 -30" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>']


def snowy_pines(text):
    m = re.search(r'(<g id="pine">)(.*?)(\n    </g>)', text, re.S)
    if not m or "M 0 -262 L 28 -223" in m.group(2):
        return text
    snow = "".join("\n      " + p for p in PINE_SNOW)
    return text[:m.start()] + m.group(1) + m.group(2) + snow + m.group(3) + text[m.end():]


def reshape_crowns(text, season):
    """Changes the round trees' crowns: bare with snow in winter, with more blossoms in spring."""
    if season == "winter":
        text = snowy_pines(bare_far_trees(text))
    m = re.search(r'(<g id="roundTree_crown">)(.*?)(\n    </g>)', text, re.S)
    if not m:
        return text
    body = m.group(2)
    if season == "winter":
        # Keep the trunk (the first two paths); the leafy shapes go.
        kept = [line for line in body.split("\n") if "<path" in line]
        body = "\n".join(kept) + "\n      " + bare_branches()
    elif season == "spring":
        body += "".join(f'\n      <circle cx="{x}" cy="{y}" r="{r}" fill="#ffc2d9"/>' for x, y, r in BLOSSOMS)
    return text[:m.start()] + m.group(1) + body + m.group(3) + text[m.end():]


def mix(colour, towards, share):
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(towards[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * share):02x}" for x, y in zip(a, b))


# The rooster's evening meadow is the meadow's palette, muted: its colours are first read as the
# meadow's, then the season's colour is muted again.
ROOSTER_AS_MEADOW = {"#4a9150": "#4c9e48", "#2f6b3a": "#357a33", "#6aae62": "#74c266", "#56a04a": "#5bb04d",
                     "#3b7d35": "#3f8a36", "#78bb68": "#82cc70", "#7fb065": "#86ca6b", "#679651": "#6db256",
                     "#a7b98a": "#a8da8c", "#8fa274": "#8cc472", "#6b8f6a": "#5aa865", "#587a59": "#4a9355",
                     "#85a67f": "#7cc283", "#6fb556": "#72c457", "#4e9040": "#52a241", "#47843a": "#4d9a3c",
                     "#3d7e33": "#3f8a34"}
# The night meadow's own dark palette, per season.
NIGHT = {
    "spring": {"#24574a": "#2f6a4a", "#1a443a": "#22513a", "#347262": "#b07a98"},
    "fall": {"#24574a": "#8a5a2e", "#1a443a": "#5e3c1e", "#347262": "#a8703a", "#2f6a4c": "#76703c",
             "#214d3a": "#625c32", "#1d4434": "#504a2a", "#2c4f5a": "#7a5530", "#24434d": "#5a3e22",
             "#3a6270": "#946a3a", "#b18cf0": "#c8553d"},
    "winter": {"#2f6a4c": "#a9bad0", "#214d3a": "#8a9cb5", "#1d4434": "#7d90aa", "#3e5a78": "#7f93b0",
               "#34506c": "#6d819b", "#2c4f5a": "#8a9fb8", "#24434d": "#71859f", "#3a6270": "#b9c8da",
               "#204d36": "#3b5f5d", "#5aa874": "#dfe9f2"},
}


def variant(scene, name, season, write=True):
    path = os.path.join(ROOT, scene, name + ".svg")
    with open(path) as f:
        text = f.read()
    mapping = dict(TREES[season])
    mapping.update(GROUND[season])
    if scene == "RoosterActivityScene":
        mapping = {evening: mix(mapping.get(meadow, meadow), "#8a8070", 0.22)
                   for evening, meadow in ROOSTER_AS_MEADOW.items()}
    elif scene == "NightActivityScene":
        mapping = NIGHT[season]
    # The crowns are reshaped before the colours change, as they are found by their summer colours.
    text = reshape_crowns(text, season)
    text = recolour(text, mapping)
    if season == "winter":
        text = "".join(line for line in text.splitlines(True) if not any(g in line for g in WINTER_GONE))
    text = re.sub(r"<!-- (.*?)\. -->", lambda m: f"<!-- {m.group(1)}, {WORDS[season]}. -->", text, count=1)
    out = os.path.join(ROOT, scene, name + season.capitalize() + ".svg")
    if write:
        with open(out, "w") as f:
            f.write(text)
        print("wrote", out)
    return text


def ground_shape(scene):
    """The ground's first outline, filled white: what GroundBehavior tints in the season's colour."""
    path = os.path.join(ROOT, scene, "Ground.svg")
    with open(path) as f:
        text = f.read()
    head = text[:text.index("<defs>")] if "<defs>" in text else text[:text.index("<path")]
    head = re.sub(r"<!-- .*? -->", "<!-- The outline of the ground, white: GroundBehavior tints it in the season's colour. -->",
                  head, count=1)
    outline = re.search(r'<path d="([^"]*)"[^>]*fill="url\(#grassGrad\)"', text)
    if not outline:
        return
    out = os.path.join(ROOT, scene, "GroundShape.svg")
    with open(out, "w") as f:
        f.write(head + f'  <path d="{outline.group(1)}" fill="#ffffff"/>\n</svg>\n')
    print("wrote", out)


# The tree friend itself: the same friendly tree in each season's crown.
TREE_FRIEND_WINTER_BRANCHES = ["M 205 140 Q 170 90 110 70", "M 150 88 Q 138 58 118 42", "M 235 140 Q 280 85 340 65",
                               "M 300 80 Q 316 52 336 36", "M 220 135 Q 214 70 226 14", "M 196 152 Q 120 140 58 160",
                               "M 100 146 Q 82 122 72 100", "M 244 152 Q 320 140 386 166", "M 346 152 Q 366 126 376 106"]


def tree_friend(season):
    path = os.path.join(ROOT, "TreeFriendScene", "TreeFriend.svg")
    with open(path) as f:
        text = f.read()
    if season == "winter":
        lines = text.split("\n")
        # The leafy crown, its highlights and the apples go; the trunk and the face stay.
        leafy = ('fill="#4c9e48"', 'fill="#74c266"', 'fill="#ff6b5b"')
        out, skip = [], False
        for line in lines:
            stripped = line.strip()
            if stripped.startswith('<g fill="#4c9e48"'):
                skip = True
                continue
            if skip:
                if stripped == "</g>":
                    skip = False
                continue
            if any(k in line for k in leafy):
                continue
            out.append(line)
        text = "\n".join(out)
        wood = "".join(f'\n  <path d="{d}" fill="none" stroke="#74492a" stroke-width="24" stroke-linecap="round"/>'
                       for d in TREE_FRIEND_WINTER_BRANCHES)
        wood += "".join(f'\n  <path d="{d}" fill="none" stroke="#a06e45" stroke-width="14" stroke-linecap="round"/>'
                        for d in TREE_FRIEND_WINTER_BRANCHES)
        snow = "".join(
            '\n  <path d="{}" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'.format(
                re.sub(r"(\d+) (\d+)", lambda m: f"{m.group(1)} {int(m.group(2)) - 10}", d))
            for d in TREE_FRIEND_WINTER_BRANCHES)
        # Branches behind the face: inserted right after the trunk's roots.
        marker = 'stroke-width="12" fill="none" stroke-linecap="round"/>'
        i = text.index(marker) + len(marker)
        text = text[:i] + wood + snow + '\n  <ellipse cx="220" cy="132" rx="40" ry="10" fill="#ffffff"/>' + text[i:]
    elif season == "spring":
        text = recolour(text, {"#4c9e48": "#7cc95a", "#357a33": "#4f9a3a", "#74c266": "#a6e07f",
                               "#ff6b5b": "#ffc2d9", "#d8473a": "#e895b5"})
        extra = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in
                        [(190, 110, 12), (260, 130, 11), (110, 165, 10), (340, 160, 10), (220, 40, 10),
                         (160, 70, 9), (290, 75, 9), (60, 175, 8), (385, 185, 8), (210, 175, 9)])
        text = text.replace('\n  <ellipse cx="202" cy="265"',
                            f'\n  <g fill="#ffc2d9" stroke="#e895b5" stroke-width="4">{extra}</g>\n  <ellipse cx="202" cy="265"', 1)
    elif season == "fall":
        text = recolour(text, {"#4c9e48": "#e8923a", "#357a33": "#b8652a", "#74c266": "#f5b05a"})
    text = re.sub(r"<!-- (.*?)\. -->", lambda m: f"<!-- {m.group(1)}, {WORDS[season]}. -->", text, count=1)
    out = os.path.join(ROOT, "TreeFriendScene", "TreeFriend" + season.capitalize() + ".svg")
    with open(out, "w") as f:
        f.write(text)
    print("wrote", out)


MEADOWS = {  # scene -> pictures that take the season
    "TreeFriendScene": ("Background", "FarHills", "Ground"),
    "SummerActivityScene": ("Background", "FarHills", "Ground"),
    "ForestHarvestActivityScene": ("Background", "FarHills", "Ground"),
    "WormActivityScene": ("Background", "FarHills", "Ground"),
    "WaterActivityScene": ("Background", "FarHills", "Ground"),
    "ShyFlyScene": ("Background", "FarHills", "Ground"),
    "RoosterActivityScene": ("Background", "FarHills", "Ground"),
    "NightActivityScene": ("Background", "FarHills", "Ground"),
}


# Game pieces that stand in a season's scene: the same piece in the season's colours, its leaves
# gone in winter (lines naming a colour of WINTER_DROP), snow laid on top (WINTER_SNOW, drawn last
# or before the closing tag named).
PROP_FALL_LEAVES = {"#4c9e48": "#e8923a", "#357a33": "#b8652a", "#74c266": "#f5b05a",
                    "#5bb04d": "#d9a23c", "#3f8a36": "#a9782a", "#82cc70": "#eec46a"}
# Evergreen leaves under a frost; their light streaks are snow.
PROP_FROSTED_LEAVES = {"#5bb04d": "#5f9a7e", "#3f8a36": "#3b6f5d", "#82cc70": "#ffffff"}
SNOW = 'fill="#ffffff" stroke="#c9dbe6" stroke-width="4" stroke-linejoin="round"'
LOG_SNOW = (f'<path d="M -204 -30 Q -202 -50 -184 -48 L 176 -48 Q 204 -46 208 -22 Q 196 -36 176 -36 '
            f'L -184 -36 Q -196 -38 -204 -30 Z" {SNOW}/>')
PROPS = {  # (scene, picture) -> season -> (colours, winter drops, snow, where the snow goes)
    ("ForestScene", "Mushrooms"): {
        "winter": ({}, (), [f'<path d="M14 58 C18 38 68 36 72 58 C62 50 54 56 44 50 C34 56 24 50 14 58 Z" {SNOW}/>',
                             f'<path d="M88 40 C96 12 154 12 162 40 C150 32 140 40 126 33 C112 40 100 32 88 40 Z" {SNOW}/>',
                             f'<ellipse cx="90" cy="113" rx="84" ry="7" {SNOW}/>'], "</svg>")},
    ("ForestScene", "Log"): {
        "winter": ({}, ("#5bb04d",), [
            f'<path d="M34 44 C40 22 80 14 110 20 L322 20 C352 18 370 32 364 46 C350 36 338 42 322 36 C300 42 280 34 260 40 '
            f'C236 32 214 42 190 36 C166 42 144 34 120 40 C96 34 84 40 70 36 C54 40 44 38 34 44 Z" {SNOW}/>'], "</svg>")},
    ("ForestScene", "Berries"): {
        "fall": (PROP_FALL_LEAVES, (), [], None),
        "winter": (PROP_FROSTED_LEAVES, (), [
            f'<path d="M22 66 C22 48 46 40 70 38 C98 34 122 46 126 64 C112 56 100 60 88 52 C74 60 60 52 46 60 C36 56 28 62 22 66 Z" {SNOW}/>'],
            '<circle cx="46"')},
    ("SummerActivityScene", "CarrotPatch"): {
        "fall": ({"#5bb04d": "#a8b24a", "#3f8a36": "#7d8a30", "#82cc70": "#d2d56e"}, (), [], None),
        # the dug earth under snow, the carrots' frosted tops still showing where they are
        "winter": ({"#b07a4c": "#eef5f9", "#8a5a34": "#b5cedd", "#c99262": "#ffffff",
                    "#5bb04d": "#7fa592", "#3f8a36": "#557d6c", "#82cc70": "#e6f0f4"}, (), [], None)},
    ("SummerActivityScene", "RaspberryBush"): {
        "fall": (PROP_FALL_LEAVES, (), [], None),
        "winter": (PROP_FROSTED_LEAVES, (), [
            f'<path d="M70 214 C90 160 150 120 200 112 C220 70 300 50 330 90 C370 60 430 70 452 124 C500 120 548 170 556 222 '
            f'C530 200 512 208 492 196 C470 210 446 196 424 204 C400 190 380 202 356 192 C330 204 306 190 282 200 '
            f'C256 188 232 200 210 192 C184 204 160 190 136 202 C112 194 92 206 70 214 Z" {SNOW}/>'], "<use")},
    ("ForestHarvestActivityScene", "FallenTree"): {
        "fall": (PROP_FALL_LEAVES, (), [], None),
        "winter": ({}, ("#4c9e48", "#74c266"), [
            LOG_SNOW, '<path d="M 64 -38 Q 90 -68 112 -72" stroke="#ffffff" stroke-width="6" fill="none"/>'], "  </g>")},
    ("ForestHarvestActivityScene", "BirchTree"): {
        "fall": ({"#74c266": "#f5c84a", "#4c9e48": "#c8952a"}, (), [], None),
        "winter": ({}, ("#74c266",), [
            LOG_SNOW, '<path d="M -16 -36 Q -4 -62 18 -72" stroke="#ffffff" stroke-width="5" fill="none"/>'], "  </g>")},
    ("WaterActivityScene", "LilyPad"): {
        "fall": ({"#5bb04d": "#b8a94a", "#3f8a36": "#8a7a30"}, (), [], None)},
}


def prop_variants():
    for (scene, name), seasons in PROPS.items():
        path = os.path.join(ROOT, scene, name + ".svg")
        with open(path) as f:
            summer = f.read()
        for season, (colours, drops, snow, where) in seasons.items():
            text = recolour(summer, colours)
            if drops:
                text = "".join(line for line in text.splitlines(True) if not any(d in line for d in drops))
            if snow:
                at = text.index(where) if where != "</svg>" else text.rindex("</svg>")
                text = text[:at] + "".join(f"  {shape}\n" for shape in snow) + text[at:]
            out = os.path.join(ROOT, scene, name + season.capitalize() + ".svg")
            with open(out, "w") as f:
                f.write(text)
            print("wrote", out)


def main():
    prop_variants()
    for scene, names in MEADOWS.items():
        for name in names:
            for season in ("spring", "fall", "winter"):
                variant(scene, name, season)
        ground_shape(scene)
    for season in ("spring", "fall", "winter"):
        tree_friend(season)
    ground_shape("ForestScene")
    # The pond's reeds turn golden in fall and are frosted in winter.
    for season in ("fall", "winter"):
        variant("WaterActivityScene", "Reeds", season)
    # The winter scene is winter only; its far trees are made bare in place.
    path = os.path.join(ROOT, "WinterActivityScene", "FarHills.svg")
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(bare_far_trees(text))
    print("wrote", path)


if __name__ == "__main__":
    main()
