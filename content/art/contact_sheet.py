#!/usr/bin/env python3
"""Contact sheet of built sprites: every PNG under the given folders, on a
checkerboard so transparent margins and soft shadows show, with its name and
size. Usage: contact_sheet.py OUT.png DIR [DIR ...] (DIRs of built PNGs)."""
import base64, os, struct, subprocess, sys

CELL, PAD, COLS = 260, 12, 6

def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    return struct.unpack('>II', head[16:24])

def main():
    out, dirs = sys.argv[1], sys.argv[2:]
    files = sorted(os.path.join(r, n) for d in dirs for r, _, ns in os.walk(d) for n in ns if n.endswith('.png'))
    rows = (len(files) + COLS - 1) // COLS
    w, h = COLS * CELL, rows * (CELL + 24)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">',
             '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#b4aaa2"/><rect width="10" height="10" fill="#d6cec6"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#d6cec6"/></pattern></defs>',
             f'<rect width="{w}" height="{h}" fill="#ffffff"/>']
    for i, path in enumerate(files):
        x, y = (i % COLS) * CELL, (i // COLS) * (CELL + 24)
        iw, ih = png_size(path)
        s = min((CELL - 2 * PAD) / iw, (CELL - 2 * PAD) / ih, 1.0)
        dw, dh = iw * s, ih * s
        ox, oy = x + (CELL - dw) / 2, y + (CELL - dh) / 2
        data = base64.b64encode(open(path, 'rb').read()).decode()
        name = os.path.relpath(path, os.path.dirname(dirs[0].rstrip('/')))[:-4]
        parts.append(f'<rect x="{ox}" y="{oy}" width="{dw}" height="{dh}" fill="url(#chk)"/>')
        parts.append(f'<image x="{ox}" y="{oy}" width="{dw}" height="{dh}" xlink:href="data:image/png;base64,{data}"/>')
        parts.append(f'<text x="{x + CELL / 2}" y="{y + CELL + 14}" font-family="DejaVu Sans" font-size="13" '
                     f'text-anchor="middle" fill="#3b2a2f">{name} {iw}x{ih}</text>')
    parts.append('</svg>')
    subprocess.run(['rsvg-convert', '-o', out], input='\n'.join(parts).encode(), check=True)

if __name__ == '__main__':
    main()
