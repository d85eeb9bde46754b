// Commands of the typing course: the items of a course, the key that types a character, and the
// two key sounds written out as WAV files.

#include "command.h"

#include "learn/coursecatalogue.h"
#include "keyboard/keyboardlayout.h"
#include "keyboard/keysounds.h"

#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using json = nlohmann::ordered_json;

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
    if (!learn::isCourseId(course))
        return fail(QStringLiteral("unknown course: ") + course + QStringLiteral(" (english or krutidev)"), 2);
    const learn::CourseCatalogue& cat = learn::catalogue(course);
    json out;
    out["course"] = utf8(course);
    out["inputSystem"] = utf8(learn::courseInputSystem(course));
    json items = json::array();
    for (learn::ItemKind kind : {learn::ItemKind::Lesson, learn::ItemKind::WordSet, learn::ItemKind::Paragraph})
        for (const learn::CatalogueItem& item : cat.items(kind)) {
            json entry;
            entry["kind"] = utf8(learn::itemKindName(kind));
            entry["title"] = utf8(item.title);
            entry["target"] = utf8(item.target);
            items.push_back(std::move(entry));
        }
    out["items"] = std::move(items);
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

int runFindKey(const QStringList& args)
{
    const QStringList pos = positional(args, {});
    if (pos.size() != 2)
        return fail(QStringLiteral("usage: lekhora-cli find-key english-qwerty|hindi-krutidev-010 CHAR"), 2);
    const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(pos[0]);
    if (!rows)
        return fail(QStringLiteral("no keyboard layout for input system: ") + pos[0], 2);
    const QString& character = pos[1];
    if (character.isEmpty() || character.toUcs4().size() != 1)
        return fail(QStringLiteral("CHAR must be exactly one character"), 2);
    const std::optional<keyboard::KeyMatch> match = keyboard::findKey(*rows, character);
    if (!match) {
        printJson("null");
        return 0;
    }
    json out;
    out["key"] = utf8(match->key);
    out["shift"] = match->shift;
    out["finger"] = utf8(match->finger);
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
    const int rate = option(args, QStringLiteral("rate"), QString::number(keyboard::keySoundSampleRate)).toInt(&ok);
    if (!ok || rate < 8000 || rate > 192000)
        return fail(QStringLiteral("--rate must be a sample rate from 8000 to 192000"), 2);

    const keyboard::SoundBuffer buffer = keyboard::renderKeySound(*sound, rate);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(keyboard::wavFile(buffer)) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
    json out;
    out["sound"] = utf8(pos.first());
    out["file"] = utf8(path);
    out["sampleRate"] = rate;
    out["samples"] = buffer.samples.size();
    out["milliseconds"] = static_cast<int>(buffer.samples.size() * 1000 / static_cast<size_t>(rate));
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

const bool registeredLessons = registerCommand(
    {QStringLiteral("lessons"), QStringLiteral("lessons english|krutidev"), runLessons});
const bool registeredFindKey = registerCommand(
    {QStringLiteral("find-key"), QStringLiteral("find-key english-qwerty|hindi-krutidev-010 CHAR"), runFindKey});
const bool registeredRenderSound = registerCommand(
    {QStringLiteral("render-sound"), QStringLiteral("render-sound click|mistake --out FILE.wav [--rate HZ]"),
     runRenderSound});

} // namespace
} // namespace lekhora::cli
