#!/usr/bin/env python3
# Screenshot of an X display as PNG: python3 tools/screenshot.py :50 out.png
# Built from each mapped window's own image, bottom to top and parents before the windows inside
# them, because Xvfb hands back black for a window that overlaps another when the root window is
# read as a whole.
import os, re, struct, subprocess, sys, zlib
disp, out = sys.argv[1], sys.argv[2]
env = dict(os.environ, DISPLAY=disp)
def xwd(args):
    return subprocess.run(['xwd', '-silent'] + args, env=env, capture_output=True).stdout
def parse(data):
    hdr = struct.unpack('>25I', data[:100])
    hs, _, _, _, w, h, _, bo, _, _, _, bpp, bpl, _, rm, gm, bm = hdr[:17]
    nc = hdr[19]
    px = data[hs + nc * 12:]
    step = bpp // 8
    rows = []
    for y in range(h):
        row = px[y * bpl:y * bpl + w * step]
        line = bytearray()
        for x in range(w):
            v = int.from_bytes(row[x * step:(x + 1) * step], 'little' if bo == 0 else 'big')
            line += bytes(((v & rm) >> 16, (v & gm) >> 8, v & bm))
        rows.append(line)
    return w, h, rows
W, H, screen = parse(xwd(['-root']))
child_re = re.compile(r'^\s+(0x[0-9a-f]+) .*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)', re.M)
def children(wid):
    tree = subprocess.run(['xwininfo', '-children', '-id', wid], env=env, capture_output=True, text=True).stdout
    return child_re.findall(tree)
def paint(wid, w, h, ax, ay):
    data = xwd(['-id', wid])
    if len(data) < 100:
        return
    ww, wh, rows = parse(data)
    for y in range(wh):
        sy = ay + y
        if 0 <= sy < H:
            x0 = max(0, ax); x1 = min(W, ax + ww)
            if x1 > x0:
                screen[sy][x0 * 3:x1 * 3] = rows[y][(x0 - ax) * 3:(x1 - ax) * 3]
# A window manager puts each program window into a frame of its own; the frame's image holds
# black where the program's window lies, so the windows inside are painted over it, down to the
# program's own top-level window.
def paint_tree(wid, depth):
    for cid, w, h, _, _, ax, ay in reversed(children(wid)):
        info = subprocess.run(['xwininfo', '-id', cid], env=env, capture_output=True, text=True).stdout
        if 'IsViewable' not in info or int(w) < 8 or int(h) < 8:
            continue
        paint(cid, int(w), int(h), int(ax), int(ay))
        if depth < 3:
            paint_tree(cid, depth + 1)
root_info = subprocess.run(['xwininfo', '-root'], env=env, capture_output=True, text=True).stdout
paint_tree(re.search(r'Window id: (0x[0-9a-f]+)', root_info).group(1), 0)
def chunk(t, d):
    c = struct.pack('>I', len(d)) + t + d
    return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
raw = b''.join(b'\x00' + bytes(r) for r in screen)
open(out, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))
