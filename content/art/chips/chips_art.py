#!/usr/bin/env python3
"""Writes the chips close-up's jigsaw: nine chip pieces cut from one picture.

The finished jigsaw is one rounded golden chip with the TV's channel number, 82,
cut out of it as open shapes. Every digit crosses the seams between pieces, so no
single chip shows it: only the finished puzzle does. Each piece is the whole
picture clipped to its cell (with the knobs that lock it to its neighbours), so
specks, holes and outlines run on across the seams. Run it from the repository
root after changing the cut; it rewrites chip_0.svg ... chip_8.svg beside itself.

Units are scene units with y up, the jigsaw centred on (0, 0); the pieces' scene
places in content/Details/chips detail.json are the cells' centres below.
"""
import math
import os
import random

PPU = 100
COLS = [-2.6, -1.1, 1.1, 2.6]   # the big chip in the middle is wider and taller
ROWS = [2.4, 1.0, -1.0, -2.4]   # top to bottom
MARGIN = 0.45                   # room round a cell for its knobs and outline
CORNER = 0.55                   # the outer corners' radius
DIGIT_WIDTH = 0.3               # stroke of the open digit shapes
KNOB_NECK, KNOB_R, KNOB_OUT = 0.13, 0.21, 0.17

INK = "#3b2a2f"
CHIP = "#e8b23a"        # mustard: a fried crisp
BLISTER = "#f7d98b"     # butter: the light blisters of the crisp
SPECK = "#b86a2e"       # ginger dark: seasoning

# Knob directions: +1 bulges towards +x (vertical seams) or +y (horizontal seams).
# Keys are (row, column) of the cell below or right of the seam.
VERTICAL_KNOBS = {(0, 1): 1, (1, 1): -1, (2, 1): 1, (0, 2): -1, (1, 2): 1, (2, 2): -1}
HORIZONTAL_KNOBS = {(1, 0): -1, (1, 1): 1, (1, 2): -1, (2, 0): 1, (2, 1): -1, (2, 2): 1}

# The digits, 8 on the left and 2 on the right, as stroked paths in scene units.
EIGHT = ("M -1.15 1.34 A 0.52 0.62 0 1 1 -1.15 0.10 A 0.52 0.62 0 1 1 -1.15 1.34 Z "
         "M -1.15 -0.03 A 0.62 0.72 0 1 1 -1.15 -1.47 A 0.62 0.72 0 1 1 -1.15 -0.03 Z")
TWO = "M 0.62 0.80 C 0.62 1.55 1.72 1.55 1.72 0.82 C 1.72 0.30 0.92 -0.40 0.62 -1.40 L 1.78 -1.40"


def knob_edge(a, b, sign):
    """Points from a to b along a seam, with a knob in the middle bulging by sign."""
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay)
    tx, ty = (bx - ax) / length, (by - ay) / length
    # The seam's normal that points to +x for a vertical seam and +y for a horizontal one.
    nx, ny = (abs(ty), 0.0) if abs(ty) > 0.5 else (0.0, abs(tx))
    nx, ny = nx * sign, ny * sign
    mx, my = (ax + bx) / 2, (ay + by) / 2
    cx, cy = mx + nx * KNOB_OUT, my + ny * KNOB_OUT
    pts = [a, (mx - tx * KNOB_NECK, my - ty * KNOB_NECK)]
    start = math.atan2(my - ty * KNOB_NECK - cy, mx - tx * KNOB_NECK - cx)
    end = math.atan2(my + ty * KNOB_NECK - cy, mx + tx * KNOB_NECK - cx)
    # Round the far side of the circle: the way that passes the knob's tip.
    tip = math.atan2(ny, nx)
    sweep = (end - start) % (2 * math.pi)
    if not (0 < (tip - start) % (2 * math.pi) < sweep):
        sweep -= 2 * math.pi
    for i in range(1, 24):
        t = start + sweep * i / 24
        pts.append((cx + KNOB_R * math.cos(t), cy + KNOB_R * math.sin(t)))
    pts += [(mx + tx * KNOB_NECK, my + ty * KNOB_NECK), b]
    return pts


def cell_outline(r, c):
    x0, x1, y0, y1 = COLS[c], COLS[c + 1], ROWS[r], ROWS[r + 1]
    pts = []
    # top edge, left to right
    if r > 0:
        pts += knob_edge((x0, y0), (x1, y0), HORIZONTAL_KNOBS[(r, c)])
    else:
        pts += [(x0, y0), (x1, y0)]
    # right edge, top to bottom
    if c < 2:
        pts += knob_edge((x1, y0), (x1, y1), VERTICAL_KNOBS[(r, c + 1)])
    else:
        pts += [(x1, y0), (x1, y1)]
    # bottom edge, right to left
    if r < 2:
        pts += knob_edge((x1, y1), (x0, y1), HORIZONTAL_KNOBS[(r + 1, c)])
    else:
        pts += [(x1, y1), (x0, y1)]
    # left edge, bottom to top
    if c > 0:
        pts += knob_edge((x0, y1), (x0, y0), VERTICAL_KNOBS[(r, c)])
    else:
        pts += [(x0, y1), (x0, y0)]
    return "M " + " L ".join(f"{x:.3f} {y:.3f}" for x, y in pts) + " Z"


def specks():
    rnd = random.Random(82)
    out = []
    for _ in range(70):
        x, y = rnd.uniform(-2.5, 2.5), rnd.uniform(-2.3, 2.3)
        out.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{rnd.uniform(0.025, 0.05):.3f}"/>')
    blisters = []
    for _ in range(16):
        x, y = rnd.uniform(-2.4, 2.4), rnd.uniform(-2.2, 2.2)
        blisters.append(f'<ellipse cx="{x:.2f}" cy="{y:.2f}" rx="{rnd.uniform(0.12, 0.24):.2f}" '
                        f'ry="{rnd.uniform(0.07, 0.12):.2f}" transform="rotate({rnd.uniform(-30, 30):.0f} {x:.2f} {y:.2f})"/>')
    return "".join(out), "".join(blisters)


def piece_svg(r, c):
    x0, x1, ytop, ybot = COLS[c], COLS[c + 1], ROWS[r], ROWS[r + 1]
    cx, cy = (x0 + x1) / 2, (ytop + ybot) / 2
    w = round((x1 - x0 + 2 * MARGIN) * PPU)
    h = round((ytop - ybot + 2 * MARGIN) * PPU)
    left, top = cx - w / PPU / 2, cy + h / PPU / 2
    to_px = f'transform="matrix({PPU} 0 0 {-PPU} {-left * PPU:.1f} {top * PPU:.1f})"'
    outline = cell_outline(r, c)
    whole = (f'<rect x="{COLS[0]}" y="{ROWS[3]}" width="{COLS[3] - COLS[0]}" height="{ROWS[0] - ROWS[3]}" '
             f'rx="{CORNER}"/>')
    speck, blister = specks()
    digits = f'<path d="{EIGHT}"/><path d="{TWO}"/>'
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <!-- Chip {r * 3 + c} of the chips jigsaw (row {r}, column {c}); written by chips_art.py. -->
  <defs>
    <clipPath id="cell"><path {to_px} d="{outline}"/></clipPath>
    <clipPath id="whole">{whole.replace("<rect ", "<rect " + to_px + " ")}</clipPath>
    <mask id="holes" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">
      <rect width="{w}" height="{h}" fill="#fff"/>
      <g {to_px} fill="none" stroke="#000" stroke-width="{DIGIT_WIDTH}" stroke-linecap="round" stroke-linejoin="round">{digits}</g>
    </mask>
  </defs>
  <g mask="url(#holes)"><g clip-path="url(#cell)"><g clip-path="url(#whole)"><g {to_px}>
    <rect x="{x0 - 1}" y="{ybot - 1}" width="{x1 - x0 + 2}" height="{ytop - ybot + 2}" fill="{INK}" fill-opacity="0.18"/>
    <path d="{outline}" fill="{CHIP}" transform="translate(-0.1 0.1)"/>
    <g fill="{BLISTER}" fill-opacity="0.7">{blister}</g>
    <g fill="{SPECK}" fill-opacity="0.55">{speck}</g>
    <ellipse cx="{x0 + 0.45:.2f}" cy="{ytop - 0.35:.2f}" rx="0.28" ry="0.1" fill="#fffaf0" fill-opacity="0.45" transform="rotate(-20 {x0 + 0.45:.2f} {ytop - 0.35:.2f})"/>
    <g fill="none" stroke="{INK}" stroke-width="{DIGIT_WIDTH + 0.12:.2f}" stroke-linecap="round" stroke-linejoin="round">{digits}</g>
    <path d="{outline}" fill="none" stroke="{INK}" stroke-width="0.12" stroke-linejoin="round"/>
    <g fill="none" stroke="{INK}" stroke-width="0.12">{whole}</g>
  </g></g></g></g>
</svg>
'''


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for r in range(3):
        for c in range(3):
            with open(os.path.join(here, f"chip_{r * 3 + c}.svg"), "w") as f:
                f.write(piece_svg(r, c))
    for r in range(3):
        for c in range(3):
            print(f"chip_{r * 3 + c}: centre ({(COLS[c] + COLS[c + 1]) / 2:.2f}, {(ROWS[r] + ROWS[r + 1]) / 2:.2f}), "
                  f"cell {COLS[c + 1] - COLS[c]:.2f} x {ROWS[r] - ROWS[r + 1]:.2f}")


if __name__ == "__main__":
    main()
