"""Building blocks for the spreadsheet papers: cell records, sheets, rules and rounding.

Expected values are computed here in Python, independently of the application's formula engine;
`lekhora-cli paper-check` then recalculates every model answer with the engine and reports any
cell where the two disagree.
"""
import copy
import json
import math
import random

COLS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def col(i):
    return COLS[i]


def addr(c, r):
    return f"{c}{r}" if isinstance(c, str) else f"{COLS[c]}{r}"


def round_half(x, digits=0):
    """ROUND with halves away from zero and the 1e-9 nudge, as the sheet rounds."""
    p = 10.0 ** digits
    n = math.floor(abs(x) * p + 1e-9 + 0.5)
    r = n / p
    return -r if x < 0 else r


def blank():
    return {"value": None, "formula": None, "bold": False, "italic": False, "underline": False,
            "fontColor": None, "fillColor": None, "border": None, "numberFormat": None, "align": None}


def num(x):
    """Whole numbers as integers so the JSON reads 5, not 5.0."""
    if isinstance(x, float) and x.is_integer() and abs(x) < 2 ** 53:
        return int(x)
    return x


class Sheet:
    def __init__(self):
        self.cells = {}
        self.merges = []
        self.settings = None

    def put(self, a, value=None, formula=None, **fmt):
        c = self.cells.get(a) or blank()
        if value is not None or formula is not None:
            c["value"] = num(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else value
            c["formula"] = formula
        c.update(fmt)
        self.cells[a] = c

    def fmt(self, rng, **fmt):
        for a in cells_of(rng):
            self.put(a, **fmt)

    def value(self, a):
        c = self.cells.get(a)
        return None if c is None else c["value"]

    def copy(self):
        return copy.deepcopy(self)

    def snapshot(self, rows, cols):
        s = {"schemaVersion": 1, "rows": rows, "cols": cols, "cells": self.cells, "merges": self.merges}
        if self.settings is not None:
            s["sheet"] = self.settings
        s["language"] = "English"
        return s


def parse(a):
    i = 0
    while a[i].isalpha():
        i += 1
    letters, row = a[:i], int(a[i:])
    c = 0
    for ch in letters:
        c = c * 26 + (ord(ch) - 64)
    return c - 1, row


def cells_of(rng):
    if ":" not in rng:
        return [rng]
    a, b = rng.split(":")
    c1, r1 = parse(a)
    c2, r2 = parse(b)
    return [addr(c, r) for r in range(r1, r2 + 1) for c in range(c1, c2 + 1)]


# ---- rules ----

def values(pairs, case_sensitive=False):
    out = []
    for a, v in pairs:
        c = {"cell": a, "rule": "value", "equals": num(v), "formula": True}
        if case_sensitive:
            c["caseSensitive"] = True
        out.append(c)
    return out


def cells(rng, **props):
    return {"rule": "cells", "range": rng, "props": {k: (v if isinstance(v, list) else [v]) for k, v in props.items()}}


def merged(*ranges):
    return {"rule": "merged", "ranges": list(ranges)}


def sheet(path, **test):
    c = {"rule": "sheet", "path": path}
    c.update(test)
    return c


def any_of(*criteria):
    return {"rule": "anyOf", "criteria": list(criteria)}


def rule(criteria, marks, label=None):
    return {"partLabel": label, "expectedOperation": "rule-criteria", "exactTarget": "hand-written",
            "expectedValue": None, "allocatedMarks": marks, "partialMarks": None,
            "additionalCriteria": criteria}


def split_marks(total, n):
    """n shares of two decimals adding up to total, the last taking the rest (2.5 → .83 .83 .84)."""
    share = math.floor(total / n * 100) / 100
    shares = [share] * (n - 1)
    shares.append(round(total - share * (n - 1), 2))
    return shares


class Paper:
    def __init__(self, slug, title, description, instructions):
        self.slug, self.title, self.description = slug, title, description
        self.instructions = instructions
        self.questions = []

    def question(self, instruction, marks, parts):
        """parts: a list of criteria lists (one rule each) or of (label, criteria) pairs."""
        labelled = parts and isinstance(parts[0], tuple)
        shares = split_marks(marks, len(parts))
        rules = []
        for share, p in zip(shares, parts):
            if labelled:
                rules.append(rule(p[1], share, p[0]))
            else:
                rules.append(rule(p, share))
        n = len(self.questions) + 1
        self.questions.append({"questionNumber": n, "displayOrder": n, "instruction": instruction,
                               "marks": marks, "section": None, "rules": rules})

    def write(self, path, working, model, rows, cols):
        total = round(sum(q["marks"] for q in self.questions), 2)
        assert total == 25, (self.slug, total)
        paper = {
            "slug": self.slug, "title": self.title, "language": "English",
            "version": {
                "description": self.description, "maximumMarks": 25, "passingMarks": 9,
                "durationOptions": [900],
                "instructionsMarkdown": "\r\n".join(f"{i + 1}. {t}" for i, t in enumerate(self.instructions)),
                "workingMatterSnapshot": working.snapshot(rows, cols),
                "modelAnswerSnapshot": model.snapshot(rows, cols),
            },
            "questions": self.questions,
        }
        with open(path, "w", encoding="utf-8") as f:
            json.dump(paper, f, ensure_ascii=False, separators=(",", ":"))
            f.write("\n")


COMMON_INSTRUCTIONS = [
    "Read every question carefully and answer it in the given sheet only.",
    "Use **formulas** wherever a value has to be calculated; a value typed by hand is accepted only when it is exactly right.",
    "Do not insert or delete rows or columns unless a question asks you to; the marking reads the cells named in the questions.",
    "Round figures only where a question asks for rounding. Where it says ROUND(…, 2), put the ROUND function in the "
    "formula: showing 2 decimal places with a number format does not change the value that is marked.",
    "Press **Submit** when you have finished. Your work is saved automatically while you work.",
]

# Given names and surnames that go together: each group's men's names, women's names, and the
# surnames of its men and of its women (Sikh women carry Kaur, Sikh men Singh).
NAME_GROUPS = [
    (6, ["Aarav", "Vivaan", "Aditya", "Arjun", "Rohan", "Harsh", "Nikhil", "Rahul", "Amit", "Sunil", "Deepak", "Manoj",
         "Rakesh", "Gaurav", "Sachin", "Vikas", "Pankaj", "Ajay", "Ishaan", "Shaurya", "Kabir", "Krishna"],
     ["Ananya", "Diya", "Aadhya", "Saanvi", "Pari", "Anika", "Navya", "Myra", "Priya", "Sneha", "Pooja", "Neha",
      "Kavya", "Riya", "Meera", "Sunita", "Geeta", "Rekha", "Anjali", "Komal", "Tanvi", "Ritu", "Lalita", "Bhavna"],
     ["Sharma", "Verma", "Gupta", "Yadav", "Mishra", "Pandey", "Tiwari", "Joshi", "Saxena", "Bansal", "Agarwal",
      "Jain", "Sinha", "Prasad", "Chaudhary", "Thakur", "Rathore", "Chauhan", "Rawat", "Negi", "Bhatt", "Mehta",
      "Shah", "Patel", "Malhotra", "Kapoor", "Singh"], None),
    (1, ["Harpreet", "Gurpreet", "Jaspreet", "Manpreet", "Amandeep", "Gurdeep"],
     ["Simran", "Harleen", "Navneet", "Jasleen", "Manjeet"], ["Singh"], ["Kaur"]),
    (1, ["Imran", "Farhan", "Salman", "Arif", "Aamir", "Rizwan"], ["Ayesha", "Zoya", "Sana", "Nazia", "Farah"],
     ["Khan", "Ansari", "Qureshi", "Siddiqui", "Shaikh"], None),
    (1, ["Sai", "Karthik", "Arun", "Venkat", "Suresh", "Vishnu"], ["Lakshmi", "Divya", "Deepa", "Anjana", "Revathi"],
     ["Reddy", "Nair", "Iyer", "Pillai", "Menon", "Rao"], None),
    (1, ["Sourav", "Arindam", "Subhash", "Debashis"], ["Moumita", "Rina", "Sumana", "Piyali"],
     ["Das", "Ghosh", "Mandal", "Banerjee", "Mukherjee"], None),
    (1, ["Joseph", "Thomas", "George", "Anthony"], ["Mary", "Teresa", "Grace", "Anita"],
     ["Fernandes", "D'Souza", "Mathew", "Pinto"], None),
]


WOMEN = {w for g in NAME_GROUPS for w in g[2]}


def is_woman(name):
    return name.split()[0] in WOMEN


def names(rng, n):
    """`n` different names, each a given name with a surname of the same community and gender."""
    weights = [g[0] for g in NAME_GROUPS]
    seen, out = set(), []
    while len(out) < n:
        _, men, women, surnames, women_surnames = rng.choices(NAME_GROUPS, weights)[0]
        if rng.random() < 0.5:
            name = f"{rng.choice(men)} {rng.choice(surnames)}"
        else:
            name = f"{rng.choice(women)} {rng.choice(women_surnames or surnames)}"
        if name not in seen:
            seen.add(name)
            out.append(name)
    return out
