#!/usr/bin/env python3
"""Draws the application icon: a 32 x 32, 16-colour vending machine, written as src/app/MAINICON.ico
(compiled into the program) and as src/app/molvendra.png (for the desktop's menus).

The icon's image is 744 bytes: a 40-byte bitmap header, a 64-byte palette, a 512-byte 4-bit colour
bitmap and a 128-byte 1-bit mask."""
import struct
import zlib
import sys
from pathlib import Path

# The 16 classic colours, as blue, green, red, reserved.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, GREY, DARK_GREY, RED, YELLOW, BLUE, CYAN, WHITE, GREEN = 0, 1, 7, 8, 9, 11, 12, 14, 15, 10


def picture():
    """Rows top to bottom; None is transparent."""
    px = [[None] * 32 for _ in range(32)]

    def fill(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    fill(4, 1, 27, 30, BLACK)          # cabinet outline
    fill(5, 2, 26, 29, RED)            # cabinet
    fill(7, 4, 18, 21, BLACK)          # window frame
    fill(8, 5, 17, 20, CYAN)           # window
    for row, colours in enumerate([(DARK_RED, GREEN, BLUE), (YELLOW, DARK_RED, GREEN), (BLUE, YELLOW, DARK_RED)]):
        for col, c in enumerate(colours):
            x = 9 + col * 3
            y = 6 + row * 5
            fill(x, y, x + 1, y + 3, c)   # bottles
            px[y][x] = WHITE
    fill(20, 4, 24, 7, BLACK)          # credit display
    fill(21, 5, 23, 6, GREEN)
    for i in range(4):                 # buttons
        fill(21, 9 + i * 3, 23, 10 + i * 3, WHITE if i % 2 == 0 else YELLOW)
    fill(21, 22, 23, 23, DARK_GREY)    # coin slot
    fill(8, 24, 23, 27, BLACK)         # output tray
    fill(9, 25, 22, 26, DARK_GREY)
    return px


def icon_bytes():
    px = picture()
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


def png_bytes():
    rows = b''
    for row in picture():
        rows += b'\0' + b''.join(bytes(PALETTE[c]) + b'\xff' if c is not None else b'\0\0\0\0' for c in row)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 32, 32, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    app = Path(__file__).resolve().parent.parent / 'src/app'
    for out, data in ((app / 'MAINICON.ico', icon_bytes()), (app / 'molvendra.png', png_bytes())):
        out.write_bytes(data)
        print(f'{out}: {out.stat().st_size} bytes')
