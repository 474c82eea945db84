"""Camera frames packed with numpy from the GenICam layout tables, beside the values packed.

Usage: /usr/bin/python3 make_packed.py OUT_DIR WIDTH HEIGHT
For each format NAME: OUT_DIR/NAME.bin holds the frame's bytes, OUT_DIR/NAME.u16 the samples
it holds as little-endian 16-bit words, pixels in stream order (B, G, R for colour).
"""
import os
import sys

import numpy as np

out_dir, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
n = width * height
rng = np.random.default_rng(20)


def lsb_first(values, bits):
    # Each value's bits least significant first, one stream over the frame, bytes filled
    # from their least significant bit: the "p" layouts of the naming convention.
    stream = ((values[:, None] >> np.arange(bits)) & 1).astype(np.uint8).ravel()
    return np.packbits(stream, bitorder="little").tobytes()


def gev12(values):
    # Two samples in three bytes: the first's high 8 bits, a byte of both low nibbles (the
    # first's in bits 0-3), the second's high 8 bits; an odd last sample takes two bytes.
    out = bytearray()
    for i in range(0, len(values), 2):
        a = int(values[i])
        out.append(a >> 4)
        if i + 1 < len(values):
            b = int(values[i + 1])
            out.append((a & 0xF) | (b & 0xF) << 4)
            out.append(b >> 4)
        else:
            out.append(a & 0xF)
    return bytes(out)


def random(bits, count):
    return rng.integers(0, 1 << bits, count, dtype=np.uint32)


def write(name, packed, values):
    with open(os.path.join(out_dir, name + ".bin"), "wb") as f:
        f.write(packed)
    np.asarray(values, dtype="<u2").tofile(os.path.join(out_dir, name + ".u16"))


for name, bits in [("Mono8", 8), ("BayerGB8", 8)]:
    v = random(bits, n)
    write(name, v.astype(np.uint8).tobytes(), v)
for name, bits in [("Mono10", 10), ("Mono12", 12), ("Mono14", 14), ("Mono16", 16),
                   ("BayerRG12", 12), ("BayerBG16", 16)]:
    v = random(bits, n)
    write(name, v.astype("<u2").tobytes(), v)
v = random(10, n)
write("Mono10p", lsb_first(v, 10), v)
v = random(12, n)
write("Mono12p", lsb_first(v, 12), v)
v = random(12, n)
write("Mono12Packed", gev12(v), v)
rgb = random(8, n * 3).reshape(n, 3)
write("RGB8", rgb.astype(np.uint8).tobytes(), rgb[:, ::-1].ravel())
write("BGR8", rgb.astype(np.uint8).tobytes(), rgb.ravel())
