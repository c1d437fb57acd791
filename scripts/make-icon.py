#!/usr/bin/env python3
"""Draws the application icon, a vending machine, once as a list of rectangles on a 32 x 32 grid, and
writes it as:

- src/app/MAINICON.ico: the window icon compiled into the program, 32 x 32 with 16 colours. Its
  image is 744 bytes: a 40-byte bitmap header, a 64-byte palette, a 512-byte 4-bit colour bitmap and
  a 128-byte 1-bit mask.
- src/app/icons/molvendra.svg: the same rectangles as a scalable icon for the desktop.
- src/app/icons/molvendra-N.png for the desktop's sizes, rendered from that SVG by rsvg-convert
  (Debian package librsvg2-bin).
- src/app/icons/molvendra.ico: those PNGs but the 32-pixel one as 32-bit bitmaps, the window's other
  sizes beside MAINICON.ico, which the program reads without decoding anything.

Usage: scripts/make-icon.py [OUTPUT_DIR]   (default: the source tree's src/app)"""
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

# The 16 classic colours, as red, green, blue.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, GREY, DARK_GREY, RED, YELLOW, BLUE, CYAN, WHITE, GREEN = 0, 1, 7, 8, 9, 11, 12, 14, 15, 10

SIZES = (16, 24, 32, 48, 64, 128, 256)


def shapes():
    """The picture: rectangles (x0, y0, x1, y1 inclusive, colour), each painted over the ones before."""
    s = [
        (4, 1, 27, 30, BLACK),         # cabinet outline
        (5, 2, 26, 29, RED),           # cabinet
        (7, 4, 18, 21, BLACK),         # window frame
        (8, 5, 17, 20, CYAN),          # window
    ]
    for row, colours in enumerate([(DARK_RED, GREEN, BLUE), (YELLOW, DARK_RED, GREEN), (BLUE, YELLOW, DARK_RED)]):
        for col, c in enumerate(colours):
            x = 9 + col * 3
            y = 6 + row * 5
            s.append((x, y, x + 1, y + 3, c))   # bottle
            s.append((x, y, x, y, WHITE))       # its cap
    s += [(20, 4, 24, 7, BLACK), (21, 5, 23, 6, GREEN)]   # credit display
    for i in range(4):                                    # buttons
        s.append((21, 9 + i * 3, 23, 10 + i * 3, WHITE if i % 2 == 0 else YELLOW))
    s += [
        (21, 22, 23, 23, DARK_GREY),   # coin slot
        (8, 24, 23, 27, BLACK),        # output tray
        (9, 25, 22, 26, DARK_GREY),
    ]
    return s


def pixels():
    """Rows top to bottom of palette indices; None is transparent."""
    px = [[None] * 32 for _ in range(32)]
    for x0, y0, x1, y1, c in shapes():
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c
    return px


def icon_bytes():
    px = pixels()
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 4, 0, 512 + 128, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    colour = bytearray()
    mask = bytearray()
    for row in reversed(px):           # bitmaps run bottom-up
        for x in range(0, 32, 2):
            hi, lo = (row[x] or 0), (row[x + 1] or 0)
            colour.append(hi << 4 | lo)
        bits = 0
        for x in range(32):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += struct.pack('>I', bits)
    image = header + palette + bytes(colour) + bytes(mask)
    assert len(image) == 744
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 16, 0, 1, 4, len(image), 22)
    return directory + image


def png_rows(data):
    """Rows top to bottom of (red, green, blue, alpha) from a PNG as rsvg-convert writes it: 8-bit
    RGBA, not interlaced."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat = 8, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert (depth, colour, interlace) == (8, 6, 0), 'not 8-bit RGBA without interlacing'
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def sizes_icon_bytes(images):
    """An icon file of 32-bit images, each a bitmap with its alpha and its 1-bit mask."""
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, bodies = b'', b''
    for rows in images:
        size = len(rows)
        mask_stride = (size + 31) // 32 * 4
        header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, size * size * 4 + mask_stride * size,
                             0, 0, 0, 0)
        colour = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
        mask = bytearray()
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        body = header + colour + bytes(mask)
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(body), offset + len(bodies))
        bodies += body
    return directory + entries + bodies


def svg_text():
    # Rendered smooth: at multiples of 32 the cells fall on whole pixels and stay sharp; at 16, 24 and
    # 48 they blend, which keeps the outline that snapping edges to pixels would lose.
    rects = '\n'.join(
        f'  <rect x="{x0}" y="{y0}" width="{x1 - x0 + 1}" height="{y1 - y0 + 1}" fill="#{r:02x}{g:02x}{b:02x}"/>'
        for x0, y0, x1, y1, c in shapes() for r, g, b in [PALETTE[c]])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            '  <title>Molvendra</title>\n'
            f'{rects}\n</svg>\n')


def main():
    app = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'src/app'
    icons = app / 'icons'
    icons.mkdir(parents=True, exist_ok=True)
    (app / 'MAINICON.ico').write_bytes(icon_bytes())
    svg = icons / 'molvendra.svg'
    svg.write_text(svg_text())
    rsvg = shutil.which('rsvg-convert')
    if not rsvg:
        sys.exit('rsvg-convert is missing: apt-get install librsvg2-bin')
    for size in SIZES:
        subprocess.run([rsvg, '-w', str(size), '-h', str(size), '-o', str(icons / f'molvendra-{size}.png'), str(svg)],
                       check=True)
    # The 32-pixel image of the window is MAINICON.ico's.
    sizes = icons / 'molvendra.ico'
    sizes.write_bytes(sizes_icon_bytes([png_rows((icons / f'molvendra-{size}.png').read_bytes())
                                        for size in SIZES if size != 32]))
    for f in [app / 'MAINICON.ico', svg] + [icons / f'molvendra-{size}.png' for size in SIZES] + [sizes]:
        print(f'{f}: {f.stat().st_size} bytes')


if __name__ == '__main__':
    main()
