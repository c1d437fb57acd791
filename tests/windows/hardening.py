#!/usr/bin/env python3
"""The executable's hardening, read from its machine code as shipped (no symbols): the stack
protector's checks and the fortified copies of the C library.

The program's end on a failed check is the one function that terminates the process with
STATUS_STACK_BUFFER_OVERRUN (0xC0000409) through KERNEL32's TerminateProcess; the entries that
lead to it alone are the stack protector's failure and the fortified functions'. It passes when
- the stack protector's failure is called from many places, most of them reached by a jump taken
  when a word read from memory, the guard, differs from the copy kept on the stack;
- the fortified functions' failure is called by a checked copy of msvcrt's memcpy, memmove,
  memset or a string function (it compares the length with the room it was given, then jumps to the
  C library's own), and our code calls that checked copy.
Each fails for a build without its flag (-fstack-protector-strong, _FORTIFY_SOURCE).

Usage: hardening.py ARCH EXE   (ARCH i686 or x86_64)
"""
import re
import subprocess
import sys
from bisect import bisect_right

arch, exe = sys.argv[1], sys.argv[2]
objdump = f"{arch}-w64-mingw32-objdump"
pointer = 8 if arch == "x86_64" else 4
failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {arch}: {message}", file=sys.stderr)


def run(*args):
    return subprocess.run([objdump, *args, exe], check=True, capture_output=True, text=True).stdout


# Every imported function by the address of its slot in the import address table.
headers = run("-p")
image_base = int(re.search(r"^ImageBase\s+([0-9a-f]+)", headers, re.M).group(1), 16)
imports = {}
first_thunk = dll = None
index = 0
for line in headers.splitlines():
    if m := re.match(r"^ ([0-9a-f]{8})\t([0-9a-f]{8}) ([0-9a-f]{8}) ([0-9a-f]{8}) ([0-9a-f]{8}) ([0-9a-f]{8})$", line):
        first_thunk, dll, index = int(m.group(6), 16), None, 0
    elif m := re.match(r"^\tDLL Name: (\S+)", line):
        dll = m.group(1)
    elif dll and (m := re.match(r"^\t[0-9a-f]+\t +\d+ +(\S+)$", line)):
        imports[image_base + first_thunk + index * pointer] = f"{dll} {m.group(1)}"
        index += 1

# The instructions, in order: (address, text).
code = []
for line in run("-d", "--no-show-raw-insn").splitlines():
    if m := re.match(r"^ *([0-9a-f]+):\t(.+)$", line):
        code.append((int(m.group(1), 16), m.group(2).strip()))
at = {address: i for i, (address, _) in enumerate(code)}


def direct(text):
    """The target of a direct call or jump: (mnemonic, address)."""
    m = re.match(r"^(call|jmp|j[a-z]+) +0x([0-9a-f]+)$", text)
    return (m.group(1), int(m.group(2), 16)) if m else (None, None)


def indirect(text):
    """The import called or jumped to through its slot, if any."""
    m = re.match(r"^(?:call|jmp) +\*0x([0-9a-f]+)(?:\(%rip\) +# 0x([0-9a-f]+))?$", text)
    if not m:
        return None
    return imports.get(int(m.group(2) or m.group(1), 16))


def imported(address):
    """The import that the code at address is, or jumps to at once (an import's stub)."""
    i = at.get(address)
    return indirect(code[i][1]) if i is not None else None


# Where functions start: the targets of direct calls. Callers of each.
callers = {}
for address, text in code:
    mnemonic, target = direct(text)
    if mnemonic in ("call", "jmp") and target in at:
        callers.setdefault(target, []).append(address)
starts = sorted(t for t, sites in callers.items() if any(code[at[s]][1].startswith("call") for s in sites))


def function_of(address):
    i = bisect_right(starts, address)
    return starts[i - 1] if i else None


# The end: TerminateProcess with STATUS_STACK_BUFFER_OVERRUN.
end = None
for i, (address, text) in enumerate(code):
    if indirect(text) == "KERNEL32.dll TerminateProcess" and any("$0xc0000409" in t for _, t in code[max(0, i - 4):i]):
        end = function_of(address)
if end is None:
    fail("no function ends the process with STATUS_STACK_BUFFER_OVERRUN: the stack guard's runtime is not linked")
    sys.exit(1)

# The entries that do nothing but lead to the end.
entries = []
for start in starts:
    i = at[start]
    for _, text in code[i:i + 3]:
        mnemonic, target = direct(text)
        if mnemonic in ("call", "jmp"):
            if target == end and start != end:
                entries.append(start)
            break
if not entries:
    fail("nothing leads to the end of the process")
    sys.exit(1)


def guarded(entry):
    """The sites of entry reached by a jump taken when the guard's copy on the stack, less the guard
    (or xor), read from memory, is not zero."""
    sites = set(callers.get(entry, []))
    reached = set()
    for address, text in code:
        mnemonic, target = direct(text)
        if mnemonic == "jne" and target in sites:
            if re.match(r"^(sub|xor|cmp) +[^,]*(\(%[a-z0-9]+\)|0x[0-9a-f]+),%[a-z0-9]+$", code[at[address] - 1][1]):
                reached.add(target)
    return reached


# The stack protector's failure: the entry most reached after a guard comparison.
checks = {entry: guarded(entry) for entry in entries}
stack = max(entries, key=lambda e: len(checks[e]))
sites = callers.get(stack, []) if checks[stack] else []
compared = checks[stack]
if len(sites) < 20 or len(compared) < len(sites) // 2:
    fail(f"the stack protector's failure is called from {len(sites)} places, {len(compared)} of them after a guard "
         "comparison: the code is not compiled with -fstack-protector-strong")

# Fortification: checked copies of the C library's functions, called from our code.
checked = {}
for entry in entries:
    if sites and entry == stack:
        continue
    for site in callers.get(entry, []):
        copy = function_of(site)
        i = at[copy]
        for _, text in code[i:i + 16]:
            name = indirect(text) or (imported(direct(text)[1]) if direct(text)[0] == "jmp" else None)
            if name and re.match(r"^msvcrt\.dll (mem|str|wcs)[a-z]+$", name) and callers.get(copy):
                checked[name.split()[1]] = len(callers[copy])
                break
if not checked:
    fail("no checked copy of memcpy or its like is called: the code is not compiled with _FORTIFY_SOURCE")

if failures:
    sys.exit(1)
print(f"ok: {arch}: the stack protector's failure is called from {len(sites)} places, {len(compared)} after a guard "
      "comparison; checked " + ", ".join(f"{name} ({count} calls)" for name, count in sorted(checked.items())))
