#!/usr/bin/env python3
"""Instructions a program runs until Qt hands its first painted frame to the window system, counted
by callgrind: the same figure for the same binary and environment whatever else the machine is
doing, where wall-clock ratios on a busy machine are not.

Usage: first_frame_instructions.py PLATFORM PROGRAM
PLATFORM is a Qt platform plugin: offscreen, or xcb on the X server of $DISPLAY. Prints the count.

Nothing in the program is switched on for it, no log either: callgrind writes its counts on the
first entry into QBackingStore::flush, through which Qt's widgets hand a painted frame to the
window system; the program is then stopped by its process id."""
import glob
import os
import signal
import subprocess
import sys
import time

platform, program = sys.argv[1], sys.argv[2]
# Qt's widgets hand every painted frame to the window system through this, on any platform.
FLUSH = "QBackingStore::flush(*"
WAIT_SECONDS = 300


def totals(path):
    try:
        with open(path) as dump:
            for line in dump:
                if line.startswith("totals:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"first-frame-{os.getpid()}")
os.makedirs(folder)
try:
    out = os.path.join(folder, "callgrind.out")
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    env.pop("QT_LOGGING_RULES", None)
    child = subprocess.Popen(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                              "--dump-before=" + FLUSH, program],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # The first dump is the first frame's; it is complete once its totals are written.
        deadline = time.monotonic() + WAIT_SECONDS
        count = None
        while count is None:
            if child.poll() is not None:
                sys.exit(f"{program} ended ({child.returncode}) before its first frame")
            if time.monotonic() > deadline:
                sys.exit(f"{program} painted no frame within {WAIT_SECONDS} s")
            time.sleep(0.05)
            count = totals(out + ".1")
        print(count)
    finally:
        if child.poll() is None:
            child.send_signal(signal.SIGKILL)
        child.wait()
finally:
    for f in glob.glob(os.path.join(folder, "*")):
        os.remove(f)
    os.rmdir(folder)
