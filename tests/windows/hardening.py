#!/usr/bin/env python3
"""The executable's hardening, read from its machine code as shipped (no symbols): the stack
protector's checks, the seeding of their guard, and the fortified copies of the C library. What the
compiler inlines moves the checks about and changes how many there are, so nothing here is counted:
each piece is looked for, and where it is used.

The program's end on a failed check is the one function that terminates the process with
STATUS_STACK_BUFFER_OVERRUN (0xC0000409) through KERNEL32's TerminateProcess; the entries that
lead to it alone are the stack protector's failure and the fortified functions'. It passes when
- the stack protector's failure is reached by a jump taken when the guard's copy kept on the stack
  differs from the guard, one word in memory, the same at every such check;
- that word is written at start by a constructor of the program's own (a table of them runs before
  main), which draws it from the system's random numbers and has no check of its own;
- the fortified functions' failure is called by a checked copy of msvcrt's memcpy, memmove,
  memset or a string function (it compares the length with the room it was given, then jumps to the
  C library's own), and our code calls that checked copy: the font's face name is copied so, into
  the room of a LOGFONT, whatever else the compiler makes of the code.
The first fails for a build without -fstack-protector-strong, the last for one without
_FORTIFY_SOURCE.

Usage: hardening.py ARCH EXE   (ARCH i686 or x86_64)
"""
import re
import struct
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

# The image's bytes by address, from its sections.
image = open(exe, "rb").read()
header = struct.unpack_from("<I", image, 0x3C)[0]
sections = []
count, optional = struct.unpack_from("<H", image, header + 6)[0], struct.unpack_from("<H", image, header + 20)[0]
for i in range(count):
    size, address, raw_size, raw = struct.unpack_from("<IIII", image, header + 24 + optional + 40 * i + 8)
    sections.append((image_base + address, min(size, raw_size), raw))


def word_at(address):
    for start, size, raw in sections:
        if start <= address < start + size:
            return int.from_bytes(image[raw + address - start:raw + address - start + pointer], "little")
    return None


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


def memory_word(i, operand):
    """The address of the word that the memory operand of the instruction at index i reads: an
    absolute address, one relative to the instruction (objdump names it), or the address held by a
    register loaded earlier in the function from a slot of imported data (a 64-bit program reaches
    the guard, defined in another object, through one)."""
    if m := re.fullmatch(r"0x([0-9a-f]+)", operand):
        return int(m.group(1), 16)
    if m := re.fullmatch(r"-?0x[0-9a-f]+\(%rip\) +# 0x([0-9a-f]+)", operand):
        return int(m.group(1), 16)
    if m := re.fullmatch(r"\((%[a-z0-9]+)\)", operand):
        start = function_of(code[i][0])
        for j in range(i - 1, at[start] - 1 if start is not None else max(-1, i - 2000), -1):
            load = re.fullmatch(r"mov +-?0x[0-9a-f]+\(%rip\),(%[a-z0-9]+) +# 0x([0-9a-f]+)", code[j][1])
            if load and load.group(1) == m.group(1):
                return word_at(int(load.group(2), 16))
    return None


def guarded(entry):
    """The words read as the guard by the jumps to the calls of entry that are taken when the
    guard's copy on the stack, less the guard (or xor), is not zero: {word: [jumps]}."""
    sites = set(callers.get(entry, []))
    words = {}
    for i, (address, text) in enumerate(code):
        mnemonic, target = direct(text)
        if mnemonic == "jne" and target in sites:
            if m := re.match(r"^(?:sub|xor|cmp) +(.+),%[a-z0-9]+$", code[i - 1][1]):
                word = memory_word(i - 1, m.group(1).strip())
                if word is not None:
                    words.setdefault(word, []).append(address)
    return words


# The stack protector's failure: the entry reached after guard comparisons, all of one guard.
checks = {entry: guarded(entry) for entry in entries}
stack = max(entries, key=lambda e: sum(len(sites) for sites in checks[e].values()))
guards = checks[stack]
guard = None
if not guards:
    fail("no function compares a guard on its stack before it returns: the code is not compiled with "
         "-fstack-protector-strong")
elif len(guards) > 1:
    fail("the stack protector's checks compare " + ", ".join(f"0x{g:x}" for g in guards) + ", not one guard")
else:
    guard = next(iter(guards))

# The guard's seed: a constructor of the table that runs before main (-1, the constructors, 0; in the
# code section) writes the guard, and compares no guard of its own.
if guard is not None:
    constructors = set()
    text_start, text_size, text_raw = sections[0]
    body = image[text_raw:text_raw + text_size]
    minus_one = (1 << 8 * pointer) - 1
    for offset in range(0, len(body) - pointer, pointer):
        if int.from_bytes(body[offset:offset + pointer], "little") != minus_one:
            continue
        listed = []
        for next_offset in range(offset + pointer, len(body) - pointer + 1, pointer):
            value = int.from_bytes(body[next_offset:next_offset + pointer], "little")
            if value == 0 or value not in at:
                break
            listed.append(value)
        if listed and value == 0:
            constructors.update(listed)
    writers = []
    for i, (address, text) in enumerate(code):
        if m := re.match(r"^mov +%[a-z0-9]+,(.+)$", text):
            if memory_word(i, m.group(1).strip()) == guard:
                writers.append(address)
    seeded = False
    for address in writers:
        # The constructor it is part of: the nearest one before it, with no return in between.
        start = max((c for c in constructors if c <= address), default=None)
        if start is None or any(t.startswith("ret") for _, t in code[at[start]:at[address]]):
            continue
        calls_random = any(re.match(r"^call +\*%[a-z0-9]+$", t) for _, t in code[at[start]:at[address]])
        own_check = any(direct(t) == ("call", stack) for _, t in code[at[start]:at[address] + 12])
        if calls_random and not own_check:
            seeded = True
    if not seeded:
        fail(f"no constructor run at start seeds the guard 0x{guard:x}: it keeps the value it was built with")

# Fortification: copies of the C library's checked in our code, in one of two ways. A copy of a
# length known only at run time into a room of known size goes through a checked copy (GCC's
# __memcpy_chk and its like: it compares the length with the room, then jumps to msvcrt's own or to
# the failure); a string copy into a known room calls msvcrt's bounded copy (wcscpy_s, ...) with it,
# and fails where that reports an error.
fortified = [entry for entry in entries if not (guards and entry == stack)]
checked = set()
for entry in fortified:
    for site in callers.get(entry, []):
        copy = function_of(site)
        i = at[copy]
        for _, text in code[i:i + 16]:
            name = indirect(text) or (imported(direct(text)[1]) if direct(text)[0] == "jmp" else None)
            if name and re.match(r"^msvcrt\.dll (mem|str|wcs)[a-z]+$", name) and callers.get(copy):
                checked.add(name.split()[1] + " through a checked copy")
                break
failing = {f"0x{site:x}" for entry in fortified for site in callers.get(entry, [])}
for i, (address, text) in enumerate(code):
    name = indirect(text) or imported(direct(text)[1]) if text.startswith("call") else None
    if name and re.match(r"^msvcrt\.dll (mem|str|wcs)[a-z]+_s$", name):
        for _, after in code[i + 1:i + 5]:
            mnemonic, target = direct(after)
            if mnemonic == "jne" and (target in at and f"0x{target:x}" in failing):
                checked.add(name.split()[1])
if not checked:
    fail("no copy of memcpy, wcscpy or their like is checked against its room: the code is not compiled "
         "with _FORTIFY_SOURCE")

if failures:
    sys.exit(1)
print(f"ok: {arch}: the stack protector compares the guard 0x{guard:x}, seeded at start; checked: "
      + ", ".join(sorted(checked)))
