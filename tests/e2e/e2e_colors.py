#!/usr/bin/env python3
"""The background colour through the real program under a private X server.

Opens a copy of a sample scene, chooses Environment > Background > Color...,
types 0.50, 0.25 and 0.00 into the red, green and blue edits (Enter on the
last closes the editor), saves: the scene file's background reads
`color ( 0.500000 0.250000 0.000000 a )` with the scene's own alpha a. Then
Ctrl+Z and a save again: the original colour is back.

Under Adwaita:dark what stands out 4.5:1 from its ground under Adwaita (the tool bar, page picture,
time line buttons, ramp outlines and markers: the program's own pictures) does so too.

e2e_colors.py PROGRAM SOURCE_DIR
"""

import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as ep  # noqa: E402
import xvfb_harness as xh  # noqa: E402

EDITOR = "Material Editor"
SAMPLE = "titles.apn"
COLOR = re.compile(r"background\s*\{[^}]*?color\s+\(\s*(\S+) (\S+) (\S+) (\S+)\s*\)", re.S)

failures = ep.failures
check = ep.check


def background(path):
    with open(path) as f:
        m = COLOR.search(f.read())
    return m.groups() if m else None


def saved_background(path, before_mtime, env, window):
    xh.run(["xdotool", "windowfocus", "--sync", str(window)], env)
    ep.key(env, "ctrl+s")
    deadline = time.time() + 20
    while time.time() < deadline and os.stat(path).st_mtime_ns == before_mtime:
        time.sleep(0.2)
    return background(path)


def open_color_editor(window, env):
    """Environment > Background > Color... by the menu's mnemonics."""
    for _ in range(3):
        xh.run(["xdotool", "windowfocus", "--sync", str(window)], env)
        ep.key(env, "alt+n")
        ep.key(env, "b")
        ep.key(env, "c")
        editor = xh.wait_for_window(EDITOR, env, timeout=8)
        if editor is not None:
            return editor
        ep.key(env, "Escape", "Escape", "Escape")
    return None


def theme_shot(program, source, home, display, env, theme):
    """Screens all selected, then in animation mode with the editor; the boxes (x, y, w, h) of window, bar, editor."""
    env, shots = dict(env, GTK_THEME=theme), []
    work, _, proc, log, window = ep.start_on_sample(program, source, home, env)
    if window is None or not ep.wait_until(lambda: ep.scene_window(window, env)[1], 60) or time.sleep(2.0):
        return None
    ep.key(env, "ctrl+a")  # Select All: Cut is not greyed
    shots.append(ep.screenshot(home, theme + "-selected", env))
    ep.menu(env, "m", "Down", "Return")  # Animation Mode
    editor = open_color_editor(window, env)
    shots.append(time.sleep(1.0) or ep.screenshot(home, theme + "-animation", env))
    bar = ep.children_named(window, env)["Kelvano Toolbar"][0]
    boxes = ep.geometry(window, env), bar[2:] + bar[:2], editor and ep.geometry(editor, env)
    ep.key(env, "Escape")
    ep.stop(proc, display, window, log, env, theme)
    ep.check_log(work)
    return [ep.pixels(png, 0, 0, 1280, 1024, env) for png in shots], boxes


def check_dark_theme(program, source, home, display, env):
    light, dark = (theme_shot(program, source, home, display, env, t) for t in ("Adwaita", "Adwaita:dark"))
    if not check(light and dark and light[1] == dark[1] and light[1][2], "the two themes' screens differ in layout"):
        return
    (main, (bx, by, bw, bh), (ex, ey, ew, eh)), lit = light[1], light[0][1]
    lum = lambda c: sum(k * (v / 3294.6 if v <= 10 else ((v / 255 + 0.055) / 1.055) ** 2.4)  # noqa: E731
                        for k, v in zip((0.2126, 0.7152, 0.0722), c)) + 0.05
    def read_alike(screen, x0, y0, w, h, what):  # WCAG contrast against the box's commonest colour
        marks = []
        for rows in (light[0][screen], dark[0][screen]):
            px = [rows[y * 1280 + x] for y in range(y0, y0 + h) for x in range(x0, x0 + w)]
            g = lum(max(set(px), key=px.count))
            marks.append([max(lum(c), g) / min(lum(c), g) >= 4.5 for c in px])
        ink = [d for seen, d in zip(*marks) if seen]
        check(len(ink) >= 20 and sum(ink) >= 0.9 * len(ink),
              f"dark theme: {what}: {sum(ink)} of {len(ink)} pixels that read 4.5:1 on the light theme do")
    check({(0x33, 0x33, 0x33), (0x22, 0x33, 0x44), (0x22, 0x22, 0xCC)} <= {light[0][0][y * 1280 + x] for y in range(
        by, by + bh) for x in range(bx, bx + bw)}, "light theme: no #333, #234, #22C of Cut's, Add Text's, Z's sources")
    read_alike(0, bx, by, bw, bh, "the tool bar")
    icon = next(((x, y) for y in range(main[3]) for x in range(main[2]) if lit[y * 1280 + x] == (48, 80, 160)), (3, 3))
    read_alike(1, icon[0] - 3, icon[1] - 3, 30, 30, "the Edit Box's page picture")
    black = lambda y, x0=0, x1=main[2]: [x for x in range(x0, x1) if lit[y * 1280 + x] == (0, 0, 0)]  # noqa: E731
    row = next((y for y in range(ey + eh, main[3] - 8) if len(black(y)) >= 20), main[3] - 30)
    read_alike(1, 0, row - 6, main[2], 24, "the time line's buttons")
    edges = [(y, black(y, ex, ex + ew)) for y in range(ey, ey + eh) if len(black(y, ex, ex + ew)) >= 100]
    check(len(edges) == 8, f"{len(edges) // 2} ramps in the editor, not 4")
    for y, xs in edges[1::2]:  # the outlines' top and bottom edges by turns: the markers lie below the bottom ones
        read_alike(1, max(xs) - 150, y, 160, 9, f"the ramp at {y - ey}")


def main():
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    with xh.private_display() as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work = tempfile.mkdtemp(prefix="work-", dir=home)
        scene = os.path.join(work, SAMPLE)
        shutil.copy(os.path.join(source, "data", "scenes", SAMPLE), scene)
        original = background(scene)
        if not check(original is not None, "the sample has no background colour"):
            return 1
        proc, log = ep.start(program, work, [scene], env)
        window = ep.main_window(proc, work, env)
        if window is None:
            log.close()
            return 1
        # The scene is in once the scene window shows its background.
        deadline = time.time() + 60
        scene_win = []
        while not scene_win and time.time() < deadline:
            scene_win = ep.scene_window(window, env)[1]
            time.sleep(0.2)
        if check(scene_win, "no scene window"):
            w, h, x, y = scene_win[0]
            shot = os.path.join(home, "start.png")
            ep.shot_when(shot, x + 5, y + 5, ep.SAMPLE_BACKGROUND, env, timeout=90)
            check(ep.close(ep.pixel(shot, x + 5, y + 5, env), ep.SAMPLE_BACKGROUND), "the sample scene never showed")
        time.sleep(1.0)
        editor = open_color_editor(window, env)
        if check(editor is not None, f"Environment > Background > Color... showed no '{EDITOR}'"):
            xh.run(["xdotool", "windowfocus", "--sync", str(editor)], env)
            time.sleep(0.5)
            for value, last in (("0.50", False), ("0.25", False), ("0.00", True)):
                ep.key(env, "ctrl+a")
                xh.run(["xdotool", "type", "--delay", "60", value], env)
                ep.key(env, "Return" if last else "Tab")
            deadline = time.time() + 10
            while time.time() < deadline and xh.run(
                    ["xdotool", "search", "--onlyvisible", "--name", "^" + EDITOR + "$"], env).stdout.strip():
                time.sleep(0.2)
            check(not xh.run(["xdotool", "search", "--onlyvisible", "--name", "^" + EDITOR + "$"],
                             env).stdout.strip(), "Enter in the blue edit did not close the editor")
            changed = saved_background(scene, os.stat(scene).st_mtime_ns, env, window)
            check(changed == ("0.500000", "0.250000", "0.000000", original[3]),
                  f"after the editor the file has {changed}, not 0.5 0.25 0 {original[3]}")
            xh.run(["xdotool", "windowfocus", "--sync", str(window)], env)
            ep.key(env, "ctrl+z")
            restored = saved_background(scene, os.stat(scene).st_mtime_ns, env, window)
            check(restored == original, f"after Ctrl+Z the file has {restored}, not {original}")
        ep.stop(proc, display, window, log, env, "colours")
        ep.check_log(work)
        check_dark_theme(program, source, home, display, env)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
