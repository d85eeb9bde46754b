/*
 * Holds the state of one learn screen: the step, three progress indexes clamped into the
 * catalogue, the typed text and the start time. itemKindOf turns the step into an ItemKind, which
 * picks both the list and its index. So currentItem, target, position and navigation all follow
 * step_. proposeText acts as the acceptance rule for the typed text: it checks the length, chooses
 * a sound and starts the clock. Statistics, completion and progress are computed from typed_ and
 * target(). setStep, move and restart clear the typing but keep the indexes.
 */
#include "learn/learnsession.h"

#include <algorithm>
#include <cmath>

namespace lekhora::learn {

using keyboard::elapsedWholeSeconds;
using keyboard::isItemComplete;
using keyboard::itemStatistics;

QString learnStepName(LearnStep step)
{
    switch (step) {
    case LearnStep::Instructions: return QStringLiteral("Read Instructions");
    case LearnStep::Keys: return QStringLiteral("Learn Keys");
    case LearnStep::Words: return QStringLiteral("Practice Words");
    case LearnStep::Paragraphs: return QStringLiteral("Type Paragraphs");
    }
    return {};
}

std::optional<ItemKind> itemKindOf(LearnStep step)
{
    switch (step) {
    case LearnStep::Keys: return ItemKind::Lesson;
    case LearnStep::Words: return ItemKind::WordSet;
    case LearnStep::Paragraphs: return ItemKind::Paragraph;
    case LearnStep::Instructions: break;
    }
    return std::nullopt;
}

storage::LearnProgress clampProgress(const storage::LearnProgress& progress, const CourseCatalogue& catalogue)
{
    auto clampTo = [](int index, size_t count) {
        // An empty list gives 0 rather than calling std::clamp with a high bound of -1 below the
        // low bound. With five items, 7 becomes 4 and -2 becomes 0.
        return count == 0 ? 0 : std::clamp(index, 0, static_cast<int>(count) - 1);
    };
    storage::LearnProgress out;
    out.lessonIdx = clampTo(progress.lessonIdx, catalogue.lessons.size());
    out.wordIdx = clampTo(progress.wordIdx, catalogue.wordSets.size());
    out.paraIdx = clampTo(progress.paraIdx, catalogue.paragraphs.size());
    return out;
}

// Only the catalogue's address is kept, so the catalogue must outlive the session; catalogue()
// returns entries that live for the whole run.
LearnSession::LearnSession(const CourseCatalogue& catalogue, const storage::LearnProgress& progress)
    : catalogue_(&catalogue)
    , progress_(clampProgress(progress, catalogue))
{
}

void LearnSession::setStep(LearnStep step)
{
    step_ = step;
    // The typing is cleared even when the step is set to the one already current.
    restart();
}

int& LearnSession::indexRef(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Lesson: return progress_.lessonIdx;
    case ItemKind::WordSet: return progress_.wordIdx;
    case ItemKind::Paragraph: break;
    }
    return progress_.paraIdx;
}

int LearnSession::index(ItemKind kind) const
{
    // Reuses indexRef's switch; the reference is only read.
    return const_cast<LearnSession*>(this)->indexRef(kind);
}

int LearnSession::itemCount(ItemKind kind) const
{
    return static_cast<int>(catalogue_->items(kind).size());
}

const std::vector<CatalogueItem>* LearnSession::currentList() const
{
    const std::optional<ItemKind> kind = itemKindOf(step_);
    return kind ? &catalogue_->items(*kind) : nullptr;
}

const CatalogueItem* LearnSession::currentItem() const
{
    const std::vector<CatalogueItem>* list = currentList();
    if (!list)
        return nullptr;
    // The clamped index is checked again because an empty list keeps index 0 with size 0. That
    // case gives no item.
    const int i = index(*itemKindOf(step_));
    if (i < 0 || i >= static_cast<int>(list->size()))
        return nullptr;
    return &(*list)[static_cast<size_t>(i)];
}

QString LearnSession::target() const
{
    const CatalogueItem* item = currentItem();
    return item ? item->target : QString();
}

int LearnSession::position() const
{
    // -1 covers both the instructions step and an empty list.
    return currentItem() ? index(*itemKindOf(step_)) : -1;
}

bool LearnSession::canGoPrevious() const
{
    return currentItem() && position() > 0;
}

bool LearnSession::canGoNext() const
{
    return currentItem() && position() + 1 < itemCount(*itemKindOf(step_));
}

bool LearnSession::move(int delta)
{
    const std::optional<ItemKind> kind = itemKindOf(step_);
    if (!kind || itemCount(*kind) == 0)
        return false;
    int& i = indexRef(*kind);
    // With three items at index 2, a delta of +1 clamps back to 2, so the call returns false.
    const int moved = std::clamp(i + delta, 0, itemCount(*kind) - 1);
    // restart runs before the comparison, so the typing is cleared even when the index cannot
    // move.
    restart();
    if (moved == i)
        return false;
    i = moved;
    return true;
}

void LearnSession::restart()
{
    typed_.clear();
    startMs_.reset();
}

EditOutcome LearnSession::proposeText(const QString& proposed, qint64 nowMs, bool keyboardSound, bool errorSound)
{
    const QString target = this->target();
    EditOutcome out;
    // A refusal returns accepted false with no sound, and typed_ and the clock stay unchanged.
    if (proposed.size() > target.size())
        return out;
    out.accepted = true;
    // Only growth sounds, and only its last character is checked. With target "abc", going from
    // "ab" to "abx" compares 'x' with 'c' and gives Mistake. Deletions and same-length
    // replacements play nothing.
    if (proposed.size() > typed_.size() && !proposed.isEmpty()) {
        const qsizetype last = proposed.size() - 1;
        // The index is in range because the length check above keeps proposed no longer than
        // target.
        const bool right = proposed.at(last) == target.at(last);
        if (right && keyboardSound)
            out.sound = KeySound::Click;
        else if (!right && errorSound)
            out.sound = KeySound::Mistake;
    }
    // Any first accepted change starts the clock, including a deletion or an empty text.
    if (!startMs_)
        startMs_ = nowMs;
    typed_ = proposed;
    return out;
}

int LearnSession::elapsedSeconds(qint64 nowMs) const
{
    return elapsedWholeSeconds(startMs_.value_or(0), nowMs, startMs_.has_value());
}

ItemStatistics LearnSession::statistics(qint64 nowMs) const
{
    return itemStatistics(typed_, target(), elapsedSeconds(nowMs));
}

bool LearnSession::complete() const
{
    return isItemComplete(typed_, target());
}

int LearnSession::progressPercent() const
{
    // max(1, …) avoids dividing by zero for an empty target. Adding 0.5 before floor rounds halves
    // up: 7 of 9 gives 77.78, then 78.28, then 78.
    const double ratio = double(typed_.size()) / std::max<qsizetype>(1, target().size());
    return std::min(100, static_cast<int>(std::floor(ratio * 100.0 + 0.5)));
}

QString LearnSession::nextCharacter() const
{
    const QString target = this->target();
    // The character at the typed length is returned whether or not the typed text so far matches
    // the target.
    if (typed_.size() >= target.size())
        return {};
    return QString(target.at(typed_.size()));
}

} // namespace lekhora::learn
