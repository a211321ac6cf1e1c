#!/usr/bin/env python3
"""The benchmark table: our readers, writers and full-HD drawing beside their peers.

    bench/table.py BUILD [--runs N] [--before OLD_BUILD]

BUILD is a build folder configured with -DKELVANO_BENCH=ON (Release for
figures worth quoting). Each run starts every benchmark program once, so ours
and the peer alternate within a run; with --before the two builds alternate
run by run as well. Each figure is the median of the runs (3 by default).
Peers: assimp and lib3ds (models), ffmpeg (Motion JPEG), ffmpeg and
ImageMagick (animated GIF). The undo rows (bench_undo) have no peer: they give
Undo and Redo of a move of every object of the crowded scene at 1x, 2x and 4x
its objects, and how they grow. The full-HD rows come from bench_playback; when a
build's bench_playback lacks that case, every build is measured the same way,
with its kelvano-render as `--repeat 40` prints the rate. The program's own
playback and recording rates (bench_program, in its real windows under a
private X server) stand beside the render tool's for the same frames; a build
without bench_program leaves those rows out.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import xvfb_harness  # noqa: E402
LEVELS = (0, 4, 8)

# (program, filter); each result is keyed by the benchmark's name up to its first '/...:'.
PROGRAMS = [
    ("bench_models", "."),
    ("bench_movies", "BM_MotionJpegAvi|BM_FfmpegMjpeg"),
    ("bench_gif", "GifAnimation"),
    ("bench_playback", "FullHd"),
    ("bench_undo", "UndoMoveAll"),
]
# The crowded scene and its versions with twice and four times its objects.
SCALES = (1, 2, 4)


def run_program(build, program, pattern, env=None):
    """Benchmark name -> its JSON entry, for one start of the program."""
    path = os.path.join(build, "bench", program)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        cmd = [path, "--benchmark_filter=" + pattern, "--benchmark_out=" + out.name, "--benchmark_out_format=json"]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, cwd=SOURCE, env=env)
        with open(out.name) as f:
            text = f.read()
    report = json.loads(text) if text.strip() else {}  # nothing matched the filter
    found = {}
    for b in report.get("benchmarks", []):
        if b.get("error_occurred"):
            sys.exit("%s: %s failed: %s" % (program, b["name"], b.get("error_message", "")))
        found[b["name"]] = b
    return found


def millis(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
    return entry["real_time"] * scale


def entry(found, prefix):
    for name, b in found.items():
        if name.startswith(prefix):
            return b
    return None


def render_fps(build, level):
    tool = os.path.join(build, "tools", "kelvano-render")
    scene = os.path.join(SOURCE, "data", "scenes", "allcharts.apn")
    out = subprocess.run([tool, scene, "--size", "1920x1080", "--aa", str(level), "--repeat", "40"], check=True,
                         capture_output=True, text=True, cwd=SOURCE).stdout
    m = re.search(r"([0-9.]+) frames per second", out)
    if not m:
        sys.exit("kelvano-render printed no rate: " + out)
    return float(m.group(1))


def has_full_hd(build):
    out = subprocess.run([os.path.join(build, "bench", "bench_playback"), "--benchmark_list_tests",
                          "--benchmark_filter=FullHd"], check=True, capture_output=True, text=True).stdout
    return "FullHd" in out


def run_in_x(build, program, pattern):
    """run_program under a private X server large enough for a full-HD scene window."""
    with xvfb_harness.private_display(2560, 1600) as display, xvfb_harness.private_home() as home:
        return run_program(build, program, pattern, xvfb_harness.environment(display, home, SOURCE))


# (key, benchmark, what is recorded)
RECORDINGS = [("rec_gif", "BM_ProgramRecordingGif", "animated GIF, crowded scene over 60 frames, 640x360"),
              ("rec_avi", "BM_ProgramRecordingAvi", "AVI, crowded scene over 60 frames, 1920x1080"),
              ("rec_model", "BM_ProgramRecordingModelAvi", "AVI, pyramid (one model) 580x392")]


def program_figures(build, v):
    """The program's playback and recording rates, when the build has bench_program."""
    if not os.path.exists(os.path.join(build, "bench", "bench_program")):
        return
    found = run_in_x(build, "bench_program", ".")
    for scale in SCALES:
        for camera, suffix in ((0, ""), (1, "_camera")):
            b = entry(found, "BM_ViewPlayback/%d/%d/" % (scale, camera))
            if b:
                for counter in ("fps", "tool_fps", "box_per_s", "box_gap_s"):
                    v["play%d%s_%s" % (scale, suffix, counter)] = b[counter]
    for key, name, _ in RECORDINGS:
        b = entry(found, name + "/")
        if b:
            v[key] = b["fps"]
            v[key + "_tool"] = b["tool_fps"]


def one_run(build, render_tool):
    """Figure name -> value for one run of every program."""
    v = {}
    models = run_program(build, *PROGRAMS[0])
    for key, prefix in [("obj", "OBJ_1M_triangles/kelvano"), ("obj_peer", "OBJ_1M_triangles/assimp"),
                        ("tds", "3DS_500k_triangles/kelvano"), ("tds_peer", "3DS_500k_triangles/lib3ds")]:
        v[key] = millis(entry(models, prefix))
    movies = run_program(build, *PROGRAMS[1])
    for key, prefix in [("mjpeg", "BM_MotionJpegAvi"), ("mjpeg_peer", "BM_FfmpegMjpeg")]:
        b = entry(movies, prefix)
        v[key] = millis(b)
        v[key + "_db"] = b["psnr_db"]
    gif = run_program(build, *PROGRAMS[2])
    for key, prefix in [("gif", "BM_GifAnimationOurs"), ("gif_ffmpeg", "BM_GifAnimationFfmpeg"),
                        ("gif_magick", "BM_GifAnimationImageMagick")]:
        v[key] = millis(entry(gif, prefix))
    playback = {} if render_tool else run_program(build, *PROGRAMS[3])
    for level in LEVELS:
        b = entry(playback, "BM_FullHdAllcharts/%d/" % level)
        v["fps%d" % level] = b["fps"] if b else render_fps(build, level)
    program_figures(build, v)
    # Undo and Redo of a move of every object of the crowded scene; a build
    # without the program leaves the rows empty.
    undo_program = os.path.join(build, "bench", PROGRAMS[4][0])
    undo = run_program(build, *PROGRAMS[4]) if os.path.exists(undo_program) else {}
    for scale in SCALES:
        for redo, what in ((0, "undo"), (1, "redo")):
            b = entry(undo, "BM_UndoMoveAll/%d/%d/" % (scale, redo))
            if b:
                v["%s%d" % (what, scale)] = millis(b)
                v["objects%d" % scale] = b["objects"]
    return v


def table(med, label):
    def ratio(peer, ours):
        return "%.1fx faster" % (med[peer] / med[ours])

    rows = [
        ("`bench_models`: OBJ, 1M triangles", "assimp %.0f ms" % med["obj_peer"], "%.0f ms" % med["obj"],
         ratio("obj_peer", "obj"), ">= 3x faster"),
        ("`bench_models`: 3DS, 500k triangles", "lib3ds %.0f ms" % med["tds_peer"], "%.0f ms" % med["tds"],
         ratio("tds_peer", "tds"), "keep"),
        ("`bench_movies`: Motion JPEG, 100 frames",
         "ffmpeg %.0f ms, %.2f dB" % (med["mjpeg_peer"], med["mjpeg_peer_db"]),
         "%.0f ms, %.2f dB" % (med["mjpeg"], med["mjpeg_db"]), ratio("mjpeg_peer", "mjpeg"), "keep"),
        ("`bench_gif`: 100 frames",
         "ffmpeg %.2f s, ImageMagick %.1f s" % (med["gif_ffmpeg"] / 1e3, med["gif_magick"] / 1e3),
         "%.2f s" % (med["gif"] / 1e3),
         "%.1fx / %.0fx faster" % (med["gif_ffmpeg"] / med["gif"], med["gif_magick"] / med["gif"]), "keep"),
    ]
    for level, goal in [(8, ">= 30 fps"), (4, "-"), (0, "keep")]:
        rows.append(("allcharts 1920x1080 `--aa %d --repeat 40`" % level, "-", "%.1f fps" % med["fps%d" % level], "-",
                     goal))
    for scale in SCALES:
        for suffix, shown in (("", ""), ("_camera", ", Camera page shown")):
            k = "play%d%s_" % (scale, suffix)
            if k + "fps" not in med:
                continue
            rows.append(("`bench_program`: playback, crowded scene %dx from frame 1800%s" % (scale, shown),
                         "kelvano-render --repeat %.1f fps" % med[k + "tool_fps"],
                         "%.1f fps; Frame box %.1f a second, longest stall %.2f s" % (
                             med[k + "fps"], med[k + "box_per_s"], med[k + "box_gap_s"]),
                         "%.0f%%" % (100 * med[k + "fps"] / min(20.0, med[k + "tool_fps"])),
                         "the tool's rate, at most 20 fps"))
    for key, _, what in RECORDINGS:
        if key in med:
            rows.append(("`bench_program`: recording, " + what, "kelvano-render %.1f fps" % med[key + "_tool"],
                         "%.1f fps" % med[key], "%.0f%%" % (100 * med[key] / med[key + "_tool"]), ">= 80%"))
    for scale in SCALES:
        if "undo%d" % scale not in med:
            continue
        growth = "-"
        if scale > 1 and "undo1" in med:
            growth = "Undo %.1fx, Redo %.1fx 1x" % (med["undo%d" % scale] / med["undo1"],
                                                 med["redo%d" % scale] / med["redo1"])
        rows.append(("`bench_undo`: undo of a move of every object, %dx (%d objects)" % (scale, med["objects%d" % scale]),
                     "-", "Undo %.0f ms, Redo %.0f ms" % (med["undo%d" % scale], med["redo%d" % scale]), growth,
                     "within 5x 1x" if scale == 4 else "-"))
    lines = ["%s" % label, "", "| work | peer | ours | ratio | goal |", "|---|---|---|---|---|"]
    lines += ["| %s |" % " | ".join(r) for r in rows]
    return "\n".join(lines)


def load():
    try:
        with open("/proc/loadavg") as f:
            return f.read().split()[0]
    except OSError:
        return "?"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build", help="build folder with -DKELVANO_BENCH=ON")
    ap.add_argument("--runs", type=int, default=3, help="runs to take the median of (default 3)")
    ap.add_argument("--before", help="a second build, measured alternately, whose table comes first")
    args = ap.parse_args()
    builds = ([("before", args.before)] if args.before else []) + [("after" if args.before else "ours", args.build)]
    render_tool = not all(has_full_hd(build) for _, build in builds)
    results = {name: [] for name, _ in builds}
    loads = []
    for i in range(args.runs):
        for name, build in builds:
            print("run %d of %d: %s (%s), load %s" % (i + 1, args.runs, name, build, load()), file=sys.stderr)
            loads.append(load())
            results[name].append(one_run(build, render_tool))
    for name, build in builds:
        med = {k: statistics.median(r[k] for r in results[name]) for k in results[name][0]}
        print(table(med, "%s: %s, median of %d runs" % (name, build, args.runs)))
        print()
    print("full HD drawn by %s" % ("kelvano-render --repeat 40" if render_tool else "bench_playback"))
    print("load averages at the runs' starts: " + ", ".join(loads))


if __name__ == "__main__":
    main()
