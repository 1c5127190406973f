#!/usr/bin/env bash
# Writes data/audit/SansWidths.inc: the advance width of every character of a
# free sans-serif font (Liberation Sans Regular by default), in font units, as
# C++ initialiser rows the audit library compiles in. The audit measures titles
# and descriptions in pixels with it, so the command line and the window agree.
#
#   scripts/make-width-table.sh [FONT.ttf] [OUTPUT]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
font=${1:-/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf}
output=${2:-$here/data/audit/SansWidths.inc}
[ -f "$font" ] || { echo "No font file at $font (install fonts-liberation2, or name a .ttf)" >&2; exit 1; }

# The Debian python has fonttools; a python of its own on the PATH may not.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

"$python" - "$font" "$output" <<'PY'
import os, sys
from fontTools.ttLib import TTFont

font_path, output = sys.argv[1], sys.argv[2]
font = TTFont(font_path)
cmap = font.getBestCmap()
hmtx = font["hmtx"]
units_per_em = font["head"].unitsPerEm
name = font["name"].getDebugName(4) or os.path.basename(font_path)

rows = sorted((cp, hmtx[glyph][0]) for cp, glyph in cmap.items() if cp <= 0x10FFFF)
tmp = output + ".tmp"
with open(tmp, "w", encoding="ascii") as out:
    out.write("// Made by scripts/make-width-table.sh from %s; do not edit.\n" % name)
    out.write("// Rows: {code point, advance width in font units}; sorted by code point.\n")
    out.write("#define KEYLOOM_SANS_UNITS_PER_EM %d\n" % units_per_em)
    for cp, advance in rows:
        out.write("{0x%04X, %d},\n" % (cp, advance))
os.replace(tmp, output)
print("%s: %d characters, %d units per em" % (output, len(rows), units_per_em))
PY
