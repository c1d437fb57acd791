#!/usr/bin/python3
"""The notices every artefact carries, made from parts.txt and the notice files beside it, and the
checks that a build carries nothing parts.txt does not name for it:

  notices.py text ARTEFACT OUT [--crlf]     the notices of ARTEFACT as one text file
  notices.py html ARTEFACT OUT              the same as a page of the site
  notices.py trace OUT COMMAND...           runs a link COMMAND, its --trace output into OUT
  notices.py check link ARTEFACT TRACE OWN  every library and object the link took from outside the
                                            build folder OWN is a part of ARTEFACT
  notices.py check site ARTEFACT FOLDER     every file in FOLDER is a part of ARTEFACT
  notices.py check nsis ARTEFACT NSI        the installer's compressor is a part of ARTEFACT
  notices.py check headers ARTEFACT FOLDER  the Debian package of every header that the depfiles
                                            under FOLDER name (or of the packaged header it is a
                                            copy of) is a part of ARTEFACT
  notices.py check deb ARTEFACT FOLDER COPYRIGHT
                                            the same, and COPYRIGHT names the notice of each one
                                            that has one"""
import filecmp
import fnmatch
import html
import os
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
TITLES = {"deb": "the Debian package", "windows": "the Windows programs", "installer": "the Windows installer",
          "web": "the web page"}


def parts(artefact):
    """(name, notice file or None, evidence) of each part ARTEFACT carries."""
    found = []
    for line in (HERE / "parts.txt").read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, notice, artefacts, *evidence = line.split()
        if artefact in artefacts.split(","):
            found.append((name, None if notice == "-" else HERE / notice, evidence))
    if not found:
        sys.exit(f"notices: no part for the artefact {artefact!r}")
    return found


def licence_text(path, name=None):
    """The licence a Debian package installs on the build machine: the whole file PATH, or the text of
    the licence NAME in PATH, a Debian copyright file (the first License field NAME that has a text;
    its lines without their leading space, " ." an empty line)."""
    try:
        content = Path(path).read_text(encoding="utf-8")
    except OSError as error:
        sys.exit(f"notices: the licence {path} cannot be read ({error.strerror}): is its package installed?")
    if name is None:
        return content.strip("\n")
    lines = content.splitlines()
    for at, line in enumerate(lines):
        field, _, value = line.partition(":")
        if field != "License" or value.strip() != name or at + 1 == len(lines) or not lines[at + 1].startswith(" "):
            continue
        body = []
        for continued in lines[at + 1:]:
            if not continued.startswith(" "):
                break
            body.append("" if continued.strip() == "." else continued[1:])
        return "\n".join(body).strip("\n")
    sys.exit(f"notices: {path} has no text of the licence {name}")


def notice_text(notice):
    """A notice file with each line "@licence PATH [NAME]" replaced by that licence (licence_text): the
    licences that Debian's packages carry word for word are taken from them, not copied here."""
    lines = []
    for line in notice.read_text(encoding="utf-8").rstrip("\n").split("\n"):
        if line.startswith("@licence "):
            lines.append(licence_text(*line.split(maxsplit=2)[1:]))
        else:
            lines.append(line)
    return "\n".join(lines)


def notices(artefact):
    return [(name, notice_text(notice)) for name, notice, _ in parts(artefact) if notice]


def text(artefact, out, crlf=None):
    head = f"Molvendra, {TITLES[artefact]}: the licence of Molvendra, then the notices and licences of the parts included"
    body = "\n\n\n".join("=" * 100 + "\n" + notice for _, notice in notices(artefact))
    content = head + "\n\n" + body + "\n"
    newline = "\r\n" if crlf == "--crlf" else "\n"
    Path(out).write_bytes(content.replace("\n", newline).encode())


def html_page(artefact, out):
    sections = "\n".join('<section id="%s"><pre>%s</pre></section>' % (name, html.escape(notice))
                         for name, notice in notices(artefact))
    Path(out).write_text(encoding="utf-8", data=f"""<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; base-uri 'none'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Molvendra: Lizenzen</title>
</head>
<body>
<!-- notices -->
<h1>Lizenzen</h1>
<p>Molvendra und was die Seite enthält, mit den Lizenzen (englisch).</p>
<main lang="en">
{sections}
</main>
<!-- /notices -->
</body>
</html>
""")


def unmatched(artefact, kind, names):
    globs = [(name, e[len(kind) + 1:]) for name, _, evidence in parts(artefact) for e in evidence
             if e.startswith(kind + ":")]
    return sorted({n for n in names if not any(fnmatch.fnmatchcase(n, g) for _, g in globs)})


def fail(artefact, kind, what, missing):
    if missing:
        sys.exit(f"notices: notices/parts.txt names no part for these {what} of {TITLES[artefact]} "
                 f"({kind}:...): " + ", ".join(missing) + "\nGive each a notice file and a line in parts.txt.")


def check_link(artefact, trace, own):
    own = os.path.realpath(own)
    names = set()
    for line in Path(trace).read_text(encoding="utf-8").splitlines():
        path = re.sub(r"\([^()]*\)$", "", line.strip())
        if not path or path.startswith("dll stuff"):
            continue
        if not os.path.isabs(path) or os.path.realpath(path).startswith(own + os.sep):
            continue
        names.add(os.path.basename(path))
    if not names:
        sys.exit(f"notices: {trace} names no library: was the program linked with --trace?")
    fail(artefact, "link", "libraries", unmatched(artefact, "link", names))


def check_site(artefact, folder):
    fail(artefact, "file", "files", unmatched(artefact, "file", [p.name for p in Path(folder).iterdir()]))


def check_nsis(artefact, nsi):
    compressors = re.findall(r"^\s*SetCompressor\s+(?:/\S+\s+)*(\w+)", Path(nsi).read_text(encoding="utf-8"), re.M | re.I)
    fail(artefact, "nsis", "an installer stub", unmatched(artefact, "nsis", compressors or ["zlib"]))


def depfile_paths(path):
    text = path.read_text(encoding="utf-8").replace("\\\n", " ")
    for rule in text.splitlines():
        _, _, deps = rule.partition(": ")
        for token in re.findall(r"(?:\\ |[^ ])+", deps):
            yield token.replace("\\ ", " ")


def system_header(path):
    """The packaged header that PATH is, or is a copy of (the build copies the headers of a library
    into its own folder, nlohmann-json's among them); None for one of ours."""
    if path.startswith("/usr/"):
        return path
    pieces = path.split("/include/")
    for i in range(1, len(pieces)):
        packaged = "/usr/include/" + "/include/".join(pieces[i:])
        if os.path.isfile(packaged) and filecmp.cmp(packaged, path, shallow=False):
            return packaged
    return None


def header_parts(artefact, folder):
    """The packages of the headers that the depfiles under FOLDER name, each a part of ARTEFACT
    (pkg:, or path: for a header of no package); the packages found."""
    depfiles = [d for d in Path(folder).rglob("*.d") if d.name.endswith((".o.d", ".obj.d"))]
    headers = sorted({s for d in depfiles for p in depfile_paths(d) if (s := system_header(p))})
    if not headers:
        sys.exit(f"notices: no depfile with a system header under {folder}")
    # dpkg knows a file by the path it installed, which may lie behind a link: the path first, then
    # where it leads.
    owners = {}
    for paths in (headers, sorted({os.path.realpath(h) for h in headers})):
        result = subprocess.run(["dpkg-query", "-S", *paths], capture_output=True, text=True)
        for line in result.stdout.splitlines():
            package, _, path = line.partition(": ")
            owners.setdefault(path, package.split(", ")[0].split(":")[0])
    packages = {h: owners.get(h) or owners.get(os.path.realpath(h)) for h in headers}
    fail(artefact, "pkg", "headers of packages", unmatched(artefact, "pkg", {p for p in packages.values() if p}))
    fail(artefact, "path", "headers of no package", unmatched(artefact, "path", {h for h, p in packages.items() if not p}))
    return set(packages.values())


def check_headers(artefact, folder):
    header_parts(artefact, folder)


def check_deb(artefact, folder, copyright):
    found = header_parts(artefact, folder)
    stated = Path(copyright).read_text(encoding="utf-8")
    absent = [f"{name} (notices/{notice.name})" for name, notice, evidence in parts(artefact)
              if notice and notice.parent == HERE and any(e[4:] in found for e in evidence if e.startswith("pkg:"))
              and f"notices/{notice.name}" not in stated]
    if absent:
        sys.exit(f"notices: {copyright} has no stanza naming " + ", ".join(absent))


def main(argv):
    if len(argv) >= 3 and argv[0] == "trace":
        with open(argv[1], "w") as out:
            return subprocess.run(argv[2:], stdout=out).returncode
    commands = {("text",): text, ("html",): html_page, ("check", "link"): check_link,
                ("check", "site"): check_site, ("check", "headers"): check_headers, ("check", "nsis"): check_nsis, ("check", "deb"): check_deb}
    for words, command in commands.items():
        if tuple(argv[:len(words)]) == words:
            args = argv[len(words):]
            if args and args[0] in TITLES:
                try:
                    command(*args)
                    return 0
                except TypeError:
                    pass
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
