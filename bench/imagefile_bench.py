"""Whole-process timings of nivora-cli's image conversions on 20-megapixel frames.

Usage: /usr/bin/python3 bench/imagefile_bench.py NIVORA_CLI [WORK_DIR] [RUNS]
(WORK_DIR defaults to /dev/shm/nivora-bench, so that the disk does not time itself.)

Generates a 5472 x 3648 corpus (16-bit mono, 16-bit RGB, 8-bit RGB TIFF, 24-bit BMP) with
tifffile and Pillow, then times, in the same run and on the same files:
  nivora-cli display-bitmap, nivora-cli sample-file (16-bit frames),
  ImageMagick's convert IN BMP3:OUT.bmp, and cat IN > /dev/null,
and prints the best of RUNS wall times, the ratios to ImageMagick and to cat, and each
process's peak resident memory against the frame's sample bytes (2 bytes per sample).
Targets: at most 1/3 of ImageMagick's time, at most 4 x cat, at most 2.5 x the sample bytes.
"""
import os
import subprocess
import sys
import time

W, H = 5472, 3648
NAMES = {'mono16.tif': H * W, 'rgb16.tif': H * W * 3, 'rgb8.tif': H * W * 3, 'rgb24.bmp': H * W * 3}


def make_corpus(folder):
    """Runs in a child process: the timing process stays small, since a child's peak memory
    counts the memory of the process it was forked from."""
    import numpy as np
    import tifffile
    from PIL import Image
    os.makedirs(folder, exist_ok=True)
    rng = np.random.default_rng(1)
    specs = [('mono16.tif', (H, W), np.uint16), ('rgb16.tif', (H, W, 3), np.uint16),
             ('rgb8.tif', (H, W, 3), np.uint8)]
    for name, shape, dtype in specs:
        p = os.path.join(folder, name)
        if not os.path.exists(p):
            top = 4096 if dtype == np.uint16 else 256
            a = rng.integers(0, top, size=shape, dtype=dtype)
            if dtype == np.uint16:
                a = a * 16  # 12 significant bits
            tifffile.imwrite(p, a, photometric='rgb' if len(shape) == 3 else 'minisblack')
    p = os.path.join(folder, 'rgb24.bmp')
    if not os.path.exists(p):
        Image.fromarray(rng.integers(0, 256, size=(H, W, 3), dtype=np.uint8), 'RGB').save(p)


def timed(args, stdout=subprocess.DEVNULL):
    """Wall time and peak RSS (bytes) of one process."""
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdout=stdout, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise SystemExit(f'{args} failed: {proc.stderr.read().decode()}')
    return elapsed, usage.ru_maxrss * 1024


def best(args, runs, stdout=subprocess.DEVNULL):
    results = [timed(args, stdout) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    if sys.argv[1] == '--make-corpus':
        make_corpus(sys.argv[2])
        return
    cli = sys.argv[1]
    work = sys.argv[2] if len(sys.argv) > 2 else '/dev/shm/nivora-bench'
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    subprocess.run([sys.executable, os.path.abspath(__file__), '--make-corpus', work], check=True)
    files = {name: (os.path.join(work, name), samples) for name, samples in NAMES.items()}
    out_bmp = os.path.join(work, 'out.bmp')
    out_bin = os.path.join(work, 'out.bin')
    print(f'{"file":<11} {"command":<15} {"time s":>7} {"vs IM":>6} {"vs cat":>7} '
          f'{"peak MB":>8} {"vs samples":>10}')
    for name, (path, samples) in files.items():
        sample_bytes = 2 * samples
        with open(os.devnull, 'wb') as null:
            cat_t, _ = best(['cat', path], runs, stdout=null)
        im_t, _ = best(['convert', path, 'BMP3:' + out_bmp], runs)
        rows = [('display-bitmap', [cli, 'display-bitmap', path, out_bmp])]
        if '16' in name:
            rows.append(('sample-file', [cli, 'sample-file', path, out_bin]))
        for label, args in rows:
            t, rss = best(args, runs)
            print(f'{name:<11} {label:<15} {t:7.3f} {t / im_t:6.3f} {t / cat_t:7.2f} '
                  f'{rss / 1e6:8.1f} {rss / sample_bytes:10.2f}')
        print(f'{name:<11} {"convert":<15} {im_t:7.3f} {"":>6} {im_t / cat_t:7.2f}')
        print(f'{name:<11} {"cat":<15} {cat_t:7.3f}')


if __name__ == '__main__':
    main()
