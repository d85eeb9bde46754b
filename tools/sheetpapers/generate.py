#!/usr/bin/python3
"""Writes the eight built-in spreadsheet papers to content/papers/excel/.

    /usr/bin/python3 tools/sheetpapers/generate.py

The data are generated from fixed seeds, so running it again gives the same files. After changing
anything, run `build/cli/lekhora-cli paper-check --kind excel`: it recalculates every model answer
with the application's formula engine, compares the results with the values computed here, and
checks that each model answer earns 25 marks and each untouched working sheet 0.
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import papers_a  # noqa: E402
import papers_b  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "papers", "excel")


def main():
    os.makedirs(OUT, exist_ok=True)
    makers = [papers_a.paper1, papers_a.paper2, papers_a.paper3, papers_b.paper4, papers_b.paper5, papers_b.paper6,
              papers_b.paper7, papers_b.paper8]
    for n, make in enumerate(makers, 1):
        path = os.path.join(OUT, f"efficiency-test-{n}.json")
        make(path)
        print(path, os.path.getsize(path))


if __name__ == "__main__":
    main()
