#!/usr/bin/env python3
"""Writes the forest's spring, fall and winter pictures from its summer ones: the same shapes in the
season's colours (fresh leaves and blossoming bushes in spring, warm leaves in fall, snow in winter), with the flowers and
mushrooms of the floor gone under the snow. Run from the repository root after changing a summer
picture; the files are committed. The forest keeps the world's season, so it shows all four."""
import os
import re

# The round trees' crowns change shape as the meadows' do: blossoms in spring, bare in winter.
from make_scene_seasons import reshape_crowns

DIR = "content/resources/Scenes/ForestScene"

# Summer colour -> the season's colour, per season. Colours not listed stay as they are (trunks,
# wood, the pond, stones).
CROWNS = {  # round tree crowns, their outline and highlights; far trees; bushes
    "spring": {"#4c9e48": "#62b651", "#357a33": "#45913a", "#74c266": "#93d77c",
               "#5aa865": "#6cb86a", "#4a9355": "#559f58", "#7cc283": "#9ad68a",
               "#5bb04d": "#66bb52", "#3f8a36": "#468f3a", "#82cc70": "#ffd1e0"},
    "fall": {"#4c9e48": "#e8923a", "#357a33": "#b8652a", "#74c266": "#f5b05a",
             "#5aa865": "#d98a3e", "#4a9355": "#b86f30", "#7cc283": "#eeac62",
             "#5bb04d": "#d9a23c", "#3f8a36": "#a9782a", "#82cc70": "#eec46a"},
    "winter": {"#4c9e48": "#e6f2f7", "#357a33": "#a9c6d6", "#74c266": "#ffffff",
               "#5aa865": "#dfeef5", "#4a9355": "#b9d1de", "#7cc283": "#ffffff",
               "#5bb04d": "#dcebf2", "#3f8a36": "#a3bfd0", "#82cc70": "#ffffff",
               # pines keep their needles under a frost, with a streak of snow
               "#3f8a5a": "#4f8f78", "#2b6842": "#3b6f5d", "#5aa874": "#ffffff"},
}
GROUND = {  # hills, the meadow's grass and its blades, the flowers of the floor and the bushes
    "spring": {"#86ca6b": "#8fd470", "#6db256": "#72bb58", "#a8da8c": "#b0e094", "#8cc472": "#94ca7a",
               "#72c457": "#7ccd5e", "#52a241": "#5aad46"},
    "fall": {"#86ca6b": "#d8c56e", "#6db256": "#bca352", "#a8da8c": "#e3d28e", "#8cc472": "#cbb873",
             "#72c457": "#d4b752", "#52a241": "#b39236", "#4d9a3c": "#9c7f2e", "#3f8a34": "#a08030",
             "#ff7aa2": "#e8923a", "#b18cf0": "#c8553d"},
    "winter": {"#86ca6b": "#eef5f9", "#6db256": "#c9dce8", "#a8da8c": "#f3f8fb", "#8cc472": "#d4e3ec",
               "#72c457": "#f4f9fc", "#52a241": "#d8e8f1", "#4d9a3c": "#b5cedd", "#3f8a34": "#8fae9a",
               "#e2c08e": "#ffffff",  # snow on the stumps
               "#ff7aa2": "#ffffff"},  # the bushes' blossoms are snow
}
# Floor pieces that are gone in winter (one <use> per line in the summer files).
WINTER_GONE = ('xlink:href="#flower"', 'xlink:href="#mushroom"')
WORDS = {"spring": "in spring blossom", "fall": "in autumn colours", "winter": "under snow"}


def recolour(text, mapping):
    return re.sub(r"#[0-9a-fA-F]{6}\b", lambda m: mapping.get(m.group(0).lower(), m.group(0)), text)


def variant(name, season):
    with open(os.path.join(DIR, name + ".svg")) as f:
        text = f.read()
    mapping = dict(CROWNS[season])
    mapping.update(GROUND[season])
    text = reshape_crowns(text, season)
    text = recolour(text, mapping)
    if season == "winter":
        text = "".join(line for line in text.splitlines(True) if not any(g in line for g in WINTER_GONE))
    # Say which season the picture is in its opening comment, when it has one.
    text = re.sub(r"<!-- (.*?)\. -->", lambda m: f"<!-- {m.group(1)}, {WORDS[season]}. -->", text, count=1)
    out = os.path.join(DIR, name + season.capitalize() + ".svg")
    with open(out, "w") as f:
        f.write(text)
    print("wrote", out)


def main():
    for name in ("Background", "FarHills", "Ground", "Bush"):
        for season in ("spring", "fall", "winter"):
            variant(name, season)
    # The pond freezes in winter.
    with open(os.path.join(DIR, "Pond.svg")) as f:
        pond = f.read()
    pond = recolour(pond, {"#5fb8e8": "#d8eef7", "#3f94c8": "#a9d0e4", "#a8dcf6": "#ffffff",
                           "#6db256": "#eef5f9", "#4d9a3c": "#b5cedd"})
    with open(os.path.join(DIR, "PondWinter.svg"), "w") as f:
        f.write(pond)
    print("wrote", os.path.join(DIR, "PondWinter.svg"))


if __name__ == "__main__":
    main()
