"""A private X server and home folder for tests of the real program.

Xvfb picks a free display itself (-displayfd), so tests may run side by side.
HOME and XDG_CONFIG_HOME point into a fresh temporary folder, so no test reads
or writes the user's settings.
"""

import contextlib
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import tempfile
import time


@contextlib.contextmanager
def private_display(width=1280, height=1024):
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    try:
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        yield ":" + number.decode().strip()
    finally:
        server.terminate()
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()


@contextlib.contextmanager
def private_home():
    home = tempfile.mkdtemp(prefix="kelvano-home-")
    try:
        yield home
    finally:
        shutil.rmtree(home, ignore_errors=True)


def environment(display, home, source_dir):
    env = dict(os.environ)
    env["DISPLAY"] = display
    env["HOME"] = home
    env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
    env["XDG_RUNTIME_DIR"] = home
    env["NO_AT_BRIDGE"] = "1"          # no accessibility bus in a bare X server
    # No session bus either: GTK's own settings (the file chooser's) stay in
    # memory instead of failing to reach dconf, whose failed writes leak.
    env["GSETTINGS_BACKEND"] = "memory"
    env["GDK_BACKEND"] = "x11"
    env["LC_ALL"] = "C.UTF-8"
    # No sound card here: sound cues play into SDL's silent driver.
    env["SDL_AUDIODRIVER"] = "dummy"
    # LeakSanitizer reads one suppression file: the project's and the window
    # libraries' lists joined.
    merged = os.path.join(home, "lsan.supp")
    with open(merged, "w") as out:
        for part in [("tests", "lsan.supp"), ("tests", "app", "lsan-wx.supp")]:
            path = os.path.join(source_dir, *part)
            if os.path.exists(path):
                with open(path) as f:
                    out.write(f.read() + "\n")
    env["LSAN_OPTIONS"] = "suppressions=" + merged + ":print_suppressions=0"
    return env


def run(args, env, **kw):
    return subprocess.run(args, env=env, capture_output=True, text=True, **kw)


def wait_for_window(name, env, timeout=30.0):
    """Id of the first shown window whose name is `name`, or None."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        out = run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"], env)
        ids = out.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.2)
    return None


def _client_message(display, window, message_type, data, to_manager=False):
    """Sends a 32-bit client message about a window: to the window itself, or
    to the root window, where the window manager takes requests about it."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open " + display)
    ev = Event()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = window
    ev.xclient.message_type = x11.XInternAtom(dpy, message_type.encode(), 0)
    ev.xclient.format = 32
    for i, value in enumerate(data):
        ev.xclient.data[i] = x11.XInternAtom(dpy, value.encode(), 0) if isinstance(value, str) else value
    if to_manager:
        # SubstructureRedirectMask | SubstructureNotifyMask
        x11.XSendEvent(dpy, x11.XDefaultRootWindow(dpy), 0, (1 << 20) | (1 << 19), ctypes.byref(ev))
    else:
        x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def close_window(display, window):
    """Asks a window to close as a window manager's close button does."""
    _client_message(display, window, "WM_PROTOCOLS", ["WM_DELETE_WINDOW", 0])  # 0: CurrentTime


def set_maximized(display, window, on):
    """Asks the window manager to maximise a window or to restore it, as its
    title bar's double-click does."""
    _client_message(display, window, "_NET_WM_STATE",
                    [1 if on else 0, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", 2],
                    to_manager=True)  # 2: a request from the user
