"""Helpers that turn hand-written key groups, word lists and sentences into long drill texts.

Every helper is deterministic: the same source always gives the same drill, so regenerating the
course files changes nothing unless the source changed.
"""

import random
import unicodedata


def nfc(text):
    return unicodedata.normalize("NFC", text)


def cycle_units(units, length):
    """Repeats `units` in order, joined by single spaces, until the text reaches `length`."""
    out = []
    total = -1
    i = 0
    while total < length:
        unit = units[i % len(units)]
        out.append(unit)
        total += len(unit) + 1
        i += 1
    return " ".join(out)


def each_repeated(units, times):
    """Every unit `times` times in a row: "as as as all all all ..."."""
    return " ".join(u for unit in units for u in [unit] * times)


def shuffled_units(units, length, seed):
    """Passes over `units` in a fresh shuffled order each time until the text reaches `length`.

    No unit follows itself, so the student never types the same word twice in a row.
    """
    rng = random.Random(seed)
    out = []
    total = -1
    while total < length:
        order = list(units)
        rng.shuffle(order)
        if out and len(order) > 1 and order[0] == out[-1]:
            order[0], order[-1] = order[-1], order[0]
        for unit in order:
            out.append(unit)
            total += len(unit) + 1
            if total >= length:
                break
    return " ".join(out)


def word_list(units, count, seed):
    """Exactly `count` words drawn in shuffled passes over `units` (repeats only between passes)."""
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        order = list(units)
        rng.shuffle(order)
        if out and len(order) > 1 and order[0] == out[-1]:
            order[0], order[-1] = order[-1], order[0]
        out.extend(order[: count - len(out)])
    return out


def join_blocks(*blocks):
    return " ".join(b.strip() for b in blocks if b.strip())


def words_of(text):
    return [w for w in text.split() if w]
