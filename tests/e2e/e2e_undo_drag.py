#!/usr/bin/env python3
"""Keys pressed during a drag wait for it, and Ctrl+Z and Ctrl+Y then undo and
redo exactly the drag, and a drag of many objects ends where the pointer was
released, in the real program under a private X server.

The program starts on a copy of titles.apn and saves it as it is. The text
"heading" is clicked (it becomes the selection) and then dragged with the
button held; during the drag Delete, Ctrl+Z and Ctrl+X are pressed, and the
drag goes on after them. The save after the release still holds every object,
and it differs from the first save in the heading's position alone. Ctrl+Z and
a save give the first save back byte for byte; Ctrl+Y and a save give the
dragged one.

Then the crowded benchmark scene at four times its objects (320, each redraw
slow): Select All, three drags of 100 pixels (right, left, right) in ten steps
40 ms apart, a rest of 0.2 s, then the release. The first save is a Save As.
Each drag moves every object by 100 units along X, nothing else; with Select
All ended, one Ctrl+Z gives the second drag's positions back.

e2e_undo_drag.py PROGRAM SOURCE_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as ep  # noqa: E402
import xvfb_harness as xh  # noqa: E402

failures = ep.failures
check = ep.check


def save(path, env, what):
    """Ctrl+S into the scene's own file; its new text, or None."""
    before = ep.identity(path)
    for _ in range(4):
        ep.key_slowly(env, "ctrl+s")
        if ep.rewritten(path, before, 10):
            time.sleep(0.3)
            return ep.saved(path)
    check(False, what + ": Ctrl+S did not save the scene")
    return None


def without_block(text, kind, name):
    """The text with the named block taken out, and that block."""
    for m in re.finditer(r"^" + kind + r" \{\n(.*?)\n\}\n", text, re.S | re.M):
        if re.search(r'^\s*name\s+"' + re.escape(name) + '"$', m.group(1), re.M):
            return text[:m.start()] + text[m.end():], m.group(1)
    return text, None


def heading_spot(png, scene, env):
    """A pixel of the scene window that is not the background: the heading's."""
    w, h, x, y = scene
    drawn = [i for i, p in enumerate(ep.pixels(png, x, y, w, h // 2, env))
             if not ep.close(p, ep.SAMPLE_BACKGROUND, 24)]
    if not drawn:
        return None
    i = drawn[len(drawn) // 2]
    return x + i % w, y + i // w


CROWDED_BACKGROUND = (13, 20, 51)  # the crowded scene's (0.05, 0.08, 0.2)


def positions(text):
    """{name: (x, y, z)} of every object block in a scene file's text."""
    found = {}
    for m in re.finditer(r"^(\w+) \{\n(.*?)\n\}", text, re.S | re.M):
        name = re.search(r'^\s*name\s+"([^"]*)"$', m.group(2), re.M)
        at = re.search(r"^\s*position\s+\(\s*(\S+)\s+(\S+)\s+(\S+)\s*\)", m.group(2), re.M)
        if name and at and m.group(1) not in ("viewpoint", "light"):
            found[name.group(1)] = tuple(float(v) for v in at.groups())
    return found


def inside_object(png, scene, env, sign):
    """A point of the scene window amid an object's pixels (its 5 x 5
    neighbourhood drawn), with 120 pixels free to drag in the sign's
    direction; the one nearest the middle."""
    w, h, x, y = scene
    every = ep.pixels(png, x, y, w, h, env)
    if len(every) != w * h:
        return None
    drawn = [not ep.close(p, CROWDED_BACKGROUND, 30) for p in every]
    best = None
    for row in range(20, h - 20, 2):
        for col in range(20, w - 20, 2):
            if not (20 + (120 if sign < 0 else 0) <= col < w - 20 - (120 if sign > 0 else 0)):
                continue
            if all(drawn[(row + j) * w + col + i] for j in range(-2, 3) for i in range(-2, 3)):
                d = abs(col - w // 2) + abs(row - h // 2)
                if best is None or d < best[0]:
                    best = (d, x + col, y + row)
    return best[1:] if best else None


def crowded_drags(program, source, home, env, display):
    what = "crowded drag"
    work = tempfile.mkdtemp(prefix="crowded-", dir=home)
    scene_path, copy = os.path.join(work, "crowded4.apn"), os.path.join(work, "dragged.apn")
    made = subprocess.run([sys.executable, os.path.join(source, "bench", "crowded_scene.py"), "4", scene_path],
                          capture_output=True, text=True)
    if not check(made.returncode == 0, f"{what}: the scene was not written: {made.stderr}"):
        return
    with open(scene_path) as f:
        last = positions(f.read())
    check(len(last) == 320, f"{what}: {len(last)} objects in the generated scene, not 320")
    run = ep.Program(program, work, [scene_path], env, display)
    if not run.ok(what):
        return
    w, h, x, y = run.scene
    ep.click(env, x + 3, y + 3)  # empty background: the view takes the keyboard
    ep.key(env, "ctrl+a", pause=1.0)  # Select All
    saves = []
    for i, sign in enumerate((1, -1, 1)):
        png = os.path.join(home, f"crowded-{i}.png")
        run.shot(png, CROWDED_BACKGROUND)
        spot = inside_object(png, run.scene, env, sign)
        if not check(spot is not None, f"{what} {i + 1}: no object to press on"):
            break
        sx, sy = spot
        xh.run(["xdotool", "mousemove", "--sync", str(sx), str(sy), "mousedown", "1"], env)
        time.sleep(0.3)
        for step in range(1, 11):
            xh.run(["xdotool", "mousemove", str(sx + sign * 10 * step), str(sy)], env)
            time.sleep(0.04)
        time.sleep(0.2)
        xh.run(["xdotool", "mouseup", "1"], env)
        time.sleep(1.0)
        if i == 0:
            run.menu("a")  # Save As...
            if not run.dialog("Save As", copy, what) or not check(ep.wait_until(lambda: os.path.isfile(copy)),
                                                                   f"{what}: Save As wrote no {copy}"):
                break
            time.sleep(0.5)
            text = ep.saved(copy)
        else:
            text = save(copy, env, f"{what} {i + 1}")
            if text is None:
                break
        now = positions(text)
        moves = sorted({(round(now[k][0] - p[0], 3), round(now[k][1] - p[1], 3), round(now[k][2] - p[2], 3))
                        for k, p in last.items() if k in now})
        check(len(now) == len(last) and moves == [(100.0 * sign, 0.0, 0.0)],
              f"{what} {i + 1}: the objects moved by {moves} (x, y, z), not {100 * sign} along X alone")
        saves.append(now)
        last = now
    if len(saves) == 3:
        ep.key(env, "ctrl+a", pause=1.0)  # Select All ends: Undo works again
        ep.key(env, "ctrl+z", pause=1.0)
        text = save(copy, env, f"{what}, Ctrl+Z")
        check(text is not None and positions(text) == saves[1], f"{what}: one Ctrl+Z did not undo the last drag alone")
    run.stop(what)
    ep.check_log(work)


def main():
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    with xh.private_display() as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work = tempfile.mkdtemp(prefix="work-", dir=home)
        path = os.path.join(work, "titles.apn")
        shutil.copyfile(os.path.join(source, "data", "scenes", "titles.apn"), path)
        run = ep.Program(program, work, [path], env, display)
        if not run.ok("undo drag"):
            return 1
        w, h, x, y = run.scene
        # The view takes the keyboard with a click on empty background.
        ep.click(env, x + 15, y + h - 15)
        first = save(path, env, "the opened scene")
        png = os.path.join(home, "opened.png")
        run.shot(png)
        spot = heading_spot(png, run.scene, env)
        if first is not None and check(spot is not None, "the heading shows nowhere in the view"):
            sx, sy = spot
            ep.click(env, sx, sy)  # the first click selects
            xh.run(["xdotool", "mousemove", "--sync", str(sx), str(sy), "mousedown", "1"], env)
            time.sleep(0.3)
            for step in range(1, 4):
                xh.run(["xdotool", "mousemove", "--sync", str(sx + 12 * step), str(sy + 6 * step)], env)
                time.sleep(0.1)
            # Keys that would delete, undo or cut while the button is held.
            ep.key(env, "Delete", "ctrl+z", "ctrl+x", pause=0.5)
            for step in range(4, 7):
                xh.run(["xdotool", "mousemove", "--sync", str(sx + 12 * step), str(sy + 6 * step)], env)
                time.sleep(0.1)
            xh.run(["xdotool", "mouseup", "1"], env)
            time.sleep(0.5)
            dragged = save(path, env, "after the drag")
            if dragged is not None:
                rest_before, heading_before = without_block(first, "string", "heading")
                rest_after, heading_after = without_block(dragged, "string", "heading")
                check(heading_after is not None, "the heading was deleted or cut during the drag")
                check(ep.block(dragged, "panel", "bar") is not None, "the panel 'bar' is gone after the drag")
                check(heading_before != heading_after, "the drag did not move the heading")
                check(rest_before == rest_after, "the drag changed more than the heading's block")
                if heading_before and heading_after:
                    moved = [a for a, b in zip(heading_before.splitlines(), heading_after.splitlines()) if a != b]
                    check(len(moved) == 1 and moved[0].strip().startswith("position"),
                          f"the heading changed otherwise than in its position: {moved}")
                ep.key(env, "ctrl+z", pause=0.6)
                undone = save(path, env, "after Ctrl+Z")
                check(undone == first, "Ctrl+Z did not give the opened scene back")
                ep.key(env, "ctrl+y", pause=0.6)
                redone = save(path, env, "after Ctrl+Y")
                check(redone == dragged, "Ctrl+Y did not give the dragged scene back")
        run.stop("undo drag")
        ep.check_log(work)
        crowded_drags(program, source, home, env, display)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
