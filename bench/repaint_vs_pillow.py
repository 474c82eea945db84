#!/usr/bin/python3
"""Canvas repaint against Pillow's box-filter resize, on the same output regions.

For every display ratio the canvas stretches the top-left part of a 5472 x 3648 display
bitmap that fills a 1920 x 1080 client area. This script times Pillow's
Image.resize(size, Image.BOX, box=...) producing the same output region from the same
source rectangle, runs bench/repaint_bench for our own paint, and prints both medians.

Targets: our median at most half of Pillow's, and at most 16 ms, at every ratio.

Usage: /usr/bin/python3 bench/repaint_vs_pillow.py [path/to/repaint_bench]
(build with -DNIVORA_BENCH=ON; the default path is build/bin/repaint_bench).
Run it with /usr/bin/python3: that interpreter has Pillow and numpy.
"""

import json
import os
import statistics
import subprocess
import sys
import time

import numpy as np
from PIL import Image

IMAGE_W, IMAGE_H = 5472, 3648
CLIENT_W, CLIENT_H = 1920, 1080
RATIOS = [0.05, 0.25, 0.333, 0.5, 1.0, 2.0, 10.0]
RUNS = 15


def region(ratio):
    """Output size and source rectangle, with the canvas paint's truncations."""
    dw, dh = int(IMAGE_W * ratio), int(IMAGE_H * ratio)
    tw, th = min(dw, CLIENT_W), min(dh, CLIENT_H)
    return (tw, th), (0, 0, int(tw / ratio), int(th / ratio))


def picture():
    # Same kind of content as the C++ benchmark: gradients with noise.
    y, x = np.mgrid[0:IMAGE_H, 0:IMAGE_W]
    noise = np.random.default_rng(7).integers(0, 32, size=(IMAGE_H, IMAGE_W))
    rgb = np.stack([((x + y) // 37 + noise) & 255, (y // 15 + noise) & 255,
                    (x // 23 + noise) & 255], axis=-1).astype(np.uint8)
    return Image.fromarray(rgb, "RGB")


def pillow_medians(image):
    out = {}
    for ratio in RATIOS:
        size, box = region(ratio)
        image.resize(size, Image.BOX, box=box)  # warm-up
        times = []
        for _ in range(RUNS):
            start = time.perf_counter()
            image.resize(size, Image.BOX, box=box)
            times.append((time.perf_counter() - start) * 1000.0)
        out[ratio] = statistics.median(times)
    return out


def our_medians(bench):
    result = subprocess.run([bench, "--benchmark_format=json"], check=True,
                            capture_output=True, text=True)
    data = json.loads(result.stdout)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        arg = int(b["run_name"].split("/")[1])
        ratio = arg / 1000.0
        unit = b.get("time_unit", "ns")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[unit]
        out[ratio] = b["real_time"] * scale
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bench = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bin",
                                                                "repaint_bench")
    ours = our_medians(bench)
    pillow = pillow_medians(picture())
    print(f"{'ratio':>6} {'output':>11} {'ours ms':>8} {'Pillow ms':>10} {'ours/Pillow':>12}  ok")
    all_ok = True
    for ratio in RATIOS:
        (tw, th), _ = region(ratio)
        mine, theirs = ours[ratio], pillow[ratio]
        ok = mine <= theirs / 2 and mine <= 16.0
        all_ok &= ok
        print(f"{ratio:>6g} {f'{tw}x{th}':>11} {mine:>8.2f} {theirs:>10.2f} "
              f"{mine / theirs:>12.2f}  {'yes' if ok else 'NO'}")
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(main())
