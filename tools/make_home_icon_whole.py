#!/usr/bin/env python3
"""Writes Scenes/Common/HomeIconWhole.svg: the activity scenes' home icon in one picture (its shadow,
the house picture and chimney smoke clipped to the round window, the golden frame), as
HomeScenePrefabs/SceneIcon and HomeSceneAnimatedIcon draw it from parts. WashFreeCopy draws it
again over the icon under the evening and night wash. Run from the repository root after changing
one of those parts; the output is committed."""
import re

COMMON = "content/resources/Scenes/Common"


def body(name):
    with open(f"{COMMON}/{name}.svg") as f:
        text = f.read()
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", text, re.S))
    inner = re.sub(r"<defs>.*?</defs>", "", text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")], flags=re.S)
    return defs, inner


def main():
    pic_defs, picture = body("HomeIconPicture")
    smoke_defs, smoke = body("HomeIconSmoke")
    # 3.8 x 3.8 units (the shadow's size), centred; the picture is 3.4 across in a 3.2 window, the
    # smoke 0.4 across at (0.55, 0.75) from the centre, the shadow 0.12 right and 0.22 down.
    out = f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- The home icon in one picture, made by tools/make_home_icon_whole.py from its parts. -->
<svg xmlns="http://www.w3.org/2000/svg" width="380" height="380" viewBox="0 0 380 380" stroke-linejoin="round" stroke-linecap="round">
  <defs>{pic_defs}{smoke_defs}
    <radialGradient id="iconShadow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.35"/><stop offset="0.8" stop-color="#000000" stop-opacity="0.2"/><stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
    <clipPath id="iconWindow"><circle cx="190" cy="190" r="160"/></clipPath>
  </defs>
  <circle cx="202" cy="212" r="190" fill="url(#iconShadow)"/>
  <g clip-path="url(#iconWindow)">
    <g transform="translate(20 20)">{picture}</g>
    <g transform="translate(225 95)">{smoke}</g>
  </g>
  <circle cx="190" cy="190" r="155" fill="none" stroke="#e9b949" stroke-width="30"/>
  <circle cx="190" cy="190" r="153" fill="none" stroke="#fffdf4" stroke-width="18"/>
  <ellipse cx="107" cy="117" rx="30" ry="18" fill="#ffffff" opacity="0.4"/>
</svg>
'''
    with open(f"{COMMON}/HomeIconWhole.svg", "w") as f:
        f.write(out)
    print("wrote", f"{COMMON}/HomeIconWhole.svg")


if __name__ == "__main__":
    main()
