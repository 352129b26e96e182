#!/usr/bin/env bash
# Draws the application icon in the sizes desktops ask for, and the Windows
# icon file. The 16 x 16 picture is drawn by hand, pixel by pixel, in
# quillmask-16.xpm; the larger ones are drawn here: a sheet with lines of text,
# two of them masked by black bars, and a quill. Needs ImageMagick; the results
# are kept in the repository, so a build does not.
set -euo pipefail
cd "$(dirname "$0")"

convert -size 256x256 xc:none \
  -stroke '#4a4a4a' -strokewidth 6 -fill white -draw "polygon 48,20 160,20 204,64 204,236 48,236" \
  -fill '#d8d8d8' -draw "polygon 160,20 160,64 204,64" \
  -stroke none -fill '#8a9bb0' \
  -draw "rectangle 72,92 180,100" -draw "rectangle 72,148 180,156" -draw "rectangle 72,204 150,212" \
  -fill '#1a1a1a' -draw "roundrectangle 66,112 186,136 6,6" -draw "roundrectangle 66,168 186,192 6,6" \
  -stroke '#0d3b66' -strokewidth 4 -fill '#2e7dd1' \
  -draw "path 'M 236,14 C 250,60 214,130 150,186 L 128,198 C 132,150 170,70 236,14 Z'" \
  -stroke '#ffffff' -strokewidth 3 -fill none -draw "path 'M 232,22 C 200,80 168,140 132,194'" \
  -stroke '#0d3b66' -strokewidth 7 -draw "line 134,192 104,240" \
  -depth 8 -strip quillmask-256.png
for size in 32 48 64 128; do
  convert quillmask-256.png -resize ${size}x${size} -strip quillmask-$size.png
done
convert quillmask-16.xpm -strip PNG8:quillmask-16.png

# The Windows icon file: the 16 x 16 picture as a 256-colour bitmap (the
# program file's own icon), the larger sizes as PNG images for today's shells.
python3 - quillmask-16.xpm quillmask.ico quillmask-32.png quillmask-48.png quillmask-256.png <<'PY'
import struct, sys

xpm, ico, pngs = sys.argv[1], sys.argv[2], sys.argv[3:]
rows = [line.split('"')[1] for line in open(xpm) if line.startswith('"')]
width, height, count, _ = map(int, rows[0].split())
palette = {}
for row in rows[1:1 + count]:
    key, colour = row[0], row.split()[-1]
    palette[key] = None if colour == 'None' else bytes.fromhex(colour[1:])
keys = [k for k in palette if palette[k] is not None]
pixels = rows[1 + count:]

def dib():
    head = struct.pack('<IiiHHIIiiII', 40, width, 2 * height, 1, 8, 0, 0, 0, 0, 256, 0)
    colours = b''.join(palette[k][::-1] + b'\0' for k in keys) + b'\0' * 4 * (256 - len(keys))
    xor = b''.join(bytes(keys.index(c) if palette[c] else 0 for c in row) for row in reversed(pixels))
    mask_stride = ((width + 31) // 32) * 4
    mask = b''
    for row in reversed(pixels):
        bits = 0
        for x, c in enumerate(row):
            if palette[c] is None:
                bits |= 1 << (mask_stride * 8 - 1 - x)
        mask += bits.to_bytes(mask_stride, 'big')
    return head + colours + xor + mask

images = [(width, height, 0, 8, dib())]
for name in pngs:
    data = open(name, 'rb').read()
    w, h = struct.unpack('>II', data[16:24])
    images.append((w, h, 0, 32, data))
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for w, h, colours, bits, data in images:
    out += struct.pack('<BBBBHHII', w % 256, h % 256, colours, 0, 1, bits, len(data), offset)
    offset += len(data)
open(ico, 'wb').write(out + b''.join(image[4] for image in images))
PY
