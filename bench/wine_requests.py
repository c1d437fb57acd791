#!/usr/bin/env python3
"""Wine-server requests a Windows program makes from its start until its window is painted, read
from the wine server's request trace (wineserver -d1).

Usage: wine_requests.py TRACE OFFSET [PROGRAM]
Counts the requests of every thread of the first process that starts in TRACE after byte OFFSET,
up to the point where its first thread, having taken its first WM_PAINT, finds its queue empty
(get_message answers PENDING): every window of the thread painted, nothing left to do.
Where that first process starts one of PROGRAM's file (the name alone counts, in any case) before
it asks for a message, it is Wine's loader of the other word size (`wine`, the 32-bit one, hands a
64-bit program on to a process of its own): the requests of the process it started are counted
instead, from its first thread's start. Another process started first (wineboot, after the server
started) is the program's own business and leaves it counted."""
import re
import sys

REQUEST = re.compile(r"^([0-9a-f]{4}): ([a-z_]+)\((.*)$")
WM_PAINT = "msg=0000000f"

with open(sys.argv[1], "rb") as trace:
    trace.seek(int(sys.argv[2]))
    lines = trace.read().decode("utf-8", "replace").splitlines()

program = sys.argv[3].replace("\\", "/").rsplit("/", 1)[-1].lower() if len(sys.argv) > 3 else None
IMAGE = re.compile(r'\bimagepath=L"([^"]*)"')

first = None
threads = set()
count = 0
painting = False
asked = False  # the first thread asked for a message: the program runs in this process
starting = False  # a thread of it asked to start a process of PROGRAM's file
handed_to = None  # the id of the process it started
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
    if handed_to and name == "init_first_thread" and ") = " in line:
        if re.search(r"\bpid=" + handed_to + r"\b", rest):
            first, threads, count, handed_to = tid, {tid}, 1, None
        continue
    if tid not in threads:
        continue
    if ") = " not in line:
        count += 1
        if name == "new_process" and program and not asked:
            image = IMAGE.search(rest)
            starting = bool(image) and image.group(1).replace("\\\\", "/").rsplit("/", 1)[-1].lower() == program
        continue
    # A reply.
    if name == "new_process" and starting:
        child = re.search(r"\bpid=([0-9a-f]{4})", rest)
        handed_to = child.group(1) if child else None
        starting = False
    if name == "new_thread":
        new = re.search(r"\btid=([0-9a-f]{4})", rest)
        if new:
            threads.add(new.group(1))
    if tid == first and name == "get_message":
        asked = True
        if WM_PAINT in rest and " = 0 " in line:
            painting = True
        elif painting and "= PENDING" in line:
            print(count)
            sys.exit(0)
sys.exit("no painted window in the trace" if first else "no process started in the trace")
