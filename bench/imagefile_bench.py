"""Whole-process timings of nivora-cli's image conversions on 20-megapixel frames.

Usage: /usr/bin/python3 bench/imagefile_bench.py NIVORA_CLI [WORK_DIR] [RUNS]
(WORK_DIR defaults to /dev/shm/nivora-bench, so that the disk does not time itself; RUNS to 5.)

Generates a 5472 x 3648 corpus (16-bit mono, 16-bit RGB, 8-bit RGB TIFF, 24-bit BMP) with
tifffile and Pillow, then times, in the same run and on the same files:
  nivora-cli display-bitmap, nivora-cli sample-file (16-bit frames),
  ImageMagick's convert IN BMP3:OUT.bmp, and cat IN > /dev/null,
on 1, 2 and all cores (taskset; CORE_SETS as in analysis_vs_peers.sh), and prints the median of RUNS interleaved wall times (each
run times every command once, in turn), the ratios to ImageMagick and to cat, and each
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


def interleaved(commands, runs, cores):
    """Median wall time and largest peak RSS of each command, over runs that each time every
    command once, in turn, so that a slow moment of the machine falls on all of them."""
    times = {label: [] for label, _, _ in commands}
    rss = {label: 0 for label, _, _ in commands}
    for _ in range(runs):
        for label, args, stdout in commands:
            t, r = timed(['taskset', '-c', cores] + args, stdout)
            times[label].append(t)
            rss[label] = max(rss[label], r)
    return {label: (sorted(v)[len(v) // 2], rss[label]) for label, v in times.items()}


def main():
    if sys.argv[1] == '--make-corpus':
        make_corpus(sys.argv[2])
        return
    cli = sys.argv[1]
    work = sys.argv[2] if len(sys.argv) > 2 else '/dev/shm/nivora-bench'
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    subprocess.run([sys.executable, os.path.abspath(__file__), '--make-corpus', work], check=True)
    files = {name: (os.path.join(work, name), samples) for name, samples in NAMES.items()}
    out_bmp = os.path.join(work, 'out.bmp')
    out_bin = os.path.join(work, 'out.bin')
    # CORE_SETS="A B": the one-core and two-core sets, as in analysis_vs_peers.sh.
    one, two = os.environ.get('CORE_SETS', '0 0,1').split()
    core_sets = [one, two, '0-%d' % (os.cpu_count() - 1)]
    print(f'{"cores":<6} {"file":<11} {"command":<15} {"time s":>7} {"vs IM":>6} {"vs cat":>7} '
          f'{"peak MB":>8} {"vs samples":>10}')
    with open(os.devnull, 'wb') as null:
        for cores in core_sets:
            for name, (path, samples) in files.items():
                sample_bytes = 2 * samples
                commands = [('cat', ['cat', path], null),
                            ('convert', ['convert', path, 'BMP3:' + out_bmp], subprocess.DEVNULL),
                            ('display-bitmap', [cli, 'display-bitmap', path, out_bmp],
                             subprocess.DEVNULL)]
                if '16' in name:
                    commands.append(('sample-file', [cli, 'sample-file', path, out_bin],
                                     subprocess.DEVNULL))
                got = interleaved(commands, runs, cores)
                cat_t, im_t = got['cat'][0], got['convert'][0]
                for label, _, _ in commands[2:]:
                    t, r = got[label]
                    print(f'{cores:<6} {name:<11} {label:<15} {t:7.3f} {t / im_t:6.3f} '
                          f'{t / cat_t:7.2f} {r / 1e6:8.1f} {r / sample_bytes:10.2f}')
                print(f'{cores:<6} {name:<11} {"convert":<15} {im_t:7.3f} {"":>6} '
                      f'{im_t / cat_t:7.2f}')
                print(f'{cores:<6} {name:<11} {"cat":<15} {cat_t:7.3f}')


if __name__ == '__main__':
    main()
