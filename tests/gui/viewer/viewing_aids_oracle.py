#!/usr/bin/python3
"""The expected pictures of the viewer's viewing aids, worked out with numpy from the fixture
files themselves and, for the colour tables, from matplotlib's own colour maps.

usage:
  viewing_aids_oracle.py make DIR
      writes DIR/mono12.tif (16-bit words, 12 valid bits in the upper bits, with clipped and
      empty pixels), DIR/mono12-low.tif (the same 12 bits in the low bits) and DIR/rgb8.tif
      (8-bit RGB, single channels at 255 and at 0); a file named *-low.* holds its valid bits
      in the low bits
  viewing_aids_oracle.py saturation FIXTURE VALID_BITS RATIO PLAIN.ppm SHOWN.ppm
      SHOWN must be PLAIN with every canvas pixel whose samples (any channel) reach the top of
      the valid range red, and every other one with a sample at 0 blue
  viewing_aids_oracle.py table NAME W H PLAIN.ppm SHOWN.ppm
      SHOWN must be the colour table NAME (inferno, viridis, hilo) applied to PLAIN's grey in
      the picture's W x H canvas pixels at the top left, and PLAIN beyond them
  viewing_aids_oracle.py focus FIXTURE VALID_BITS [LEFT TOP RIGHT BOTTOM]
      prints the variance of the 4-neighbour Laplacian of the samples (colour: their mean)
      over the image or the region (inclusive corners), with one decimal
  viewing_aids_oracle.py values FIXTURE VALID_BITS X Y N
      prints the N x N samples around (X, Y), row by row ("-" outside the image; R,G,B for
      colour)
Exit status 1, with the first differing pixel, when a picture is not the expected one.
"""
import sys

import numpy as np
import tifffile


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6", path
    w, h = int(parts[1]), int(parts[2])
    return np.frombuffer(parts[4][: w * h * 3], dtype=np.uint8).reshape(h, w, 3)


def samples(path, valid_bits):
    """The samples as the viewer keeps them: reduced to their valid bits."""
    a = tifffile.imread(path)
    if a.dtype == np.uint16 and "-low." not in path:
        a = a >> (16 - valid_bits)
    if a.ndim == 2:
        a = a[:, :, None]
    return a.astype(np.int64)


def spans(source, target):
    """Source index ranges of each target index, as the canvas reads them."""
    out = []
    for i in range(target):
        if source < target:
            first = ((2 * i + 1) * source) // (2 * target)
            out.append((first, first + 1))
        else:
            out.append(((i * source) // target, ((i + 1) * source + target - 1) // target))
    return out


def fail(what, shown, expected):
    bad = np.argwhere(np.any(shown != expected, axis=2))
    y, x = bad[0]
    print("%s: %d pixels differ, first at (%d, %d): %s, expected %s" %
          (what, len(bad), x, y, shown[y, x].tolist(), expected[y, x].tolist()))
    sys.exit(1)


def make(folder):
    rng = np.random.default_rng(18)
    mono = (rng.integers(1, 4095, size=(30, 40)) << 4).astype(np.uint16)
    mono[5:8, 6:9] = 0xFFFF        # a clipped spot
    mono[20, 30] = 0xFFF0          # one clipped pixel, its low bits unused
    mono[12, 3] = 0x0000           # empty pixels
    mono[25, 11] = 0x000F
    mono[0, 39] = 0xFFFF           # at the corner
    tifffile.imwrite(folder + "/mono12.tif", mono)
    tifffile.imwrite(folder + "/mono12-low.tif", mono >> 4)
    rgb = rng.integers(1, 255, size=(20, 24, 3)).astype(np.uint8)
    rgb[3, 4, 0] = 255             # red channel clipped only
    rgb[10, 20, 2] = 255           # blue channel clipped only
    rgb[15, 7, 1] = 0              # green channel empty only
    rgb[6, 12] = (255, 0, 9)       # clipped and empty: clipped wins
    tifffile.imwrite(folder + "/rgb8.tif", rgb, photometric="rgb")


def saturation(fixture, valid_bits, ratio, plain_path, shown_path):
    s = samples(fixture, valid_bits)
    top = (1 << valid_bits) - 1
    plain, shown = read_ppm(plain_path), read_ppm(shown_path)
    h, w = s.shape[:2]
    tw, th = int(w * ratio), int(h * ratio)
    hot = np.any(s == top, axis=2)
    empty = np.any(s == 0, axis=2)
    expected = plain.copy()
    cols, rows = spans(w, tw), spans(h, th)
    for y, (r0, r1) in enumerate(rows):
        for x, (c0, c1) in enumerate(cols):
            if hot[r0:r1, c0:c1].any():
                expected[y, x] = (255, 0, 0)
            elif empty[r0:r1, c0:c1].any():
                expected[y, x] = (0, 0, 255)
    marked = int(np.any(expected != plain, axis=2).sum())
    if marked == 0:
        print("the fixture has no marked pixel")
        sys.exit(1)
    if shown.shape != expected.shape:
        print("sizes differ: %s, expected %s" % (shown.shape, expected.shape))
        sys.exit(1)
    if (shown != expected).any():
        fail("saturation", shown, expected)
    print("saturation: %d canvas pixels marked as expected" % marked)


def table(name, w, h, plain_path, shown_path):
    plain, shown = read_ppm(plain_path), read_ppm(shown_path)
    picture = plain[:h, :w]
    assert (picture[:, :, 0] == picture[:, :, 1]).all() and (picture[:, :, 1] == picture[:, :, 2]).all()
    grey = picture[:, :, 0]
    if name == "hilo":
        lut = np.stack([np.arange(256)] * 3, axis=1)
        lut[0] = (0, 0, 255)
        lut[255] = (255, 0, 0)
    else:
        from matplotlib import colormaps
        lut = np.round(np.array(colormaps[name](np.arange(256))[:, :3]) * 255)
    expected = plain.copy()
    expected[:h, :w] = lut.astype(np.uint8)[grey]
    if (shown != expected).any():
        fail(name, shown, expected)
    print("%s: %d pixels as the table says" % (name, grey.size))


def values(fixture, valid_bits, x, y, n):
    s = samples(fixture, valid_bits)
    h, w, planes = s.shape
    for j in range(y - n // 2, y + n // 2 + 1):
        row = []
        for i in range(x - n // 2, x + n // 2 + 1):
            if 0 <= i < w and 0 <= j < h:
                v = s[j, i]
                # tifffile gives R, G, B; the loupe's lines are R, G, B too.
                row.append(",".join(str(int(c)) for c in v))
            else:
                row.append("-")
        print(" ".join(row))


def focus(fixture, valid_bits, region):
    v = samples(fixture, valid_bits).mean(axis=2)
    if region:
        l, t, r, b = region
        v = v[t:b + 1, l:r + 1]
    lap = (4 * v[1:-1, 1:-1] - v[:-2, 1:-1] - v[2:, 1:-1] - v[1:-1, :-2] - v[1:-1, 2:])
    print("%.1f" % lap.var())


def main():
    mode = sys.argv[1]
    if mode == "make":
        make(sys.argv[2])
    elif mode == "saturation":
        saturation(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), sys.argv[5], sys.argv[6])
    elif mode == "table":
        table(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], sys.argv[6])
    elif mode == "focus":
        focus(sys.argv[2], int(sys.argv[3]), [int(a) for a in sys.argv[4:8]])
    elif mode == "values":
        values(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]))
    else:
        print(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main()
