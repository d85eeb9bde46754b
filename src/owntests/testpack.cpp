/*
 * Reads and writes test packs, which are stored ZIPs holding a manifest.json that lists the test
 * records, plus one audio/ entry per recording. It plans and applies importing a pack into the
 * stored list, and builds pack tests from a folder of .txt passages with audio files of the same
 * base name. Reading a pack refuses it at the first problem. Folder reading gathers every problem
 * and returns nothing if there is any. planPackImport sorts pack tests into new, identical and
 * conflicting ones. applyPackPlan and recordingsToStore then take the same plan, choice and
 * newIds, and in both the i-th new id goes to the i-th conflict.
 */
#include "owntests/testpack.h"

#include "owntests/owntestform.h"
#include "owntests/storedzip.h"
#include "shell/audiocontent.h"
#include "storage/jsonreader.h"
#include "storage/jsonvalue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace lekhora::owntests {

using nlohmann::ordered_json;

namespace {

const QString kManifestName = QStringLiteral("manifest.json");

// An unknown or empty type gives the extension "audio", so a recording always gets a file name.
QString extensionForType(const QString& mimeType)
{
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("audio/wav"), QStringLiteral("wav")},   {QStringLiteral("audio/ogg"), QStringLiteral("ogg")},
        {QStringLiteral("audio/mpeg"), QStringLiteral("mp3")},  {QStringLiteral("audio/aac"), QStringLiteral("aac")},
        {QStringLiteral("audio/mp4"), QStringLiteral("m4a")},   {QStringLiteral("audio/flac"), QStringLiteral("flac")},
        {QStringLiteral("audio/webm"), QStringLiteral("webm")}};
    for (const auto& [type, ext] : table)
        if (type == mimeType)
            return ext;
    return QStringLiteral("audio");
}

// Example: "own:a-1" matches, while "own:-a" (hyphen first) and "own:ABC" (capitals) do not; after
// "own:" there are at most 60 characters.
bool isOwnTestId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^own:[a-z0-9][a-z0-9-]{0,59}$"));
    return re.match(id).hasMatch();
}

// Index 2 with title "Notes" gives Test 3 ("Notes"); an empty title gives just "Test 3". Titles
// are cut to 40 characters.
QString label(const TestRecord& t, int index)
{
    const QString title = t.title.trimmed();
    return QStringLiteral("Test %1").arg(index + 1)
           + (title.isEmpty() ? QString() : QStringLiteral(" (\"") + title.left(40) + QStringLiteral("\")"));
}

// The form checks of the own-tests screen, plus what a stored own test must be.
QString checkTest(const TestRecord& t, const ordered_json& raw, qint64 audioBytes)
{
    if (!isOwnTestId(t.id))
        return QStringLiteral("its id is not an own test's id");
    if (t.title.trimmed().size() > kMaxNameLength)
        return QStringLiteral("its name is longer than 80 characters");
    // Language, mode and encoding are read from the raw manifest item, so the check sees the
    // values the pack itself holds.
    const QString language = storage::jsonText(raw, "language").value_or(QString());
    if (language != kEnglish && language != kHindi)
        return QStringLiteral("its language is not English or Hindi");
    const QString mode = storage::jsonText(raw, "mode").value_or(QString());
    // Exam mode is refused here; an imported own test must be a practice or stenography test.
    if (mode != kModeSteno && mode != kModePractice)
        return QStringLiteral("it is neither a typing nor a stenography test");
    const QString encoding = storage::jsonText(raw, "encoding").value_or(QString());
    if (encoding != kEncodingKrutiDev && encoding != kEncodingUnicode)
        return QStringLiteral("its Hindi encoding is not krutidev or unicode");
    const std::optional<double> seconds = storage::jsonDouble(raw, "durationSeconds");
    // A missing or non-finite time is refused before it is formatted as minutes.
    if (!seconds || !std::isfinite(*seconds))
        return QStringLiteral("its time is missing");
    OwnTestForm form;
    form.name = t.title;
    form.passage = t.passage;
    // Three decimals keep a fraction for the form check: 630 seconds becomes "10.500".
    form.minutes = QString::number(*seconds / 60.0, 'f', 3);
    if (audioBytes > 0)
        form.audioBytes = audioBytes;
    const QString problem = validateOwnTest(form);
    if (!problem.isEmpty())
        return problem;
    // Checked after the form check, so a form problem is reported first.
    if (t.mode != kModeSteno && audioBytes > 0)
        return QStringLiteral("a typing test cannot have dictation audio");
    return {};
}

} // namespace

std::optional<QByteArray> writeTestPack(const QList<PackTest>& tests, QString* error)
{
    // The test count is checked before any recording is read into an entry.
    if (tests.size() > kMaxPackTests) {
        if (error)
            *error = QStringLiteral("A pack holds at most %1 tests.").arg(kMaxPackTests);
        return std::nullopt;
    }
    QList<ZipEntry> entries;
    ordered_json list = ordered_json::array();
    qint64 total = 0;
    // Recordings are numbered only among tests that have one: audio on the first and third of
    // three tests gives audio/1 and audio/2.
    int audioNumber = 0;
    for (const PackTest& p : tests) {
        ordered_json item = testRecordToJson(p.test);
        if (!p.audio.isEmpty()) {
            // The type is detected from the leading bytes. When detection fails, the extension is
            // "audio" and the manifest's mimeType falls back to p.audioType.
            const QString type = shell::audioTypeOfContent(p.audio.left(shell::kAudioHeaderBytes));
            const QString file = QStringLiteral("audio/%1.%2").arg(++audioNumber).arg(extensionForType(type));
            ordered_json audio = ordered_json::object();
            audio["file"] = file.toStdString();
            audio["mimeType"] = (type.isEmpty() ? p.audioType : type).toStdString();
            audio["bytes"] = qint64(p.audio.size());
            item["hasAudio"] = true;
            item["audio"] = std::move(audio);
            entries.append({file, p.audio});
            total += p.audio.size();
        } else {
            item["hasAudio"] = false;
            item["audio"] = nullptr;
        }
        list.push_back(std::move(item));
    }
    ordered_json manifest = ordered_json::object();
    manifest["format"] = kPackFormat.toStdString();
    manifest["version"] = kPackVersion;
    manifest["tests"] = std::move(list);
    // Prepending makes the manifest the archive's first entry, and its size is counted in the
    // total.
    entries.prepend({kManifestName, QByteArray::fromStdString(storage::dumpJson(manifest, 2))});
    total += entries.first().data.size();
    // The limit is checked on entry data before the archive is built, so ZIP headers are not
    // counted.
    if (total > kMaxPackBytes) {
        if (error)
            *error = QStringLiteral("These tests with their recordings are larger than a pack may be (200 MB). Export "
                                    "fewer tests at a time.");
        return std::nullopt;
    }
    std::optional<QByteArray> zip = writeStoredZip(entries);
    if (!zip && error)
        *error = QStringLiteral("The pack could not be made.");
    return zip;
}

std::optional<QList<PackTest>> readTestPack(const QByteArray& file, QString* error)
{
    auto refuse = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // Allows 1 MB over kMaxPackBytes, because the limits below count only entry data and not the
    // archive's own headers.
    if (file.size() > kMaxPackBytes + 1024 * 1024)
        return refuse(QStringLiteral("The pack is too large (200 MB at most)."));
    ZipLimits limits;
    // One entry beyond kMaxPackTests leaves room for the manifest beside a recording for every
    // test.
    limits.maxEntries = kMaxPackTests + 1;
    limits.maxTotalBytes = kMaxPackBytes;
    QString zipError;
    const std::optional<QList<ZipEntry>> entries = readStoredZip(file, limits, &zipError);
    if (!entries)
        return refuse(zipError.isEmpty() ? QStringLiteral("This is not a test pack.") : zipError);

    const ZipEntry* manifestEntry = nullptr;
    QHash<QString, const ZipEntry*> byName;
    // The manifest is kept out of byName so that only recordings remain there; each must be
    // claimed by some test, as checked after the loop.
    for (const ZipEntry& e : *entries) {
        if (e.name == kManifestName)
            manifestEntry = &e;
        else
            byName.insert(e.name, &e);
    }
    if (!manifestEntry)
        return refuse(QStringLiteral("This is not a test pack: it has no manifest."));
    if (manifestEntry->data.size() > kMaxManifestBytes)
        return refuse(QStringLiteral("The pack's manifest is too large."));
    const std::optional<ordered_json> manifest = storage::readJsonText(manifestEntry->data);
    if (!manifest || !manifest->is_object())
        return refuse(QStringLiteral("The pack's manifest is not readable."));
    if (storage::jsonText(*manifest, "format").value_or(QString()) != kPackFormat)
        return refuse(QStringLiteral("This is not a test pack of this program."));
    const std::optional<qint64> version = storage::jsonInteger(*manifest, "version");
    if (!version || *version < 1)
        return refuse(QStringLiteral("The pack's manifest has no version."));
    // Older versions are accepted; only a version above kPackVersion is refused.
    if (*version > kPackVersion)
        return refuse(QStringLiteral("The pack was made by a newer version of this program. Update it to import the pack."));
    const auto testsIt = manifest->find("tests");
    if (testsIt == manifest->end() || !testsIt->is_array())
        return refuse(QStringLiteral("The pack's manifest lists no tests."));
    // Checked before the loop, so an oversized list is refused without parsing any test.
    if (testsIt->size() > std::size_t(kMaxPackTests))
        return refuse(QStringLiteral("The pack holds too many tests (%1 at most).").arg(kMaxPackTests));

    QList<PackTest> out;
    QSet<QString> ids;
    QSet<QString> usedFiles;
    int index = 0;
    for (const ordered_json& raw : *testsIt) {
        if (!raw.is_object())
            return refuse(QStringLiteral("Test %1 in the pack is not a test.").arg(index + 1));
        std::optional<TestRecord> record = testRecordFromStoredJson(raw);
        if (!record)
            return refuse(QStringLiteral("Test %1 in the pack has no id or passage.").arg(index + 1));
        PackTest p;
        p.test = *record;
        // Board and accuracy are cleared and backspace is forced to "full". hasAudio is set again
        // only once a recording passes every check below.
        p.test.title = p.test.title.trimmed();
        p.test.passage = p.test.passage.trimmed();
        p.test.board.reset();
        p.test.accuracy.reset();
        p.test.backspace = QStringLiteral("full");
        p.test.hasAudio = false;

        const auto audioIt = raw.find("audio");
        if (audioIt != raw.end() && !audioIt->is_null()) {
            if (!audioIt->is_object())
                return refuse(label(p.test, index) + QStringLiteral(": its recording entry is not readable."));
            const QString name = storage::jsonText(*audioIt, "file").value_or(QString());
            // The name must be a safe entry name under audio/, whatever file the archive also
            // holds.
            if (!isSafeEntryName(name) || !name.startsWith(QLatin1String("audio/")))
                return refuse(label(p.test, index) + QStringLiteral(": its recording's name is not allowed."));
            const ZipEntry* entry = byName.value(name, nullptr);
            if (!entry)
                return refuse(label(p.test, index) + QStringLiteral(": its recording is missing from the pack."));
            // Each recording may belong to one test only; a second claim refuses the pack.
            if (usedFiles.contains(name))
                return refuse(label(p.test, index) + QStringLiteral(": its recording is shared with another test."));
            usedFiles.insert(name);
            const std::optional<qint64> bytes = storage::jsonInteger(*audioIt, "bytes");
            if (!bytes || *bytes != entry->data.size())
                return refuse(label(p.test, index) + QStringLiteral(": its recording is not the size the manifest gives."));
            // Checked after the size matches the manifest, so the manifest and the entry agree
            // before the limit applies.
            if (entry->data.size() > kMaxAudioBytes)
                return refuse(label(p.test, index) + QStringLiteral(": its recording is too big (60 MB at most)."));
            p.audioType = shell::audioTypeOfContent(entry->data.left(shell::kAudioHeaderBytes));
            if (p.audioType.isEmpty())
                return refuse(label(p.test, index) + QStringLiteral(": its recording is not audio."));
            p.audio = entry->data;
            p.test.hasAudio = true;
        }
        // Run after the recording is attached, so checkTest sees its real size and can refuse
        // audio on a typing test.
        const QString problem = checkTest(p.test, raw, p.audio.size());
        if (!problem.isEmpty())
            return refuse(label(p.test, index) + QStringLiteral(": ") + problem);
        // Rounds to whole minutes, halves away from zero: 630 s gives 10.5, so 11, so 660; 89 s
        // gives about 1.48, so 1, so 60.
        p.test.durationSeconds = int(std::lround(p.test.durationSeconds / 60.0)) * 60;
        // A repeated id refuses the whole pack, not just its second occurrence.
        if (ids.contains(p.test.id))
            return refuse(label(p.test, index) + QStringLiteral(": the pack holds it twice."));
        ids.insert(p.test.id);
        out.append(std::move(p));
        ++index;
    }
    // Any archive entry that no test claimed refuses the pack.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (!usedFiles.contains(it.key()))
            return refuse(QStringLiteral("The pack holds a file its manifest does not name: ") + it.key().left(80));
    return out;
}

// Matching is by id; a record equal in every field goes to same, a differing one goes to
// conflicts. Each pack test is searched for linearly in the stored list.
PackPlan planPackImport(const QList<PackTest>& pack, const std::vector<TestRecord>& stored)
{
    PackPlan plan;
    for (const PackTest& p : pack) {
        const auto it = std::find_if(stored.begin(), stored.end(), [&p](const TestRecord& t) { return t.id == p.test.id; });
        if (it == stored.end())
            plan.add << p;
        else if (*it == p.test)
            plan.same << p;
        else
            plan.conflicts << p;
    }
    return plan;
}

std::optional<std::vector<TestRecord>> applyPackPlan(const PackPlan& plan, std::vector<TestRecord> stored,
                                                     ConflictChoice choice, const QStringList& newIds)
{
    // Ask is refused only when there are conflicts; with none, every choice gives the same list.
    if (!plan.conflicts.isEmpty() && choice == ConflictChoice::Ask)
        return std::nullopt;
    // Copy needs one new id per conflict, taken by the conflict's index.
    if (choice == ConflictChoice::Copy && newIds.size() < plan.conflicts.size())
        return std::nullopt;
    std::vector<TestRecord> front;
    for (const PackTest& p : plan.add)
        front.push_back(p.test);
    // With Skip, conflicts are neither replaced nor copied, so the stored records stay as they
    // are.
    for (int i = 0; i < plan.conflicts.size(); ++i) {
        const TestRecord& t = plan.conflicts.at(i).test;
        if (choice == ConflictChoice::Replace) {
            // Replace overwrites in place, keeping position, and does so for every stored record
            // with that id.
            for (TestRecord& s : stored)
                if (s.id == t.id)
                    s = t;
        } else if (choice == ConflictChoice::Copy) {
            TestRecord copy = t;
            copy.id = newIds.at(i);
            front.push_back(copy);
        }
    }
    // New tests, then copies, in pack order, go ahead of the stored list: stored [A, B], added N,
    // copy C' gives [N, C', A, B].
    stored.insert(stored.begin(), front.begin(), front.end());
    return stored;
}

// Mirrors applyPackPlan's choice: only recordings of tests that will be stored are returned, and a
// copy's recording carries its new id.
QList<PackTest> recordingsToStore(const PackPlan& plan, ConflictChoice choice, const QStringList& newIds)
{
    QList<PackTest> out;
    for (const PackTest& p : plan.add)
        if (!p.audio.isEmpty())
            out << p;
    for (int i = 0; i < plan.conflicts.size(); ++i) {
        PackTest p = plan.conflicts.at(i);
        if (p.audio.isEmpty() || choice == ConflictChoice::Skip || choice == ConflictChoice::Ask)
            continue;
        if (choice == ConflictChoice::Copy) {
            // A conflict without a matching new id yields no recording.
            if (i >= newIds.size())
                continue;
            p.test.id = newIds.at(i);
        }
        out << p;
    }
    return out;
}

std::optional<QList<PackTest>> readPassageFolder(const QString& folder, const FolderImportOptions& options,
                                                 qint64 nowMs, QStringList* errors)
{
    QStringList problems;
    const QDir dir(folder);
    if (!dir.exists()) {
        if (errors)
            *errors = {QStringLiteral("The folder does not exist.")};
        return std::nullopt;
    }
    static const QStringList audioSuffixes = {QStringLiteral("mp3"),  QStringLiteral("m4a"),  QStringLiteral("wav"),
                                              QStringLiteral("ogg"),  QStringLiteral("opus"), QStringLiteral("webm"),
                                              QStringLiteral("flac"), QStringLiteral("aac")};
    // Only this folder's own files: no sub-folders, and links are never followed.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QHash<QString, QFileInfo> audioByName;
    QList<QFileInfo> passages;
    for (const QFileInfo& f : files) {
        // Repeats the listing's filter on every entry, so only regular files that are not links
        // are used.
        if (f.isSymLink() || !f.isFile())
            continue;
        const QString suffix = f.suffix().toLower();
        if (suffix == QLatin1String("txt"))
            passages << f;
        else if (audioSuffixes.contains(suffix))
            audioByName.insert(f.completeBaseName(), f);
    }
    if (passages.isEmpty()) {
        if (errors)
            *errors = {QStringLiteral("The folder holds no passages (.txt files).")};
        return std::nullopt;
    }
    if (passages.size() > kMaxPackTests) {
        if (errors)
            *errors = {QStringLiteral("The folder holds more than %1 passages.").arg(kMaxPackTests)};
        return std::nullopt;
    }

    QList<PackTest> out;
    qint64 total = 0;
    // The generator is seeded from the low 32 bits of nowMs. Each test's id is built from nowMs
    // plus the number of tests already accepted, so every accepted test passes a different time.
    QRandomGenerator random(quint32(nowMs & 0xffffffff));
    for (const QFileInfo& f : std::as_const(passages)) {
        const QString name = f.completeBaseName();
        const QString where = f.fileName() + QStringLiteral(": ");
        QFile file(f.filePath());
        // Passages larger than 1 MB or unreadable are noted and skipped, and the loop goes on to
        // gather every problem.
        if (f.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly)) {
            problems << where + (f.size() > 1024 * 1024 ? QStringLiteral("the passage file is larger than 1 MB.")
                                                        : QStringLiteral("cannot be read."));
            continue;
        }
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf8(bytes);
        // Bytes that are not valid UTF-8 decode to replacement characters, which is how such a
        // file is spotted.
        if (text.contains(QChar::ReplacementCharacter)) {
            problems << where + QStringLiteral("the passage is not UTF-8 text.");
            continue;
        }
        OwnTestForm form;
        // The test's name comes from the file's base name, cut to kMaxNameLength.
        form.name = name.left(kMaxNameLength);
        form.passage = text;
        // Every passage from the folder shares the options' time and speed.
        form.minutes = QString::number(options.minutes);
        form.speed = options.speed;
        // Devanagari letters make it a Hindi passage, written in Unicode.
        static const QRegularExpression devanagari(QStringLiteral("[\\x{0900}-\\x{097F}]"));
        form.language = devanagari.match(text).hasMatch() ? kHindi : kEnglish;
        form.encoding = kEncodingUnicode;
        PackTest p;
        // A recording is attached only for stenography imports; in a typing import the audio files
        // are ignored.
        if (options.steno && audioByName.contains(name)) {
            const QFileInfo audioInfo = audioByName.value(name);
            // The size is given to the form even for a file above kMaxAudioBytes; such a file is
            // not read, and the form check judges its size.
            form.audioBytes = audioInfo.size();
            if (audioInfo.size() <= kMaxAudioBytes) {
                QFile audioFile(audioInfo.filePath());
                if (!audioFile.open(QIODevice::ReadOnly)) {
                    problems << audioInfo.fileName() + QStringLiteral(": cannot be read.");
                    continue;
                }
                // Reads at most one byte more than kMaxAudioBytes.
                p.audio = audioFile.read(kMaxAudioBytes + 1);
                p.audioType = shell::audioTypeOfContent(p.audio.left(shell::kAudioHeaderBytes));
                if (p.audioType.isEmpty()) {
                    problems << audioInfo.fileName() + QStringLiteral(": is not audio.");
                    continue;
                }
            }
        }
        const QString problem = validateOwnTest(form);
        if (!problem.isEmpty()) {
            problems << where + problem;
            continue;
        }
        // Passage bytes and recordings add to the total, which is checked after the loop.
        total += p.audio.size() + bytes.size();
        p.test = buildOwnTest(form, options.steno ? OwnTestKind::Steno : OwnTestKind::Typing,
                              newOwnTestId(nowMs + out.size(), random));
        p.test.hasAudio = !p.audio.isEmpty();
        out << p;
    }
    if (total > kMaxPackBytes)
        problems << QStringLiteral("The passages and recordings together are larger than 200 MB.");
    // Any problem makes the whole import return nothing, even when other passages were fine.
    if (!problems.isEmpty()) {
        if (errors)
            *errors = problems;
        return std::nullopt;
    }
    return out;
}

} // namespace lekhora::owntests
