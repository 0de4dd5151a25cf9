#!/usr/bin/env python3
"""Writes the cat flap's close-up pictures (content/Details/katzenklappe.json).

The neon's line, the unlit tubes under it, the stages of the line as it flickers on
and the lit sign share one geometry, so they are drawn here from it instead of by
hand; run `python3 content/art/flap/flap_art.py` from the repository root after a
change. Positions are in close-up units (the screen is 10 high, y up, 0,0 its
centre), drawn at 100 px a unit; each picture is centred on the object that shows
it, and the positions those objects need are printed.
"""
import json
import os

ART = os.path.dirname(os.path.abspath(__file__))
INK = "#3b2a2f"
INK_SOFT = "#6b5158"
PAPER = "#fffaf0"
PPU = 100

# The stair line: up from the top of the flap's frame, in three risers and two treads.
LINE = [(-3.0, -0.4), (-3.0, 1.6), (-1.7, 1.6), (-1.7, 3.6), (-0.4, 3.6), (-0.4, 6.2)]
# The sign over the slot, its letters relative to its centre.
SIGN_AT, SIGN_W, SIGN_H = (0.9, 1.2), 4.2, 1.6
LETTERS = {  # polylines of each letter, sign-local units, 0.9 high
    "H": [[(-1.7, -0.45), (-1.7, 0.45)], [(-1.7, 0), (-1.25, 0)], [(-1.25, -0.45), (-1.25, 0.45)]],
    "A": [[(-1.0, -0.45), (-0.77, 0.45), (-0.54, -0.45)], [(-0.92, -0.13), (-0.62, -0.13)]],
    "L1": [[(-0.3, 0.45), (-0.3, -0.45), (0.08, -0.45)]],
    "L2": [[(0.3, 0.45), (0.3, -0.45), (0.68, -0.45)]],
    "E": [[(1.28, 0.45), (0.9, 0.45), (0.9, -0.45), (1.28, -0.45)], [(0.9, 0), (1.2, 0)]],
}
ARROW = [[(1.5, -0.45), (1.5, -0.2), (1.65, -0.2), (1.65, 0.05), (1.8, 0.05), (1.8, 0.3)],
         [(1.7, 0.3), (1.8, 0.42), (1.9, 0.3)]]
E_BOX = (0.82, -0.55, 1.38, 0.55)   # sign-local box of the E's own picture

ROSE, TOMATO, BLUSH = "#e79a9a", "#d9574a", "#f1d3c6"


class Pic:
    """A picture covering the view box (x0, y0)-(x1, y1), centred on its object."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.w = round((x1 - x0) * PPU)
        self.h = round((y1 - y0) * PPU)
        self.at = ((x0 + x1) / 2, (y0 + y1) / 2)

    def p(self, x, y):
        return f"{(x - self.x0) * PPU:.1f},{(self.y1 - y) * PPU:.1f}"

    def path(self, pts):
        return "M " + " L ".join(self.p(x, y) for x, y in pts)


def write(name, pic, body, note, defs=""):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pic.w}" height="{pic.h}" '
           f'viewBox="0 0 {pic.w} {pic.h}">\n  <!-- {note} -->\n'
           f'  <defs>{defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(ART, name + ".svg"), "w") as f:
        f.write(svg)
    print(f"{name}: {pic.w}x{pic.h} at [{pic.at[0]:.3g}, {pic.at[1]:.3g}]")


SOFT = '<filter id="contact" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>'


def lit(d, width=1.0):
    """A lit tube: a halo of rose in two soft steps, the tomato tube, a blush core and a
    white-hot line. The halo is flat, not blurred: it reads as the same glow at this size."""
    line = lambda colour, w, extra="": (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w*width:.1f}" '
                                        f'stroke-linejoin="round" stroke-linecap="round"{extra}/>')
    return (line(ROSE, 36, ' stroke-opacity="0.22"') + line(ROSE, 26, ' stroke-opacity="0.4"') + line(TOMATO, 18)
            + line(BLUSH, 9) + line(PAPER, 3.5))


def unlit_tube(d, width=1.0):
    """Empty glass: a soft shadow, a grey-plum tube and a pale glint."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-opacity="0.25" stroke-width="{20*width:.0f}" '
            f'stroke-linejoin="round" stroke-linecap="round" transform="translate(5 8)" filter="url(#contact)"/>'
            f'<path d="{d}" fill="none" stroke="{INK_SOFT}" stroke-width="{18*width:.0f}" stroke-linejoin="round" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#c3bcd6" stroke-width="{9*width:.0f}" stroke-linejoin="round" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{PAPER}" stroke-opacity="0.6" stroke-width="3" stroke-linejoin="round" '
            f'stroke-linecap="round" transform="translate(-3 -3)"/>')


def brackets(pic):
    """Brass brackets that hold the tube to the wall, two on each run."""
    out = []
    for (ax, ay), (bx, by) in zip(LINE, LINE[1:]):
        for f in (0.3, 0.75):
            x, y = ax + (bx - ax) * f, ay + (by - ay) * f
            if y > 5.6:
                continue
            vertical = ax == bx
            w, h = (0.28, 0.16) if vertical else (0.16, 0.28)
            out.append(f'<rect x="{(x - w/2 - pic.x0)*PPU:.1f}" y="{(pic.y1 - y - h/2)*PPU:.1f}" width="{w*PPU:.0f}" '
                       f'height="{h*PPU:.0f}" rx="5" fill="#e8b23a" stroke="{INK}" stroke-width="4"/>')
    return "".join(out)


def planks_at():
    """Where the planks go: under each tread, a little wider than it."""
    return [((min(ax, bx) + max(ax, bx)) / 2, ay - 0.12) for (ax, ay), (bx, by) in zip(LINE, LINE[1:]) if ay == by]


def sign_path(pic, strokes):
    sx, sy = SIGN_AT
    return " ".join(pic.path([(sx + x, sy + y) for x, y in s]) for s in strokes)


def board(pic):
    sx, sy = SIGN_AT
    x0, y1 = sx - SIGN_W / 2, sy + SIGN_H / 2
    r = f'x="{(x0 - pic.x0)*PPU:.1f}" y="{(pic.y1 - y1)*PPU:.1f}" width="{SIGN_W*PPU:.0f}" height="{SIGN_H*PPU:.0f}" rx="22"'
    return (f'<rect {r} transform="translate(6 10)" fill="{INK}" opacity="0.28" filter="url(#contact)"/>'
            f'<rect {r} fill="#1d1620" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="{(x0 - pic.x0)*PPU + 16:.1f}" y="{(pic.y1 - y1)*PPU + 14:.1f}" width="{SIGN_W*PPU - 32:.0f}" height="10" rx="5" '
            f'fill="{PAPER}" fill-opacity="0.12"/>'
            + "".join(f'<circle cx="{(sx + dx - pic.x0)*PPU:.1f}" cy="{(pic.y1 - sy - dy)*PPU:.1f}" r="5" fill="#6e4328"/>'
                      for dx in (-SIGN_W/2 + 0.14, SIGN_W/2 - 0.14) for dy in (-SIGN_H/2 + 0.14, SIGN_H/2 - 0.14)))


def main():
    # The unlit tubes of the line, in one picture; lit, the line is drawn from its runs.
    pic = Pic(-3.4, -0.8, 3.3, 6.0)
    d = pic.path(LINE)
    write("tubes_unlit", pic, unlit_tube(d) + brackets(pic),
          "The stair line unlit: empty glass tube on brass brackets, up from the flap's frame.", SOFT)

    # The lit sign: the letters HALL and the stair arrow (the E is its own picture). The
    # neon's object carries the lit line's runs and the planks with it.
    sx, sy = SIGN_AT
    npic = Pic(sx - SIGN_W / 2 + 0.1, sy - SIGN_H / 2 + 0.1, sx + SIGN_W / 2 - 0.1, sy + SIGN_H / 2 - 0.1)
    letters = sign_path(npic, [s for k, v in LETTERS.items() if k != "E" for s in v] + ARROW)
    write("neon_lit", npic, lit(letters, 0.7), "The sign's letters HALL and its stair arrow, lit.")

    # A plank under a tread: the stairs appear with the light.
    ppic = Pic(-0.85, -0.2, 0.85, 0.2)
    write("plank", ppic, f'<rect x="8" y="9" width="154" height="22" rx="6" fill="#c18c58" stroke="{INK}" stroke-width="5"/>'
          f'<path d="M 20 16 h 124" stroke="{PAPER}" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>'
          f'<path d="M 40 27 h 30 M 100 27 h 40" stroke="#9a6440" stroke-width="2.5" stroke-linecap="round"/>',
          "A wooden plank under a lit tread of the stair line.")

    # The unlit sign: the board and every letter in empty glass. It is the sign's touch area.
    spic = Pic(SIGN_AT[0] - SIGN_W / 2 - 0.15, SIGN_AT[1] - SIGN_H / 2 - 0.15,
               SIGN_AT[0] + SIGN_W / 2 + 0.3, SIGN_AT[1] + SIGN_H / 2 + 0.15)
    all_letters = sign_path(spic, [s for v in LETTERS.values() for s in v] + ARROW)
    write("sign_unlit", spic, board(spic) + unlit_tube(all_letters, 0.55),
          "The neon sign HALLE over the slot, unlit: a dark board with empty glass letters and a stair arrow.", SOFT)

    # The flickering E, lit.
    sx, sy = SIGN_AT
    epic = Pic(sx + E_BOX[0] - 0.1, sy + E_BOX[1] - 0.1, sx + E_BOX[2] + 0.1, sy + E_BOX[3] + 0.1)
    write("neon_e", epic, lit(sign_path(epic, LETTERS["E"]), 0.7),
          "The sign's E lit: it flickers on its own.")

    # One lit run of the line, as the stages draw it: a riser (pivot at its foot) and a tread
    # (pivot at its left end). Each stage shows the first runs of the line.
    rpic = Pic(-0.35, -0.35, 0.35, 2.65)
    write("tube_riser", rpic, lit(rpic.path([(0, 0), (0, 2.3)])),
          "One lit riser of the stair line, 2.3 units (the lower ones show it shortened to 2); drawn from its foot.")
    tpic = Pic(-0.35, -0.35, 1.65, 0.35)
    write("tube_tread", tpic, lit(tpic.path([(0, 0), (1.3, 0)])), "One lit tread of the stair line, 1.3 units; drawn from its left end.")
    for name, p, piv in (("tube_riser", rpic, (0, 0)), ("tube_tread", tpic, (0, 0))):
        side = {"pivot": [round((piv[0] - p.x0) / (p.x1 - p.x0), 4), round((piv[1] - p.y0) / (p.y1 - p.y0), 4)]}
        with open(os.path.join(ART, name + ".json"), "w") as f:
            json.dump(side, f)
            f.write("\n")


def room():
    """The hall's wall up close, in tiles that the close-up repeats across its width (it shows
    11.6 units from top to bottom and 25 across on the widest phone, more on a tablet): the
    room's blue striped paper, the cream wainscot with its panels, the floor boards. The rail
    and the skirting are plain bands of colour in the scene."""
    paper = Pic(0, 0, 2.34, 4.68)
    body = ('<rect width="234" height="468" fill="#bfcce1"/><rect width="78" height="468" fill="#c9d4e6"/>'
            '<rect x="88" width="8" height="468" fill="#a9b9d4"/>'
            + "".join(f'<circle cx="161" cy="{y}" r="10" fill="{PAPER}" fill-opacity="0.55"/>'
                      f'<circle cx="161" cy="{y + 117}" r="6.5" fill="#6f8fb8" fill-opacity="0.4"/>' for y in (57, 291)))
    write("paper_tile", paper, body, "A strip of the hall's blue paper, 2.34 wide: repeated across the close-up.")
    panel = Pic(0, 0, 7.8, 5.55)
    body = ('<rect width="780" height="555" fill="#eadcc2"/>'
            '<rect x="60" y="70" width="660" height="400" rx="18" fill="#e2d1b3"/>'
            f'<path d="M60 470 V88 a18 18 0 0 1 18 -18 H720" fill="none" stroke="{INK}" stroke-opacity="0.16" stroke-width="8"/>'
            f'<path d="M720 70 V452 a18 18 0 0 1 -18 18 H60" fill="none" stroke="{PAPER}" stroke-opacity="0.6" stroke-width="8"/>')
    write("panel_tile", panel, body, "One panel of the hall's cream wainscot, 7.8 wide: repeated across the close-up.")
    boards = Pic(0, 0, 12.5, 4.2)
    body = ('<rect width="1250" height="420" fill="#b9844f"/><rect width="1250" height="135" fill="#c18c58"/>'
            '<rect y="270" width="1250" height="150" fill="#b17c49"/>'
            '<path d="M0 135 H1250 M0 270 H1250 M310 0 V135 M1040 0 V135 M680 135 V270 M160 270 V420 M860 270 V420" stroke="#6e4328" stroke-width="5"/>'
            '<path d="M50 68 C210 58 310 78 470 62 M780 202 C880 192 990 212 1140 198 M390 344 C550 334 650 354 780 338" '
            'fill="none" stroke="#9a6440" stroke-width="5" stroke-linecap="round"/>')
    write("boards_tile", boards, body, "The hall's floor boards, 12.5 wide: repeated across the close-up.")


def flap():
    """The flap's wooden arch in the wall with the dark hole behind, and the flap itself,
    hung from its top edge so that it swings up when the cat pushes through."""
    pic = Pic(-4.85, -3.75, -1.15, -0.25)
    cx = -3.0
    X = lambda v: (v - pic.x0) * PPU
    Y = lambda v: (pic.y1 - v) * PPU
    arch = lambda w, top, foot: (f"M {X(cx - w):.1f} {Y(foot):.1f} V {Y(top - w * 0.7):.1f} "
                                 f"C {X(cx - w):.1f} {Y(top - w * 0.1):.1f} {X(cx - w * 0.55):.1f} {Y(top):.1f} {X(cx):.1f} {Y(top):.1f} "
                                 f"C {X(cx + w * 0.55):.1f} {Y(top):.1f} {X(cx + w):.1f} {Y(top - w * 0.1):.1f} {X(cx + w):.1f} {Y(top - w * 0.7):.1f} "
                                 f"V {Y(foot):.1f} Z")
    outer, hole = arch(1.7, -0.4, -3.6), arch(1.3, -0.8, -3.6)
    grain = "".join(f'<path d="M {X(cx + s * 1.5):.1f} {Y(-3.4):.1f} V {Y(-1.6):.1f}" stroke="#9a6440" stroke-width="3" stroke-linecap="round"/>'
                    for s in (-1, 1))
    body = (f'<path d="{outer}" transform="translate(6 10)" fill="{INK}" opacity="0.28" filter="url(#contact)"/>'
            f'<path d="{outer}" fill="#c18c58" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>{grain}'
            f'<path d="{arch(1.58, -0.52, -3.6)}" fill="none" stroke="{PAPER}" stroke-opacity="0.45" stroke-width="5" stroke-dasharray="120 900"/>'
            f'<path d="{hole}" fill="#1d1620" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M {X(cx - 1.2):.1f} {Y(-3.5):.1f} H {X(cx + 1.2):.1f}" stroke="#4b3349" stroke-width="10" stroke-linecap="round"/>')
    write("frame", pic, body, "The cat flap's wooden arch in the wall, the dark hole behind it.", SOFT)

    # The flap: hung at its top (pivot), the plum door with a pale paw print.
    dpic = Pic(-4.3, -3.62, -1.7, -0.82)
    X = lambda v: (v - dpic.x0) * PPU
    Y = lambda v: (dpic.y1 - v) * PPU
    door = (f"M {X(cx - 1.22):.1f} {Y(-1.55):.1f} C {X(cx - 1.22):.1f} {Y(-1.0):.1f} {X(cx - 0.6):.1f} {Y(-0.86):.1f} {X(cx):.1f} {Y(-0.86):.1f} "
            f"C {X(cx + 0.6):.1f} {Y(-0.86):.1f} {X(cx + 1.22):.1f} {Y(-1.0):.1f} {X(cx + 1.22):.1f} {Y(-1.55):.1f} "
            f"L {X(cx + 1.24):.1f} {Y(-3.5):.1f} H {X(cx - 1.24):.1f} Z")
    toes = "".join(f'<circle cx="{X(cx + dx):.1f}" cy="{Y(dy):.1f}" r="14" fill="#c3bcd6"/>'
                   for dx, dy in ((-0.42, -1.98), (-0.15, -1.78), (0.15, -1.78), (0.42, -1.98)))
    dbody = (f'<defs><clipPath id="d"><path d="{door}"/></clipPath></defs>'
             f'<path d="{door}" fill="#7a4f7a"/>'
             f'<g clip-path="url(#d)"><path d="M {X(cx + 0.6):.1f} 0 L {dpic.w} 0 L {dpic.w} {dpic.h} L {X(cx + 0.85):.1f} {dpic.h} Z" fill="{INK}" fill-opacity="0.18"/>'
             f'<path d="M {X(cx - 1.0):.1f} {Y(-3.0):.1f} V {Y(-1.6):.1f} C {X(cx - 1.0):.1f} {Y(-1.3):.1f} {X(cx - 0.8):.1f} {Y(-1.1):.1f} {X(cx - 0.5):.1f} {Y(-1.0):.1f}" '
             f'fill="none" stroke="{PAPER}" stroke-opacity="0.45" stroke-width="12" stroke-linecap="round"/>'
             f'<path d="M 0 {Y(-1.32):.1f} H {dpic.w}" stroke="{INK}" stroke-opacity="0.35" stroke-width="4"/></g>'
             f'<ellipse cx="{X(cx):.1f}" cy="{Y(-2.45):.1f}" rx="30" ry="25" fill="#c3bcd6"/>{toes}'
             f'<path d="{door}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<rect x="{X(cx - 0.25):.1f}" y="{Y(-3.28):.1f}" width="50" height="16" rx="8" fill="#e8b23a" stroke="{INK}" stroke-width="4"/>')
    write("door", dpic, dbody, "The cat flap itself: plum, a pale paw print, a brass pull; hung from its top edge.")
    side = {"pivot": [0.5, round((-0.86 - dpic.y0) / (dpic.y1 - dpic.y0), 4)]}
    with open(os.path.join(ART, "door.json"), "w") as f:
        json.dump(side, f)
        f.write("\n")
    print(f"door pivot at [{cx}, -0.86]")


def slots():
    """The brass frame beside the flap, with the stair-shaped hole; and with the lump set
    in, glowing a little."""
    pic = Pic(-1.25, -1.25, 1.25, 1.25)
    plate = (f'<rect x="22" y="22" width="196" height="196" rx="24" transform="translate(6 10)" fill="{INK}" opacity="0.28" filter="url(#contact)"/>'
             f'<rect x="22" y="22" width="196" height="196" rx="24" fill="#e8b23a" stroke="{INK}" stroke-width="6"/>'
             f'<path d="M206 36 V206 H36" fill="none" stroke="{INK}" stroke-opacity="0.18" stroke-width="14" stroke-linecap="round"/>'
             f'<path d="M38 196 V38 H196" fill="none" stroke="{PAPER}" stroke-opacity="0.45" stroke-width="9" stroke-linecap="round"/>'
             + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#6e4328"/>' for x in (42, 198) for y in (42, 198))
             + f'<path d="M62 180 V142 H96 V108 H130 V74 H178 V180 Z" fill="#1d1620" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    write("slot_empty", pic, plate, "The brass frame beside the flap, its hole shaped like a little staircase.", SOFT)
    lump = ('<path d="M62 180 V142 H96 V108 H130 V74 H178 V180 Z" fill="#f7d98b" stroke="#f7d98b" stroke-opacity="0.5" stroke-width="14" stroke-linejoin="round"/>'
            f'<path d="M68 174 V148 H102 V114 H136 V80 H150 Q152 92 162 94 Q169 94 172 88 V174 Z" fill="#e59a4c" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M74 146 H98 M108 112 H132 M142 86 H146" stroke="{PAPER}" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M172 90 V174 H68 V166 H164 V92 Z" fill="{INK}" fill-opacity="0.2"/>')
    write("slot_full", pic, plate + lump, "The frame with the stair-shaped lump set in, glowing.", SOFT)


if __name__ == "__main__":
    main()
    room()
    flap()
    slots()
