#!/usr/bin/python3
"""Builds content/fonts/KrutiDev010.ttf, the legacy-encoding Devanagari font of Lekhora.

Legacy Hindi typing uses a font that draws Latin key codes as Devanagari glyphs: "d" is क, "k"
is the ा stem, "f" is the ि sign typed before its letter, "Z" is the reph typed after its
syllable. This script makes such a font from Noto Sans Devanagari (SIL Open Font License 1.1):
for every key code it shapes the Unicode meaning with HarfBuzz and copies the resulting glyph
outlines into one glyph. A small OpenType layer places the marks on each letter and picks the
length of the ि sign from the width of the letters after it.

Run with Debian's Python (python3-fonttools, python3-booleanoperations, libharfbuzz-bin,
fonts-noto-core):  /usr/bin/python3 tools/krutidev-font/generate.py [OUTPUT.ttf]
The font's date is SOURCE_DATE_EPOCH when set, otherwise a fixed date, so the output is
byte-identical from run to run.
"""

import json
import os
import subprocess
import sys

from booleanOperations import BooleanOperationManager
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.basePen import BasePen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.pointPen import PointToSegmentPen, SegmentToPointPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "..", "content", "fonts", "KrutiDev010.ttf")

FAMILY = "Lekhora Legacy Devanagari"
POSTSCRIPT = "LekhoraLegacyDevanagari-Regular"
VERSION = "1.000"
ZWJ = "\u200d"
FONT_DATE = 1767225600  # 2026-01-01, the default date written into the font

# ---------------------------------------------------------------------------------------------
# What each key code draws.

# Spacing glyphs: the key draws the shaped Unicode text.
BASES = {
    # consonants
    "d": "क", "x": "ग", "Ä": "घ", "³": "ङ", "p": "च", "N": "छ", "t": "ज", ">": "झ", "¥": "ञ",
    "V": "ट", "B": "ठ", "M": "ड", "<": "ढ", "r": "त", "n": "द", "è": "ध", "u": "न", "i": "प",
    "Q": "फ", "c": "ब", "Ò": "भ", "e": "म", ";": "य", "j": "र", "y": "ल", "G": "ळ", "o": "व",
    "l": "स", "g": "ह",
    # conjuncts and letters with a vowel sign built in
    "K": "ज्ञ", "ô": "क्क", "ä": "क्त", "–": "दृ", "—": "कृ", "Ñ": "कृ", "é": "न्न", "à": "ह्न",
    "á": "ह्य", "â": "हृ", "ã": "ह्म", "í": "द्द", "Ì": "द्द", "=": "त्र", "|": "द्य", "}": "द्व",
    "J": "श्र", "Ø": "क्र", "Ý": "फ्र", "æ": "द्र", "ç": "प्र", "Á": "प्र", "#": "रु", ":": "रू",
    "ê": "ट्ट", "Í": "ट्ट", "ë": "ट्ठ", "Î": "ट्ठ", "ì": "ड्ड", "Ï": "ड्ड", "ï": "ड्ढ", "Ô": "ड्ढ",
    ")": "द्ध",
    # independent vowels
    "v": "अ", "Ã": "ई", "b": "इ", "m": "उ", "Å": "ऊ", ",": "ए", "_": "ऋ",
    # Devanagari digits
    "å": "०", "ƒ": "१", "„": "२", "…": "३", "†": "४", "‡": "५", "ˆ": "६", "‰": "७", "Š": "८",
    "‹": "९",
    # signs and punctuation
    "ñ": "॰", "Œ": "॰", "•": "ऽ", "·": "ऽ", "∙": "ऽ", "A": "।",
    "‘": '"', "’": '"', "“": "'", "”": "'", "\\": "?", "^": "‘", "*": "’", "Þ": "“", "ß": "”",
    "(": ";", "¼": "(", "½": ")", "À": "}", "¾": "=", "-": ".", "&": "-", "μ": "-", "]": ",",
    "@": "/", "$": "+", "!": "!",
    "0": "0", "1": "1", "2": "2", "3": "3", "4": "4", "5": "5", "6": "6", "7": "7", "8": "8",
    "9": "9",
}

# Half letters whose full form is the half followed by the ा stem ("Hk" is भ): the full letter
# with the stem cut off, so that half + "k" draws exactly the full letter.
CUT_HALVES = {
    "[": "ख", "X": "ग", "?": "घ", "P": "च", "T": "ज", "÷": "झ", "Ö": "झ", ".": "ण", "R": "त",
    "F": "थ", "/": "ध", "Ë": "ध", "U": "न", "I": "प", "C": "ब", "H": "भ", "E": "म", "¸": "य",
    "Y": "ल", "O": "व", "'": "श", "Ü": "श", '"': "ष", "L": "स", "{": "क्ष", "Ù": "त्त",
    "™": "न्न", "«": "त्र",
}

# Half letters without a stem: the source font's own half form.
HALF_FORMS = {"D": "क्", "¶": "फ्", "º": "ह्"}

# Spacing vowel signs, taken by glyph name.
SPACING_SIGNS = {
    "k": "aavowelsigndeva",             # ा
    "%": "visargadeva",                 # ः
    "h": "iivowelsigndeva",             # ी
    "‚": "ocandravowelsigndeva",        # ॉ
    "È": "iivowelsignanusvaradeva",     # ीं
    "Ê": "iivowelsignrephdeva",         # ी with reph
}

# The ि sign and its forms with anusvara and reph, typed before the letter.
PRE_BASE = {
    "f": "ivowelsign",
    "Ç": "ivowelsignanusvara",
    "¯": "ivowelsignanusvara",
    "Æ": "ivowelsignreph",
    "É": "ivowelsignrephanusvara",
}

# Signs drawn over or under the letter before them (zero advance). The source font draws them
# in place for a letter whose stem is its right edge; other letters get positions below.
MARKS = {
    "q": "uvowelsigndeva", "w": "uuvowelsigndeva", "`": "rvocalicvowelsigndeva",
    "\u0300": "rvocalicvowelsigndeva", "s": "evowelsigndeva", "S": "aivowelsigndeva",
    "a": "anusvaradeva", "¡": "candrabindudeva", "W": "ecandravowelsigndeva", "~": "viramadeva",
    "+": "nuktadeva", "Z": "rephdeva", "±": "rephanusvaradeva", "®": "aivowelsignanusvaradeva",
    "z": "vattudeva",
}
# The subscript ra under a letter without a stem (ट्र): cut from the ligature.
CARET_RA = ("ª", "ट्र", "ट")
# The post-base ya (्य) of ड्य, छ्य, ट्य: cut from the ligature.
YA_SIGNS = (("Ó", "î"), "ड्य", "ड")

# Unicode meanings of the marks, for finding their place on each letter.
MARK_MEANINGS = {
    "q": "ु", "w": "ू", "`": "ृ", "\u0300": "ृ", "s": "े", "S": "ै", "a": "ं", "¡": "ँ", "W": "ॅ",
    "~": "्", "+": "़", "®": "ैं",
}
REPH_MARKS = {"Z": "", "±": "ं"}

# Key sequences drawn as one glyph: इ with a reph key is ई.
LIGATURES = {"bZ": "ई", "b±": "ईं"}


# ---------------------------------------------------------------------------------------------
# Outlines

class Contour:
    """One closed contour as point-pen data, drawable again (for booleanOperations)."""

    def __init__(self, points):
        self.points = points

    def __len__(self):
        return len(self.points)

    def drawPoints(self, pen):
        pen.beginPath()
        for x, y, segment_type, smooth in self.points:
            pen.addPoint((x, y), segmentType=segment_type, smooth=smooth)
        pen.endPath()


class ContourCollector:
    """A point pen that keeps what is drawn as a list of Contour."""

    def __init__(self):
        self.contours = []
        self._points = None

    def beginPath(self, identifier=None, **kwargs):
        self._points = []

    def addPoint(self, pt, segmentType=None, smooth=False, name=None, identifier=None, **kwargs):
        self._points.append((pt[0], pt[1], segmentType, smooth))

    def endPath(self):
        if self._points:
            self.contours.append(Contour(self._points))
        self._points = None

    def addComponent(self, glyphName, transformation, identifier=None, **kwargs):
        raise ValueError("components are decomposed before collecting")


class QuadraticToCubicPen(BasePen):
    """Passes an outline on with its quadratic curves written as the equal cubic ones (the
    boolean operations work on cubic curves)."""

    def __init__(self, out):
        super().__init__(None)
        self.out = out

    def _moveTo(self, pt):
        self.out.moveTo(pt)

    def _lineTo(self, pt):
        self.out.lineTo(pt)

    def _curveToOne(self, pt1, pt2, pt3):
        self.out.curveTo(pt1, pt2, pt3)

    def _qCurveToOne(self, pt1, pt2):
        pt0 = self._getCurrentPoint()
        c1 = (pt0[0] + 2 * (pt1[0] - pt0[0]) / 3, pt0[1] + 2 * (pt1[1] - pt0[1]) / 3)
        c2 = (pt2[0] + 2 * (pt1[0] - pt2[0]) / 3, pt2[1] + 2 * (pt1[1] - pt2[1]) / 3)
        self.out.curveTo(c1, c2, pt2)

    def _closePath(self):
        self.out.closePath()

    def _endPath(self):
        self.out.endPath()


class Source:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.advance = {name: self.font["hmtx"][name][0] for name in self.font.getGlyphOrder()}

    def contours(self, name, dx=0, dy=0):
        recording = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(recording)
        collector = ContourCollector()
        recording.replay(TransformPen(QuadraticToCubicPen(SegmentToPointPen(collector)), (1, 0, 0, 1, dx, dy)))
        return collector.contours


def shape_all(texts):
    """Shapes each text with HarfBuzz: [(glyph name, x, y)], total advance."""
    joined = "\n".join(texts) + "\n"
    out = subprocess.run(["hb-shape", "--output-format=json", SOURCE, "--text-file=/dev/stdin"],
                         input=joined.encode("utf-8"), capture_output=True, check=True).stdout
    results = []
    for line in out.decode("utf-8").splitlines():
        if not line.strip():
            continue
        pen = 0
        run = []
        for g in json.loads(line):
            run.append((g["g"], pen + g["dx"], g["dy"]))
            pen += g["ax"]
        results.append((run, pen))
    if len(results) != len(texts):
        raise RuntimeError("hb-shape returned %d runs for %d texts" % (len(results), len(texts)))
    return dict(zip(texts, results))


def rectangle(x0, y0, x1, y1):
    return Contour([(x0, y0, "line", False), (x0, y1, "line", False), (x1, y1, "line", False),
                    (x1, y0, "line", False)])


def clip(contours, x0, x1):
    """The part of the outline between x0 and x1."""
    collector = ContourCollector()
    BooleanOperationManager.intersection(contours, [rectangle(x0, -2000, x1, 3000)], collector)
    return collector.contours


def subtract(contours, cut):
    collector = ContourCollector()
    BooleanOperationManager.difference(contours, cut, collector)
    return collector.contours


def shift(contours, dx):
    return [Contour([(x + dx, y, t, s) for x, y, t, s in c.points]) for c in contours]


def tt_glyph(contours):
    pen = TTGlyphPen(None)
    point_pen = PointToSegmentPen(Cu2QuPen(pen, 1.0, reverse_direction=False))
    for c in contours:
        c.drawPoints(point_pen)
    return pen.glyph()


# ---------------------------------------------------------------------------------------------
# Building the glyphs

def glyph_name(key):
    return "kd%04X" % ord(key)


class Builder:
    def __init__(self, source):
        self.src = source
        self.outlines = {}   # glyph name -> contours
        self.advances = {}   # glyph name -> advance width
        self.cmap = {}       # code point -> glyph name
        self.meaning = {}    # glyph name -> Unicode text it draws (for positioning)
        self.kind = {}       # glyph name -> "base", "half", "stem", "mark", "prebase"

    def add(self, key, contours, advance, kind, meaning=""):
        name = glyph_name(key)
        self.outlines[name] = contours
        self.advances[name] = int(round(advance))
        self.cmap[ord(key)] = name
        self.kind[name] = kind
        self.meaning[name] = meaning
        return name

    def from_run(self, run):
        contours = []
        for name, x, y in run:
            if name in ("uni25CC", ".notdef"):
                raise ValueError("the source font cannot shape a glyph here: %r" % (run,))
            contours += self.src.contours(name, x, y)
        return contours

    def build(self):
        texts = set(BASES.values()) | set(LIGATURES.values()) | set(CUT_HALVES.values())
        texts |= {t + ZWJ for t in HALF_FORMS.values()}
        texts |= {CARET_RA[1], CARET_RA[2], YA_SIGNS[1], YA_SIGNS[2]}
        shaped = shape_all(sorted(texts))
        aa = self.src.advance["aavowelsigndeva"]

        for key, text in BASES.items():
            run, advance = shaped[text]
            self.add(key, self.from_run(run), advance, "base", text)

        for keys, text in LIGATURES.items():
            run, advance = shaped[text]
            name = "_".join(glyph_name(k) for k in keys)
            self.outlines[name] = self.from_run(run)
            self.advances[name] = advance
            self.kind[name] = "base"

        for key, text in CUT_HALVES.items():
            run, advance = shaped[text]
            # The ा sign starts where the stem of the full letter starts; its headline covers the
            # cut, so half + ा is the full letter.
            cut_at = advance - aa
            self.add(key, clip(self.from_run(run), -1000, cut_at + 8), cut_at, "half", text + "्")

        for key, text in HALF_FORMS.items():
            run, advance = shaped[text + ZWJ]
            run = [g for g in run if g[0] != "space"]
            self.add(key, self.from_run(run), advance, "half", text)

        for key, name in SPACING_SIGNS.items():
            kind = "stem" if key in "k‚" else "base"
            self.add(key, self.src.contours(name), self.src.advance[name], kind)

        for key, prefix in PRE_BASE.items():
            name = prefix + "deva"
            self.add(key, self.src.contours(name), self.src.advance[name], "prebase")

        for key, name in MARKS.items():
            self.add(key, self.src.contours(name), 0, "mark")

        # Subscript ra for letters without a stem: the ligature minus the letter, drawn back.
        key, ligature, letter = CARET_RA
        lig_run, _ = shaped[ligature]
        letter_run, letter_advance = shaped[letter]
        caret = subtract(self.from_run(lig_run), self.from_run(letter_run))
        self.add(key, shift(caret, -letter_advance), 0, "mark")

        # Post-base ya: the ligature beyond the letter.
        keys, ligature, letter = YA_SIGNS
        lig_run, lig_advance = shaped[ligature]
        _, letter_advance = shaped[letter]
        ya = shift(clip(self.from_run(lig_run), letter_advance - 8, 5000), -letter_advance)
        for k in keys:
            self.add(k, ya, lig_advance - letter_advance, "stem", "्य")

        # Space, no-break space and the word joiner (used to keep legacy words together).
        space = self.src.advance["space"]
        self.add(" ", [], space, "space")
        self.cmap[0xA0] = glyph_name(" ")
        self.add("\u2060", [], 0, "space")

    # -----------------------------------------------------------------------------------------
    # OpenType layer

    def features(self):
        lines = []
        bases = sorted(n for n, k in self.kind.items() if k in ("base", "half", "stem"))
        marks = sorted(n for n, k in self.kind.items() if k == "mark")
        lines.append("languagesystem DFLT dflt;")
        lines.append("languagesystem latn dflt;")
        lines.append("@BASES = [%s];" % " ".join(bases))
        lines.append("@MARKS = [%s];" % " ".join(marks))
        lines.append("table GDEF { GlyphClassDef @BASES, , @MARKS, ; } GDEF;")
        lines.append("feature rlig {")
        for keys in LIGATURES:
            lines.append("  sub %s by %s;" % (" ".join(glyph_name(k) for k in keys),
                                               "_".join(glyph_name(k) for k in keys)))
        lines.append("} rlig;")
        lines += self.i_sign_lengths()
        lines += self.mark_positions()
        return "\n".join(lines) + "\n"

    def i_sign_lengths(self):
        """The ि sign comes in lengths that reach over letters of different widths: the source
        font chooses one per letter. Here the choice follows the total width of the letters
        between the sign and the stem it hangs from."""
        consonants = [chr(c) for c in range(0x0915, 0x093A)]
        shaped = shape_all([c + "ि" for c in consonants])
        reach = {}   # variant glyph -> widths of letters that use it
        for c in consonants:
            run, _ = shaped[c + "ि"]
            sign = run[0][0]
            letter_width = sum(self.src.advance[g[0]] for g in run[1:])
            if sign.startswith("ivowelsign") and sign[10:12].isdigit():
                reach.setdefault(sign, []).append(letter_width)
        variants = sorted((sum(w) / len(w), v[10:12]) for v, w in reach.items())
        if not variants:
            return []

        def variant_for(width):
            return min(variants, key=lambda v: abs(v[0] - width))[1]

        # The lengths exist for the plain sign and its anusvara and reph forms.
        names = {}
        for key, prefix in PRE_BASE.items():
            base = glyph_name(key)
            for _, number in variants:
                source = prefix + number + "deva"
                if source not in self.src.advance:
                    continue
                alt = "%s.%s" % (base, number)
                if alt not in self.outlines:
                    self.outlines[alt] = self.src.contours(source)
                    self.advances[alt] = self.src.advance[source]
                    self.kind[alt] = "prebase-alt"
                names[(key, number)] = alt

        full = [n for n, k in self.kind.items() if k in ("base", "stem") and self.meaning.get(n)
                and any(0x0915 <= ord(ch) <= 0x0939 for ch in self.meaning[n])]
        halves = [n for n, k in self.kind.items() if k == "half"]
        stem = glyph_name("k")
        aa = self.advances[stem]

        # Width classes: glyphs grouped by the length they call for.
        def classes(glyphs, extra):
            out = {}
            for g in glyphs:
                out.setdefault(variant_for(self.advances[g] + extra), []).append(g)
            return out

        lines = ["lookup ISignLengths {"]
        rules = []
        # ि + half + half + ा (स्थि): the sign hangs from the stem after both halves.
        for h1 in halves:
            for number, group in classes(halves, self.advances[h1] + aa).items():
                rules.append(("%s %s" % (h1, "[%s]" % " ".join(sorted(group))), stem, number))
        # ि + half + full letter, and ि + half + ा.
        for number, group in classes(halves, aa).items():
            rules.append(("[%s]" % " ".join(sorted(group)), stem, number))
        for h in halves:
            for number, group in classes(full, self.advances[h]).items():
                rules.append((h, "[%s]" % " ".join(sorted(group)), number))
        for key in PRE_BASE:
            sign = glyph_name(key)
            for first, second, number in rules:
                alt = names.get((key, number))
                if alt:
                    lines.append("  sub %s' %s %s by %s;" % (sign, first, second, alt))
            for number, group in classes(full, 0).items():
                alt = names.get((key, number))
                if alt:
                    lines.append("  sub %s' [%s] by %s;" % (sign, " ".join(sorted(group)), alt))
        lines.append("} ISignLengths;")
        lines.append("feature calt { lookup ISignLengths; } calt;")
        return lines

    def mark_positions(self):
        """Each mark sits where the source font puts it on the letter's Unicode meaning."""
        bases = [n for n, k in self.kind.items() if k == "base" and self.meaning.get(n)
                 and any(0x0900 <= ord(ch) <= 0x097F for ch in self.meaning[n])]
        texts = []
        plan = []
        for key, sign in list(MARK_MEANINGS.items()) + list(REPH_MARKS.items()):
            for base in bases:
                if key in REPH_MARKS and not 0x0915 <= ord(self.meaning[base][0]) <= 0x0939:
                    continue  # a reph stands only on a consonant
                text = ("र्" + self.meaning[base] + sign) if key in REPH_MARKS else self.meaning[base] + sign
                texts.append(text)
                plan.append((key, base, text))
        shaped = shape_all(sorted(set(texts)))
        anchors = {}  # mark key -> {base: (x, y)}
        for key, base, text in plan:
            run, _ = shaped[text]
            mark_name = MARKS[key]
            found = [g for g in run if g[0] == mark_name]
            others = [g for g in run if g[0] != mark_name and g[0] != "dummymarkdeva"]
            if len(found) != 1:
                continue
            width = sum(self.src.advance[g[0]] for g in others)
            # The mark's place relative to the end of the letter, as the stem default has it.
            x = found[0][1] - width
            y = found[0][2]
            anchors.setdefault(key, {})[base] = (self.advances[base] + x, y)
        lines = []
        for key in list(MARK_MEANINGS) + list(REPH_MARKS):
            lines.append("markClass %s <anchor 0 0> @M_%04X;" % (glyph_name(key), ord(key)))
        lines.append("lookup MarkPlaces {")
        for key in list(MARK_MEANINGS) + list(REPH_MARKS):
            for base, (x, y) in sorted(anchors.get(key, {}).items()):
                if (x, y) == (self.advances[base], 0):
                    continue
                lines.append("  pos base %s <anchor %d %d> mark @M_%04X;" % (base, x, y, ord(key)))
        lines.append("} MarkPlaces;")
        lines.append("feature mark { lookup MarkPlaces; } mark;")
        return lines


# ---------------------------------------------------------------------------------------------
# The font file

def build_font(builder, output):
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", FONT_DATE))
    seconds_1904 = epoch + 2082844800
    source = builder.src.font
    features = builder.features()  # adds the ि lengths to the glyphs

    order = [".notdef"] + sorted(n for n in builder.outlines if n != ".notdef")
    notdef_pen = TTGlyphPen(None)
    for c in [rectangle(50, 0, 450, 700), rectangle(100, 650, 400, 50)]:
        c.drawPoints(PointToSegmentPen(notdef_pen))
    glyphs = {".notdef": notdef_pen.glyph()}
    metrics = {".notdef": (500, 50)}
    for name in order[1:]:
        glyph = tt_glyph(builder.outlines[name])
        glyphs[name] = glyph
        glyph.recalcBounds(None)
        lsb = getattr(glyph, "xMin", 0) if builder.outlines[name] else 0
        metrics[name] = (builder.advances[name], lsb)

    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(builder.cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    hhea = source["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent, lineGap=hhea.lineGap)
    copyright = ("Copyright 2015 Google Inc. All Rights Reserved. Glyphs arranged for the legacy "
                 "typewriter encoding by the Lekhora authors.")
    licence = source["name"].getDebugName(13)
    fb.setupNameTable({
        "copyright": copyright,
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "%s;%s" % (VERSION, POSTSCRIPT),
        "fullName": FAMILY + " Regular",
        "version": "Version " + VERSION,
        "psName": POSTSCRIPT,
        "description": "Devanagari for text in the legacy Hindi typewriter encoding, made from "
                       "Noto Sans Devanagari.",
        "licenseDescription": licence,
        "licenseInfoURL": "https://openfontlicense.org",
    })
    os2 = source["OS/2"]
    fb.setupOS2(
        fsType=0,  # installable: printed documents may embed it
        sTypoAscender=os2.sTypoAscender, sTypoDescender=os2.sTypoDescender,
        sTypoLineGap=os2.sTypoLineGap, usWinAscent=os2.usWinAscent, usWinDescent=os2.usWinDescent,
        sxHeight=os2.sxHeight, sCapHeight=os2.sCapHeight, achVendID="LKHR",
        ulUnicodeRange1=1, ulCodePageRange1=1, usWeightClass=400,
    )
    fb.setupPost()
    fb.setupHead(unitsPerEm=1000, created=seconds_1904, modified=seconds_1904, fontRevision=1.0)
    addOpenTypeFeaturesFromString(fb.font, features)
    fb.font.recalcTimestamp = False
    fb.save(output)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    builder = Builder(Source(SOURCE))
    builder.build()
    build_font(builder, output)
    print("wrote %s (%d glyphs)" % (os.path.normpath(output), len(builder.outlines) + 1))


if __name__ == "__main__":
    main()
