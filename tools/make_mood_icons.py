#!/usr/bin/env python3
"""Writes the mood icons, the number icons, the bubble and the character menu icons as flat SVG
art (100 SVG pixels to a world unit). Run from the repository root; the files are committed."""
import os

ROOT = "content/resources"
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
HEART = "M50 84 C20 64 10 46 14 32 C18 18 38 14 50 30 C62 14 82 18 86 32 C90 46 80 64 50 84 Z"


def write(path, body, w=100, h=100, note=""):
    full = os.path.join(ROOT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(HEAD.format(w=w, h=h))
        if note:
            f.write(f"  <!-- {note} -->\n")
        f.write(body)
        f.write("</svg>\n")


def stroke(d, colour, width=6):
    return f'  <path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>\n'


def note(x, y, flag=True, colour="#7b5cd6", dark="#5a3fb0"):
    s = f'  <ellipse cx="{x}" cy="{y}" rx="13" ry="10" transform="rotate(-20 {x} {y})" fill="{colour}" stroke="{dark}" stroke-width="5"/>\n'
    s += stroke(f"M{x+11} {y-3} L{x+11} {y-48}", dark, 6)
    if flag:
        s += stroke(f"M{x+11} {y-48} C{x+24} {y-40} {x+30} {y-32} {x+26} {y-20}", dark, 6)
    return s


ICONS = {
    "HeartIcon": f'  <path d="{HEART}" fill="#ff5a7a" stroke="#d23a5a" stroke-width="5" stroke-linejoin="round"/>\n'
                 '  <ellipse cx="32" cy="34" rx="8" ry="5" fill="#ff9fb2" transform="rotate(-30 32 34)"/>\n',
    "WaterIcon": '  <path d="M50 10 C62 32 78 46 78 62 C78 80 64 90 50 90 C36 90 22 80 22 62 C22 46 38 32 50 10 Z" fill="#4fb4f0" stroke="#2f86c2" stroke-width="5" stroke-linejoin="round"/>\n'
                 '  <ellipse cx="38" cy="60" rx="6" ry="10" fill="#bfe6fb"/>\n',
    "HungerIcon": '  <ellipse cx="50" cy="62" rx="36" ry="22" fill="#ffffff" stroke="#c9b79a" stroke-width="5"/>\n'
                  '  <ellipse cx="50" cy="58" rx="24" ry="12" fill="#f0e6d4"/>\n'
                  + stroke("M18 20 L18 44 M12 20 L12 34 M24 20 L24 34 M12 34 C12 42 24 42 24 34", "#a8a8b8", 5)
                  + stroke("M84 18 L84 46 M84 18 C76 24 76 34 84 36", "#a8a8b8", 5),
    "TapMeIcon": '  <circle cx="50" cy="50" r="34" fill="#ffe27a" stroke="#f0b524" stroke-width="5"/>\n'
                 '  <circle cx="50" cy="50" r="18" fill="#ffffff" stroke="#f0b524" stroke-width="5"/>\n'
                 + stroke("M50 6 L50 14 M50 86 L50 94 M6 50 L14 50 M86 50 L94 50", "#f0b524", 5),
    "WaterMeIcon": '  <path d="M20 50 L66 50 L60 84 L26 84 Z" fill="#9fd4f5" stroke="#4f97c8" stroke-width="5" stroke-linejoin="round"/>\n'
                   + stroke("M66 56 L84 40", "#4f97c8", 6)
                   + '  <path d="M84 18 C88 26 92 30 92 35 C92 40 88 42 84 42 C80 42 76 40 76 35 C76 30 80 26 84 18 Z" fill="#4fb4f0"/>\n',
    "NoWaterIcon": '  <path d="M50 12 C62 34 76 46 76 62 C76 78 64 88 50 88 C36 88 24 78 24 62 C24 46 38 34 50 12 Z" fill="#a9d8f4" stroke="#6aa8cf" stroke-width="5"/>\n'
                   + stroke("M18 82 L82 18", "#e8504a", 9),
    "SleepingIcon": stroke("M22 30 L44 30 L22 56 L44 56", "#6f7fd8", 7) + stroke("M54 52 L70 52 L54 72 L70 72", "#8a98e4", 6)
                    + stroke("M74 16 L86 16 L74 30 L86 30", "#a8b4ee", 5),
    "NoticeIcon": '  <circle cx="50" cy="50" r="38" fill="#ffcf3f" stroke="#e59a12" stroke-width="5"/>\n'
                  + stroke("M50 24 L50 56", "#8a5a1c", 10) + '  <circle cx="50" cy="74" r="6" fill="#8a5a1c"/>\n',
    "AppleIcon": '  <path d="M50 30 C36 18 14 24 16 50 C18 74 34 90 50 82 C66 90 82 74 84 50 C86 24 64 18 50 30 Z" fill="#ff5b4d" stroke="#cf3a30" stroke-width="5" stroke-linejoin="round"/>\n'
                 + stroke("M50 30 C50 22 52 16 56 10", "#74492a", 5)
                 + '  <path d="M56 18 C64 8 78 10 80 14 C74 22 62 24 56 18 Z" fill="#5bb04d" stroke="#3f8a36" stroke-width="3"/>\n'
                 '  <ellipse cx="32" cy="44" rx="6" ry="9" fill="#ff9a8a"/>\n',
    "CarrotIcon": '  <path d="M30 30 C42 22 60 28 64 40 L28 90 C20 70 20 44 30 30 Z" fill="#ff9a2e" stroke="#d9741a" stroke-width="5" stroke-linejoin="round"/>\n'
                  + stroke("M38 44 L46 48 M32 60 L40 62", "#d9741a", 4)
                  + '  <path d="M56 30 C60 14 70 8 80 10 C76 20 68 28 60 34 Z M60 34 C74 28 86 32 90 40 C80 42 68 40 60 36 Z" fill="#5bb04d" stroke="#3f8a36" stroke-width="3" stroke-linejoin="round"/>\n',
    "RaspberryIcon": "".join(f'  <circle cx="{x}" cy="{y}" r="11" fill="#e8336a" stroke="#b51f4e" stroke-width="3"/>\n'
                             for x, y in [(38, 44), (62, 44), (50, 40), (32, 60), (50, 58), (68, 60), (40, 76), (60, 76), (50, 88)])
                     + '  <path d="M34 30 C42 22 58 22 66 30 C58 34 42 34 34 30 Z" fill="#5bb04d" stroke="#3f8a36" stroke-width="3"/>\n',
    "MusicalNoteIcon": note(40, 76),
    "MusicalNoteIcon2": note(28, 78, False, "#ff7aa2", "#d4507a") + note(62, 70, False, "#ff7aa2", "#d4507a")
                        + stroke("M39 30 L73 22", "#d4507a", 8),
    "MusicalNoteIcon3": note(44, 76, True, "#4fb4f0", "#2f86c2") + stroke("M74 30 L86 22 M76 46 L90 44", "#2f86c2", 4),
    "SnowmanHeadIcon": '  <circle cx="50" cy="56" r="32" fill="#ffffff" stroke="#bcd6ea" stroke-width="5"/>\n'
                       '  <rect x="30" y="10" width="40" height="22" rx="4" fill="#4b5c94" stroke="#2f3d6e" stroke-width="4"/>\n'
                       + stroke("M22 32 L78 32", "#2f3d6e", 6)
                       + '  <circle cx="40" cy="52" r="4" fill="#3b2e2c"/><circle cx="60" cy="52" r="4" fill="#3b2e2c"/>\n'
                       '  <path d="M50 58 L74 64 L50 66 Z" fill="#ff9a2e"/>\n'
                       + stroke("M38 74 C44 78 56 78 62 74", "#8a5a1c", 4),
    "StarIcon": '  <path d="M50 8 L61 36 L92 38 L68 57 L76 88 L50 71 L24 88 L32 57 L8 38 L39 36 Z" fill="#ffd23f" stroke="#e5a812" stroke-width="5" stroke-linejoin="round"/>\n'
                '  <ellipse cx="42" cy="40" rx="6" ry="4" fill="#fff1a8"/>\n',
}

# Digits as rounded strokes in a 40 x 60 box (y down); the number icons sit on a round badge.
DIGITS = {
    "0": "M20 4 C6 4 4 18 4 30 C4 42 6 56 20 56 C34 56 36 42 36 30 C36 18 34 4 20 4 Z",
    "1": "M10 14 L22 4 L22 56 M10 56 L34 56",
    "2": "M6 16 C8 6 16 4 20 4 C30 4 36 10 36 18 C36 30 20 38 6 56 L36 56",
    "3": "M6 10 C10 4 16 4 20 4 C30 4 34 10 34 16 C34 24 28 28 18 28 C30 28 36 34 36 42 C36 52 28 56 20 56 C12 56 6 52 4 48",
    "4": "M28 56 L28 4 L4 40 L38 40",
    "5": "M34 4 L8 4 L6 26 C10 24 14 22 20 22 C30 22 36 30 36 38 C36 50 28 56 18 56 C12 56 6 52 4 48",
    "6": "M32 8 C28 4 24 4 20 4 C8 4 4 20 4 34 C4 48 10 56 20 56 C30 56 36 48 36 40 C36 30 30 24 20 24 C12 24 6 30 4 36",
    "7": "M4 4 L36 4 L16 56",
    "8": "M20 28 C10 28 6 22 6 16 C6 8 12 4 20 4 C28 4 34 8 34 16 C34 22 30 28 20 28 C10 28 4 34 4 42 C4 50 10 56 20 56 C30 56 36 50 36 42 C36 34 30 28 20 28 Z",
    "9": "M36 24 C34 32 28 36 20 36 C10 36 4 30 4 20 C4 10 10 4 20 4 C30 4 36 10 36 22 C36 40 30 56 14 56 C10 56 8 54 6 52",
}


def number_icon(n):
    text = str(n)
    body = '  <circle cx="50" cy="50" r="44" fill="#ffd23f" stroke="#e5a812" stroke-width="5"/>\n'
    width = 40 * len(text) + 8 * (len(text) - 1)
    scale = 0.9 if len(text) == 1 else 0.75
    x0 = 50 - width * scale / 2
    for i, ch in enumerate(text):
        x = x0 + i * 48 * scale
        body += f'  <g transform="translate({x:.1f} {50 - 30 * scale:.1f}) scale({scale})">\n  '
        body += stroke(DIGITS[ch], "#8a5a1c", 8)
        body += "  </g>\n"
    return body


MENU = {
    "HeartIcon": ICONS["HeartIcon"],
    "TeaCupIcon": '  <path d="M18 40 L70 40 C70 66 60 80 44 80 C28 80 18 66 18 40 Z" fill="#ffffff" stroke="#c9b79a" stroke-width="5" stroke-linejoin="round"/>\n'
                  + stroke("M70 48 C84 46 84 64 66 64", "#c9b79a", 5) + stroke("M36 30 C32 22 40 18 36 10 M50 30 C46 22 54 18 50 10", "#bfe2f4", 4),
    "HomeIcon": '  <path d="M20 48 L50 20 L80 48 L80 86 L20 86 Z" fill="#fff4dc" stroke="#c9a878" stroke-width="5" stroke-linejoin="round"/>\n'
                '  <path d="M12 50 L50 14 L88 50" fill="none" stroke="#d8473a" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n'
                '  <rect x="42" y="62" width="16" height="24" rx="3" fill="#a06e45"/>\n',
    "PresentIcon": '  <rect x="16" y="40" width="68" height="46" rx="6" fill="#b18cf0" stroke="#8a66c8" stroke-width="5"/>\n'
                   '  <rect x="46" y="40" width="8" height="46" fill="#ffd23f"/>\n'
                   + stroke("M50 40 C40 24 24 28 34 38 M50 40 C60 24 76 28 66 38", "#e5a812", 5),
    "TreesIcon": '  <rect x="30" y="60" width="8" height="26" fill="#a06e45"/><rect x="64" y="54" width="8" height="32" fill="#a06e45"/>\n'
                 '  <circle cx="34" cy="50" r="20" fill="#4c9e48" stroke="#357a33" stroke-width="4"/>\n'
                 '  <circle cx="68" cy="40" r="24" fill="#5bb04d" stroke="#3f8a36" stroke-width="4"/>\n',
    "FindFriendsIcon": '  <circle cx="42" cy="42" r="24" fill="#d4effa" stroke="#4f97c8" stroke-width="7"/>\n'
                       + stroke("M60 60 L84 84", "#4f97c8", 10),
}

for name, body in ICONS.items():
    write("MoodIcons/" + name, body)
for n in range(1, 13):
    write(f"MoodIcons/Numbers/Number_{n}", number_icon(n))
for name, body in MENU.items():
    write("CharacterMenuIcons/" + name, body)
write("MoodIcons/Bubble",
      '  <path d="M70 8 C110 8 132 24 132 50 C132 76 110 92 80 92 L66 116 L62 92 C30 90 8 74 8 50 C8 24 30 8 70 8 Z" fill="#ffffff" stroke="#bfd3e0" stroke-width="5" stroke-linejoin="round"/>\n'
      '  <ellipse cx="40" cy="32" rx="14" ry="7" fill="#eef7fc"/>\n',
      w=140, h=120, note="The speech bubble behind a mood icon, 1.4 x 1.2 units, its tail at the bottom.")
write("CharacterMenuIcons/ButtonBack",
      '  <circle cx="60" cy="60" r="54" fill="#fff8e6" stroke="#e9b45a" stroke-width="6"/>\n', w=120, h=120,
      note="The round back of a character menu button, 1.2 units across.")
