"""Renders the icon's SVG into the PNG files of the Linux desktop and the .ico of Windows.

The build needs no SVG library: the drawing keeps to filled shapes this renderer knows (rect
with rounded corners, circle, polygon; colours as #rrggbb) and any other element is refused, so
the drawing and its pictures cannot drift apart. Each shape is drawn from its signed distance,
which gives smooth edges at every size from one sample a pixel.

    render_icon.py SOURCE.svg OUT_DIR
writes OUT_DIR/nuvex-N.png for N in 16 24 32 48 64 128 256 and OUT_DIR/nuvex.ico (16, 24, 32,
48 as 32-bit bitmaps, which every Windows reads, and 256 as PNG, as Windows Vista and later
read it).
"""
import math
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 24, 32, 48, 256)
SVG = "{http://www.w3.org/2000/svg}"


def colour(text):
    if len(text) != 7 or text[0] != "#":
        raise ValueError(f"colour {text!r} is not #rrggbb")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def rounded_rect(a):
    x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
    r = min(float(a.get("rx", a.get("ry", 0))), w / 2, h / 2)
    cx, cy, bx, by = x + w / 2, y + h / 2, w / 2 - r, h / 2 - r

    def distance(px, py):
        qx, qy = abs(px - cx) - bx, abs(py - cy) - by
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return (x, y, x + w, y + h), distance


def circle(a):
    cx, cy, r = (float(a[k]) for k in ("cx", "cy", "r"))
    return (cx - r, cy - r, cx + r, cy + r), lambda px, py: math.hypot(px - cx, py - cy) - r


def polygon(a):
    numbers = [float(n) for n in a["points"].replace(",", " ").split()]
    points = list(zip(numbers[0::2], numbers[1::2]))
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    sign = 1.0 if area > 0 else -1.0
    edges = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        length = math.hypot(x1 - x0, y1 - y0)
        # The outward normal of the edge, for either winding of a convex polygon.
        edges.append((x0, y0, sign * (y1 - y0) / length, -sign * (x1 - x0) / length))

    def distance(px, py):
        return max((px - x0) * nx + (py - y0) * ny for x0, y0, nx, ny in edges)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys)), distance


SHAPES = {"rect": rounded_rect, "circle": circle, "polygon": polygon}


def read_drawing(path):
    root = ElementTree.parse(path).getroot()
    view = [float(n) for n in root.get("viewBox").split()]
    shapes = []
    for element in root:
        kind = element.tag.replace(SVG, "")
        if kind not in SHAPES:
            raise ValueError(f"{path}: <{kind}> is not a shape this renderer draws")
        box, distance = SHAPES[kind](element.attrib)
        shapes.append((box, distance, colour(element.get("fill"))))
    return view, shapes


def render(view, shapes, size):
    """Straight RGBA rows, top first, as floats."""
    scale = size / view[2]
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for (x0, y0, x1, y1), distance, rgb in shapes:
        first_x, last_x = max(0, int(x0 * scale) - 1), min(size, int(x1 * scale) + 2)
        first_y, last_y = max(0, int(y0 * scale) - 1), min(size, int(y1 * scale) + 2)
        for py in range(first_y, last_y):
            for px in range(first_x, last_x):
                d = distance((px + 0.5) / scale + view[0], (py + 0.5) / scale + view[1]) * scale
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover == 0.0:
                    continue
                under = pixels[py * size + px]
                alpha = cover + under[3] * (1 - cover)
                for c in range(3):
                    under[c] = (rgb[c] * cover + under[c] * under[3] * (1 - cover)) / alpha
                under[3] = alpha
    return [[int(round(v * 255)) for v in pixel] for pixel in pixels]


def png(pixels, size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + bytes(v for pixel in pixels[y * size:(y + 1) * size] for v in pixel)
                    for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def bitmap(pixels, size):
    """An icon image as a DIB: the header, BGRA rows bottom first, and the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour_rows = b"".join(bytes(v for r, g, b, a in pixels[y * size:(y + 1) * size]
                                 for v in (b, g, r, a)) for y in reversed(range(size)))
    mask_stride = (size + 31) // 32 * 4
    mask_rows = bytearray(mask_stride * size)
    for row, y in enumerate(reversed(range(size))):
        for x in range(size):
            if pixels[y * size + x][3] == 0:
                mask_rows[row * mask_stride + x // 8] |= 0x80 >> (x % 8)
    return header + colour_rows + bytes(mask_rows)


def ico(images):
    """images: (size, data) pairs."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        blobs += data
    return header + entries + blobs


def main():
    source, out_dir = sys.argv[1], sys.argv[2]
    view, shapes = read_drawing(source)
    os.makedirs(out_dir, exist_ok=True)
    icon_images = []
    for size in sorted(set(PNG_SIZES) | set(ICO_SIZES)):
        pixels = render(view, shapes, size)
        encoded = png(pixels, size)
        if size in PNG_SIZES:
            with open(os.path.join(out_dir, f"nuvex-{size}.png"), "wb") as out:
                out.write(encoded)
        if size in ICO_SIZES:
            icon_images.append((size, encoded if size >= 256 else bitmap(pixels, size)))
    with open(os.path.join(out_dir, "nuvex.ico"), "wb") as out:
        out.write(ico(icon_images))


if __name__ == "__main__":
    main()
