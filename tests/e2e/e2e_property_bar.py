#!/usr/bin/env python3
"""The Obect List, the floating Transformation bar and the text page of the
real program under a private X server.

A sample scene is opened and saved once. "bar" is picked in the "Obect List"
pane (the first of the sorted names); 7 and Enter typed into position X of
the floating "Transformation" pane; saved again: the file differs from the
first save only in bar's x (7.000000). Ctrl+Z with the focus still in the
pane and a save bring the first save back, bar's event keeping its own name.

Then "heading" is clicked in the view and 72 typed into its text page's Size,
taken with Enter, with Tab, with a click on the view, and by Ctrl+S alone:
each time the save holds its style's size 72, and one Ctrl+Z and a save give
back the file as it was before the typing (size 64). At 1100 x 520 the
wheel scrolls the text page past its fields and turns only the Font given
the keyboard, one Ctrl+Z taking back the whole turn.

e2e_property_bar.py PROGRAM SOURCE_DIR
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as ep  # noqa: E402
import xvfb_harness as xh  # noqa: E402
from e2e_support import first_white, point_at, save_and_read, show_pane  # noqa: E402

SAMPLE = "titles.apn"
failures = ep.failures
check = ep.check
key = ep.key_slowly


def position(line):
    m = re.match(r"\s*position\s+\(\s*(\S+)\s+(\S+)\s+(\S+)\s*\)", line)
    return m.groups() if m else None


def bar_position(lines):
    """The position of the object named "bar" in a saved scene."""
    for i, line in enumerate(lines):
        if line.strip() == 'name\t"bar"' and i + 1 < len(lines) and position(lines[i + 1]):
            return position(lines[i + 1])
    return None


def style_size(lines):
    """The size of the text style "title" in a saved scene."""
    block = ep.block("\n".join(lines), "stringProperty", "title") or ""
    m = re.search(r"^\s*size\s+(\S+)$", block, re.M)
    return m.group(1) if m else None


def text_size_taken(window, scene, home, env):
    """72 typed into heading's Size and taken in each way a field is taken;
    one Ctrl+Z gives back the file from before the typing."""
    w, h, x, y = ep.scene_window(window, env)[1][0]
    # heading stands 90 units above the middle: 906 units away, a vertical
    # field of 30 degrees over 392 pixels.
    heading = (x + w // 2, y + h // 2 - round(90 * 392 / (2 * 906 * 0.26795)))
    empty = (x + w - 20, y + h - 20)
    fx = ep.geometry(window, env)[0]
    for way in ("Return", "Tab", "a click on the view", "Ctrl+S"):
        ep.focus(window, env)
        ep.click(env, *heading)
        png = ep.screenshot(home, "text-page", env)
        spot = ep.name_edit(fx, y, max(1, x - fx - 10), 250, png, env)
        if not check(spot is not None, f"{way}: no Name edit on heading's page"):
            return
        before = save_and_read(scene, env, f"{way}: the save before the typing")
        ep.click(env, *spot)
        # Name, Input Text, Font, then Size.
        key(env, "Tab", "Tab", "Tab", "End", "shift+Home")
        xh.run(["xdotool", "type", "--delay", "80", "72"], env)
        if way == "a click on the view":
            ep.click(env, *empty)
        elif way != "Ctrl+S":
            key(env, way)
        typed = save_and_read(scene, env, f"{way}: the save after the typing")
        check(style_size(typed) == "72.000000", f"{way}: the size saved after the typing is {style_size(typed)}")
        key(env, "ctrl+z")
        undone = save_and_read(scene, env, f"{way}: the save after Ctrl+Z")
        changed = [(a, b) for a, b in zip(before, undone) if a != b]
        check(style_size(before) == "64.000000" and len(before) == len(undone) and not changed,
              f"{way}: after Ctrl+Z the size is {style_size(undone)}, before the typing {style_size(before)}: "
              f"{changed[:4]}")


def wheel_over_fields(window, scene, home, env):
    """At 1100 x 520 the text page scrolls: the wheel over its Font, Size,
    Origin, spin arrows and Quality scrolls it and changes nothing; five notches
    over the Font given the keyboard change it, and one Ctrl+Z takes them back."""
    ep.xdo(env, "windowsize", window, 1100, 520)
    time.sleep(1.5)
    w, h, x, y = ep.scene_window(window, env)[1][0]
    ep.focus(window, env)
    ep.click(env, x + w // 2, y + h // 2 - round(90 * 392 / (2 * 906 * 0.26795)))  # heading
    fx = ep.geometry(window, env)[0]
    find = lambda: ep.name_edit(fx, y, max(1, x - fx - 10), 250, ep.screenshot(home, "wheel", env), env)  # noqa: E731
    spot = find()
    if not check(spot is not None, "wheel: no Name edit on heading's page"):
        return
    before = save_and_read(scene, env, "the save before the wheel")
    ep.wheel(env, spot[0] + 98, spot[1] + 65, 5, 11)  # from the Font down, at the spin arrows
    check(find() != spot, "the wheel over the text page's fields did not scroll it")
    check(save_and_read(scene, env, "the save after the wheel") == before, "the wheel changed heading's fields")
    ep.wheel(env, spot[0] - 90, spot[1] + 65, 4, 12)  # up, over the labels
    ep.click(env, *spot)
    key(env, "Tab", "Tab")  # Input Text, then the Font
    ep.wheel(env, spot[0] + 98, spot[1] + 65, 5, 5)
    turned = save_and_read(scene, env, "the save after turning the Font")
    turned = re.search(r'font\s+"(.*)"', ep.block("\n".join(turned), "stringProperty", "title") or "")
    check(turned and turned.group(1) != "arial", f"five notches over the Font left it {turned and turned.group(1)}")
    key(env, "ctrl+z")
    check(save_and_read(scene, env, "the save after Ctrl+Z") == before, "one Ctrl+Z left the turned Font")


def main():
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    with xh.private_display() as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work, scene, proc, log, window = ep.start_on_sample(program, source, home, env, SAMPLE)
        if window is None:
            return 1
        ep.wait_gone("Kelvano", env, 20)
        time.sleep(1.0)
        point_at(window, env, 300, 300)
        first = save_and_read(scene, env, "first save")

        listing = show_pane(window, "o", "Obect List", env)
        if not check(listing is not None, "View > Object List shows no 'Obect List' pane"):
            ep.stop(proc, display, window, log, env, "property bar")
            return 1
        time.sleep(0.5)
        spot = first_white(listing, home, env, "list")
        if check(spot is not None, "no list face in the Obect List pane"):
            xh.run(["xdotool", "mousemove", "--sync", str(spot[0] + 20), str(spot[1] + 8), "click", "1"], env)
            xh.run(["xdotool", "mousemove", "--sync", str(spot[0] + 20), str(spot[1] + 31), "click", "1"], env)  # heading out
            time.sleep(0.5)

        transform = show_pane(window, "r", "Transformation", env)
        if check(transform is not None, "View > Transformation shows no 'Transformation' pane"):
            time.sleep(0.5)
            spot = first_white(transform, home, env, "transform")
            if check(spot is not None, "no edit in the Transformation pane"):
                # Without a window manager the keyboard stays with the main
                # window until the pane is given it.
                xh.run(["xdotool", "windowfocus", "--sync", str(transform)], env)
                xh.run(["xdotool", "mousemove", "--sync", str(spot[0] + 10), str(spot[1] + 6), "click", "1"], env)
                time.sleep(0.3)
                key(env, "End", *(["BackSpace"] * 12))
                xh.run(["xdotool", "type", "--delay", "80", "7"], env)
                key(env, "Return")
                second = save_and_read(scene, env, "save after the edit")
                changed = [(a, b) for a, b in zip(first, second) if a != b]
                check(len(first) == len(second), "the second save has another number of lines")
                check(len(changed) == 1, f"{len(changed)} lines changed: {changed[:4]}")
                if len(changed) == 1:
                    index = second.index(changed[0][1])
                    owner = next((line for line in reversed(second[:index]) if "name" in line), "")
                    check('"bar"' in owner, "the changed line is not bar's: " + owner)
                    m, old = position(changed[0][1]), position(changed[0][0])
                    check(m is not None and old is not None and m[0] == "7.000000" and m[1:] == old[1:],
                          "bar's position: " + changed[0][1])
                # Undo from the keys while the pane keeps the focus.
                key(env, "ctrl+z")
                third = save_and_read(scene, env, "save after Ctrl+Z")
                check(bar_position(first) is not None and bar_position(third) == bar_position(first),
                      f"after Ctrl+Z bar is at {bar_position(third)}, first at {bar_position(first)}")
                undone = [(a, b) for a, b in zip(first, third) if a != b]
                check(len(first) == len(third) and not undone, f"after Ctrl+Z the save differs: {undone[:4]}")
        text_size_taken(window, scene, home, env)
        wheel_over_fields(window, scene, home, env)
        if check(proc.poll() is None, f"the program ended early ({proc.poll()})"):
            ep.stop(proc, display, window, log, env, "property bar")
        ep.check_log(work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
