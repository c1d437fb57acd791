#!/usr/bin/env python3
"""Wine-server requests a Windows program makes from its start until its window is painted, read
from the wine server's request trace (wineserver -d1).

Usage: wine_requests.py TRACE OFFSET
Counts the requests of every thread of the first process that starts in TRACE after byte OFFSET,
up to the point where its first thread, having taken its first WM_PAINT, finds its queue empty
(get_message answers PENDING): every window of the thread painted, nothing left to do."""
import re
import sys

REQUEST = re.compile(r"^([0-9a-f]{4}): ([a-z_]+)\((.*)$")
WM_PAINT = "msg=0000000f"

with open(sys.argv[1], "rb") as trace:
    trace.seek(int(sys.argv[2]))
    lines = trace.read().decode("utf-8", "replace").splitlines()

first = None
threads = set()
count = 0
painting = False
for line in lines:
    m = REQUEST.match(line)
    if not m:
        continue
    tid, name, rest = m.groups()
    if first is None:
        if name == "init_first_thread" and ") = " not in line:
            first = tid
            threads.add(tid)
        else:
            continue
    if tid not in threads:
        continue
    if ") = " not in line:
        count += 1
        continue
    # A reply.
    if name == "new_thread":
        new = re.search(r"\btid=([0-9a-f]{4})", rest)
        if new:
            threads.add(new.group(1))
    if tid == first and name == "get_message":
        if WM_PAINT in rest and " = 0 " in line:
            painting = True
        elif painting and "= PENDING" in line:
            print(count)
            sys.exit(0)
sys.exit("no painted window in the trace" if first else "no process started in the trace")
