"""nivora-cli cameras and grab against Aravis's fake camera, the TIFF files read by tifffile."""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np
import tifffile

CLI = sys.argv[1]
FAKE = dict(os.environ, NIVORA_FAKE_CAMERA="1")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(args, env=FAKE):
    return subprocess.run([CLI] + args, env=env, capture_output=True, text=True, timeout=60)


listed = [json.loads(line) for line in run(["cameras", "--json"]).stdout.splitlines()]
check({"id": "Fake_1", "vendor": "Aravis", "model": "Fake", "serial": "1",
       "interface": "Fake"} in listed, "fake camera listed as JSON: %r" % listed)
plain = dict(os.environ)
plain.pop("NIVORA_FAKE_CAMERA", None)
check("Fake_1" not in run(["cameras"], env=plain).stdout, "fake camera listed without asking")

with tempfile.TemporaryDirectory() as tmp:
    for fmt, dtype, shape in [("Mono16", np.uint16, (512, 512)), ("Mono8", np.uint8, (512, 512)),
                              ("RGB8", np.uint8, (512, 512, 3)), ("BayerRG8", np.uint8, (512, 512))]:
        out = os.path.join(tmp, fmt + "_%03d.tif")
        r = run(["grab", "--camera", "Fake_1", "--frames", "3", "--pixel-format", fmt,
                 "--exposure", "2000", out])
        check(r.returncode == 0, "grab %s: %s" % (fmt, r.stderr))
        frames = [tifffile.imread(out % i) for i in range(3)]
        check(all(f.dtype == dtype and f.shape == shape for f in frames),
              "%s frames: %r" % (fmt, [(f.dtype, f.shape) for f in frames]))
        check(not np.array_equal(frames[0], frames[1]), "%s frames all alike" % fmt)
        if fmt == "Mono16":
            check(frames[0].max() > 255, "Mono16 samples scaled or cut: max %d" % frames[0].max())

    one = os.path.join(tmp, "single.tif")
    check(run(["grab", one]).returncode == 0 and tifffile.imread(one).ndim == 2,
          "one frame without a counter")
    refusals = [
        (["grab", "--camera", "Fake_1", "--exposure", "1e9", one], 1, "must be between"),
        (["grab", "--camera", "Fake_1", "--pixel-format", "YUV422_8", one], 1, "not supported"),
        (["grab", "--camera", "No_such_camera", one], 1, "No_such_camera"),
        (["grab", "--frames", "2", one], 2, "counter"),
        (["grab", os.path.join(tmp, "a%s%n.tif")], 2, "counter"),
        (["grab", "--frames", "0", one], 2, "usage"),
    ]
    for args, code, text in refusals:
        r = run(args)
        check(r.returncode == code and text in r.stderr,
              "%s: exit %d, %s" % (" ".join(args[1:]), r.returncode, r.stderr.strip()))

print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
