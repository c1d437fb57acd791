#!/usr/bin/python3
"""What the page carries beside the program, made at build time with Debian's Python:

  page-assets.py font TTF WOFF2     the font subset to the characters the page can show, as WOFF2
  page-assets.py icons SVG FOLDER   the web app's icons, 192 and 512 pixels and a maskable 512
  page-assets.py metrics FOLDER JSON  the advances, kerning and line metrics of the page's fonts in
                                    FOLDER, by which the window is drawn into the page at build time
  page-assets.py site PAGE SITE     the site to serve from the built page in PAGE: every file but the
                                    page and its worker named by its content's hash, each beside its
                                    Brotli and gzip encodings
  page-assets.py single PAGE HTML   the built page as one self-contained page that runs from a file

The font keeps what the machine shows and what a German keyboard types into the credit box: Latin-1
and the euro sign. Any other character is drawn from the browser's own fonts (the style sheet's
unicode-range says so). Hinting is left out: the page's text draws the same to the pixel without it,
and the files shrink to a third. Cut so, the font is a modified version, which its licence (the SIL
Open Font License) lets carry none of the names it reserves: the face is renamed Molvendra Sans in
its name records, keeping its copyright and licence records, and its files are named so too."""
import base64
import hashlib
import json
import re
import subprocess
import sys
from pathlib import Path

UNICODES = "U+0020-007E,U+00A0-00FF,U+20AC"
FAMILY = "Molvendra Sans"
# The names the font's licence reserves for unmodified copies of it.
RESERVED = ("Liberation", "Arimo", "Tinos", "Cousine")
WINDOW_COLOUR = "#d4d0c8"


def font(ttf, woff2):
    from fontTools import subset

    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    # The tables a browser draws from; the font's own "modified" date stays, so that builds match.
    options.drop_tables += ["FFTM", "DSIG"]
    # Copyright, family, style, unique ID, full name, version, PostScript name, licence and its address.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    face = subset.load_font(ttf, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(UNICODES))
    subsetter.subset(face)
    rename(face)
    subset.save_font(face, woff2, options)


def rename(face):
    """The face's names as Molvendra Sans: family, unique ID, full name and PostScript name; the
    copyright, style, version and licence records stay as they are."""
    names = face["name"]
    style = names.getDebugName(2)
    version = names.getDebugName(5).removeprefix("Version ")
    family = FAMILY
    full = family if style == "Regular" else "%s %s" % (family, style)
    postscript = "%s-%s" % (family.replace(" ", ""), style.replace(" ", ""))
    for record in names.names:
        value = {1: family, 3: "%s %s %s" % (family, style, version), 4: full, 6: postscript}.get(record.nameID)
        if value is not None:
            record.string = value
    reserved = [r.nameID for r in names.names if any(word in r.toUnicode() for word in RESERVED)
                and r.nameID not in (0, 13, 14)]
    if reserved:
        sys.exit("the font's name records %s still carry a reserved name" % sorted(set(reserved)))


def icons(svg, folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    source = Path(svg).read_text()
    # Maskable: the picture inside the middle two thirds, on the window's colour to the edges, so
    # that any mask a launcher cuts leaves it whole.
    maskable = source.replace('viewBox="0 0 32 32"', 'viewBox="-8 -8 48 48"', 1)
    maskable = re.sub(r"(</title>)", r'\1\n  <rect x="-8" y="-8" width="48" height="48" fill="%s"/>' % WINDOW_COLOUR,
                      maskable, count=1)
    if maskable == source:
        sys.exit(f"{svg}: no 32 x 32 view box to widen for the maskable icon")
    for name, text, size in (("icon-192.png", source, 192), ("icon-512.png", source, 512),
                             ("icon-maskable-512.png", maskable, 512)):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(folder / name)],
                       input=text.encode(), check=True)


def metrics(folder, out):
    """Each face's metrics as the browser sets one line of text: every character's advance, the pair
    kerning of the 'kern' feature (the first subtable that covers a pair decides, as in shaping),
    and the ascent, descent and line gap, all in font units."""
    from fontTools.ttLib import TTFont

    faces = {}
    for weight, name in (("normal", "Regular"), ("bold", "Bold")):
        face = TTFont(Path(folder) / ("MolvendraSans-%s.woff2" % name))
        cmap = face.getBestCmap()
        advances = {chr(code): face["hmtx"][glyph][0] for code, glyph in sorted(cmap.items())}
        gpos = face["GPOS"].table
        lookups = sorted({index for record in gpos.FeatureList.FeatureRecord if record.FeatureTag == "kern"
                          for index in record.Feature.LookupListIndex})
        subtables = []
        for index in lookups:
            lookup = gpos.LookupList.Lookup[index]
            for table in lookup.SubTable:
                kind = lookup.LookupType
                if kind == 9:
                    kind, table = table.ExtensionLookupType, table.ExtSubTable
                if kind == 2:
                    subtables.append(table)
        kerning = {}
        for first_code, first in sorted(cmap.items()):
            for second_code, second in sorted(cmap.items()):
                value = pair_adjustment(subtables, first, second)
                if value:
                    kerning[chr(first_code) + chr(second_code)] = value
        hhea = face["hhea"]
        faces[weight] = {"unitsPerEm": face["head"].unitsPerEm, "ascent": hhea.ascent, "descent": -hhea.descent,
                         "lineGap": hhea.lineGap, "advances": advances, "kerning": kerning}
    Path(out).write_text(json.dumps(faces, sort_keys=True, ensure_ascii=False) + "\n")


def pair_adjustment(subtables, first, second):
    for table in subtables:
        glyphs = table.Coverage.glyphs
        if first not in glyphs:
            continue
        if table.Format == 1:
            for record in table.PairSet[glyphs.index(first)].PairValueRecord:
                if record.SecondGlyph == second:
                    return getattr(record.Value1, "XAdvance", 0) or 0
            continue
        row = table.Class1Record[table.ClassDef1.classDefs.get(first, 0)]
        return getattr(row.Class2Record[table.ClassDef2.classDefs.get(second, 0)].Value1, "XAdvance", 0) or 0
    return 0


def csp_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def data_uri(kind, path):
    return "data:%s;base64,%s" % (kind, base64.b64encode(Path(path).read_bytes()).decode())


def notices(page):
    """The notices' sections of the site's page of them (notices/notices.py html)."""
    found = re.search(r'<main lang="en">\n(.*)\n</main>', Path(page).read_text(encoding="utf-8"), re.S)
    if not found:
        sys.exit(f"{page}: no notices in it")
    return found.group(1)


# Named as they are, each served to be asked for again: the page, its worker and the notices, to
# which the page links. Every other file is named by its content and never changes.
NAMED = ("index.html", "sw.js", "notices.html")
# Those that name other files of the site, made after them.
NAMING = ("molvendra.css", "manifest.webmanifest", "Molvendra.js")


def quoted(name):
    return re.compile(r"""(?<=["'])%s(?=["'])""" % re.escape(name))


def site(page, out):
    page, out = Path(page), Path(out)
    files = {p.name: p.read_bytes() for p in sorted(page.iterdir()) if p.is_file()}
    renamed = {}

    def rename(text):
        for old, new in renamed.items():
            text = quoted(old).sub(new, text)
        return text

    order = sorted(files, key=lambda n: (n in NAMED, n in NAMING, n))
    for name in order:
        data = files[name]
        if name in NAMING or name in NAMED:
            data = files[name] = rename(data.decode("utf-8")).encode("utf-8")
        if name not in NAMED:
            stem, dot, suffix = name.partition(".")
            renamed[name] = "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:8], suffix)
    # The worker's cache is the build's: a new build's worker deletes what an older one kept.
    whole = hashlib.sha256()
    for name in sorted(files):
        if name != "sw.js":
            whole.update(b"%s\0%d\0" % (name.encode(), len(files[name])) + files[name])
    worker = files["sw.js"].decode("utf-8")
    worker, found = re.subn(r"const build = '[^']*';", "const build = 'molvendra-%s';" % whole.hexdigest()[:8], worker)
    # What it keeps: the site's files as they are named in it, the page under its folder's name too.
    kept = ["./"] + [renamed.get(n, n) for n in sorted(files) if n != "sw.js"]
    worker, listed = re.subn(r"const files = \[[^\]]*\];", lambda _: "const files = %s;" % json.dumps(kept).replace('"', "'"),
                             worker)
    if not found or not listed:
        sys.exit(f"{page}/sw.js: no build to name, or no list of its files")
    files["sw.js"] = worker.encode("utf-8")
    for name in [n for n in NAMING + NAMED if n in files]:
        left = [old for old in renamed if quoted(old).search(files[name].decode("utf-8"))]
        if left:
            sys.exit(f"{name} still names {', '.join(left)}")

    # A new build replaces the old one whole.
    out.mkdir(parents=True, exist_ok=True)
    for old in out.iterdir():
        old.unlink()
    for name, data in files.items():
        target = out / renamed.get(name, name)
        target.write_bytes(data)
        compress(target, data)


def compress(target, data):
    """Brotli and gzip beside the file, where they are smaller than it (the fonts and icons are
    compressed already). Each the same from the same bytes: gzip keeps no name or time."""
    import brotli

    for suffix, packed in ((".br", brotli.compress(data, quality=11)),
                           (".gz", subprocess.run(["gzip", "-9", "-n", "-c"], input=data, check=True,
                                                  stdout=subprocess.PIPE).stdout)):
        if len(packed) < len(data):
            target.with_name(target.name + suffix).write_bytes(packed)


# In a script's string: the quote and the backslash, the line ends (and CR, which HTML turns into LF),
# NUL (which HTML replaces) and "<" (so that no "</script" or "<!--" can appear).
BYTE_ESCAPES = {0x00: "\\x00", 0x0A: "\\n", 0x0D: "\\r", 0x27: "\\'", 0x3C: "\\x3c", 0x5C: "\\\\"}


def single(site, out):
    site = Path(site)
    html = (site / "index.html").read_text(encoding="utf-8")

    style = (site / "molvendra.css").read_text(encoding="utf-8")
    style = re.sub(r'url\("([^"]+\.woff2)"\)', lambda m: 'url("%s")' % data_uri("font/woff2", site / m.group(1)), style)
    # The program reads its WebAssembly from here instead of fetching a file beside it: each byte one
    # character of a string, which gzip packs a fifth smaller than base64, whose six-bit groups hide
    # the bytes' repetitions from it.
    wasm = "".join(BYTE_ESCAPES.get(byte, chr(byte)) for byte in (site / "Molvendra.wasm").read_bytes())
    # The loader first, whose notice the program shows when it cannot start.
    script = (site / "loader.js").read_text(encoding="utf-8") + (
        "var Module = { wasmBinary: Uint8Array.from('%s', function (c) { return c.charCodeAt(0); }) };\n"
        % wasm) + (site / "Molvendra.js").read_text(encoding="utf-8")
    if "</script" in script or "</style" in style:
        sys.exit("the program or its style sheet would end its element early")

    # Nothing comes from outside the file: the inline parts by their hashes, fonts and icon as data.
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; font-src data:; img-src data:; "
              "base-uri 'none'; object-src 'none'" % (csp_hash(script), csp_hash(style)))
    lines = []
    for line in html.splitlines():
        if "Content-Security-Policy" in line:
            line = re.sub(r'content="[^"]*"', 'content="%s"' % policy, line)
        elif 'rel="preload"' in line or 'rel="manifest"' in line or "<script src=" in line:
            continue
        elif 'rel="stylesheet"' in line:
            line = "<style>%s</style>" % style
        elif 'rel="icon"' in line:
            line = '<link rel="icon" href="%s" type="image/x-icon">' % data_uri("image/x-icon", site / "favicon.ico")
        elif 'class="licences"' in line:
            # The notices themselves, shown over the page while the link's target: the single file
            # has nothing beside it to open.
            line = line.replace('href="notices.html"', 'href="#notices"').replace(
                "</footer>", '<section id="notices" class="notices" lang="en">%s<p lang="de"><a href="#">Schließen</a></p>'
                "</section></footer>" % notices(site / "notices.html"))
        elif line == "</body>":
            # At the end of the body: an inline script runs at once, and the program appends to it.
            lines.append("<script>%s</script>" % script)
        lines.append(line)
    Path(out).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    commands = {"font": font, "icons": icons, "metrics": metrics, "site": site, "single": single}
    if len(sys.argv) != 4 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])
