#!/usr/bin/python3
"""Writes english.json and krutidev.json from the course sources in this folder.

Run with Debian's Python from this folder:  /usr/bin/python3 build_lessons.py
The JSON files are the product data compiled into the program; this script and the *_source.py
files are only the authoring tools and are not compiled in.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from drillmaker import nfc, words_of  # noqa: E402
from english_source import ENGLISH_LESSONS, ENGLISH_PARAGRAPHS, ENGLISH_WORD_SETS  # noqa: E402
from hindi_source import HINDI_LESSONS, HINDI_PARAGRAPHS, HINDI_WORD_SETS  # noqa: E402

import random  # noqa: E402


def set_words(text, count, seed):
    """The listed words in order, then shuffled passes over them until `count` words are reached."""
    listed = words_of(text) if isinstance(text, str) else list(text)
    if len(listed) >= count:
        return listed[:count]
    rng = random.Random(seed)
    out = list(listed)
    while len(out) < count:
        order = list(listed)
        rng.shuffle(order)
        if order[0] == out[-1]:
            order[0], order[-1] = order[-1], order[0]
        out.extend(order[: count - len(out)])
    return out


def paragraph_text(text):
    return " ".join(text.split())


def check_english_keys(lessons):
    """Each English drill may use only the keys taught by its lesson and the ones before it."""
    taught = set(" ")
    for lesson in lessons:
        taught |= set(lesson["keys"])
        for drill in lesson["drills"]:
            stray = sorted(set(drill) - taught)
            if stray:
                raise SystemExit("%s uses keys not yet taught: %s" % (lesson["title"], "".join(stray)))


def course(course_id, lessons, word_sets, paragraphs, normalise):
    out = {"course": course_id, "lessons": [], "wordSets": [], "paragraphs": []}
    for lesson in lessons:
        entry = {"title": lesson["title"], "keys": lesson["keys"],
                 "drills": [normalise(d.strip()) for d in lesson["drills"]]}
        out["lessons"].append(entry)
    for i, ws in enumerate(word_sets):
        title, count, text = ws[0], ws[1], ws[2]
        entry = {"title": title}
        if len(ws) > 3:
            entry["afterLesson"] = ws[3]
        entry["words"] = [normalise(w) for w in set_words(text, count, seed=1000 + i)]
        out["wordSets"].append(entry)
    for title, text in paragraphs:
        out["paragraphs"].append({"title": title, "text": normalise(paragraph_text(text))})
    return out


def write(name, data):
    path = os.path.join(HERE, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    check_english_keys(ENGLISH_LESSONS)
    write("english.json", course("english", ENGLISH_LESSONS, ENGLISH_WORD_SETS, ENGLISH_PARAGRAPHS,
                                 lambda s: s))
    write("krutidev.json", course("krutidev", HINDI_LESSONS, HINDI_WORD_SETS, HINDI_PARAGRAPHS, nfc))


if __name__ == "__main__":
    main()
