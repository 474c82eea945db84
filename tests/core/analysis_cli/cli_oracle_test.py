"""nivora-cli stats / histogram / profile against numpy on third-party fixtures.

The fixtures are written by tifffile and Pillow, so our own writers cannot hide a fault in
our readers; the expected figures come from numpy (population standard deviation)."""
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np
import tifffile
from PIL import Image

CLI = sys.argv[1] if len(sys.argv) > 1 else "nivora-cli"
RNG = np.random.default_rng(7)


def run(*args):
    return subprocess.run([CLI, *map(str, args)], capture_output=True, text=True)


def line(name, x):
    x = x.astype(np.float64)
    return "%s min=%d max=%d mean=%.3f std=%.3f" % (name, x.min(), x.max(), x.mean(), x.std())


def expected_stats(a):
    """a: H x W (mono) or H x W x 3 in R, G, B order."""
    if a.ndim == 2:
        return [line("mono", a)]
    return [line("blue", a[..., 2]), line("green", a[..., 1]), line("red", a[..., 0]),
            line("all", a)]


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Fixtures:
    def __init__(self, folder):
        self.folder = folder
        self.items = {}
        mono16 = RNG.integers(0, 65536, (61, 83), dtype=np.uint16)
        mono16[0, 0] = 65535
        rgb16 = RNG.integers(0, 65536, (37, 45, 3), dtype=np.uint16)
        mono8 = RNG.integers(0, 256, (50, 64), dtype=np.uint8)
        rgb8 = RNG.integers(0, 256, (33, 47, 3), dtype=np.uint8)
        self.add("mono16.tif", mono16, lambda p, a: tifffile.imwrite(p, a))
        self.add("mono16_be.tif", mono16, lambda p, a: tifffile.imwrite(p, a, byteorder=">"))
        self.add("rgb16.tif", rgb16, lambda p, a: tifffile.imwrite(p, a, photometric="rgb"))
        self.add("mono8.tif", mono8, lambda p, a: tifffile.imwrite(p, a))
        self.add("rgb8_pil.tif", rgb8, lambda p, a: Image.fromarray(a, "RGB").save(p))
        self.add("rgb8.bmp", rgb8, lambda p, a: Image.fromarray(a, "RGB").save(p))
        self.add("mono8.bmp", mono8, lambda p, a: Image.fromarray(a, "L").save(p))

    def add(self, name, array, writer):
        path = os.path.join(self.folder, name)
        writer(path, array)
        self.items[name] = (path, array)


class CliOracle(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.fx = Fixtures(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def out(self, name):
        return os.path.join(self.tmp.name, name)

    def test_stats_whole_image_and_region(self):
        for name, (path, a) in self.fx.items.items():
            for region in (None, (3, 2, 20, 17), (5, 6, 5, 6)):
                with self.subTest(name=name, region=region):
                    args = ["stats", path, "--valid-bits", "16"] if a.dtype == np.uint16 else ["stats", path]
                    sub = a
                    if region:
                        l, t, r, b = region
                        args += ["--region", "%d,%d,%d,%d" % region]
                        sub = a[t:b + 1, l:r + 1]
                    res = run(*args)
                    self.assertEqual(res.returncode, 0, res.stderr)
                    self.assertEqual(res.stdout.splitlines(), expected_stats(sub))

    def test_stats_with_valid_bits_divides_the_samples(self):
        path, a = self.fx.items["mono16.tif"]
        res = run("stats", path, "--valid-bits", "12")
        self.assertEqual(res.returncode, 0, res.stderr)
        self.assertEqual(res.stdout.splitlines(), expected_stats(a // 16))

    def test_histogram_csv(self):
        cases = [("mono8.tif", None, None, ["Value,Freq."], 257),
                 ("rgb8.bmp", None, None, ["Value,Freq (R),Freq (G),Freq (B)"], 257),
                 ("rgb8_pil.tif", "g", (1, 1, 30, 20), ["Value,Freq (G)"], 257),
                 ("mono16.tif", None, (10, 10, 40, 50), ["Value,Freq."], 65537)]
        for name, channel, region, header, count in cases:
            with self.subTest(name=name):
                path, a = self.fx.items[name]
                csv = self.out(name + ".csv")
                args = ["histogram", path, csv]
                if a.dtype == np.uint16:
                    args += ["--valid-bits", "16"]
                sub = a
                if region:
                    l, t, r, b = region
                    args += ["--region", "%d,%d,%d,%d" % region]
                    sub = a[t:b + 1, l:r + 1]
                if channel:
                    args += ["--channel", channel]
                res = run(*args)
                self.assertEqual(res.returncode, 0, res.stderr)
                data = read(csv)
                self.assertTrue(data.endswith(b"\r\n"))
                self.assertNotIn(b"\r\n\r\n", data)
                lines = data.decode("ascii").split("\r\n")[:-1]
                self.assertEqual(lines[:1], header)
                self.assertEqual(len(lines), count)
                bins = count - 1
                if sub.ndim == 2:
                    cols = [sub]
                elif channel == "g":
                    cols = [sub[..., 1]]
                else:
                    cols = [sub[..., 0], sub[..., 1], sub[..., 2]]
                counts = [np.bincount(c.ravel(), minlength=bins) for c in cols]
                want = [",".join([str(v)] + [str(c[v]) for c in counts]) for v in range(bins)]
                self.assertEqual(lines[1:], want)

    def test_profile_csv(self):
        path, a = self.fx.items["mono8.tif"]
        csv = self.out("h.csv")
        res = run("profile", path, csv, "--row", 12)
        self.assertEqual(res.returncode, 0, res.stderr)
        lines = read(csv).decode("ascii").split("\r\n")[:-1]
        self.assertEqual(lines[0], "Loacation,Value")
        self.assertEqual(lines[1:], ["%d,%d" % (x, a[12, x]) for x in range(a.shape[1])])
        path, a = self.fx.items["rgb16.tif"]
        res = run("profile", path, csv, "--column", 7, "--region", "2,3,30,20", "--channel", "g",
                  "--valid-bits", "16")
        self.assertEqual(res.returncode, 0, res.stderr)
        lines = read(csv).decode("ascii").split("\r\n")[:-1]
        self.assertEqual(lines[0], "Loacation,Value (G)")
        self.assertEqual(lines[1:], ["%d,%d" % (y, a[y, 7, 1]) for y in range(3, 21)])
        res = run("profile", path, csv, "--row", 4, "--valid-bits", "16")
        lines = read(csv).decode("ascii").split("\r\n")[:-1]
        self.assertEqual(lines[0], "Loacation,Value (R),Value (G),Value (B)")
        self.assertEqual(lines[5], "4,%d,%d,%d" % tuple(a[4, 4]))

    def test_refusals(self):
        path, a = self.fx.items["mono8.tif"]  # 64 x 50
        csv = self.out("x.csv")
        cases = [
            (["stats", path, "--region", "0,0,64,10"], 1),
            (["stats", path, "--region", "5,0,4,10"], 1),
            (["stats", path, "--region", "0,9,4,8"], 1),
            (["stats", path, "--region", "-1,0,4,8"], 1),
            (["profile", path, csv, "--row", 50], 1),
            (["profile", path, csv, "--row", 2, "--region", "0,3,10,10"], 1),
            (["profile", path, csv, "--column", 11, "--region", "0,3,10,10"], 1),
            (["stats", path, "--region", "1,2,3"], 2),
            (["stats"], 2),
            (["histogram", path], 2),
            (["histogram", path, csv, "--channel", "x"], 2),
            (["histogram", path, csv, "--channel", "r"], 2),
            (["profile", path, csv], 2),
            (["profile", path, csv, "--row", 1, "--column", 1], 2),
            (["stats", os.path.join(self.tmp.name, "missing.tif")], 1),
        ]
        for args, code in cases:
            with self.subTest(args=args[0:1] + args[2:]):
                res = run(*args)
                self.assertEqual(res.returncode, code, res.stderr)
                self.assertNotEqual(res.stderr, "")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
