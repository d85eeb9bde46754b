#!/usr/bin/python3
"""Writes the built-in word-processor papers to content/papers/word/<slug>.json.

    /usr/bin/python3 tools/papers/generate_word_papers.py [--cli build/cli/lekhora-cli]

Each paper's source is a module under tools/papers/word/ with a build() function. The Kruti Dev
text of the Hindi papers is made by the application's own converter, so the command-line program
must be built first. After generating, run `lekhora-cli paper-check --kind word`.
"""

import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "word"))

import wordpaper  # noqa: E402

SOURCES = [
    "efficiency_test_1", "efficiency_test_2", "efficiency_test_3", "hindi_efficiency_test_1",
    "efficiency_test_2_hindi", "efficiency_test_3_hindi", "efficiency_test_4", "efficiency_test_5",
    "efficiency_test_6_hindi", "efficiency_test_6_hindi_2", "efficiency_test_6",
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "cli", "lekhora-cli"))
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    wordpaper.set_cli(args.cli)
    out_dir = os.path.join(ROOT, "content", "papers", "word")
    os.makedirs(out_dir, exist_ok=True)
    for name in SOURCES:
        if args.only and name not in args.only:
            continue
        path = os.path.join(HERE, "word", name + ".py")
        if not os.path.exists(path):
            print("skipped (no source yet):", name)
            continue
        module = importlib.import_module(name)
        paper = module.build()
        target = os.path.join(out_dir, paper["slug"] + ".json")
        wordpaper.dump(paper, target)
        print("wrote", os.path.relpath(target, ROOT))


if __name__ == "__main__":
    main()
