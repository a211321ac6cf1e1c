#!/usr/bin/env python3
"""The real program under a private X server.

1. Started from a scratch folder with a sample scene named by a relative path,
   it shows "Kelvano 2.6 Std" with both tool bars, and its scene window has
   the scene's size, the scene's background colour and the scene's objects
   (read from an ImageMagick screenshot).
2. Closed as a window manager would close it, it exits cleanly and its
   settings file holds the placement and the settings.
   Right after start, with no click into the scene, S chooses Scale mode (the
   tool bar and the status bar change) and L goes back to Move.
3. Started again without a file after the placement was changed in the file,
   it opens where the file says and shows a new scene's background; a
   placement on a monitor that no longer exists lands on the screen's top-left
   corner, and one wider than the screen is cut to it. At 800 x 600 the
   Camera bar's overflow arrow lists its tools.
4. --help prints the usage, even without a display; a mistyped option is
   named and the program ends.
5. With a settings folder that cannot be made, one message box comes at start
   and the program closes cleanly, without framework errors. A settings file
   of random bytes gives one message at start, that the settings were reset,
   and no framework complaint; the close writes a clean file, which the next
   start reads without a word, behind a byte-order mark and with a recent
   name's control characters raw (written back escaped). Made immutable, the
   file's close says once that it could not be saved, leaving nothing beside.
6. On a desktop with a window manager, a first run comes up maximised with its
   menu bar and prints no toolkit complaint. Un-maximised, it has the
   default size (1024 x 768 with the frame). A path typed fast into the
   scene window in object mode opens one modal dialog at most (its first
   letter that is a view key opens one, the rest go into it); after Escape
   the Mode menu ticks one mode and File > Exit ends the program. Started
   again maximised, it comes back un-maximised at the stored normal place
   and size (at the screen's corner when the place is off every screen), and
   at the default size when the stored one is damaged; each close stores a
   sound normal rectangle. Then, un-maximised, its title bar dragged 400
   pixels right and 300 down (partly past the screen) and closed with
   Alt+F4, it starts again where it was left; closed maximised, it starts
   maximised and un-maximises to that place. Left larger than the screen, it
   un-maximises cut to the screen.

e2e_program.py PROGRAM SOURCE_DIR
"""

import configparser
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_harness as xh  # noqa: E402
from e2e_support import (BACKGROUND, SAMPLE, SAMPLE_BACKGROUND, TITLE, box_text, check, check_log,  # noqa: E402
                         close, exit_code, failures, geometry, key, pixel, pixels, save_as, scene_window, shot_when,
                         start, stop)


def command_line(program, env):
    bare = dict(env)
    bare.pop("DISPLAY", None)
    out = subprocess.run([program, "--help"], env=bare, capture_output=True, text=True, timeout=60)
    check(out.returncode == 0 and out.stdout.startswith("Usage: kelvano [scene.apn]\n"),
          f"--help: exit {out.returncode}, output {out.stdout!r} {out.stderr[-500:]!r}")
    # Named once the toolkit has taken its own options, which needs a display.
    out = subprocess.run([program, "--bogus", "x.apn"], env=env, capture_output=True, text=True, timeout=60)
    check(out.returncode not in (0, None) and 'unknown option "--bogus"' in out.stderr,
          f"--bogus: exit {out.returncode}, errors {out.stderr[-500:]!r}")


def view_keys(window, kids, scene, home, env):
    """S and L work at once; the tool bar and the status bar show the mode."""
    bars = ["Kelvano Toolbar", "Kelvano Status Bar"]
    if not check(scene and all(b in kids for b in bars), "no scene, tool bar or status bar window"):
        return
    w, h, x, y = scene[0]
    xh.run(["xdotool", "mousemove", str(x + 20), str(y + 20)], env)
    time.sleep(0.5)

    def look(name):
        png = os.path.join(home, name + ".png")
        xh.run(["import", "-window", "root", png], env)
        return {b: pixels(png, kids[b][0][2], kids[b][0][3], kids[b][0][0], kids[b][0][1], env) for b in bars}

    def look_until(name, done, timeout=20.0):
        deadline = time.time() + timeout
        while True:
            seen = look(name)
            if done(seen) or time.time() > deadline:
                return seen
            time.sleep(0.5)

    start = look("keys-start")
    xh.run(["xdotool", "key", "s"], env)
    scale = look_until("keys-scale", lambda seen: all(seen[b] != start[b] for b in bars))
    for b in bars:
        check(scale[b] != start[b], f"pressing S right after start changed nothing in the {b}")
    xh.run(["xdotool", "key", "l"], env)
    move = look_until("keys-move", lambda seen: seen["Kelvano Toolbar"] == start["Kelvano Toolbar"])
    check(move["Kelvano Toolbar"] == start["Kelvano Toolbar"], "after L the tool bar does not show Move mode again")
    check(move["Kelvano Status Bar"] != scale["Kelvano Status Bar"], "after L the status bar still shows Scale mode")


def blocked_settings(program, work, home, display, env):
    blocked = dict(env)
    with open(os.path.join(home, "plain-file"), "w") as f:
        f.write("not a folder\n")
    blocked["XDG_CONFIG_HOME"] = os.path.join(home, "plain-file", "config")
    proc, log = start(program, work, [], blocked)
    # The message comes before the main window, whose splash shares its title.
    box = xh.wait_for_window("Kelvano", env)
    if not check(box is not None and xh.wait_for_window(TITLE, env, timeout=1) is None,
                 "blocked settings: no message box before the main window"):
        proc.kill()
        return
    xh.run(["xdotool", "windowfocus", "--sync", str(box), "key", "Return"], env)
    window = xh.wait_for_window(TITLE, env)
    if not check(window is not None, "blocked settings: no main window after the message"):
        proc.kill()
        return
    time.sleep(1.5)
    stop(proc, display, window, log, env, "blocked settings")
    with open(os.path.join(work, "program.log"), errors="replace") as f:
        text = f.read()
    check("kelvano.conf" not in text and "Error: " not in text,
          "blocked settings: framework errors in the output: " + text[-2000:])
    check_log(work)


def damaged_settings(program, work, home, display, env):
    """A settings file of noise; the next start; the file made immutable."""
    damaged = dict(env)
    damaged["XDG_CONFIG_HOME"] = os.path.join(home, "damaged")
    folder = os.path.join(damaged["XDG_CONFIG_HOME"], "kelvano")
    os.makedirs(folder)
    conf_path = os.path.join(folder, "kelvano.conf")
    noise = random.Random(75).randbytes(4000)
    with open(conf_path, "wb") as f:
        # With an entry without a name, which the parser once asserted on.
        f.write(noise[:2000] + b"\n= 7\n" + noise[2000:])
    said = {"noise": f'The settings in "{conf_path}" could not be read and were reset.', "clean file": None,
            "immutable": f'The settings could not be saved to "{conf_path}".\nOperation not permitted.'}
    named = os.path.join(work, "\x01run\x1b.apn")
    try:
        for run, message in said.items():
            if run == "immutable" and subprocess.run(["chattr", "+i", conf_path]).returncode != 0:
                # Without the capability or on a file system that has no such flag.
                print("damaged settings: chattr +i does not work here; the immutable file is not tried")
                break
            if run == "clean file":
                with open(conf_path, "rb") as f:
                    data = b"\xef\xbb\xbf" + f.read().replace(b"\nFile2=\n", b"\nFile2=" + named.encode() + b"\n")
                with open(conf_path, "wb") as f:
                    f.write(data)
            proc, log = start(program, work, [], damaged)
            # A reset is said before the main window, whose splash shares its title.
            text = box_text("Kelvano", env) if run == "noise" else None
            window = xh.wait_for_window(TITLE, env)
            if not check(window is not None, f"{run}: no main window"):
                proc.kill()
                break
            time.sleep(1.5)
            check(xh.wait_for_window("Kelvano Error", env, timeout=1) is None, f"{run}: a box lists bad lines")
            if run == "immutable":
                # A scene opened goes into the recent files: a change to save.
                xh.run(["xdotool", "windowfocus", "--sync", str(window)], env)
                key(env, "ctrl+o")
                save_as("Open", os.path.join(work, "scenes", SAMPLE), env)
                time.sleep(1.0)
            xh.close_window(display, window)
            if run == "immutable":
                text = box_text("Kelvano", env)
            check(text == message, f"{run}: the message is {text!r}")
            check(exit_code(proc) == 0, f"{run}: the program did not end cleanly")
            log.close()
            with open(conf_path, "rb") as f:
                data = f.read()
            lines = data.decode("utf-8", "replace").splitlines()
            odd = [line for line in lines if not re.fullmatch(r"\[[^\]]+\]|\w+=[ -~]*", line)]
            check(len(data) < 1000 and not odd and "State=2" in lines and os.listdir(folder) == ["kelvano.conf"],
                  f"{run}: {len(data)} bytes of settings, {len(odd)} odd lines, beside them {os.listdir(folder)}")
            files = [line[6:] for line in lines if re.match(r"File\d=.", line)]
            check(run == "noise" or files == [named.replace("\x01", "\\x01").replace("\x1b", "\\x1b")], f"{run}: {files}")
    finally:
        subprocess.run(["chattr", "-i", conf_path], capture_output=True)
    check_log(work)


def shown_windows(env):
    ids = xh.run(["xdotool", "search", "--onlyvisible", "--name", "."], env).stdout.split()
    return {i: xh.run(["xdotool", "getwindowname", i], env).stdout.strip() for i in ids}


def root_children(env):
    out = xh.run(["xwininfo", "-root", "-children"], env).stdout
    return {line.split()[0] for line in out.splitlines() if line.strip().startswith("0x")}


def mode_ticks(window, home, env):
    """The Mode menu opened by its mnemonic (End moves the highlight off its
    first rows): whether Object Mode and Animation Mode show a tick, read from
    the dark pixels inside their check boxes."""
    before = root_children(env)
    key(env, "alt+m")
    time.sleep(1.0)
    key(env, "End")
    time.sleep(0.5)
    png = os.path.join(home, "mode.png")
    xh.run(["import", "-window", "root", png], env)
    menus = [m for m in root_children(env) - before if (geometry(int(m, 16), env)[3] or 0) > 100]
    key(env, "Escape")
    if not check(len(menus) == 1, f"the Mode menu did not open ({len(menus)} new windows)"):
        return None
    mx, my, mw, mh = geometry(int(menus[0], 16), env)
    # The check boxes' column, left of the captions.
    wide = 26
    strip = pixels(png, mx, my, wide, mh, env)
    boxes, top = [], None
    for row in range(mh if len(strip) == wide * mh else 0):
        dark = any(sum(p) < 300 for p in strip[row * wide:(row + 1) * wide])
        if dark and top is None:
            top = row
        elif not dark and top is not None:
            if row - top >= 8:
                boxes.append((top, row))
            top = None
    ticks = []
    for top, bottom in boxes[:2]:
        cols = [c for r in range(top, bottom) for c in range(wide) if sum(strip[r * wide + c]) < 300]
        left, right = min(cols), max(cols)
        inside = [strip[r * wide + c] for r in range(top + 3, bottom - 3) for c in range(left + 3, right - 2)]
        ticks.append(sum(1 for p in inside if sum(p) < 300) > 4)
    return ticks


def typed_path(proc, window, home, env):
    """A path typed fast into the scene window in object mode: one modal
    dialog at most, then Escape, one mode ticked and File > Exit."""
    _, scene = scene_window(window, env)
    if not check(scene, "under a window manager: no scene window"):
        return
    w, h, x, y = scene[0]
    base = set(shown_windows(env).values())
    xh.run(["xdotool", "mousemove", "--sync", str(x + 8), str(y + h - 8), "click", "1"], env)
    time.sleep(0.5)
    # Stopped, the program finds every key queued when it goes on: they come
    # faster than the first dialog opens.
    os.kill(proc.pid, signal.SIGSTOP)
    try:
        xh.run(["xdotool", "type", "--delay", "5", "/tmp/mt/movie.avi"], env)
    finally:
        os.kill(proc.pid, signal.SIGCONT)
    time.sleep(3.0)
    opened = [name for name in shown_windows(env).values() if name not in base]
    check(len(opened) <= 1, f"a typed path opened {opened}")
    for _ in range(4):
        if all(name in base for name in shown_windows(env).values()):
            break
        key(env, "Escape")
        time.sleep(1.0)
    check(all(name in base for name in shown_windows(env).values()), "Escape left a dialog open")
    xh.run(["xdotool", "windowfocus", "--sync", str(window)], env)
    ticks = mode_ticks(window, home, env)
    check(ticks == [True, False], f"the Mode menu ticks {ticks}, not Object Mode alone")
    xh.run(["xdotool", "windowfocus", "--sync", str(window)], env)
    key(env, "alt+f")
    time.sleep(1.0)
    key(env, "x")
    rc = exit_code(proc)
    check(rc == 0, f"File > Exit after the typed path: the program ended with {rc}")


def frame_extents(window, env):
    """The window manager's frame around the window (left, right, top,
    bottom), and whether the manager has it maximised."""
    props = xh.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS", "_NET_WM_STATE"], env).stdout
    m = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)", props)
    return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0), "_NET_WM_STATE_MAXIMIZED_HORZ" in props


def outer_size(window, env):
    """The window's size with the window manager's frame, and whether the
    manager has it maximised."""
    _, _, w, h = geometry(window, env)
    (left, right, top, bottom), maximised = frame_extents(window, env)
    return (w + left + right if w else w, h + top + bottom if h else h), maximised


def outer_place(window, env):
    """The top-left corner of the window with the window manager's frame."""
    x, y, _, _ = geometry(window, env)
    (left, _, top, _), _ = frame_extents(window, env)
    return (x - left, y - top) if x is not None and y is not None else None


def unmaximized_size(display, window, env, what):
    """Un-maximises the window as its title bar's double-click does: its size
    afterwards (with the frame)."""
    deadline = time.time() + 10
    while outer_size(window, env)[1] and time.time() < deadline:
        xh.set_maximized(display, window, False)
        time.sleep(1.0)
    size, maximised = outer_size(window, env)
    check(not maximised, what + ": the window stays maximised")
    return size


def stored_normal(conf_path):
    """The settings, and the size of the normal rectangle they store."""
    conf = configparser.ConfigParser(interpolation=None)
    conf.optionxform = str
    conf.read(conf_path)
    left, top, right, bottom = (conf.getint("Window", k, fallback=0) for k in ("Left", "Top", "Right", "Bottom"))
    return conf, (right - left, bottom - top)


def start_placed(program, work, env, conf_path, show, rectangle, what):
    """The program started without a file after its settings were given a
    show command and a normal rectangle (left, top, right, bottom), or as
    they are (show None): (proc, log, window); window is None after a
    failure."""
    if show is not None:
        conf = stored_normal(conf_path)[0]
        conf.set("Window", "Show", str(show))
        for key_name, value in zip(("Left", "Top", "Right", "Bottom"), rectangle):
            conf.set("Window", key_name, str(value))
        with open(conf_path, "w") as f:
            conf.write(f, space_around_delimiters=False)
    proc, log = start(program, work, [], env)
    window = xh.wait_for_window(TITLE, env)
    if not check(window is not None, what + ": no window"):
        proc.kill()
        log.close()
    else:
        time.sleep(2.0)
    return proc, log, window


def camera_overflow(program, work, display, env, conf_path):
    """At 800 x 600 the Camera bar's arrow opens the menu of its tools: the
    fifth, Top View, shows the View Width pane."""
    what = "800 x 600"
    proc, log, window = start_placed(program, work, env, conf_path, 1, (0, 0, 800, 600), what)
    if window is None:
        return
    kids, _ = scene_window(window, env)
    if check("Camera" in kids, f"{what}: no Camera bar"):
        w, h, x, y = kids["Camera"][0]
        xh.run(["xdotool", "mousemove", "--sync", str(x + w - 5), str(y + h // 2), "click", "1"], env)
        key(env, *(["Down"] * 5), "Return")
        check(xh.wait_for_window("View Width", env, timeout=10), f"{what}: the arrow's fifth item shows no View Width")
    stop(proc, display, window, log, env, what)


def moved_and_started_again(program, work, display, env, conf_path):
    """The window, normal, moved by its title bar and closed with Alt+F4,
    comes back where it was left; closed maximised, it un-maximises there."""
    what = "moved window"
    proc, log, window = start_placed(program, work, env, conf_path, None, None, what)
    if window is None:
        return
    x, y, w, _ = geometry(window, env)
    (_, _, top, _), maximised = frame_extents(window, env)
    left_at = tuple(v + d for v, d in zip(outer_place(window, env), (400, 300)))
    check(not maximised and top > 0, f"{what}: not a normal framed window")
    bar = (x + w // 2, y - top // 2)
    xh.run(["xdotool", "mousemove", "--sync", str(bar[0]), str(bar[1]), "mousedown", "1"], env)
    for step in range(1, 11):
        time.sleep(0.05)
        xh.run(["xdotool", "mousemove", "--sync", str(bar[0] + 40 * step), str(bar[1] + 30 * step)], env)
    xh.run(["xdotool", "mouseup", "1"], env)
    time.sleep(1.0)
    check(outer_place(window, env) == left_at, f"{what}: dragged to {outer_place(window, env)}, not {left_at}")
    xh.run(["xdotool", "windowfocus", "--sync", str(window), "key", "alt+F4"], env)
    check(exit_code(proc) == 0, f"{what}: Alt+F4 did not end the program cleanly")
    log.close()
    for show, how in [(1, "started again"), (3, "closed maximised, started again")]:
        proc, log, window = start_placed(program, work, env, conf_path, None, None, f"{what}, {how}")
        if window is None:
            return
        check(outer_size(window, env)[1] == (show == 3), f"{what}, {how}: maximised is not {show == 3}")
        if show == 3:
            unmaximized_size(display, window, env, f"{what}, {how}")
        place = outer_place(window, env)
        check(place == left_at, f"{what}, {how}: the normal window at {place}, not where it was left, {left_at}")
        if show == 1:
            xh.set_maximized(display, window, True)
            time.sleep(1.5)
        stop(proc, display, window, log, env, f"{what}, {how}")


def under_window_manager(program, source):
    """A first run as on a user's desktop: openbox frames the window; then
    three more runs, maximised with a stored rectangle, sound, off the
    screens and damaged; then the window moved and started again."""
    if not shutil.which("openbox"):
        check(not os.environ.get("CI"), "openbox is not installed")
        print("SKIP: openbox is not installed")
        return
    with xh.private_display(1280, 1024) as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work = tempfile.mkdtemp(prefix="work-", dir=home)
        shutil.copy(os.path.join(source, "data", "scenes", SAMPLE), os.path.join(work, SAMPLE))
        conf_path = os.path.join(home, ".config", "kelvano", "kelvano.conf")
        manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.0)
            proc, log = start(program, work, [SAMPLE], env)
            window = xh.wait_for_window(TITLE, env)
            if not check(window is not None, "under a window manager: no window titled " + TITLE):
                proc.kill()
                return
            time.sleep(3.0)
            x, y, w, h = geometry(window, env)
            check(w is not None and w >= 1200 and h >= 900, f"under a window manager: {w} x {h}, not maximised")
            # The menu bar's captions: dark text on the light bar above the tool bar.
            png = os.path.join(home, "desktop.png")
            xh.run(["import", "-window", "root", png], env)
            dark = [p for p in pixels(png, x, y, 120, 24, env) if sum(p) < 200]
            check(len(dark) > 30, f"under a window manager: no menu bar ({len(dark)} dark pixels where it goes)")
            # Un-maximised it had only its menu bar (the size the window
            # manager saw at its map), and GTK complained of the notebook.
            size = unmaximized_size(display, window, env, "first run")
            check(size == (1024, 768), f"first run: un-maximised to {size}, not the default 1024 x 768")
            xh.set_maximized(display, window, True)
            time.sleep(1.0)
            typed_path(proc, window, home, env)
            log.close()
            # Closed maximised: the normal rectangle is the default one.
            stored = stored_normal(conf_path)[1]
            check(stored == (1024, 768), f"first run: the settings store a normal rectangle of {stored}")

            # A place off every screen now opens at the work area's corner;
            # a damaged size leaves the place to the window manager; one
            # larger than the screen is cut to it.
            for what, rectangle, expected, at in [
                    ("stored rectangle", (100, 80, 900, 680), (800, 600), (100, 80)),
                    ("rectangle off the screens", (3000, 2500, 3800, 3100), (800, 600), (0, 0)),
                    ("damaged rectangle", (1, 20, 5, 46), (1024, 768), None),
                    ("rectangle larger than the screen", (0, 0, 1424, 1100), (1280, 1024), (0, 0))]:
                proc, log, window = start_placed(program, work, env, conf_path, 3, rectangle, what)
                if window is None:
                    continue
                check(outer_size(window, env)[1], what + ": the window does not open maximised")
                size = unmaximized_size(display, window, env, what)
                check(size == expected, f"{what}: un-maximised to {size}, not {expected}")
                place = outer_place(window, env)
                check(at is None or place == at, f"{what}: un-maximised at {place}, not {at}")
                stop(proc, display, window, log, env, what)
                stored = stored_normal(conf_path)[1]
                check(stored == expected, f"{what}: closed normal at {expected}, the settings store {stored}")
            moved_and_started_again(program, work, display, env, conf_path)
            check_log(work)
        finally:
            manager.terminate()
            manager.wait(timeout=10)


def main():
    program, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    with xh.private_display() as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work = tempfile.mkdtemp(prefix="work-", dir=home)
        os.makedirs(os.path.join(work, "scenes"))
        # The scene is named relative to the folder the program starts in.
        shutil.copy(os.path.join(source, "data", "scenes", SAMPLE), os.path.join(work, "scenes", SAMPLE))

        # --- first run ---
        proc, log = start(program, work, ["scenes/" + SAMPLE], env)
        window = xh.wait_for_window(TITLE, env)
        if not check(window is not None, "no window titled " + TITLE):
            proc.kill()
            return 1
        name = xh.run(["xprop", "-id", str(window), "WM_NAME"], env).stdout
        check(f'"{TITLE}"' in name, "WM_NAME is " + name.strip())
        check('"Kelvano"' in xh.run(["xprop", "-id", str(window), "WM_CLASS"], env).stdout, "WM_CLASS")

        # The splash (a window named "Kelvano") closes a second after it is
        # first painted; the screenshot waits for it.
        deadline = time.time() + 20
        while time.time() < deadline and xh.run(["xdotool", "search", "--onlyvisible", "--name", "^Kelvano$"], env).stdout.strip():
            time.sleep(0.2)
        check(not xh.run(["xdotool", "search", "--onlyvisible", "--name", "^Kelvano$"], env).stdout.strip(), "the splash stays up")
        time.sleep(1.0)
        kids, scene = scene_window(window, env)
        check("Kelvano Toolbar" in kids, "no main tool bar window: " + str(sorted(kids)))
        check("Camera" in kids, "no Camera tool bar window")
        if "Kelvano Toolbar" in kids and "Camera" in kids:
            main_bar, camera_bar = kids["Kelvano Toolbar"][0], kids["Camera"][0]
            check(abs(main_bar[3] - camera_bar[3]) <= 2 and camera_bar[2] > main_bar[2],
                  "the Camera bar is not right of the main tool bar on its row")
        check(len(scene) == 1, "no 580 x 392 scene window among " + str(kids.get("", [])))

        shot = os.path.join(home, "first.png")
        if scene:
            shot_when(shot, scene[0][2] + 5, scene[0][3] + 5, SAMPLE_BACKGROUND, env)
        else:
            xh.run(["import", "-window", "root", shot], env)
        if scene and check(os.path.isfile(shot), "no screenshot"):
            w, h, x, y = scene[0]
            for px, py in [(x + 5, y + 5), (x + w - 6, y + 5), (x + 5, y + h - 6), (x + w - 6, y + h - 6)]:
                got = pixel(shot, px, py, env)
                check(close(got, SAMPLE_BACKGROUND), f"scene pixel at {px},{py} is {got}, not {SAMPLE_BACKGROUND}")
            # Just outside the scene is not the scene's colour.
            got = pixel(shot, x + w + 10, y + h // 2, env)
            check(not close(got, SAMPLE_BACKGROUND), "the scene colour spills past the scene window")
            # The scene's objects are drawn: the gold title "Kelvano" in the
            # upper half and the glowing red bar at the left edge.
            every = pixels(shot, x, y, w, h, env)
            check(len(every) == w * h, f"read {len(every)} pixels of the scene")
            gold = [i for i, p in enumerate(every) if p[0] > 120 and p[1] > 80 and p[0] > p[1] > p[2] + 20]
            red = [i for i, p in enumerate(every) if p[0] > 180 and p[1] < 100 and p[2] < 80]
            check(len(gold) > 300 and all(i < w * h // 2 for i in gold),
                  f"{len(gold)} gold pixels of the title, not all in the upper half")
            check(len(red) > 100 and all(i % w < w // 4 for i in red), f"{len(red)} red pixels of the bar")

        view_keys(window, kids, scene, home, env)
        stop(proc, display, window, log, env, "first run")
        conf_path = os.path.join(home, ".config", "kelvano", "kelvano.conf")
        if not check(os.path.isfile(conf_path), "no settings file at " + conf_path):
            return 1
        conf = stored_normal(conf_path)[0]
        for section, keys in {"Window": ["Show", "Left", "Right", "Top", "Bottom"], "App": ["State"],
                              "Configure": ["Highlight", "OutQuality", "EffectLength", "GrowLength", "ShrinkLength",
                                            "SceneX", "SceneY", "CopyOffsetX", "CopyOffsetY"]}.items():
            for key in keys:
                check(conf.has_option(section, key), f"settings lack {section}/{key}")
        check(conf.get("App", "State", fallback="") == "2", "App/State is not 2")
        check(conf.get("Configure", "SceneX", fallback="") == "580", "SceneX is not 580")
        check(conf.get("Configure", "OutQuality", fallback="") == "4", "OutQuality is not 4")

        # --- second run: the stored placement is restored ---
        for placement, expected, what in [((120, 90, 1020, 790), (120, 90, 900, 700), "stored placement"),
                                          ((3000, 2500, 3800, 3100), (0, 0, 800, 600), "placement off screen"),
                                          ((200, 60, 1624, 940), (0, 60, 1280, 880), "placement too wide")]:
            proc, log, window = start_placed(program, work, env, conf_path, 1, placement, what)
            if window is None:
                continue
            got = geometry(window, env)
            check(got == expected, f"{what}: window at {got}, expected {expected}")
            if what == "stored placement":
                # Without a file the program shows a new scene.
                _, scene = scene_window(window, env)
                shot = os.path.join(home, "second.png")
                if check(len(scene) == 1, "second run: no 580 x 392 scene window"):
                    w, h, x, y = scene[0]
                    shot_when(shot, x + w // 2, y + h // 2, BACKGROUND, env, 2)
                    got = pixel(shot, x + w // 2, y + h // 2, env)
                    check(close(got, BACKGROUND, 2), f"second run: scene pixel {got}, not {BACKGROUND}")
            stop(proc, display, window, log, env, what)

        camera_overflow(program, work, display, env, conf_path)
        command_line(program, env)
        check_log(work)
        # Last: its log is its own.
        os.rename(os.path.join(work, "program.log"), os.path.join(work, "program-1.log"))
        blocked_settings(program, work, home, display, env)
        os.rename(os.path.join(work, "program.log"), os.path.join(work, "program-2.log"))
        damaged_settings(program, work, home, display, env)
    under_window_manager(program, source)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
