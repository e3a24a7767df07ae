#!/usr/bin/python3
"""Makes data/fonts/alefbet.ttf, the font "Alefbet" of the Hebrew name box.

The Hebrew keyboard of the Individual Form stores plain character codes
(the key A gives code 125, and so on); this font draws each of those codes
as a Hebrew letter, so the name shows and prints in Hebrew.

The letters are copied from the Simple CLM font of Debian's `culmus` package
(GPL-2 with the font exception, see data/fonts/LICENSE). The generated font
is committed: building Kinloft never runs this script. To make it again:

    apt-get install culmus python3-fonttools
    /usr/bin/python3 scripts/make-alefbet-font.py [SOURCE.ttf] [OUTPUT.ttf]

Each code draws the Hebrew letter of the key that gives it on a standard
Hebrew keyboard (SI-1452). Where two keys give one code the small letter's
letter wins; a capital draws the final form of its key's letter where that
letter has one. Where two keys of the same case give one code, the letter
that no other code draws wins, and then the key first in the alphabet. The
keys that give no letter on the Hebrew keyboard (W gives the geresh) draw
that sign. Digits and the blank are copied as they are.

The Hebrew signs are drawn a fifth larger than in Simple CLM, so that they
stand as tall as the capitals of the text beside them, and the font's
ascent and descent are those of DejaVu Sans (the usual text font of
printouts): text pieces drawn from one top edge share their baseline.
"""

import sys

from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

SOURCE = "/usr/share/fonts/truetype/culmus/SimpleCLM-Medium.ttf"
OUTPUT = "data/fonts/alefbet.ttf"
FAMILY = "Alefbet"
SCALE = 1.2
# DejaVu Sans, in units of 2048 to the em.
ASCENT, DESCENT = 1901, 483
TYPO_ASCENDER, TYPO_DESCENDER, TYPO_LINE_GAP = 1556, -492, 410

# The codes each letter key gives in the Hebrew mode: (capital, small).
KEY_CODES = {
    "A": (125, 125), "B": (80, 80), "C": (58, 34), "D": (73, 73), "E": (87, 87),
    "F": (62, 65), "G": (79, 79), "H": (82, 85), "I": (68, 68), "J": (82, 82),
    "K": (78, 78), "L": (76, 76), "M": (74, 75), "N": (71, 72), "O": (70, 70),
    "P": (62, 83), "Q": (78, 78), "R": (66, 66), "S": (70, 70), "T": (88, 90),
    "U": (69, 69), "V": (89, 89), "W": (67, 86), "X": (77, 60), "Y": (87, 87),
    "Z": (84, 84),
}

# What each key gives on a standard Hebrew keyboard (None: no Hebrew sign).
HEBREW_KEYS = {
    "A": "\u05e9", "B": "\u05e0", "C": "\u05d1", "D": "\u05d2", "E": "\u05e7",
    "F": "\u05db", "G": "\u05e2", "H": "\u05d9", "I": "\u05df", "J": "\u05d7",
    "K": "\u05dc", "L": "\u05da", "M": "\u05e6", "N": "\u05de", "O": "\u05dd",
    "P": "\u05e4", "Q": None, "R": "\u05e8", "S": "\u05d3", "T": "\u05d0",
    "U": "\u05d5", "V": "\u05d4", "W": "\u05f3", "X": "\u05e1", "Y": "\u05d8",
    "Z": "\u05d6",
}

FINAL_FORMS = {
    "\u05db": "\u05da",  # kaf
    "\u05de": "\u05dd",  # mem
    "\u05e0": "\u05df",  # nun
    "\u05e4": "\u05e3",  # pe
    "\u05e6": "\u05e5",  # tsadi
}


def letter_table():
    """Code -> the Hebrew character it draws."""
    candidates = {}  # code -> [(rank, key, character)]
    for key, (capital, small) in KEY_CODES.items():
        sign = HEBREW_KEYS[key]
        if sign is None:
            continue
        candidates.setdefault(small, []).append((0, key, sign))
        candidates.setdefault(capital, []).append((1, key, FINAL_FORMS.get(sign, sign)))
    table = {}
    # Codes with one clear winner first, so a tie can prefer a letter that
    # is drawn nowhere else.
    for code, found in candidates.items():
        best = min(rank for rank, _, _ in found)
        signs = sorted({(key, sign) for rank, key, sign in found if rank == best})
        if len({sign for _, sign in signs}) == 1:
            table[code] = signs[0][1]
    for code, found in sorted(candidates.items()):
        if code in table:
            continue
        best = min(rank for rank, _, _ in found)
        signs = sorted({(key, sign) for rank, key, sign in found if rank == best})
        drawn = set(table.values())
        fresh = [sign for _, sign in signs if sign not in drawn]
        table[code] = fresh[0] if fresh else signs[0][1]
    for digit in "0123456789 ":
        table[ord(digit)] = digit
    return table


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    table = letter_table()

    font = TTFont(source, recalcTimestamp=False)
    source_cmap = font.getBestCmap()
    glyph_of = {code: source_cmap[ord(char)] for code, char in table.items()}

    options = Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "FFTM"]
    options.name_IDs = [0]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = Subsetter(options)
    subsetter.populate(glyphs=sorted(set(glyph_of.values())))
    subsetter.subset(font)

    glyf, hmtx = font["glyf"], font["hmtx"]
    scale = SCALE * 2048 / font["head"].unitsPerEm
    for code, char in table.items():
        if not "\u05d0" <= char <= "\u05f4":
            continue
        glyph = glyf[glyph_of[code]]
        if glyph.isComposite():
            raise SystemExit(f"{glyph_of[code]}: composite glyphs are not scaled")
        if glyph.numberOfContours and not getattr(glyph, "_scaled", False):
            glyph.coordinates.scale((scale, scale))
            glyph.coordinates.toInt()
            glyph.recalcBounds(glyf)
            glyph._scaled = True
            width, lsb = hmtx[glyph_of[code]]
            hmtx[glyph_of[code]] = (round(width * scale), glyph.xMin)

    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = ASCENT, -DESCENT, 0

    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
        sub.cmap = dict(glyph_of)
        cmap.tables.append(sub)
    font["cmap"] = cmap

    name = font["name"]
    copyright_text = name.getDebugName(0) or ""
    name.names = []
    for name_id, text in (
        (0, copyright_text.strip() + "\nAlefbet: the Hebrew letters of Simple CLM under the "
         "character codes of the Kinloft Hebrew keyboard."),
        (1, FAMILY),
        (2, "Regular"),
        (3, FAMILY + " Regular"),
        (4, FAMILY),
        (5, "Version 1.000"),
        (6, FAMILY + "-Regular"),
        (13, "GNU General Public License version 2, with the font exception "
             "(see the LICENSE file beside this font)."),
    ):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)

    os2 = font["OS/2"]
    os2.usWinAscent, os2.usWinDescent = ASCENT, DESCENT
    os2.sTypoAscender, os2.sTypoDescender = TYPO_ASCENDER, TYPO_DESCENDER
    os2.sTypoLineGap = TYPO_LINE_GAP
    codes = sorted(glyph_of)
    os2.usFirstCharIndex, os2.usLastCharIndex = codes[0], codes[-1]
    os2.ulUnicodeRange1, os2.ulUnicodeRange2 = 1, 0  # Basic Latin
    os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0
    os2.ulCodePageRange1, os2.ulCodePageRange2 = 1, 0  # Latin 1
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | 0b1000000  # Regular
    font["head"].macStyle = 0
    font["post"].formatType = 2.0

    font.save(output)
    for code in codes:
        print(f"{code:3d} {chr(code)!r:5} -> U+{ord(table[code]):04X} {glyph_of[code]}")


if __name__ == "__main__":
    main()
