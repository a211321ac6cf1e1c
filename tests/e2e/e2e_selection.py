#!/usr/bin/env python3
"""Editing one object leaves the others alone, in the real program under a
private X server.

New; Objects > Graph through the wizard's steps, put down with a click left of
the middle; T, "Title" typed into the "Text" dialog, put down right of the
middle; on the text page the Name edit's text is selected with Ctrl+A and
"Heading" typed over it; saved. Then the title is dragged in the view and
saved again: only the title's position changed, the chart's position and scale
are as they were. One Ctrl+Z and a save give the first save back. With the
title clicked again, "12.5'(&." typed into the view (numbers meant for a
dialog that had closed) changes nothing: "." is not Delete, nor "'", "(" and
"&" the arrow keys; the next save is the same file. The keypad's arrows nudge
the title, Tab keeps the keyboard (Page Up does nothing) and keypad Del deletes.

Then on titles.apn, the names clicked in the "Obect List" (each click toggles one) or chosen in the
tool bar's chooser are what the Edit keys and menu act on, also after a rename (read from the saves).

e2e_selection.py PROGRAM SOURCE_DIR
"""

import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as ep  # noqa: E402
import xvfb_harness as xh  # noqa: E402

failures = ep.failures
check = ep.check


def blocks(text):
    """{name: lines} of every top-level block with a name."""
    found = {}
    for m in re.finditer(r"^(\w+) \{\n(.*?)\n\}", text, re.S | re.M):
        name = re.search(r'^\s*name\s+"([^"]*)"$', m.group(2), re.M)
        if name:
            found[(m.group(1), name.group(1))] = m.group(2)
    return found


def placement(lines):
    """The position and scale lines of a block."""
    return [line.strip() for line in lines.splitlines() if re.match(r"\s*(position|scale)\s", line)]


def saved(path, before, env):
    ep.key(env, "ctrl+s")
    if not check(ep.rewritten(path, before), "Ctrl+S wrote nothing"):
        return None
    time.sleep(0.3)
    with open(path) as f:
        return f.read()


def drawn_spot(before, after, x, y, w, h, env):
    """A pixel of the scene window that the second picture shows otherwise."""
    old = ep.pixels(before, x, y, w, h, env)
    new = ep.pixels(after, x, y, w, h, env)
    changed = [i for i, (a, b) in enumerate(zip(old, new)) if not ep.close(a, b, 12)]
    if len(old) != w * h or len(new) != w * h or not changed:
        return None
    # The middle one of the changed pixels in reading order lies on the text.
    i = changed[len(changed) // 2]
    return x + i % w, y + i // w


def add_graph(run, at, env):
    """G, the wizard's three steps with their proposals, a click puts it down."""
    ep.key(env, "g")
    for title in ("Graph Type Selection", "Graph Name", "Input Graph Data"):
        if not check(ep.wait_until(lambda: ep.visible(title, env), 30), f"G showed no '{title}'"):
            return False
        time.sleep(0.8)
        found = xh.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"], env).stdout.split()
        if found:
            xh.run(["xdotool", "windowfocus", "--sync", found[0]], env)
        ep.key(env, "Return")
        check(ep.wait_gone(title, env, 15), f"Return left '{title}' open")
    time.sleep(0.8)
    xh.run(["xdotool", "mousemove", "--sync", str(at[0]), str(at[1]), "click", "1"], env)
    time.sleep(0.8)
    return True


def walk_list(program, source, home, env):
    work, scene, proc, log, window = ep.start_on_sample(program, source, home, env)
    pane = window and ep.show_pane(window, "o", "Obect List", env)
    face = pane and ep.first_white(pane, home, env, "list")
    if not check(face, "no Obect List"):
        return window and ep.stop(proc, env["DISPLAY"], window, log, env, "object list")
    names, x = ["bar", "heading"], face[0] + 120
    y = lambda n: face[1] + 11 + 23 * sorted(names, key=str.lower).index(n)  # noqa: E731  rows of 23 pixels
    blue = lambda p: p is not None and p[2] > 180 and p[0] < 120  # noqa: E731  the list's selection
    shown = lambda: {n for n in names if blue(ep.pixel(ep.screenshot(home, "list", env), x, y(n), env))}  # noqa: E731
    click = lambda *some: [(ep.xdo(env, "mousemove", "--sync", x, y(n), "click", 1), time.sleep(0.6)) for n in some]

    def pick(*wanted):
        click(*sorted(shown() ^ set(wanted)))
        return check(shown() == set(wanted), f"clicks in the list left {sorted(shown())} picked, not {wanted}")

    def saved(keys, expected, what):
        ep.key_slowly(env, *keys)
        names[:] = sorted(n for k, n in blocks("\n".join(ep.save_and_read(scene, env, what))) if k in ("panel", "string"))
        return check(names == expected, f"{what}: the file holds {names}, not {expected}")

    ok = pick("bar") and saved(["ctrl+c", "ctrl+v", "ctrl+v", "Delete"], ["bar", "bar1", "heading"], "bar picked")
    tools = xh.run(["xdotool", "search", "--name", "Kelvano Toolbar"], env).stdout.split()
    chooser = ok and pick("heading") and ep.white_fields(ep.screenshot(home, "bar", env), *ep.geometry(tools[0], env), env)
    if check(chooser, "no chooser"):  # its arrow; Up from heading chooses bar
        ep.xdo(env, "mousemove", "--sync", chooser[0][0] + chooser[0][2] + 17, chooser[0][1], "click", 1)
        for keys in (["Up", "Return"], ["alt+e"], ["c"], ["alt+e"], ["p"]):
            ep.key(env, *keys, pause=0.8)
    ok = chooser and saved([], ["bar", "bar1", "bar2", "heading"], "bar chosen, Edit > Copy and Paste")
    ok = ok and pick("bar", "bar1") and pick("bar1") and saved(["ctrl+x"], ["bar", "bar2", "heading"], "bar1 cut")
    ok = ok and pick("bar2", "heading") and saved(["Delete"], ["bar"], "bar2 and heading picked, Delete")
    ok = ok and saved(["ctrl+z"], ["bar", "bar2", "heading"], "Ctrl+Z") and pick("heading")
    spot = ok and ep.name_edit(0, 0, 290, 400, ep.screenshot(home, "page", env), env)  # in the Edit Box
    if check(spot, "no Name edit of heading"):
        ep.xdo(env, "mousemove", "--sync", spot[0], spot[1], "click", 1)
        ep.key_slowly(env, "ctrl+a", "z", "e", "t", "a", "Return")
        names[names.index("heading")] = "zeta"
        click("bar2")
        ep.focus(pane, env)  # as a window manager gives it the keys at the click
        saved(["Delete"], ["bar"], "zeta (heading renamed) and bar2 picked, Delete")
    ep.stop(proc, env["DISPLAY"], window, log, env, "object list")
    ep.check_log(work)


def main():
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    with xh.private_display() as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work = tempfile.mkdtemp(prefix="work-", dir=home)
        path = os.path.join(work, "edits.apn")
        run = ep.Program(program, work, [], env, display)
        if not run.ok("selection"):
            return 1
        w, h, x, y = run.scene
        cx, cy = x + w // 2, y + h // 2
        # The view takes the keyboard with a click on empty background.
        xh.run(["xdotool", "mousemove", "--sync", str(x + 20), str(y + 20), "click", "1"], env)
        time.sleep(0.5)
        ep.key(env, "ctrl+n")
        time.sleep(1.0)
        empty = os.path.join(home, "empty.png")
        xh.run(["import", "-window", "root", empty], env)
        if add_graph(run, (cx - 150, cy + 60), env):
            with_chart = os.path.join(home, "chart.png")
            xh.run(["import", "-window", "root", with_chart], env)
            if ep.add_text(env, "Title", (cx + 120, cy - 90), settle=0.8):
                with_text = os.path.join(home, "text.png")
                xh.run(["import", "-window", "root", with_text], env)
                title = drawn_spot(with_chart, with_text, x, y, w, h, env)
                check(title is not None, "the placed text shows nowhere")
                # The text page's Name edit: its text replaced as in any box.
                fx, _, _, _ = ep.geometry(run.window, env)
                spot = ep.name_edit(fx, y, max(1, x - fx - 10), 250, with_text, env)
                if title and check(spot is not None, "no Name edit found in the Edit Box"):
                    xh.run(["xdotool", "mousemove", "--sync", str(spot[0]), str(spot[1]), "click", "1"], env)
                    time.sleep(0.5)
                    ep.key(env, "ctrl+a")
                    ep.typed(env, "Heading")
                    ep.key(env, "Return")
                    ep.key(env, "ctrl+s")
                    if run.dialog("Save As", path, "selection") and ep.wait_until(lambda: os.path.isfile(path)):
                        time.sleep(0.5)
                        with open(path) as f:
                            first = f.read()
                        placed = blocks(first)
                        check(("string", "Heading") in placed,
                              "Ctrl+A and typing in the Name edit did not rename the text to 'Heading': "
                              + str(sorted(placed)))
                        # The drag, from a pixel of the text, in steps.
                        tx, ty = title
                        xh.run(["xdotool", "mousemove", "--sync", str(tx), str(ty), "mousedown", "1"], env)
                        for step in range(1, 7):
                            xh.run(["xdotool", "mousemove", "--sync", str(tx + 10 * step), str(ty + 5 * step)], env)
                            time.sleep(0.05)
                        xh.run(["xdotool", "mouseup", "1"], env)
                        time.sleep(0.5)
                        second = saved(path, ep.identity(path), env)
                        ep.key(env, "ctrl+z")
                        third = saved(path, ep.identity(path), env)
                        if second is not None and third is not None:
                            dragged, undone = blocks(second), blocks(third)
                            moved = [k for k in placed if k in dragged and placement(placed[k]) != placement(dragged[k])]
                            check(moved == [("string", "Heading")],
                                  f"the drag moved {moved}, not the title alone")
                            charts = [k for k in placed if k[0].endswith("Chart")]
                            check(len(charts) == 1, f"one chart expected in the file, found {charts}")
                            for k in charts:
                                check(k in dragged and placement(dragged[k]) == placement(placed[k]),
                                      f"the chart's position or scale changed: {placement(dragged.get(k, ''))}")
                            check(third == first, "one Ctrl+Z did not give the placed scene back")
                        xh.run(["xdotool", "mousemove", "--sync", str(tx), str(ty), "click", "1"], env)
                        time.sleep(0.5)
                        ep.typed(env, "12.5'(&.")
                        fourth = saved(path, ep.identity(path), env)
                        if third is not None and fourth is not None:
                            check(("string", "Heading") in blocks(fourth), "typed signs deleted the title")
                            check(fourth == third, "typed signs changed the scene:\n" + fourth)
                        ep.key(env, "KP_Left", "KP_Left", "KP_Up", "Tab", "shift+Tab", "ctrl+Tab", "Prior", "Up")
                        fifth = saved(path, ep.identity(path), env) or ""
                        at = [re.search(r'"Heading"\n\s*position\s+\(\s*(\S+) (\S+)', t) for t in (fourth or "", fifth)]
                        check(all(at) and re.sub(r"position.*", "", fifth) == re.sub(r"position.*", "", fourth or "")
                              and float(at[1][1]) < float(at[0][1]) and float(at[1][2]) > float(at[0][2]),
                              "the keypad's arrows, Tab and Page Up did not nudge the title alone:\n" + fifth)
                        ep.key(env, "KP_Delete")
                        check('"Heading"' not in (saved(path, ep.identity(path), env) or ""), "KP_Delete left it")
        run.stop("selection")
        walk_list(program, source, home, env)
        ep.check_log(work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
