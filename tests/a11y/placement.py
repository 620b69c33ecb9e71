#!/usr/bin/python3
"""Checks where the windows open under a real window manager: the main window
and the about window each with its whole title bar on the screen, as the
window manager frames them (run by bus-walk.sh, which starts the X server,
openbox and the editor; the screen and Qt's scale factor come from the
environment: ZOL_BUS_SCREEN, QT_SCALE_FACTOR)."""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import walk  # noqa: E402  (the bus walk's helpers: finding the editor, keys)

ABOUT_TITLE = "About"


def x_window(title):
    """The X window id of the mapped client window with title, or None."""
    found = subprocess.run(["xwininfo", "-name", title], capture_output=True, text=True)
    if found.returncode != 0:
        return None
    fields = {}
    for line in found.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    if fields.get("Map State") != "IsViewable":
        return None
    return found.stdout.split("Window id:")[1].split()[0]


def frame_of(title):
    """The window's frame on the screen, (left, top, right, bottom), the
    title bar included; None while the window manager has not framed it."""
    window = x_window(title)
    if window is None:
        return None
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    fields = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    width, height = int(fields["Width"]), int(fields["Height"])
    return (x - left, y - top, x + width + right, y + height + bottom)


def screen_size():
    info = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True, check=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def check_on_screen(title):
    """Waits for the window to be framed and placed; fails unless its title
    bar lies on the screen (and the frame's left edge too)."""
    width, height = screen_size()

    def placed():
        frame = frame_of(title)
        return frame if frame and frame[0] >= 0 and frame[1] >= 0 else None
    frame = walk.wait_until(placed, 20)
    if frame is None:
        walk.fail(title, "its frame is %s on a %dx%d screen: the title bar is off the screen"
                  % (frame_of(title), width, height))
        return
    left, top, right, bottom = frame
    if right > width and left != 0:
        walk.fail(title, "its frame %s reaches beyond the screen's right edge" % (frame,))
    walk.trace("%s: frame %s on a %dx%d screen" % (title, frame, width, height))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the editor's process id")
    parser.add_argument("--work", required=True, help="a scratch folder (unused)")
    args = parser.parse_args()
    try:
        _, window = walk.find_editor(args.pid)
        walk.trace("scale factor %s" % os.environ.get("QT_SCALE_FACTOR", "1"))
        check_on_screen(walk.WINDOW_TITLE)
        # About, pressed through its button's action (a click that Qt
        # carries out once the event loop runs, so the call returns).
        about = [b for b in walk.descendants(window)
                 if b.getRole() == walk.pyatspi.ROLE_PUSH_BUTTON and b.name == "About"]
        if not about or walk.action(about[0], "Press") is None:
            raise walk.Stop("the About button has no Press action")
        if walk.wait_until(lambda: x_window(ABOUT_TITLE), 20) is None:
            raise walk.Stop("the about window did not open when its button was pressed")
        check_on_screen(ABOUT_TITLE)
    except walk.Stop as stop:
        walk.fail("placement", "stopped: %s" % stop)
    if walk.failures:
        print("placement: %d fault(s)" % len(walk.failures), flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
