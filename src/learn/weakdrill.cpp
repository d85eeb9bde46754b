/*
 * Builds the weak-spot drill for a course. Missed words go through the course's text converter and
 * are kept only when they type as one word. Course words are ranked by how often they press each
 * weak key on the course's keyboard rows. compose then joins both lists into the target, typed
 * kDrillRounds times. wordsDrill follows the same path for a given word list with no key words,
 * and weakDrillToJson writes the result as an object.
 */
#include "learn/weakdrill.h"

#include "keyboard/keyboardlayout.h"
#include "learn/coursecatalogue.h"

#include <QHash>
#include <QRegularExpression>

namespace lekhora::learn {

using nlohmann::ordered_json;

namespace {

// The words as the course types them; words that cannot be typed in it are left out.
QStringList typeable(const QString& course, const QStringList& words)
{
    const TextConverter convert = courseTextConverter(course);
    QStringList out;
    for (const QString& w : words) {
        const QString typed = convert ? convert(w).trimmed() : w.trimmed();
        // A word whose typed form is empty or holds any whitespace is dropped, so each kept entry
        // is a single typed token.
        if (typed.isEmpty() || typed.contains(QRegularExpression(QStringLiteral("\\s"))))
            continue;
        if (course == courseKrutiDev && typed == w && w.front().unicode() >= 0x0900)
            continue;  // not converted: the Kruti Dev font could not draw it
        out += typed;
    }
    return out;
}

QString compose(const QStringList& missed, const QStringList& keyWords)
{
    QStringList round = missed;
    round += keyWords;
    if (round.isEmpty())
        return {};
    QStringList all;
    // With missed {a, b}, key words {c} and kDrillRounds 2, the target is "a b c a b c"; when both
    // lists are empty the target is empty, which WeakDrill::empty reports.
    for (int i = 0; i < kDrillRounds; ++i)
        all += round;
    return all.join(u' ');
}

} // namespace

QString courseLayout(const QString& course)
{
    // Every course other than the Kruti Dev one is typed on the English QWERTY layout.
    return course == courseKrutiDev ? keyboard::hindiKrutiDev : keyboard::englishQwerty;
}

WeakDrill weakDrill(const QString& course, const typing::WeakSpots& spots)
{
    WeakDrill d;
    d.course = course;
    QStringList missed;
    for (const typing::WeakWord& w : spots.words) {
        // The cap counts typed forms, so at most kDrillWords (8) missed words are taken, in the
        // order spots.words gives them; untypeable words do not use up a place.
        if (missed.size() >= kDrillWords)
            break;
        const QStringList t = typeable(course, {w.word});
        if (t.isEmpty())
            continue;
        // words keeps the word as given while missed keeps its typed form, such as Kruti Dev key
        // codes.
        d.words += w.word;
        missed += t;
    }
    const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(courseLayout(course));
    // Without keyboard rows for the layout, no weak keys or key words are added and the drill
    // holds only missed words.
    if (rows) {
        // Course words, each once, in the course's order.
        QStringList pool;
        for (const CatalogueItem& item : catalogue(course).wordSets)
            for (const QString& w : item.target.split(u' ', Qt::SkipEmptyParts))
                pool += w;
        pool.removeDuplicates();
        for (const typing::KeyStat& k : spots.weakestKeys(kDrillKeys)) {
            // Space is skipped, so fewer than kDrillKeys keys can end up practised.
            if (k.key == QLatin1String("Space"))
                continue;
            d.keys += k.key;
            // The words with the most presses of the key first; ties keep the course's order.
            std::vector<std::pair<int, int>> scored;  // (presses, index)
            for (int i = 0; i < pool.size(); ++i) {
                int presses = 0;
                for (QChar c : pool.at(i)) {
                    const std::optional<keyboard::KeyMatch> m = keyboard::findKey(*rows, QString(c));
                    if (m && m->key == k.key)
                        ++presses;
                }
                // A word already chosen for an earlier key is not scored again, so each course
                // word appears at most once in keyWords.
                if (presses > 0 && !d.keyWords.contains(pool.at(i)))
                    scored.push_back({presses, i});
            }
            // Example: for key e, the pool [tree, ten, see] scores 2, 1, 2 and sorts to tree, see,
            // ten; only the first kWordsPerKey (4) are taken.
            std::stable_sort(scored.begin(), scored.end(), [](auto a, auto b) { return a.first > b.first; });
            for (size_t i = 0; i < scored.size() && int(i) < kWordsPerKey; ++i)
                d.keyWords += pool.at(scored[i].second);
        }
    }
    d.target = compose(missed, d.keyWords);
    return d;
}

WeakDrill wordsDrill(const QString& course, const QStringList& words)
{
    WeakDrill d;
    d.course = course;
    QStringList missed;
    for (const QString& w : words) {
        // Up to twice kDrillWords (16) given words are kept, so this drill can be longer than a
        // weak-spot drill's missed part.
        if (missed.size() >= kDrillWords * 2)
            break;
        const QStringList t = typeable(course, {w});
        if (t.isEmpty())
            continue;
        d.words += w;
        missed += t;
    }
    d.target = compose(missed, {});
    return d;
}

ordered_json weakDrillToJson(const WeakDrill& d)
{
    const auto list = [](const QStringList& l) {
        ordered_json a = ordered_json::array();
        for (const QString& s : l)
            a.push_back(s.toStdString());
        return a;
    };
    ordered_json out = ordered_json::object();
    out["course"] = d.course.toStdString();
    out["target"] = d.target.toStdString();
    out["words"] = list(d.words);
    out["keys"] = list(d.keys);
    out["keyWords"] = list(d.keyWords);
    return out;
}

} // namespace lekhora::learn
