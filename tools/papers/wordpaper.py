"""Building blocks for the word-processor efficiency papers.

A paper source describes three things side by side:
  * the working matter (the document the candidate starts from), paragraph by paragraph;
  * each question: its instruction, marks, marking rules, and the edits that carry it out;
  * the model answer, which is the working matter with every question's edits applied and written
    the way the editor writes a snapshot (canonical point lengths, every run member, ids
    "block-<i>", the commands used in `operations`).

Rules that name a paragraph by position are resolved against the finished model answer and refer
to body blocks (`kind` "body"), so a header, a footer or empty paragraphs the candidate adds never
shift them; the builder refuses a paper in which a block inserted by one question would shift the
position of a paragraph another rule points at.

Hindi text is written in Unicode here; paragraphs marked `kd=True` are converted to Kruti Dev 010
key codes by the application's own converter (`lekhora-cli convert --to krutidev`).
"""

import copy
import json
import re
import subprocess

RUN_KEYS = ["text", "bold", "italic", "underline", "strike", "superscript", "subscript", "fontFamily",
            "fontSize", "color", "highlight", "doubleStrike", "href", "bookmark", "field",
            "underlineStyle", "underlineColor", "underlineThickness", "underlineWordsOnly", "smallCaps",
            "allCaps", "hidden", "charScale", "charSpacing", "charPosition", "kerningEnabled", "kerningMin",
            "outline", "emboss"]

RUN_DEFAULTS = {"bold": False, "italic": False, "underline": False, "strike": False, "superscript": False,
                "subscript": False, "fontFamily": None, "fontSize": None, "color": None, "highlight": None,
                "doubleStrike": False, "href": None, "bookmark": None, "field": None, "underlineStyle": None,
                "underlineColor": None, "underlineThickness": None, "underlineWordsOnly": False,
                "smallCaps": False, "allCaps": False, "hidden": False, "charScale": None, "charSpacing": None,
                "charPosition": None, "kerningEnabled": False, "kerningMin": None, "outline": False,
                "emboss": False}

KRUTI_DEV = "Kruti Dev 010"
SAVED_AT = "2026-01-12T10:18:21.338Z"

_CLI = None
_KD_CACHE = {}


def set_cli(path):
    global _CLI
    _CLI = path


def kruti(text):
    """Unicode Hindi → Kruti Dev 010 key codes, checked by converting back."""
    if text in _KD_CACHE:
        return _KD_CACHE[text]
    out = subprocess.run([_CLI, "convert", "--to", "krutidev", "-"], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    if out.endswith("\n") and not text.endswith("\n"):
        out = out[:-1]
    back = subprocess.run([_CLI, "convert", "--to", "unicode", "-"], input=out.encode("utf-8"),
                          capture_output=True, check=True).stdout.decode("utf-8")
    if back.endswith("\n") and not out.endswith("\n"):
        back = back[:-1]
    if back != text:
        raise SystemExit("Kruti Dev round trip changed the text:\n  %s\n  %s" % (text, back))
    _KD_CACHE[text] = out
    return out


def number_text(value):
    """Numbers written the way the application writes them (25, 1.15, 0.5)."""
    if isinstance(value, bool):
        raise TypeError("boolean is not a number")
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return repr(value) if isinstance(value, float) else str(value)


def points(inches):
    """A length in inches as the editor writes it: points rounded to six decimals, "pt"."""
    value = round(inches * 72, 6)
    if value == 0:
        return "0pt"
    return number_text(value) + "pt"


def pt(value):
    value = round(value, 6)
    return "0pt" if value == 0 else number_text(value) + "pt"


# ----------------------------------------------------------------------------------------------
# Working matter


class Para:
    """One element of the working matter's `paragraphs`."""

    def __init__(self, kind, runs=None, rows=None, **attrs):
        self.kind = kind          # "paragraph", "list-item" or "table"
        self.runs = runs or []    # list of run dicts (working-run members)
        self.rows = rows
        self.attrs = attrs
        self.number = None        # paragraphNumber (1-based)
        self.block = None         # the model answer's block made from it


class Matter:
    def __init__(self, language, font, size, kd_font_size=14):
        self.language = language
        self.font = font
        self.size = size
        self.kd_size = kd_font_size
        self.paras = []

    def _runs(self, parts, kd, font, size, run_props):
        if isinstance(parts, str):
            parts = [parts]
        runs = []
        for part in parts:
            props = {}
            if isinstance(part, tuple):
                part, props = part
            text = kruti(part) if kd else part
            run = {"text": text, "bold": False, "italic": False, "underline": False, "strike": False,
                   "fontFamily": KRUTI_DEV if kd else font, "fontSize": self.kd_size if kd else size,
                   "color": None, "highlight": None}
            run.update(run_props)
            run.update(props)
            runs.append(run)
        return runs

    def p(self, parts, align="justify", indent=0, right=0, spacing=1.15, before=0, after=8, kd=False,
          font=None, size=None, **run_props):
        para = Para("paragraph", self._runs(parts, kd, font or self.font, size or self.size, run_props),
                    alignment=align, leftIndent=indent, rightIndent=right, lineSpacing=spacing,
                    spaceBefore=before, spaceAfter=after, listGroup=None)
        para.kd = kd
        self.paras.append(para)
        para.number = len(self.paras)
        return para

    def li(self, parts, group="list-1", numbered=False, kd=False, font=None, size=None, **run_props):
        para = Para("list-item", self._runs(parts, kd, font or self.font, size or self.size, run_props),
                    alignment="left", leftIndent=0.25, rightIndent=0, lineSpacing=1.15, spaceBefore=0,
                    spaceAfter=0, listGroup=group, numbered=numbered)
        para.kd = kd
        self.paras.append(para)
        para.number = len(self.paras)
        return para

    def table(self, rows, font=None, size=None, kd_columns=()):
        cells = []
        for row in rows:
            cells.append([kruti(c) if i in kd_columns else c for i, c in enumerate(row)])
        para = Para("table", rows=cells)
        para.cell_fonts = [[KRUTI_DEV if i in kd_columns else (font or self.font) for i in range(len(r))]
                           for r in rows]
        para.cell_sizes = [[self.kd_size if i in kd_columns else (size or self.size) for i in range(len(r))]
                           for r in rows]
        para.kd = False
        self.paras.append(para)
        para.number = len(self.paras)
        return para

    def json(self):
        paragraphs = []
        list_items = 0
        fonts = []
        number = 0
        for para in self.paras:
            number += 1
            para.number = number
            if para.kind == "table":
                paragraphs.append({"id": "matter-p-%d" % number, "type": "table", "rows": para.rows,
                                   "cellFonts": para.cell_fonts, "cellSizes": para.cell_sizes})
                for row in para.cell_fonts:
                    for f in row:
                        if f not in fonts:
                            fonts.append(f)
                continue
            entry = {"id": "matter-p-%d" % number, "type": para.kind}
            entry["alignment"] = para.attrs["alignment"]
            for key in ("leftIndent", "rightIndent", "lineSpacing", "spaceBefore", "spaceAfter", "listGroup"):
                entry[key] = para.attrs[key]
            if para.kind == "list-item":
                entry["numbered"] = para.attrs["numbered"]
                list_items += 1
            entry["paragraphNumber"] = number
            entry["runs"] = para.runs
            for r in para.runs:
                if r["fontFamily"] and r["fontFamily"] not in fonts:
                    fonts.append(r["fontFamily"])
            paragraphs.append(entry)
        texts = [p for p in self.paras if p.kind != "table"]
        summary = {
            "paragraphs": len(self.paras),
            "runs": sum(len(p.runs) for p in texts),
            "tables": sum(1 for p in self.paras if p.kind == "table"),
            "listItems": list_items,
            "italicParagraphs": sum(1 for p in texts if p.runs and all(r["italic"] for r in p.runs)),
            "justifiedParagraphs": sum(1 for p in texts if p.attrs["alignment"] == "justify"),
            "fonts": fonts,
        }
        return {"schemaVersion": "1", "language": self.language, "paragraphs": paragraphs,
                "formattingSummary": summary, "warnings": []}


# ----------------------------------------------------------------------------------------------
# Model answer


def full_run(text, **props):
    run = {"text": text}
    for key in RUN_KEYS[1:]:
        run[key] = RUN_DEFAULTS[key]
    run.update(props)
    return run


class Block:
    def __init__(self, type_, runs, attrs, alignment="left", origin=None):
        self.type = type_
        self.runs = runs
        self.attrs = attrs
        self.alignment = alignment
        self.origin = origin
        self.inserted = origin is None

    # Character formatting ------------------------------------------------------------------
    def format_all(self, **props):
        for r in self.runs:
            if r["text"].strip():
                r.update(props)
        return self

    def format_phrase(self, phrase, occurrence=None, **props):
        """Sets `props` on every occurrence of `phrase` (or only the given 0-based occurrence)."""
        text = "".join(r["text"] for r in self.runs)
        spans = [m.start() for m in re.finditer(re.escape(phrase), text)]
        if not spans:
            raise SystemExit("phrase not found: %r in %r" % (phrase, text[:60]))
        if occurrence is not None:
            spans = [spans[occurrence]]
        for start in spans:
            self._split_at(start)
            self._split_at(start + len(phrase))
            pos = 0
            for r in self.runs:
                end = pos + len(r["text"])
                if pos >= start and end <= start + len(phrase) and r["text"]:
                    r.update(props)
                pos = end
        return self

    def format_span(self, start, length, **props):
        """Sets `props` on the characters start … start+length of the block's text."""
        self._split_at(start)
        self._split_at(start + length)
        pos = 0
        for r in self.runs:
            end = pos + len(r["text"])
            if pos >= start and end <= start + length and r["text"]:
                r.update(props)
            pos = end
        return self

    def format_in_phrase(self, phrase, part, **props):
        """Sets `props` on `part` inside the first occurrence of `phrase` ("st" of "1st")."""
        start = self.text().index(phrase) + phrase.index(part)
        return self.format_span(start, len(part), **props)

    def _split_at(self, offset):
        pos = 0
        for i, r in enumerate(self.runs):
            end = pos + len(r["text"])
            if pos < offset < end:
                left = dict(r)
                right = dict(r)
                left["text"] = r["text"][:offset - pos]
                right["text"] = r["text"][offset - pos:]
                self.runs[i:i + 1] = [left, right]
                return
            pos = end

    def replace_text(self, old, new):
        for r in self.runs:
            r["text"] = r["text"].replace(old, new)

    def text(self):
        return "".join(r["text"] for r in self.runs)

    def json(self, index):
        return {"id": "block-%d" % index, "type": self.type, "alignment": self.alignment,
                "runs": self.runs, "attrs": self.attrs}


def new_table(rows, font, size, bold_header=False, layout="auto", style="table-grid"):
    """A table inserted by the candidate and filled in, as the editor writes it."""
    formats = [[{"fontSize": size, "fontFamily": font, "bold": bold_header and r == 0, "italic": False}
                for _ in row] for r, row in enumerate(rows)]
    runs = [full_run(c, fontFamily=font, fontSize=size, bold=bold_header and r == 0)
            for r, row in enumerate(rows) for c in row if c]
    attrs = {"rows": rows, "tableLayout": layout, "cellFormats": formats}
    if style:
        attrs.update({"tableStyle": style, "headerRow": True, "totalRow": False, "bandedRows": True,
                      "firstColumn": True, "lastColumn": False, "bandedColumns": False})
    return Block("table", runs, attrs)


def page_break():
    return Block("page-break", [full_run("")], {"kind": "page"})


def paragraph_attrs(para):
    a = para.attrs
    if para.kind == "list-item":
        return {"marginLeft": points(a["leftIndent"]), "marginRight": points(a["rightIndent"]),
                "lineHeight": number_text(a["lineSpacing"]), "marginTop": pt(a["spaceBefore"]),
                "marginBottom": pt(a["spaceAfter"]), "listStyle": "bullet-disc" if not a["numbered"] else "decimal"}
    return {"marginLeft": points(a["leftIndent"]), "marginRight": points(a["rightIndent"]),
            "lineHeight": number_text(a["lineSpacing"]), "marginTop": pt(a["spaceBefore"]),
            "marginBottom": pt(a["spaceAfter"]), "lineNumbers": False, "dropCap": False}


class Model:
    """The model answer under construction."""

    def __init__(self, matter):
        self.blocks = []
        self.layout = {k: None for k in ("padding", "maxWidth", "aspectRatio", "columnCount",
                                         "backgroundColor", "border", "watermark")}
        self.operations = []
        for para in matter.paras:
            if para.kind == "table":
                runs = []
                for r, row in enumerate(para.rows):
                    for c, cell in enumerate(row):
                        if cell.strip():
                            runs.append(full_run(cell.strip(), fontFamily=para.cell_fonts[r][c],
                                                 fontSize=para.cell_sizes[r][c]))
                formats = [[{"fontSize": para.cell_sizes[r][c], "fontFamily": para.cell_fonts[r][c],
                             "bold": False, "italic": False} for c in range(len(row))]
                           for r, row in enumerate(para.rows)]
                block = Block("table", runs, {"rows": [[c.strip() for c in row] for row in para.rows],
                                              "tableLayout": "auto", "cellFormats": formats},
                              origin=para)
            else:
                runs = []
                for r in para.runs:
                    extra = {k: r[k] for k in ("bold", "italic", "underline", "strike", "fontFamily", "fontSize",
                                               "color", "highlight")}
                    if extra["underline"]:
                        extra["underlineStyle"] = "single"
                    runs.append(full_run(r["text"], **extra))
                block = Block(para.kind, runs, paragraph_attrs(para), para.attrs["alignment"], origin=para)
            para.block = block
            self.blocks.append(block)

    def block(self, number):
        """The block made from working-matter paragraph `number` (1-based)."""
        for b in self.blocks:
            if b.origin is not None and b.origin.number == number:
                return b
        raise SystemExit("no paragraph %d" % number)

    def use(self, *operations):
        for op in operations:
            if op not in self.operations:
                self.operations.append(op)

    def insert_after(self, anchor, block):
        self.blocks.insert(self.blocks.index(anchor) + 1, block)
        return block

    def insert_before(self, anchor, block):
        self.blocks.insert(self.blocks.index(anchor), block)
        return block

    def append(self, block):
        self.blocks.append(block)
        return block

    def remove(self, block):
        self.blocks.remove(block)

    def header(self, runs, alignment="left"):
        block = Block("header", runs, {}, alignment)
        self.blocks.insert(0, block)
        return block

    def footer(self, runs, alignment="left"):
        block = Block("footer", runs, {}, alignment)
        self.blocks.append(block)
        return block

    def replace_everywhere(self, old, new):
        for b in self.blocks:
            if b.type == "table":
                b.attrs["rows"] = [[c.replace(old, new) for c in row] for row in b.attrs["rows"]]
            b.replace_text(old, new)

    def count(self, phrase):
        """Occurrences of a phrase in the text of every block (what a "text" rule counts)."""
        return sum(b.text().count(phrase) for b in self.body_blocks())

    def body_blocks(self):
        out = []
        for b in self.blocks:
            if b.type in ("header", "footer"):
                continue
            if b.type in ("paragraph", "list-item") and not b.text().strip():
                continue
            out.append(b)
        return out

    def place(self, block):
        body = self.body_blocks()
        if block not in body:
            raise SystemExit("block is not a body block")
        index = body.index(block)
        # Blocks inserted before it by other questions would make a correct answer depend on
        # whether those questions were done: refuse such a paper.
        inserted_before = [b for b in body[:index] if b.inserted]
        if inserted_before and not block.inserted:
            raise SystemExit("a positional rule targets a paragraph that follows an inserted block: %r"
                             % block.text()[:40])
        return index

    def json(self):
        blocks = []
        for i, b in enumerate(self.blocks):
            runs = b.runs
            if b.type != "table":
                runs = merge_runs(runs)
            complete = []
            for r in runs:
                full = full_run(r["text"])
                full.update({k: v for k, v in r.items() if k in RUN_KEYS})
                complete.append({k: full[k] for k in RUN_KEYS})
            if not complete:
                complete = [full_run("")]
            bj = b.json(i)
            bj["runs"] = complete
            blocks.append(bj)
        return {"schemaVersion": "2", "blocks": blocks, "pageLayout": self.layout,
                "operations": self.operations, "savedAt": SAVED_AT}


def merge_runs(runs):
    out = []
    for r in runs:
        if not r["text"]:
            continue
        if out and all(out[-1].get(k) == r.get(k) for k in RUN_KEYS[1:]):
            out[-1] = dict(out[-1])
            out[-1]["text"] += r["text"]
            continue
        out.append(dict(r))
    return out


# ----------------------------------------------------------------------------------------------
# Rules


class Positional:
    """A criterion naming a body block; resolved against the finished model answer."""

    def __init__(self, block, make):
        self.block = block
        self.make = make

    def resolve(self, model):
        return self.make(model.place(self.block))


def resolve(criterion, model):
    if isinstance(criterion, Positional):
        return criterion.resolve(model)
    if isinstance(criterion, dict):
        return {k: resolve(v, model) for k, v in criterion.items()}
    if isinstance(criterion, list):
        return [resolve(v, model) for v in criterion]
    return criterion


def attr(block, name, spec):
    """A paragraph attribute of a body block ("alignment" or an `attrs` key)."""
    target = "blocks.0.alignment" if name == "alignment" else (
        "blocks.0.type" if name == "type" else "blocks.0.attrs." + name)
    return Positional(block, lambda place: {"rule": "value", "target": target, "kind": "body", "place": place,
                                            "spec": spec})


def words(block, props, except_=None, space_props=None):
    def make(place):
        c = {"rule": "words", "kind": "body", "place": place, "props": props}
        if except_:
            c["except"] = except_
        if space_props:
            c["spaceProps"] = space_props
        return c
    return Positional(block, make)


def text(find, props=None, case=False, whole=False, min_count=None, max_count=None, kind=None, block=None):
    def make(place=None):
        c = {"rule": "text"}
        if kind:
            c["kind"] = kind
        if place is not None:
            c["kind"] = "body"
            c["place"] = place
        c["find"] = find
        if case:
            c["caseSensitive"] = True
        if whole:
            c["wholeWord"] = True
        if min_count is not None:
            c["minCount"] = min_count
        if max_count is not None:
            c["maxCount"] = max_count
        if props is not None:
            c["props"] = props
        return c
    if block is not None:
        return Positional(block, make)
    return make()


def absent(find, case=False):
    return text(find, case=case, min_count=0, max_count=0)


def run(props, kind=None):
    c = {"rule": "run"}
    if kind:
        c["kind"] = kind
    c["props"] = props
    return c


def page(member, spec):
    return {"rule": "value", "target": "pageLayout." + member, "spec": spec}


def table(**members):
    c = {"rule": "table"}
    for k, v in members.items():
        c[{"row_count": "rowCount", "sorted_column": "sortedColumn", "header_at": "headerAt",
           "cell_props": "cellProps", "column_header": "columnHeader", "only_row": "onlyRow",
           "only_column": "onlyColumn", "non_empty_only": "nonEmptyOnly"}.get(k, k)] = v
    return c


def any_of(*criteria):
    return {"rule": "anyOf", "criteria": list(criteria)}


def multilevel(min_items=1, min_levels=1):
    return {"rule": "list", "minItems": min_items, "minLevels": min_levels}


def two_rules(first, second, marks):
    """Two unlabelled rules sharing the marks: the question is judged all or nothing."""
    half = round(marks / 2, 2)
    return [(None, half, first), (None, round(marks - half, 2), second)]


def regex(pattern):
    return {"regex": pattern}


# ----------------------------------------------------------------------------------------------
# Papers


class Question:
    def __init__(self, instruction, marks, rules, parts=None):
        self.instruction = instruction
        self.marks = marks
        self.rules = rules          # list of (label or None, allocated marks, [criteria])


class Paper:
    def __init__(self, slug, title, language, instructions, description=""):
        self.slug = slug
        self.title = title
        self.language = language
        self.instructions = instructions
        self.description = description
        self.questions = []

    def question(self, instruction, marks, *criteria):
        """A question judged all or nothing by one rule holding every criterion."""
        self.questions.append(Question(instruction, marks, [(None, marks, list(criteria))]))

    def question_rules(self, instruction, marks, rules):
        """A question with several rules: rules is a list of (label, allocated marks, [criteria])."""
        self.questions.append(Question(instruction, marks, rules))

    def build(self, matter, model):
        questions = []
        for n, q in enumerate(self.questions, 1):
            rules = []
            for label, allocated, criteria in q.rules:
                rules.append({"partLabel": label, "expectedOperation": "model-answer-match-v2",
                              "exactTarget": "rule", "expectedValue": None, "allocatedMarks": allocated,
                              "partialMarks": None,
                              "additionalCriteria": [resolve(c, model) for c in criteria]})
            questions.append({"questionNumber": n, "displayOrder": n, "instruction": q.instruction,
                              "marks": q.marks, "section": None, "rules": rules})
        return {"slug": self.slug, "title": self.title, "language": self.language,
                "version": {"description": self.description, "maximumMarks": 25, "passingMarks": 9,
                            "durationOptions": [600, 900, 1200, 1500, 1800],
                            "instructionsMarkdown": self.instructions,
                            "workingMatterSnapshot": matter.json(),
                            "modelAnswerSnapshot": model.json()},
                "questions": questions}


def dump(paper_json, path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(paper_json, f, ensure_ascii=False, indent=1)
        f.write("\n")
