#!/usr/bin/env python3
"""Writes the cat's pictures: both bodies part by part in every colour, and the
colour-free cat things (mask, tongues, bubble, veil, drops, frost).

The cat exists once per colour under the same sprite names, so the parts are
drawn here once from a palette instead of by hand per colour; edit a part's
shape here and run `python3 content/art/cat_art.py` from the repository root.
Each part is drawn around its pivot (0, 0 = the joint it turns about, y down as
in SVG) and the sidecar gets that pivot, so the procedural pose turns every
part about its joint. Parts overlap their parents generously at the joints.
"""
import json
import math
import os

ART = os.path.dirname(os.path.abspath(__file__))
INK = "#3b2a2f"
INK_SOFT = "#6b5158"
PAPER = "#fffaf0"
ROSE = "#e79a9a"
THROAT = "#8a4140"       # ink and tomato: inside the living cat's open mouth
HOLLOW_DEEP = "#4b3349"  # plum and night: inside the dead cat's open mouth

# Living and dead palettes per colour. fur, stripe, light (muzzle, belly, paws),
# iris, inner ear; ghost, ghost shade, bone, hollow.
COLOURS = {
    "normal": dict(fur="#e59a4c", stripe="#b86a2e", light="#f6ead2", iris="#8fb07a", inner=ROSE,
                   ghost="#c3bcd6", mist="#9d95b4", bone="#efeaf5", hollow="#7a4f7a"),
    "black": dict(fur="#4e3f4a", stripe="#362a33", light="#f6ead2", iris="#e8b23a", inner="#c98a8f",
                  ghost="#8f85a8", mist="#6f6690", bone="#e2dcec", hollow="#4a2f4f"),
    "white": dict(fur="#f6ead2", stripe="#e2c192", light="#fffaf0", iris="#6f8fb8", inner=ROSE,
                  ghost="#dcd7ea", mist="#b3acc9", bone="#fffaf0", hollow="#7a4f7a"),
}


def svg(w, h, px, py, body, note):
    """A picture w x h px whose pivot sits at pixel (px, py) from the top left."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {note} -->\n  <g transform="translate({px} {py})">\n{body}\n  </g>\n</svg>\n')


def write(folder, name, w, h, px, py, body, note, ppu=100):
    d = os.path.join(ART, folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".svg"), "w") as f:
        f.write(svg(w, h, px, py, body, note))
    side = {"pivot": [round(px / w, 4), round(1 - py / h, 4)]}
    if ppu != 100:
        side["ppu"] = ppu
    with open(os.path.join(d, name + ".json"), "w") as f:
        json.dump(side, f)
        f.write("\n")


def shaded(cid, shape, fill, shade, light, extra="", stroke=6):
    """One flat fill, the shade and highlight clipped to it, then the outline."""
    filled = shape.format(a=' fill="%s"' % fill)
    outline = shape.format(a=' fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (INK, stroke))
    return (f'<defs><clipPath id="{cid}">{shape.format(a="")}</clipPath></defs>{filled}'
            f'<g clip-path="url(#{cid})">{extra}'
            f'<path d="{shade}" fill="{INK}" fill-opacity="0.18"/>'
            f'<path d="{light}" fill="{PAPER}" fill-opacity="0.45"/></g>{outline}')


# Body: pivot at the middle of the seat; the neck reaches 1.68 up, the head's
# pivot sits at 1.5, well inside.
BODY = ('<path{a} d="M -96,0 C -124,-40 -112,-118 -74,-148 C -48,-172 48,-172 74,-148 '
        'C 112,-118 124,-40 96,0 Q 0,16 -96,0 Z"/>')
BODY_SHADE = "M 60,-160 C 120,-110 120,-20 90,10 L 160,10 L 160,-160 Z M -120,-6 Q 0,12 120,-6 L 120,30 L -120,30 Z"
BODY_LIGHT = "M -78,-128 C -66,-150 -40,-160 -20,-158 C -42,-146 -60,-128 -70,-108 Z"


def live_body(c):
    stripes = "".join(f'<path d="M {s*118},{y} q {-s*34},6 {-s*44},22" fill="none" stroke="{c["stripe"]}" '
                      f'stroke-width="11" stroke-linecap="round"/>'
                      for s in (-1, 1) for y in (-120, -88, -56))
    belly = f'<ellipse cx="0" cy="-72" rx="54" ry="64" fill="{c["light"]}"/>'
    return shaded("b", BODY, c["fur"], BODY_SHADE, BODY_LIGHT, belly + stripes)


def dead_body(c):
    ribs = "".join(f'<path d="M -{w},{y} Q 0,{y-14} {w},{y}" fill="none" stroke="{c["bone"]}" stroke-width="10" '
                   f'stroke-linecap="round"/>' for w, y in ((44, -118), (52, -92), (50, -66)))
    spine = (f'<path d="M 0,-150 L 0,-40" stroke="{c["bone"]}" stroke-width="9" stroke-linecap="round" '
             f'stroke-dasharray="12 6"/>')
    hollow = f'<ellipse cx="0" cy="-80" rx="58" ry="66" fill="{c["mist"]}" fill-opacity="0.55"/>'
    wisps = "".join(f'<path d="M {x},-20 q 8,-14 0,-28" fill="none" stroke="{c["mist"]}" stroke-width="6" '
                    f'stroke-linecap="round"/>' for x in (-80, 78))
    return shaded("db", BODY, c["ghost"], BODY_SHADE, BODY_LIGHT, hollow + spine + ribs + wisps)


# Head: pivot at the neck; the face is 2.7 wide with cheek tufts, 1.75 high.
HEAD = ('<path{a} d="M 0,-172 C 78,-172 124,-132 122,-78 L 140,-52 L 114,-42 L 130,-16 L 96,-12 '
        'C 70,14 -70,14 -96,-12 L -130,-16 L -114,-42 L -140,-52 L -122,-78 C -124,-132 -78,-172 0,-172 Z"/>')
HEAD_SHADE = "M 70,-168 C 140,-120 140,-30 80,0 L 180,20 L 180,-180 Z M -140,-10 Q 0,30 140,-10 L 140,40 L -140,40 Z"
HEAD_LIGHT = "M -96,-120 C -84,-148 -50,-162 -24,-162 C -54,-150 -78,-130 -88,-104 Z"


def live_head(c):
    stripes = "".join(f'<path d="M {x},-170 q {x*0.1},18 0,34" fill="none" stroke="{c["stripe"]}" '
                      f'stroke-width="10" stroke-linecap="round"/>' for x in (-22, 0, 22))
    cheeks = "".join(f'<path d="M {s*122},{y} q {-s*20},4 {-s*30},14" fill="none" stroke="{c["stripe"]}" '
                     f'stroke-width="9" stroke-linecap="round"/>' for s in (-1, 1) for y in (-76, -52))
    muzzle = (f'<ellipse cx="-26" cy="-44" rx="36" ry="28" fill="{c["light"]}"/>'
              f'<ellipse cx="26" cy="-44" rx="36" ry="28" fill="{c["light"]}"/>'
              f'<ellipse cx="0" cy="-26" rx="30" ry="22" fill="{c["light"]}"/>')
    blush = "".join(f'<ellipse cx="{s*80}" cy="-44" rx="20" ry="12" fill="{ROSE}" fill-opacity="0.6"/>' for s in (-1, 1))
    return shaded("h", HEAD, c["fur"], HEAD_SHADE, HEAD_LIGHT, stripes + cheeks + muzzle + blush)


def dead_head(c):
    sockets = "".join(f'<ellipse cx="{s*50}" cy="-88" rx="30" ry="32" fill="{c["mist"]}"/>' for s in (-1, 1))
    crack = (f'<path d="M 58,-170 l -10,22 l 12,10 l -8,18" fill="none" stroke="{INK_SOFT}" stroke-width="3" '
             f'stroke-linecap="round" stroke-linejoin="round"/>')
    jaw = f'<ellipse cx="0" cy="-34" rx="56" ry="30" fill="{c["bone"]}"/>'
    return shaded("dh", HEAD, c["ghost"], HEAD_SHADE, HEAD_LIGHT, sockets + jaw + crack)


# Ear (drawn for the left one; the right is its mirror): pivot at the base,
# which hides 0.2 deep under the head.
EAR = '<path{a} d="M -44,22 C -44,-20 -36,-52 -26,-76 C 2,-60 30,-30 44,18 Q 0,34 -44,22 Z"/>'


def ear(fill, inner, notch=None):
    inside = f'<path d="M -26,8 C -26,-22 -22,-42 -18,-56 C 0,-42 16,-22 24,4 Z" fill="{inner}"/>'
    body = shaded("e", EAR, fill, "M 10,-60 L 60,-60 L 60,40 L 30,40 Z", "M -38,-10 L -30,-56 L -24,-50 L -30,-8 Z",
                  inside)
    if notch:
        body += (f'<path d="M 20,-26 l 16,-2 l -8,14 z" fill="{notch}" stroke="{INK}" stroke-width="4" '
                 'stroke-linejoin="round"/>')
    return body


def eye_live(c):
    # Shut, the eye is 2 wide and 0.2 high: the thick dark rim then reads as a lash line.
    return (f'<ellipse cx="0" cy="0" rx="17" ry="23" fill="{c["iris"]}" stroke="{INK}" stroke-width="8"/>'
            f'<ellipse cx="1" cy="1" rx="7" ry="15" fill="{INK}"/>'
            f'<circle cx="-6" cy="-9" r="5" fill="{PAPER}"/>')


def eye_dead(c):
    return (f'<ellipse cx="0" cy="0" rx="18" ry="22" fill="{c["hollow"]}" stroke="{INK}" stroke-width="7"/>'
            f'<circle cx="3" cy="2" r="6" fill="{c["bone"]}"/>')


def brow(colour, w=8):
    return f'<path d="M -20,6 Q -2,-8 20,-2" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round"/>'


def nose_live():
    return (f'<path d="M -16,-8 Q 0,-14 16,-8 Q 10,6 0,10 Q -10,6 -16,-8 Z" fill="{ROSE}" stroke="{INK}" '
            'stroke-width="5" stroke-linejoin="round"/>'
            f'<ellipse cx="-5" cy="-6" rx="4" ry="2.5" fill="{PAPER}" fill-opacity="0.6"/>')


def nose_dead(c):
    return (f'<path d="M 0,10 C -18,-2 -14,-14 -6,-12 Q 0,-10 0,-6 Q 0,-10 6,-12 C 14,-14 18,-2 0,10 Z" '
            f'fill="{c["hollow"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')


def mouth_live():
    return (f'<path d="M 0,-10 L 0,0 M -24,-2 Q -12,12 0,0 Q 12,12 24,-2" fill="none" stroke="{INK}" '
            'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')


def mouth_dead(c):
    stitches = "".join(f'<path d="M {x},-7 l 0,14" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                       for x in (-16, -5, 6, 17))
    return (f'<path d="M -24,0 Q 0,6 24,-2" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            + stitches)


def whiskers():
    # Drawn for the left cheek: the tuft points outward (left) from the pivot.
    return "".join(f'<path d="M 6,{y0} Q -40,{y0+y1*0.4} -78,{y0+y1}" fill="none" stroke="{INK_SOFT}" stroke-width="3" '
                   'stroke-linecap="round"/>' for y0, y1 in ((-8, -16), (0, 0), (8, 16)))


def leg(fill, shade_col, bone=None):
    # Pivot at the shoulder. The top is only filled, not outlined, so it melts
    # into the body however the leg swings.
    fill_shape = f'<path d="M -21,-34 L 21,-34 L 21,72 Q 21,92 0,92 Q -21,92 -21,72 Z" fill="{fill}"/>'
    shade = f'<path d="M 8,-34 L 21,-34 L 21,72 Q 21,90 6,92 Z" fill="{INK}" fill-opacity="0.18"/>'
    extra = ""
    if bone:
        extra = (f'<path d="M 0,-10 L 0,64" stroke="{bone}" stroke-width="10" stroke-linecap="round"/>'
                 f'<circle cx="-5" cy="66" r="7" fill="{bone}"/><circle cx="5" cy="66" r="7" fill="{bone}"/>')
    outline = (f'<path d="M -21,-6 L -21,72 Q -21,92 0,92 Q 21,92 21,72 L 21,-6" fill="none" stroke="{INK}" '
               'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    return fill_shape + shade + extra + outline


def foot(fill, toes, bony=False):
    shape = '<path{a} d="M -30,4 C -32,-14 -16,-20 0,-20 C 16,-20 32,-14 30,4 Q 0,18 -30,4 Z"/>'
    lines = "".join(f'<path d="M {x},-4 l 0,10" stroke="{INK_SOFT}" stroke-width="3" stroke-linecap="round"/>'
                    for x in (-10, 10))
    if bony:
        lines = "".join(f'<circle cx="{x}" cy="-2" r="6" fill="{toes}" stroke="{INK_SOFT}" stroke-width="3"/>'
                        for x in (-15, 0, 15))
    return shaded("f", shape, fill, "M -32,6 Q 0,20 32,6 L 32,30 L -32,30 Z M 14,-24 L 40,-24 L 40,10 Z",
                  "M -22,-8 Q -16,-16 -4,-16 Q -14,-12 -18,-4 Z", lines)


def live_tail(c):
    # Pivot at the root, hidden behind the body; it sweeps right and curls up.
    d = "M -20,0 C 50,12 108,0 122,-52 C 132,-92 108,-124 84,-118"
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="46" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{c["fur"]}" stroke-width="34" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{c["stripe"]}" stroke-width="34" stroke-dasharray="0 40 12 14"/>'
            f'<path d="M -20,8 C 50,20 114,8 130,-46" fill="none" stroke="{INK}" stroke-opacity="0.18" '
            'stroke-width="10" stroke-linecap="round"/>')


def dead_tail_segment(c, i, n):
    # Segment i of n: from its pivot it reaches to the next one's pivot (28 px on)
    # and is round at both ends, centred on the joints, so no wave opens a gap.
    w = 30 - 3 * i
    tip = i == n - 1
    end = 34 if tip else 28
    line = f"M 0,0 L {end},0"
    s = (f'<path d="{line}" fill="none" stroke="{INK}" stroke-width="{w+12}" stroke-linecap="round"/>'
         f'<path d="{line}" fill="none" stroke="{c["ghost"]}" stroke-width="{w}" stroke-linecap="round"/>'
         f'<path d="M 0,{w/2-4} L {end},{w/2-4}" stroke="{INK}" stroke-opacity="0.18" stroke-width="8" '
         'stroke-linecap="round"/>'
         f'<path d="M 6,0 L {end-6},0" stroke="{c["bone"]}" stroke-width="8" stroke-linecap="round"/>'
         f'<circle cx="{end/2}" cy="0" r="6" fill="{c["bone"]}" stroke="{INK_SOFT}" stroke-width="3"/>')
    return s


def howto(c):
    """The bubble's picture: a hand strokes a cat's back and a thing pops out of its mouth. No words."""
    cat = (f'<path d="M -60,40 C -70,0 -40,-22 0,-22 C 40,-22 70,0 60,40 Z" fill="{c["fur"]}" stroke="{INK}" '
           'stroke-width="6" stroke-linejoin="round"/>'
           f'<path d="M -44,-6 L -40,-40 L -20,-20 Z M 44,-6 L 40,-40 L 20,-20 Z" fill="{c["fur"]}" stroke="{INK}" '
           'stroke-width="6" stroke-linejoin="round"/>'
           f'<path d="M -30,6 q 10,-8 20,0 M 10,6 q 10,-8 20,0" fill="none" stroke="{INK}" stroke-width="5" '
           'stroke-linecap="round"/>'
           f'<ellipse cx="0" cy="24" rx="12" ry="9" fill="{ROSE}" stroke="{INK}" stroke-width="4"/>')
    hand = (f'<path d="M -76,-46 C -64,-70 -20,-78 8,-70 L 40,-66 Q 50,-62 42,-56 L 6,-56 '
            f'Q 36,-50 30,-42 L -2,-44 Q 20,-36 10,-30 L -30,-32 C -50,-30 -70,-30 -76,-46 Z" fill="{c["light"]}" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M -96,-64 q 12,-12 26,-8 M -98,-40 q 14,4 22,-2" fill="none" stroke="{INK_SOFT}" '
            'stroke-width="3" stroke-linecap="round"/>')
    motion = (f'<path d="M -70,-92 Q -20,-108 30,-92" fill="none" stroke="{INK}" stroke-width="5" '
              'stroke-linecap="round" stroke-dasharray="2 12"/>'
              f'<path d="M 24,-102 L 34,-91 L 20,-84" fill="none" stroke="{INK}" stroke-width="5" '
              'stroke-linecap="round" stroke-linejoin="round"/>')
    item = (f'<path d="M 40,36 Q 70,30 84,6" fill="none" stroke="{INK}" stroke-width="4" stroke-dasharray="2 9" '
            'stroke-linecap="round"/>'
            '<circle cx="100" cy="-8" r="22" fill="#d9574a" stroke="#3b2a2f" stroke-width="6"/>'
            '<path d="M 100,-30 q 4,-10 12,-12" fill="none" stroke="#4f7a4a" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="92" cy="-16" r="5" fill="{PAPER}" fill-opacity="0.6"/>'
            '<path d="M 74,-40 l -6,-8 M 128,-30 l 8,-6 M 128,14 l 8,4" stroke="#e8b23a" stroke-width="5" '
            'stroke-linecap="round"/>')
    return cat + hand + motion + item


# The cat in the cat flap's close-up, seen from behind as it goes to the flap and up the
# neon stairs, and flattened when it comes back out. Like the cat itself it is half
# alive (the left, as seen) and half dead (the right): each picture is drawn in both
# bodies' colours and cut down the middle along a slight wobble.
SPLIT = "M 0,-400 C 8,-300 -8,-200 0,-100 C 8,0 -8,100 0,200 L 400,200 L 400,-400 Z"


def halves(cid, shape, c, live_extra="", dead_extra=""):
    """The shape in fur on the left and ghost on the right, with one outline round both."""
    filled = lambda fill: shape.format(a=f' fill="{fill}"')
    outline = shape.format(a=f' fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"')
    return (f'<defs><clipPath id="{cid}s">{shape.format(a="")}</clipPath>'
            f'<clipPath id="{cid}d"><path d="{SPLIT}"/></clipPath></defs>'
            f'<g clip-path="url(#{cid}s)">{filled(c["fur"])}{live_extra}'
            f'<g clip-path="url(#{cid}d)"><rect x="-400" y="-400" width="800" height="600" fill="{c["ghost"]}"/>{dead_extra}</g>'
            f'<path d="M 30,-400 L 400,-400 L 400,200 L 60,200 Z" fill="{INK}" fill-opacity="0.12"/></g>{outline}')


def back_body(c):
    """From behind, walking: a pear of a back with two hind paws; pivot = between the paws."""
    shape = ('<path{a} d="M -70,-8 C -96,-40 -92,-118 -56,-146 C -32,-164 32,-164 56,-146 '
             'C 92,-118 96,-40 70,-8 Q 0,6 -70,-8 Z"/>')
    stripes = "".join(f'<path d="M -92,{y} q 30,2 44,-10" fill="none" stroke="{c["stripe"]}" stroke-width="11" '
                      'stroke-linecap="round"/>' for y in (-110, -78, -46))
    spine = f'<path d="M -4,-150 C 4,-110 -4,-60 2,-20" fill="none" stroke="{c["stripe"]}" stroke-width="9" stroke-linecap="round"/>'
    ribs = "".join(f'<path d="M 6,{y} Q 40,{y-12} 70,{y+4}" fill="none" stroke="{c["bone"]}" stroke-width="9" '
                   'stroke-linecap="round"/>' for y in (-118, -90, -62))
    wisp = f'<path d="M 76,-24 q 10,-14 2,-30" fill="none" stroke="{c["mist"]}" stroke-width="6" stroke-linecap="round"/>'
    light = f'<path d="M -70,-118 C -60,-140 -40,-150 -22,-150 C -42,-138 -56,-122 -62,-100 Z" fill="{PAPER}" fill-opacity="0.45"/>'
    paws = (f'<ellipse cx="-34" cy="-4" rx="26" ry="15" fill="{c["light"]}" stroke="{INK}" stroke-width="6"/>'
            f'<ellipse cx="34" cy="-4" rx="26" ry="15" fill="{c["ghost"]}" stroke="{INK}" stroke-width="6"/>'
            + "".join(f'<circle cx="{x}" cy="-6" r="5" fill="{c["bone"]}" stroke="{INK_SOFT}" stroke-width="2.5"/>'
                      for x in (24, 34, 44)))
    return halves("bb", shape, c, stripes + spine + light, ribs + wisp) + paws


def back_head(c):
    """The back of the head with its ears; pivot = the neck."""
    shape = ('<path{a} d="M -64,-10 C -78,-40 -70,-70 -52,-84 L -56,-128 L -18,-100 C -6,-104 6,-104 18,-100 '
             'L 56,-128 L 52,-84 C 70,-70 78,-40 64,-10 Q 0,8 -64,-10 Z"/>')
    stripes = "".join(f'<path d="M {x},-98 q {x*0.1},16 0,30" fill="none" stroke="{c["stripe"]}" stroke-width="9" '
                      'stroke-linecap="round"/>' for x in (-30, -12))
    crack = (f'<path d="M 30,-92 l -8,18 l 10,8 l -6,14" fill="none" stroke="{INK_SOFT}" stroke-width="3" '
             'stroke-linecap="round" stroke-linejoin="round"/>')
    notch = f'<path d="M 50,-116 l -14,6 l 12,8 z" fill="{PAPER}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    return halves("bh", shape, c, stripes, crack) + notch


def back_tail(c):
    """The living tail held up, curling to the left; pivot = its root at the body's foot."""
    d = "M 0,0 C -10,-50 -30,-90 -56,-110 C -80,-128 -96,-112 -86,-96"
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="40" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{c["fur"]}" stroke-width="28" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{c["stripe"]}" stroke-width="28" stroke-dasharray="0 34 10 12"/>'
            f'<path d="M 8,-4 C 0,-50 -16,-86 -40,-106" fill="none" stroke="{INK}" stroke-opacity="0.18" '
            'stroke-width="8" stroke-linecap="round"/>')


def flat_cat(c):
    """Flattened after running into nothing behind the flap: a pancake with dizzy eyes, its
    ears and paws sticking out; pivot = its middle on the floor."""
    shape = ('<path{a} d="M -128,0 C -130,-26 -100,-40 -70,-42 L -84,-66 L -44,-46 C -14,-50 14,-50 44,-46 '
             'L 84,-66 L 70,-42 C 100,-40 130,-26 128,0 C 124,22 -124,22 -128,0 Z"/>')
    stripes = "".join(f'<path d="M {x},-40 q 6,10 0,20" fill="none" stroke="{c["stripe"]}" stroke-width="9" '
                      'stroke-linecap="round"/>' for x in (-96, -70))
    spiral = (f'<path d="M -40,-18 m -2,0 a 2,2 0 1 1 4,0 a 6,6 0 1 1 -10,-2 a 11,10 0 1 1 18,6" fill="none" '
              f'stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>')
    dead_eye = (f'<ellipse cx="40" cy="-18" rx="15" ry="10" fill="{c["hollow"]}" stroke="{INK}" stroke-width="5"/>'
                f'<circle cx="43" cy="-18" r="4" fill="{c["bone"]}"/>')
    mouth = (f'<path d="M -20,4 Q -8,12 0,4" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>'
             f'<path d="M 0,4 Q 10,10 22,2" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>'
             + "".join(f'<path d="M {x},1 l 0,8" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>' for x in (8, 16)))
    nose = f'<ellipse cx="0" cy="-6" rx="9" ry="6" fill="{ROSE}" stroke="{INK}" stroke-width="4"/>'
    blush = f'<ellipse cx="-70" cy="-4" rx="16" ry="8" fill="{ROSE}" fill-opacity="0.6"/>'
    paws = (f'<ellipse cx="-112" cy="14" rx="22" ry="11" fill="{c["light"]}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="112" cy="14" rx="22" ry="11" fill="{c["ghost"]}" stroke="{INK}" stroke-width="5"/>')
    stars = "".join(f'<path d="M {x},{y} l 4,-10 l 4,10 l -10,-6 h 12 z" fill="#e8b23a" stroke="{INK}" stroke-width="2.5" '
                    'stroke-linejoin="round"/>' for x, y in ((-60, -70), (-6, -82), (50, -72)))
    return paws + halves("fc", shape, c, stripes + blush) + spiral + dead_eye + nose + mouth + stars


def parts(colour):
    c = COLOURS[colour]
    a, b = f"cat_parts_{colour}", f"cat_parts_b_{colour}"
    n = "cat_parts_normal_"
    dead_ear_fill = c["ghost"]
    main = [
        (n + "0", 76, 56, 38, 30, foot(c["ghost"], c["bone"], True), "dead paw: bone toes; pivot = its centre"),
        (n + "1", 60, 140, 30, 40, leg(c["ghost"], c["mist"], c["bone"]), "dead leg with its bone; pivot = shoulder"),
        (n + "2", 76, 56, 38, 30, foot(c["light"], None), "living paw; pivot = its centre"),
        (n + "3", 60, 140, 30, 40, leg(c["fur"], c["stripe"]), "living leg; pivot = shoulder"),
        (n + "4", 260, 204, 130, 182, live_body(c), "living body; pivot = the middle of the seat"),
        (n + "5", 200, 200, 40, 150, live_tail(c), "living tail; pivot = its root behind the body"),
        (n + "6", 50, 60, 25, 30, eye_live(c), "living eye, open; squashed to 0.2 it is a lash line"),
        (n + "7", 56, 30, 28, 15, brow(c["stripe"]), "living brow"),
        (n + "8", 44, 36, 22, 18, nose_live(), "living nose"),
        (n + "9", 60, 34, 30, 17, mouth_live(), "living mouth; pivot = under the nose"),
        (n + "10", 96, 56, 86, 28, whiskers(), "whisker tuft of the left cheek; pivot = its root"),
        (n + "11", 260, 204, 130, 182, dead_body(c), "dead body: ghost with ribs; pivot = the middle of the seat"),
        (n + "12", 300, 200, 150, 184, dead_head(c), "dead head: hollow eyes, bone jaw; pivot = the neck"),
        (n + "13", 104, 120, 52, 86, ear(dead_ear_fill, c["mist"], PAPER), "dead left ear, notched; pivot = base"),
        (n + "14", 50, 58, 25, 29, eye_dead(c), "dead eye: a hollow with a spark"),
        (n + "15", 56, 30, 28, 15, brow(c["mist"], 7), "dead brow"),
        (n + "16", 44, 36, 22, 18, nose_dead(c), "dead nose"),
        (n + "17", 60, 30, 30, 15, mouth_dead(c), "dead mouth, stitched"),
    ]
    for i in range(5):
        main.append((n + str(18 + i), 90, 60, 30, 30, dead_tail_segment(c, i, 5),
                     f"dead tail segment {i}; pivot = its joint with the previous one"))
    main.append((n + "23", 260, 200, 120, 110, howto(c), "the how-to picture: stroke the cat and it gives a thing back"))
    for name, w, h, px, py, body, note in main:
        write(a, name, w, h, px, py, body, f"Cat, {colour}: {note}.")
    with open(os.path.join(ART, a, "sheet.json"), "w") as f:
        f.write(f"// The cat's main sheet in {colour}: the same names in every colour, so ChangeColor swaps by name.\n")
        json.dump({"sprites": [m[0] for m in main]}, f)
        f.write("\n")
    second = [
        ("katze-b_sheet_0", 300, 200, 150, 184, live_head(c), "living head; pivot = the neck"),
        ("katze-b_sheet_1", 104, 120, 52, 86, ear(c["fur"], c["inner"]), "living left ear; pivot = its base"),
        ("katze-b_sheet_2", 220, 190, 110, 178, back_body(c), "the cat flap's cat from behind, body; pivot = its hind paws"),
        ("katze-b_sheet_3", 180, 150, 90, 138, back_head(c), "the cat flap's cat from behind, head; pivot = the neck"),
        ("katze-b_sheet_4", 140, 160, 110, 148, back_tail(c), "the cat flap's cat from behind, tail; pivot = its root"),
        ("katze-b_sheet_5", 300, 150, 150, 110, flat_cat(c), "the cat flattened in the flap; pivot = its middle on the floor"),
    ]
    for name, w, h, px, py, body, note in second:
        write(b, name, w, h, px, py, body, f"Cat, {colour}: {note}.")
    with open(os.path.join(ART, b, "sheet.json"), "w") as f:
        f.write(f"// The cat's second sheet in {colour} (head and ears; the cat flap's cat), also used in close-ups.\n")
        json.dump({"sprites": [s[0] for s in second]}, f)
        f.write("\n")


def mask():
    """The boundary between the bodies: opaque (living) left of a wavy line that
    repeats every 10.24 units (256 px at ppu 25) along y, two periods high."""
    ppu, period, left, right = 25, 256, 450, 50
    h = 2 * period
    pts = []
    for y in range(0, h + 1, 8):
        # Whole harmonics of the period only, so the picture still repeats; the higher ones
        # give the boundary a visible wobble across the 3 units of the cat.
        t = 2 * math.pi * y / period
        x = 12 * math.sin(t) + 7 * math.sin(3 * t + 1.3) + 4 * math.sin(5 * t + 0.4)
        pts.append(f"{x:.1f},{y - h / 2:.1f}")
    d = f"M {-left},{-h/2} L " + " L ".join(pts) + f" L {-left},{h/2} Z"
    write("cat", "mask", left + right, h, left, h // 2, f'<path d="{d}" fill="{PAPER}"/>',
          "The mask between the living (left, opaque) and the dead cat; repeats every 10.24 units in y.", ppu)


def things():
    # The licking tongue: 5.915 units at scale 1, pivot at its root.
    write("cat", "tongue", 604, 64, 6, 32,
          '<path d="M 0,-12 C 200,-14 480,-20 560,-24 C 600,-26 604,26 560,24 C 480,20 200,14 0,12 Z" '
          f'fill="{ROSE}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M 20,0 L 560,0" stroke="#c07070" stroke-width="3" stroke-linecap="round"/>'
          f'<path d="M 30,-6 L 540,-14" stroke="{PAPER}" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>',
          "The licking tongue, 5.915 units long; pivot = its root in the mouth.")
    # The open mouth's tongues. The root is narrow and sits in the open mouth (the
    # mouth openings below draw the cavity around it); from there the tongue drops
    # down and reaches right, its top edge staying under the dead eye, and carries
    # the things laid out on it along its middle, 0.55 units below the root. The
    # root end has no outline: it goes on into the throat, darkening.
    for name, length in (("tongue_123", 560), ("tongue_45", 820), ("tongue_6", 960)):
        top, bottom, root = -26, 136, 18
        edge = (f"M 0,{-root} C 60,{-root-4} 120,{top} 200,{top} L {length-60},{top} "
                f"C {length+14},{top} {length+14},{bottom} {length-60},{bottom} L 200,{bottom} "
                f"C 110,{bottom} 50,80 0,{root}")
        body = (f'<defs><clipPath id="t"><path d="{edge} Z"/></clipPath>'
                f'<linearGradient id="throat" x1="0" x2="1" y1="0" y2="0">'
                f'<stop offset="0" stop-color="{INK}" stop-opacity="0.6"/>'
                f'<stop offset="1" stop-color="{INK}" stop-opacity="0"/></linearGradient></defs>'
                f'<path d="{edge} Z" fill="{ROSE}"/>'
                f'<g clip-path="url(#t)">'
                f'<path d="M 220,55 L {length-80},55" stroke="#c07070" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M 0,104 L {length+20},104 L {length+20},150 L 0,150 Z" fill="{INK}" fill-opacity="0.18"/>'
                f'<path d="M 190,-16 L {length-80},-16 L {length-80},-6 L 190,-6 Z" fill="{PAPER}" fill-opacity="0.45"/>'
                f'<rect x="-4" y="-40" width="64" height="200" fill="url(#throat)"/></g>'
                f'<path d="{edge}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round" '
                f'stroke-linecap="round"/>')
        write("cat", name, length + 30, 180, 6, 40, body,
              f"The open mouth's tongue for {name[7:]} things, {length/100:g} units; pivot = its root in the mouth.")

    # The mouth openings, drawn round the tongue's root; the clips open them from
    # nothing. Pivot = the top edge, just under the nose, so they open downward.
    # The living mouth: a small dark throat with two fangs. The dead one gapes:
    # its jaw hangs down as far as the dead tongue drops (0.8 units), the stitches
    # torn at the corners.
    live_mouth = ('<path d="M -30,0 Q -15,9 0,3 Q 15,9 30,0 C 31,28 15,44 0,44 C -15,44 -31,28 -30,0 Z" '
                  f'fill="{THROAT}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                  f'<ellipse cx="0" cy="26" rx="16" ry="10" fill="{INK}" fill-opacity="0.35"/>'
                  f'<path d="M -20,4 L -15,16 L -11,5 Z M 20,4 L 15,16 L 11,5 Z" fill="{PAPER}" stroke="{INK}" '
                  'stroke-width="2.5" stroke-linejoin="round"/>')
    write("cat", "mouth_open_live", 72, 56, 36, 6, live_mouth,
          "The living cat's open mouth: a dark throat with two fangs; pivot = its top edge under the nose.")
    teeth = "".join(f'<rect x="{x}" y="2" width="9" height="11" rx="2" fill="#efeaf5" stroke="{INK}" '
                    'stroke-width="2.5"/>' for x in (-17, -4.5, 8))
    torn = "".join(f'<path d="M {s*30},{y} l {s*8},-3" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                   for s in (-1, 1) for y in (10, 26))
    dead_mouth = ('<path d="M -30,0 Q 0,8 30,0 C 35,50 22,112 0,116 C -22,112 -35,50 -30,0 Z" '
                  f'fill="{HOLLOW_DEEP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                  f'<ellipse cx="0" cy="70" rx="14" ry="30" fill="{INK}" fill-opacity="0.3"/>' + teeth + torn)
    write("cat", "mouth_open_dead", 90, 128, 45, 6, dead_mouth,
          "The dead cat's open mouth: its jaw hangs down, the stitches torn; pivot = its top edge under the nose.")

    write("cat", "inventory_arrow", 84, 110, 42, 104,
          f'<path d="M -16,-96 L 16,-96 L 16,-46 L 34,-46 L 0,-6 L -34,-46 L -16,-46 Z" fill="#e8b23a" '
          f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M -8,-88 L -8,-50" stroke="{PAPER}" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>',
          "The arrow over a thing taken out of the cat; pivot = its tip.")
    write("cat", "item_darken", 64, 64, 32, 32,
          '<rect x="-32" y="-32" width="64" height="64" fill="#1d1620" fill-opacity="0.55"/>',
          "The veil behind the open mouth: night, stretched by the scene.")
    write("cat", "speech_bubble", 250, 200, 125, 100,
          f'<path d="M -100,-80 Q -116,-80 -116,-60 L -116,40 Q -116,60 -100,60 L -60,60 L -96,94 L -20,60 '
          f'L 100,60 Q 116,60 116,40 L 116,-60 Q 116,-80 100,-80 Z" fill="{PAPER}" stroke="{INK}" stroke-width="6" '
          'stroke-linejoin="round"/>'
          f'<path d="M -100,-64 Q -60,-70 -20,-70" stroke="{INK}" stroke-opacity="0.12" stroke-width="8" '
          'stroke-linecap="round"/>',
          "The cat's speech bubble; the tail points down left to the head.")
    write("cat", "sweat_drop", 50, 70, 25, 35,
          '<path d="M 0,-30 C 8,-14 20,0 20,12 C 20,26 10,32 0,32 C -10,32 -20,26 -20,12 C -20,0 -8,-14 0,-30 Z" '
          f'fill="#9cc0d8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
          f'<ellipse cx="-7" cy="10" rx="4" ry="7" fill="{PAPER}" fill-opacity="0.7"/>',
          "A sweat drop on the hot cat.")
    spikes = "".join(f'<path d="M 0,0 L {34*math.cos(a):.1f},{34*math.sin(a):.1f}" stroke="{PAPER}" stroke-width="5" '
                     'stroke-linecap="round"/>' for a in [k * math.pi / 3 for k in range(6)])
    write("cat", "frost_patch", 110, 80, 55, 40,
          '<path d="M -44,10 C -50,-14 -24,-30 0,-26 C 24,-34 50,-14 44,8 C 40,28 -40,30 -44,10 Z" '
          'fill="#dceaf4" fill-opacity="0.85" stroke="#9cc0d8" stroke-width="4" stroke-linejoin="round"/>'
          f'<g transform="translate(-10 -2)">{spikes}</g>'
          '<circle cx="24" cy="4" r="5" fill="#fffaf0"/><circle cx="-30" cy="-8" r="4" fill="#fffaf0"/>',
          "A frost patch on the cold cat.")


if __name__ == "__main__":
    for colour in COLOURS:
        parts(colour)
    mask()
    things()
