"""nivora-cli stats / histogram / profile against numpy on third-party fixtures.

The fixtures are written by tifffile and Pillow, so our own writers cannot hide a fault in
our readers; the expected figures come from numpy (population standard deviation)."""
import json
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
    return [line("red", a[..., 0]), line("green", a[..., 1]), line("blue", a[..., 2]),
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
        # 12 and 10 significant bits in 16-bit samples, the low bits alike in every sample.
        self.add("mono12in16.tif", (RNG.integers(0, 4096, (41, 53)) * 16 + 5).astype(np.uint16),
                 lambda p, a: tifffile.imwrite(p, a))
        self.add("rgb10in16.tif", (RNG.integers(0, 1024, (29, 31, 3)) * 64 + 33).astype(np.uint16),
                 lambda p, a: tifffile.imwrite(p, a, photometric="rgb"))
        # PNG, read whole by its decoder and handed out in blocks (more than one here).
        self.add("mono16_pil.png", RNG.integers(0, 65536, (400, 420), dtype=np.uint16),
                 lambda p, a: Image.fromarray(a, "I;16").save(p))
        self.add("rgb8_pil.png", rgb8, lambda p, a: Image.fromarray(a, "RGB").save(p))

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

    def test_valid_bits_found_from_the_samples(self):
        for name, shift in (("mono12in16.tif", 4), ("rgb10in16.tif", 6)):
            with self.subTest(name=name):
                path, a = self.fx.items[name]
                res = run("stats", path)
                self.assertEqual(res.returncode, 0, res.stderr)
                self.assertEqual(res.stdout.splitlines(), expected_stats(a >> shift))
                # A region is measured with the valid bits of the whole image.
                res = run("stats", path, "--region", "1,2,20,25")
                self.assertEqual(res.stdout.splitlines(), expected_stats((a >> shift)[2:26, 1:21]))
                csv = self.out(name + ".csv")
                self.assertEqual(run("histogram", path, csv).returncode, 0)
                lines = read(csv).decode("ascii").split("\r\n")[1:-1]
                self.assertEqual(len(lines), 1 << (16 - shift))
                cols = [a >> shift] if a.ndim == 2 else [(a >> shift)[..., c] for c in range(3)]
                counts = [np.bincount(c.ravel(), minlength=1 << (16 - shift)) for c in cols]
                self.assertEqual(lines, [",".join([str(v)] + [str(c[v]) for c in counts])
                                         for v in range(1 << (16 - shift))])
                info = run("info", path).stdout
                self.assertIn("valid_bits=%d\n" % (16 - shift), info)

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
            (["save-region", path, self.out("r.tif"), "--region", "0,0,64,10"], 1),
            (["histogram", path, os.path.join(self.tmp.name, "sub", "mono8.bmp"), self.tmp.name], 2),
        ]
        for args, code in cases:
            with self.subTest(args=args[0:1] + args[2:]):
                res = run(*args)
                self.assertEqual(res.returncode, code, res.stderr)
                self.assertNotEqual(res.stderr, "")

    def test_several_files_in_order_each_named(self):
        names = ["mono16.tif", "rgb8.bmp", "mono8.tif"]
        paths = [self.fx.items[n][0] for n in names]
        missing = os.path.join(self.tmp.name, "missing.tif")
        res = run("stats", paths[0], missing, *paths[1:])
        self.assertEqual(res.returncode, 1)
        want = []
        for n, p in zip(names, paths):
            one = run("stats", p)
            self.assertEqual(one.returncode, 0, one.stderr)
            want += [p + ": " + l for l in one.stdout.splitlines()]
        self.assertEqual(res.stdout.splitlines(), want)
        self.assertEqual(res.stderr.splitlines(),
                         [missing + ": File: missing.tif", missing + ": Failed to Open Image File"])
        # More files than cores: they are shared out across the cores, one file each, and
        # still come out in order.
        many = paths * (len(os.sched_getaffinity(0)) // len(paths) + 2)
        res = run("stats", *many)
        self.assertEqual(res.returncode, 0, res.stderr)
        self.assertEqual(res.stdout.splitlines(),
                         [p + ": " + l for p in many for l in run("stats", p).stdout.splitlines()])
        res = run("info", *paths)
        self.assertEqual(res.returncode, 0, res.stderr)
        self.assertEqual(res.stdout.splitlines(),
                         [p + ": " + l for p in paths for l in run("info", p).stdout.splitlines()])

    def test_json_has_the_figures_of_the_text_form(self):
        names = ["rgb16.tif", "mono8.bmp"]
        paths = [self.fx.items[n][0] for n in names]
        missing = os.path.join(self.tmp.name, "missing.tif")
        res = run("stats", "--json", *paths, missing, "--region", "1,2,30,20")
        self.assertEqual(res.returncode, 1)
        objects = [json.loads(l) for l in res.stdout.splitlines()]
        self.assertEqual([o["file"] for o in objects], paths + [missing])
        for o, p in zip(objects, paths):
            text = run("stats", p, "--region", "1,2,30,20").stdout.splitlines()
            self.assertEqual(o["region"], [1, 2, 30, 20])
            got = ["%s min=%d max=%d mean=%.3f std=%.3f" % (c["channel"], c["min"], c["max"], c["mean"], c["std"])
                   for c in o["channels"]]
            self.assertEqual(got, text)
        self.assertEqual(objects[2]["error"], "File: missing.tif\nFailed to Open Image File")
        res = run("info", "--json", paths[0])
        info = dict(l.split("=") for l in run("info", paths[0]).stdout.splitlines())
        numbers = {"width", "height", "valid_bits", "bmp_bit_count"}
        facts = {k: int(v) if k in numbers else v for k, v in info.items()}
        self.assertEqual(json.loads(res.stdout),
                         {"file": paths[0], **facts,
                          "codes": {"file_kind": 2, "data_kind": 4, "bin_data": 1}})

    def test_histograms_of_several_files_into_a_folder(self):
        names = ["rgb8.bmp", "mono16.tif"]
        paths = [self.fx.items[n][0] for n in names]
        folder = self.out("hist")
        os.makedirs(folder, exist_ok=True)
        res = run("histogram", *paths, folder, "--json", "--region", "2,3,20,30")
        self.assertEqual(res.returncode, 0, res.stderr)
        objects = [json.loads(l) for l in res.stdout.splitlines()]
        csvs = [os.path.join(folder, "rgb8_HIS(RGB).csv"), os.path.join(folder, "mono16_HIS.csv")]
        self.assertEqual([o["csv"] for o in objects], csvs)
        for o, p, csv in zip(objects, paths, csvs):
            single = self.out("single.csv")
            self.assertEqual(run("histogram", p, single, "--region", "2,3,20,30").returncode, 0)
            self.assertEqual(read(csv), read(single))
            rows = [l.split(",") for l in read(csv).decode("ascii").split("\r\n")[1:-1]]
            self.assertEqual(o["bins"], len(rows))
            for i, column in enumerate(o["columns"]):
                self.assertEqual(column["counts"], [int(r[i + 1]) for r in rows])
        self.assertEqual([c["channel"] for c in objects[0]["columns"]], ["red", "green", "blue"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
