#!/usr/bin/env python3
"""Instructions a program runs until Qt hands its first painted frame to the platform, counted by
callgrind on the offscreen platform: the same figure for the same binary and environment whatever
else the machine is doing, where wall-clock ratios on a busy machine are not.

Usage: first_frame_instructions.py PROGRAM
Prints the count. Qt's painting log (through the environment, as the wall-clock harness reads it)
tells when the first frame is flushed; callgrind is then asked for its counts and the program is
stopped by its process id."""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
with tempfile.TemporaryDirectory() as folder:
    out = os.path.join(folder, "callgrind.out")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_LOGGING_RULES="qt.widgets.painting.info=true")
    child = subprocess.Popen(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        for line in child.stderr:
            if "Flushing" in line:
                subprocess.run(["callgrind_control", "--dump", str(child.pid)], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, check=True)
                break
        else:
            sys.exit(f"{program} painted no frame")
        # The dump is written by the program's own thread: wait for it, within a bound.
        deadline = time.monotonic() + 120
        dumps = []
        while time.monotonic() < deadline and not dumps:
            dumps = [d for d in glob.glob(out + ".*") if any(l.startswith("totals:") for l in open(d))]
            time.sleep(0.1)
        if not dumps:
            sys.exit("callgrind wrote no counts")
        for line in open(dumps[0]):
            if line.startswith("totals:"):
                print(line.split()[1])
    finally:
        child.send_signal(signal.SIGKILL)
        child.wait()
