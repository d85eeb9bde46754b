#pragma once

#include "learn/coursecatalogue.h"
#include "keyboard/itemstatistics.h"
#include "keyboard/keysounds.h"
#include "storage/learnprogress.h"

#include <QString>

#include <optional>

namespace lekhora::learn {

using keyboard::ItemStatistics;
using keyboard::KeySound;

// The steps of the learn screen, numbered as shown.
enum class LearnStep { Instructions = 1, Keys = 2, Words = 3, Paragraphs = 4 };

QString learnStepName(LearnStep step); // "Read Instructions", "Learn Keys", ...
// The list a step works through; none for the instructions.
std::optional<ItemKind> itemKindOf(LearnStep step);

// Progress indexes brought inside the catalogue's lists, so that no step is left without an
// item because a stored index points past the end of its list (or below zero).
storage::LearnProgress clampProgress(const storage::LearnProgress& progress, const CourseCatalogue& catalogue);

// What an accepted or refused edit of the typed text leads to.
struct EditOutcome {
    bool accepted = false;
    std::optional<KeySound> sound; // the sound to play, when the settings ask for one
};

// The state of one open learn screen: the step, the three item indexes, the typed text and the
// moment typing started. Everything here lives only while the screen is open; the indexes are
// what the screen stores as progress.
class LearnSession {
public:
    LearnSession(const CourseCatalogue& catalogue, const storage::LearnProgress& progress);

    const CourseCatalogue& catalogue() const { return *catalogue_; }
    LearnStep step() const { return step_; }
    // Changes the step; the typed text and the start moment are cleared, the indexes kept.
    void setStep(LearnStep step);

    int index(ItemKind kind) const;
    int itemCount(ItemKind kind) const;
    storage::LearnProgress progress() const { return progress_; }

    // The current step's item, or none (the instructions, or an empty list).
    const CatalogueItem* currentItem() const;
    QString target() const;
    int position() const;  // zero-based index in the current step's list, -1 without one
    bool canGoPrevious() const;
    bool canGoNext() const;
    // Moves the current step's index by `delta`, clamped to its list; clears the typed text and
    // the start moment. True when the index changed.
    bool move(int delta);
    // Clears the typed text and the start moment.
    void restart();

    const QString& typed() const { return typed_; }
    bool started() const { return startMs_.has_value(); }
    // Offers a new typed text. A text longer than the target is refused; every other change is
    // accepted (free correction). A change that made the text longer sounds its last character:
    // the click when it matches the target at that position and `keyboardSound` is on, the
    // mistake sound when it does not and `errorSound` is on. The first accepted change starts
    // the clock.
    EditOutcome proposeText(const QString& proposed, qint64 nowMs, bool keyboardSound, bool errorSound);

    int elapsedSeconds(qint64 nowMs) const;
    ItemStatistics statistics(qint64 nowMs) const;
    bool complete() const;
    int progressPercent() const;
    // The target character the student types next; empty once the target is complete.
    QString nextCharacter() const;
    bool hasLaterItem() const { return canGoNext(); }

private:
    int& indexRef(ItemKind kind);
    const std::vector<CatalogueItem>* currentList() const;

    const CourseCatalogue* catalogue_;
    storage::LearnProgress progress_;
    LearnStep step_ = LearnStep::Instructions;
    QString typed_;
    std::optional<qint64> startMs_;
};

} // namespace lekhora::learn
