#!/usr/bin/env python3
"""An animation walked through as a user does it, under a private X server.

The sample titles.apn is opened and switched to Animation Mode. The heading
is clicked, which selects its row on the time line; Play runs to the end
(frame 60, which also holds a pause); the step buttons go back and forth and
a click on the track jumps to frame 20. At each stop the scene window shows
what kelvano-render draws for that frame of the scene as saved. Then +E
opens "Creating Effect", a drag of the heading gives the effect its move and
OK plays it from the frame standing there. Played again, the animation holds
at the pause, goes on with Space and ends with the heading moved as the
render tool draws it, and the saved file holds the new effect and its play.
Last, an AVI and a GIF are recorded to a disk that fills: one box names the
file and why once the progress window has gone, Return closes it, and the
time line stands where the view does and takes typed frames and steps again.
Then pyramid.apn, its camera moving over frames 0 to 60 so that every frame
differs, is opened, played from Home, paused at three moments and stopped:
each time a window passing over the scene window leaves it showing the
frame the Frame box names, and a step forward goes on to the next frame.

e2e_animation_walk.py PROGRAM RENDER_TOOL SOURCE_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as ep  # noqa: E402
import xvfb_harness as xh  # noqa: E402
from e2e_support import BLACK, clear_field, click, menu, screenshot, wait_gone, xdo  # noqa: E402

BAR_BODY = (224, 165, 5)  # the selected bar's body on the track
MARKER = (0, 128, 0)  # the current frame's line on the track
failures = ep.failures
check = ep.check

# The time line's buttons, from the panel's corner (the track's corner less
# the row names to the left and the button row above).
GO_START, STEP_BACK, PAUSE, STOP, PLAY, STEP_FORWARD, FRAME, ADD = 10, 34, 58, 90, 121, 144, 263, 323


def differing(shot, scene, tool_png, env):
    """Pixels of the scene window in the screenshot that differ from the
    render tool's picture by more than a step of rounding."""
    x, y, w, h = scene
    crop = shot + ".scene.png"
    xh.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", crop], env)
    out = xh.run(["compare", "-metric", "AE", "-fuzz", "2%", crop, tool_png, "null:"], env)
    try:
        return int(float(out.stderr.split()[0]))
    except (IndexError, ValueError):
        return -1


def main():
    program, render, source = (os.path.abspath(a) for a in sys.argv[1:4])
    missing = ep.missing_tool_exit("xdotool", "convert", "compare")
    if missing is not None:
        return missing
    with xh.private_display() as display, xh.private_home() as home:
        env = xh.environment(display, home, source)
        work, scene_path, proc, log, window = ep.start_on_sample(program, source, home, env)
        if window is None:
            return 1
        # The sample's chime beside the copy, as beside the sample.
        subprocess.run(["cp", os.path.join(source, "data", "scenes", "chime.wav"), work], check=True)
        wait_gone("Kelvano", env, timeout=20)
        time.sleep(1.0)
        _, scenes = ep.scene_window(window, env)
        if not check(len(scenes) == 1, "no scene window"):
            ep.stop(proc, display, window, log, env, "walk")
            return 1
        w, h, sx, sy = scenes[0]
        scene = (sx, sy, w, h)
        # The heading stands 90 units above the middle of the 580 x 392 window.
        heading = (sx + w // 2, sy + h // 2 - 90)

        tool_frames = {}

        def tool_picture(saved, frame):
            key = (saved, frame)
            if key not in tool_frames:
                png = os.path.join(work, f"tool-{len(tool_frames)}.png")
                out = xh.run([render, saved, "--frame", str(frame), "-o", png], env)
                check(out.returncode == 0, f"kelvano-render frame {frame}: {out.stdout}{out.stderr}")
                tool_frames[key] = png
            return tool_frames[key]

        def shows(saved, frame, what, timeout=30.0):
            """The scene window comes to show the tool's frame."""
            png = tool_picture(saved, frame)
            deadline = time.time() + timeout
            while True:
                shot = screenshot(home, "walk", env)
                diff = differing(shot, scene, png, env)
                if diff == 0 or time.time() > deadline:
                    break
                time.sleep(0.5)
            check(diff == 0, f"{what}: the window is not frame {frame} as kelvano-render draws it ({diff} pixels)")

        # Animation Mode; a click on the heading selects its row.
        menu(env, "m", "Down", "Return")
        time.sleep(1.5)
        click(env, *heading)
        time.sleep(1.0)
        png = screenshot(home, "selected", env)
        box = ep.find_colour(png, BAR_BODY, env)
        if not check(box is not None, "no selected bar on the time line after a click on the heading"):
            ep.stop(proc, display, window, log, env, "walk")
            return 1
        # The heading's play starts at frame 0: its left line is the track's
        # edge, under the marker of the current frame (0).
        track_x = box[0] - 1
        track_top = box[1] - 5
        while any(ep.close(ep.pixel(png, track_x, track_top - 1, env), c, 10) for c in (BLACK, MARKER)):
            track_top -= 1
        panel_x, button_y = track_x - 96, track_top - 20

        def button(dx):
            click(env, panel_x + dx, button_y)
            time.sleep(0.6)

        def frame_box():
            """The Frame box's number, selected and read from the X selection."""
            click(env, panel_x + FRAME, button_y)
            xdo(env, "key", "End", "shift+Home")
            time.sleep(0.3)
            shown = xh.run(["xclip", "-o", "-selection", "primary"], env).stdout.strip()
            return int(shown) if shown.isdigit() else None

        def type_frame(frame, what):
            click(env, panel_x + FRAME, button_y)
            clear_field(env)
            xdo(env, "type", str(frame))
            xdo(env, "key", "Return")
            time.sleep(0.6)
            shows(scene_path, frame, what)

        # The scene as it stands, for the render tool.
        before = os.path.getmtime(scene_path)
        ep.save_and_read_text(env, scene_path, before)

        button(PLAY)
        shows(scene_path, 60, "played to the end", timeout=60)
        button(STEP_BACK)
        shows(scene_path, 59, "a step back from the end")
        button(STEP_BACK)
        shows(scene_path, 58, "a second step back")
        button(STEP_FORWARD)
        shows(scene_path, 59, "a step forward")
        # Scrubbing: the frame marker's handle dragged back to frame 20.
        xdo(env, "mousemove", track_x + 59, track_top + 4)
        time.sleep(0.3)
        xdo(env, "mousedown", 1)
        for f in range(55, 19, -5):
            xdo(env, "mousemove", track_x + f, track_top + 4)
            time.sleep(0.1)
        xdo(env, "mouseup", 1)
        time.sleep(0.6)
        shows(scene_path, 20, "scrubbing back to frame 20")
        button(STEP_FORWARD)
        shows(scene_path, 21, "a step forward from frame 20")
        # Frame 60 typed, where the new effect starts.
        type_frame(60, "frame 60 typed")

        # +E on the heading's row: "Creating Effect"; a drag of the heading
        # moves the preview, OK plays the effect from frame 60.
        button(ADD)
        dialog = xh.wait_for_window("Creating Effect", env, timeout=15)
        if check(dialog is not None, "+E opened no \"Creating Effect\""):
            click(env, sx + 10, sy + 10)  # empty space: the heading stays selected
            xdo(env, "key", "y")  # the X axis alone
            time.sleep(0.3)
            # The heading spun in place: it stands where it started.
            x, y = heading
            xdo(env, "mousemove", x, y)
            time.sleep(0.3)
            xdo(env, "mousedown", 1)
            for i in range(1, 7):
                xdo(env, "mousemove", x + 10 * i, y)
                time.sleep(0.1)
            xdo(env, "mouseup", 1)
            time.sleep(0.5)
            ep.focus(dialog, env)
            xdo(env, "key", "Return")
            wait_gone("Creating Effect", env)
            time.sleep(0.5)

        before = os.path.getmtime(scene_path)
        text = ep.save_and_read_text(env, scene_path, before)
        effect = ep.block(text, "effect", "effect001")
        check(effect is not None and re.search(r"trans\s+\(\s*60\.0+ 0\.0+ 0\.0+\s*\)", effect) is not None,
              "the saved effect001 does not move 60 along X:\n" + str(effect))
        event = ep.block(text, "event", "heading")
        m = re.search(r'play\s+\(\s*"effect001"\s+(\d+)\s+(\d+)\s+1\s*\)', event or "")
        if check(m is not None, "the heading does not play effect001:\n" + str(event)):
            check(m.group(1) == "60", "effect001 starts at frame " + m.group(1))
            last = int(m.group(2))
            check(last == 80, "effect001 ends at frame " + m.group(2))
            # It plays: from the start to its end, where the heading stands
            # moved as the render tool draws the saved scene.
            tool_frames.clear()
            button(GO_START)
            shows(scene_path, 0, "go to start")
            button(PLAY)
            # The sample's pause at frame 60 holds the playback; Space in the
            # scene window lets it go on.
            shows(scene_path, 60, "playback held at the pause", timeout=60)
            click(env, sx + 10, sy + 10)
            xdo(env, "key", "space")
            shows(scene_path, last, "played with the new effect", timeout=60)
            moved = xh.run(["compare", "-metric", "AE", tool_picture(scene_path, 60), tool_picture(scene_path, last),
                            "null:"], env)
            check(float(moved.stderr.split()[0] or 0) > 500, "the new effect moves nothing")

        # Movies to a disk that fills: the program's files may not grow past
        # 60 kB. The AVI's frames wait in its buffer, so its end fails; the
        # GIF's fail as they come. Each run ends with one box, once its
        # progress window has gone: the writer's words, then the file and
        # why; Return closes it. The Frame box then stands where the view
        # does, and the time line takes typed frames and steps again.
        def record_to_full_disk(mnemonic, title, path, first_line):
            xh.run(["prlimit", "--pid", str(proc.pid), "--fsize=60000:"], env)
            ep.animation_file_item(window, env, work, mnemonic)
            if ep.save_as(title, path, env):
                compressor = xh.wait_for_window("Video Compression", env, 30) if mnemonic == "a" else None
                if mnemonic != "a" or check(compressor is not None, "no compressor dialog"):
                    if compressor is not None:
                        ep.focus(compressor, env)
                        xdo(env, "key", "Return")  # Motion JPEG
                    box = xh.wait_for_window("Kelvano", env, 180)
                    check(box is not None and not ep.visible("Creating .*", env),
                          f"{title}: the box opened over the progress window")
                    text = ep.box_text("Kelvano", env, close="Return")
                    want = first_line + f'"{path}" could not be written.\nFile too large.'
                    check(text is not None and text.strip() == want, f"the box says {text!r}, not {want!r}")
                    check(xh.wait_for_window("Kelvano", env, 3) is None, f"{title}: a second box after the first")
            xh.run(["prlimit", "--pid", str(proc.pid), "--fsize=unlimited"], env)
            check(not os.path.exists(path), f"{title}: a broken movie was left")

        record_to_full_disk("a", "Save To AVI", os.path.join(work, "full.avi"), "Writing error!\n")
        record_to_full_disk("g", "Save To GIF Animation", os.path.join(work, "full.gif"), "")
        shown = frame_box()
        if check(shown is not None and 0 < shown < 80, f"the Frame box after the GIF's failure shows {shown!r}"):
            shows(scene_path, shown, "the view after the GIF's failure, at the Frame box's frame")
        type_frame(30, "frame 30 typed after the failure")
        button(STEP_FORWARD)
        shows(scene_path, 31, "a step forward after the failure")

        # pyramid.apn with its camera moving over every frame up to 60 (the
        # scene holds a pause at 45). Each stop leaves the Frame box, the
        # window repainted and the next step on one frame.
        pyramid = os.path.join(work, "pyramid.apn")
        with open(os.path.join(source, "data", "scenes", "pyramid.apn")) as f:
            text = f.read()
        with open(pyramid, "w") as f:
            f.write(text.replace('play\t( "dolly" 0 40 1 )', 'play\t( "dolly" 0 60 1 )'))
        shutil.copyfile(os.path.join(source, "data", "scenes", "pyramid.obj"), os.path.join(work, "pyramid.obj"))
        xdo(env, "key", "ctrl+o")
        ep.save_as("Open", pyramid, env)
        time.sleep(1.5)

        def stopped_on_box_frame(what):
            at = frame_box()
            # A window passes over the scene window, which repaints.
            cover = subprocess.Popen(["xmessage", "-geometry", f"{w}x{h}+{sx}+{sy}", "over"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.8)
            cover.terminate()
            cover.wait()
            if check(at is not None, f"{what}: the Frame box holds no number"):
                shows(pyramid, at, f"{what}, repainted at the Frame box's frame {at}", timeout=3)
            return at

        button(GO_START)
        # Two quick pauses (a click takes over half a second), then one at
        # the scene's pause.
        for moment in (0.0, 0.0, 3.0):
            click(env, panel_x + PLAY, button_y)
            time.sleep(moment)
            button(PAUSE)
            paused = stopped_on_box_frame("Pause")
            if paused is None:
                break
            button(STEP_FORWARD)
            check(stopped_on_box_frame("a step forward") == min(paused + 1, 60), f"a step from frame {paused}")
        button(GO_START)
        click(env, panel_x + PLAY, button_y)
        button(STOP)
        check(stopped_on_box_frame("Stop") == 0, "Stop is not at frame 0")
        button(STEP_FORWARD)
        check(stopped_on_box_frame("a step forward after Stop") == 1, "a step from Stop is not at frame 1")

        ep.stop(proc, display, window, log, env, "walk")
        ep.check_log(work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
