#!/usr/bin/env python3
"""Times one start of a program to its window, from outside and the same way for any program.

    window-times.py record CAPTION LOOKS -- COMMAND...
    window-times.py time CAPTION LOOKS -- COMMAND...

Both start COMMAND and wait for the X window named CAPTION to be mapped. "record" then watches the
window for two seconds and keeps in the file LOOKS each look it settles in (more than one where a
caret blinks). "time" waits until the window shows one of those looks: every control painted, the
focus where the start puts it. It prints the milliseconds from the start to the window being
mapped, and to its being painted. Either way the window is then closed (wmctrl -c) and the
program's exit status is checked; it must be 0.

It reads the window's pixels with the X server's GetImage, through Xlib (ctypes: nothing to
build or install), polling without a pause, as a busy machine keeps its cores awake: a watcher
that sleeps between its looks lets them idle, and waking them for each of Wine's requests to its
server slowed both programs by a fifth here.
"""
import ctypes
import ctypes.util
import os
import pickle
import subprocess
import sys
import time

WAIT_SECONDS = 30
SETTLE_SECONDS = 2.0
# The last part of the watch in which the window is taken to have settled: longer than a caret's
# blink, so that both of its looks are seen.
SETTLED_SECONDS = 1.2

IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF

Window = ctypes.c_ulong


class WindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
    ]


ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
xlib.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_void_p)]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSetErrorHandler.argtypes = [ErrorHandler]
xlib.XSetErrorHandler.restype = ctypes.c_void_p

# A window may go while it is read (a program's window that another replaces): the request fails
# and the reading gives nothing, instead of Xlib ending this process.
ignore_errors = ErrorHandler(lambda display, event: 0)
xlib.XSetErrorHandler(ignore_errors)


class Display:
    def __init__(self):
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            sys.exit("window-times.py: no X display (DISPLAY=%s)" % os.environ.get("DISPLAY", ""))
        self.root = xlib.XDefaultRootWindow(self.display)

    def name(self, window):
        text = ctypes.c_void_p()
        if not xlib.XFetchName(self.display, window, ctypes.byref(text)) or not text.value:
            return None
        name = ctypes.string_at(text.value)
        xlib.XFree(text)
        return name

    def children(self, window):
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not xlib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            xlib.XFree(children)
        return found

    def find(self, name, window=None):
        """The first window named `name` in the tree, or 0."""
        window = self.root if window is None else window
        if self.name(window) == name:
            return window
        for child in self.children(window):
            found = self.find(name, child)
            if found:
                return found
        return 0

    def viewable(self, window):
        attributes = WindowAttributes()
        if not xlib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes if attributes.map_state == IS_VIEWABLE else None

    def look(self, window):
        """The window's pixels as the screen shows them, with its size; None while it is not shown."""
        attributes = self.viewable(window)
        if not attributes:
            return None
        image = xlib.XGetImage(self.display, window, 0, 0, attributes.width, attributes.height,
                               ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        pixels = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
        xlib.XFree(image.contents.data)
        xlib.XFree(image)
        return (attributes.width, attributes.height, pixels)


def now():
    # The clock Wine's own performance counter runs on.
    return time.clock_gettime(time.CLOCK_MONOTONIC_RAW)


def fail(message):
    sys.exit("window-times.py: " + message)


def main():
    if len(sys.argv) < 6 or sys.argv[1] not in ("record", "time") or sys.argv[4] != "--":
        sys.exit(__doc__)
    mode, caption, looks_file, command = sys.argv[1], sys.argv[2].encode(), sys.argv[3], sys.argv[5:]
    display = Display()
    looks = None
    if mode == "time":
        with open(looks_file, "rb") as f:
            looks = pickle.load(f)

    start = now()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = 0
        while True:
            window = window or display.find(caption)
            if window and display.viewable(window):
                break
            if program.poll() is not None:
                fail("%s ended (%d) without showing a window \"%s\"" % (command, program.returncode, sys.argv[2]))
            if now() - start > WAIT_SECONDS:
                fail("no window \"%s\" from %s within %d s" % (sys.argv[2], command, WAIT_SECONDS))
        mapped = now()

        if mode == "record":
            seen = []
            while now() - mapped < SETTLE_SECONDS:
                seen.append((now(), display.look(window)))
                time.sleep(0.01)
            settled = []
            for at, look in seen:
                if at >= mapped + SETTLE_SECONDS - SETTLED_SECONDS and look and look not in settled:
                    settled.append(look)
            if not settled or len(settled) > 4:
                fail("the window does not settle in a look of its own (%d looks)" % len(settled))
            with open(looks_file, "wb") as f:
                pickle.dump(settled, f)
            print("%d looks" % len(settled))
        else:
            while display.look(window) not in looks:
                if now() - start > WAIT_SECONDS:
                    fail("the window \"%s\" of %s never shows as recorded" % (sys.argv[2], command))
            painted = now()
            print("%.1f %.1f" % ((mapped - start) * 1e3, (painted - start) * 1e3))
    finally:
        # Closed as a user closes it, again until the program has gone.
        deadline = now() + WAIT_SECONDS
        while program.poll() is None and now() < deadline:
            subprocess.run(["wmctrl", "-c", sys.argv[2]], stderr=subprocess.DEVNULL)
            try:
                program.wait(timeout=0.5)
            except subprocess.TimeoutExpired:
                pass
        if program.poll() is None:
            program.kill()
            program.wait()
            fail("%s did not end when its window was closed" % command)
    if program.returncode != 0:
        fail("%s ended with exit status %d" % (command, program.returncode))


if __name__ == "__main__":
    main()
