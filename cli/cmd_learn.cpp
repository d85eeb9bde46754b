// Commands of the typing course: the items of a course, the key that types a character, and the
// two key sounds written out as WAV files.

#include "command.h"

#include "learn/altcodes.h"
#include "learn/coursecatalogue.h"
#include "keyboard/keyboardlayout.h"
#include "keyboard/keysounds.h"

#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using json = nlohmann::ordered_json;

// Three commands, each turning its positional words into one lookup in the learn or keyboard
// modules and printing the answer as JSON. `lessons` walks a course catalogue. `find-key` asks a
// layout's key guide about one character. `render-sound` synthesises a key sound, writes it
// through a QSaveFile and reports its length. Bad arguments end in fail with exit code 2 before
// any work is done. The functions sit in an anonymous namespace and are reached through the
// registerCommand calls at the end, which run when this file's constants are initialised.
std::string utf8(const QString& s)
{
    return s.toStdString();
}

int runLessons(const QStringList& args)
{
    const QStringList pos = positional(args, {});
    if (pos.size() != 1)
        return fail(QStringLiteral("usage: lekhora-cli lessons english|krutidev"), 2);
    const QString course = pos.first();
    // The id is checked first, so catalogue and courseInputSystem are only called with a course
    // that isCourseId accepts.
    if (!learn::isCourseId(course))
        return fail(QStringLiteral("unknown course: ") + course + QStringLiteral(" (english or krutidev)"), 2);
    const learn::CourseCatalogue& cat = learn::catalogue(course);
    json out;
    out["course"] = utf8(course);
    out["inputSystem"] = utf8(learn::courseInputSystem(course));
    json items = json::array();
    // Items are grouped by kind in this fixed order: all lessons, then word sets, then paragraphs.
    // Within a group they keep the catalogue's order, and each entry repeats its kind's name so
    // the flat array can be split again.
    for (learn::ItemKind kind : {learn::ItemKind::Lesson, learn::ItemKind::WordSet, learn::ItemKind::Paragraph})
        for (const learn::CatalogueItem& item : cat.items(kind)) {
            json entry;
            entry["kind"] = utf8(learn::itemKindName(kind));
            entry["title"] = utf8(item.title);
            entry["target"] = utf8(item.target);
            items.push_back(std::move(entry));
        }
    out["items"] = std::move(items);
    // ordered_json keeps keys in insertion order, so course, inputSystem and items print in that
    // order; dump(2) indents by two spaces.
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

int runFindKey(const QStringList& args)
{
    const QStringList pos = positional(args, {});
    if (pos.size() != 2)
        return fail(QStringLiteral("usage: lekhora-cli find-key english-qwerty|hindi-krutidev-010 CHAR"), 2);
    // A null pointer means the input system has no layout; it is checked here because the layout
    // is dereferenced for keyGuide below.
    const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(pos[0]);
    if (!rows)
        return fail(QStringLiteral("no keyboard layout for input system: ") + pos[0], 2);
    const QString& character = pos[1];
    // toUcs4 counts code points, not QChars, so a character held as a surrogate pair still passes.
    // Two code points are refused, for example क followed by the vowel sign ि.
    if (character.isEmpty() || character.toUcs4().size() != 1)
        return fail(QStringLiteral("CHAR must be exactly one character"), 2);
    const learn::KeyGuide guide = learn::keyGuide(*rows, character);
    // A character no key or Alt code types is not an error: it prints JSON null with exit 0. A
    // script can tell that apart from the exit code 2 of bad arguments.
    if (!guide.found()) {
        printJson("null");
        return 0;
    }
    json out;
    if (!guide.key) {
        // A sign without a key of its own: typed with Alt and the number pad.
        out["altCode"] = utf8(guide.altCode);
        printJson(QByteArray::fromStdString(out.dump(2)));
        return 0;
    }
    // guide.key holds a value here, so dereferencing it is valid; the pointer refers into guide,
    // which lives until the function returns.
    const keyboard::KeyMatch* match = &*guide.key;
    out["key"] = utf8(match->key);
    out["shift"] = match->shift;
    out["finger"] = utf8(match->finger);
    // The colour is not stored on the match; it is looked up from the finger name.
    out["colour"] = utf8(keyboard::fingerColour(match->finger));
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

int runRenderSound(const QStringList& args)
{
    const QStringList pos = positional(args, {QStringLiteral("out"), QStringLiteral("rate")});
    const QString path = option(args, QStringLiteral("out"));
    if (pos.size() != 1 || path.isEmpty())
        return fail(QStringLiteral("usage: lekhora-cli render-sound click|mistake --out FILE.wav [--rate HZ]"), 2);
    const std::optional<keyboard::KeySound> sound = keyboard::keySoundFromName(pos.first());
    if (!sound)
        return fail(QStringLiteral("unknown sound: ") + pos.first() + QStringLiteral(" (click or mistake)"), 2);
    bool ok = true;
    // The default rate is passed as text, so it goes through the same toInt and range check as a
    // given one. Text such as "44k" leaves ok false and is refused.
    const int rate = option(args, QStringLiteral("rate"), QString::number(keyboard::keySoundSampleRate)).toInt(&ok);
    if (!ok || rate < 8000 || rate > 192000)
        return fail(QStringLiteral("--rate must be a sample rate from 8000 to 192000"), 2);

    const keyboard::SoundBuffer buffer = keyboard::renderKeySound(*sound, rate);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only on commit. A failed open, write
    // or commit leaves any existing file at path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(keyboard::wavFile(buffer)) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
    json out;
    out["sound"] = utf8(pos.first());
    out["file"] = utf8(path);
    out["sampleRate"] = rate;
    out["samples"] = buffer.samples.size();
    // Integer division truncates. For example, 2205 samples at 44100 Hz give 2205000 / 44100 = 50
    // ms, and 2200 samples give 49, not 49.9.
    out["milliseconds"] = static_cast<int>(buffer.samples.size() * 1000 / static_cast<size_t>(rate));
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

// The bool is kept only so that registerCommand runs when the constant is initialised. Each entry
// gives the name, the usage line, the handler, a flag and the help texts.
const bool registeredLessons = registerCommand(
    {QStringLiteral("lessons"), QStringLiteral("lessons english|krutidev"), runLessons, false,
     {QStringLiteral("Lists the items of a typing course: lessons, word sets and paragraphs."),
      {QStringLiteral("english|krutidev         the course")},
      QStringLiteral("JSON: the course, its input system and its items (kind, title, target text).")}});
const bool registeredFindKey = registerCommand(
    {QStringLiteral("find-key"), QStringLiteral("find-key english-qwerty|hindi-krutidev-010 CHAR (a key, or the Alt code of a sign without one)"), runFindKey, false,
     {QStringLiteral("Finds the key, shift state and finger that type a character on a keyboard layout."),
      {QStringLiteral("english-qwerty|hindi-krutidev-010   the keyboard layout"),
      QStringLiteral("CHAR                     exactly one character")},
      QStringLiteral("JSON: key, shift, finger and finger colour; for a sign typed with an Alt code, its altCode (e.g. \"Alt+0216\"); null when neither types it.")}});
// Each help line pairs an argument with its meaning; the last text describes the JSON printed on
// success.
const bool registeredRenderSound = registerCommand(
    {QStringLiteral("render-sound"), QStringLiteral("render-sound click|mistake --out FILE.wav [--rate HZ]"),
     runRenderSound, false,
     {QStringLiteral("Writes one of the two key sounds (click or mistake) as a WAV file."),
      {QStringLiteral("click|mistake            the sound"),
      QStringLiteral("--out FILE.wav           where to write it"),
      QStringLiteral("--rate HZ                sample rate, 8000 to 192000 (the program's own rate by default)")},
      QStringLiteral("JSON: the sound, file, sample rate, sample count and length in milliseconds.")}});

} // namespace
} // namespace lekhora::cli
