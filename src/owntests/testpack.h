#pragma once

// A test pack: a set of own tests (typing and stenography) with their dictation recordings in one
// file, for a teacher to share with a class. The file is a ZIP archive with stored entries
// (storedzip.h):
//
//   manifest.json   {"format": "lekhora-test-pack", "version": 1, "tests": [
//                      {…the Test record's fields…, "audio": {"file": "audio/1.webm",
//                       "mimeType": "audio/webm", "bytes": 123456} or null}, …]}
//   audio/N.EXT     one recording per test that has one
//
// Reading a pack checks every entry before anything is imported: the archive itself (see
// storedzip.h), the 200 MB limit, the manifest's form and size, every test as the own-tests
// form checks it (name, passage of 10 words to 50,000 characters, 1 to 120 minutes, language,
// kind, encoding, id), every recording by its content (not its name), its declared size and the
// 60 MB limit, and that the archive holds no file the manifest does not name. Any failure
// refuses the whole pack with one clear message.

#include "owntests/testrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::owntests {

inline const QString kPackFormat = QStringLiteral("lekhora-test-pack");
inline constexpr int kPackVersion = 1;
inline constexpr qint64 kMaxPackBytes = 200LL * 1024 * 1024;
inline constexpr int kMaxPackTests = 500;
inline constexpr qint64 kMaxManifestBytes = 8LL * 1024 * 1024;
// The file name ending offered for packs.
inline const QString kPackSuffix = QStringLiteral("lekhorapack");

struct PackTest {
    TestRecord test;
    QByteArray audio;     // empty when the test has no recording
    QString audioType;    // the recording's media type, from its content
};

// The pack file of the tests; nothing (with the reason) when it would exceed the limits.
std::optional<QByteArray> writeTestPack(const QList<PackTest>& tests, QString* error);

// The tests of a pack file, fully checked; nothing with the reason in `error`.
std::optional<QList<PackTest>> readTestPack(const QByteArray& file, QString* error);

// What importing would do next to the stored tests: tests whose id is already stored and
// differ from it (they would replace it), and tests stored exactly as in the pack (nothing to do).
struct PackPlan {
    QList<PackTest> add;        // new tests
    QList<PackTest> conflicts;  // the same id as a stored test, different content
    QList<PackTest> same;       // already stored as they are in the pack
};
PackPlan planPackImport(const QList<PackTest>& pack, const std::vector<TestRecord>& stored);

enum class ConflictChoice { Ask, Skip, Replace, Copy };

// The stored list after the import: new tests in front in pack order; conflicts replaced in
// place, skipped, or added as copies under `newIds` (one per conflict, in order). `Ask` with
// conflicts gives nothing: the caller must ask first.
std::optional<std::vector<TestRecord>> applyPackPlan(const PackPlan& plan, std::vector<TestRecord> stored,
                                                     ConflictChoice choice, const QStringList& newIds = {});
// The tests whose recordings the import stores (with their final ids), in the same order.
QList<PackTest> recordingsToStore(const PackPlan& plan, ConflictChoice choice, const QStringList& newIds = {});

// A folder of passages for bulk import: each "NAME.txt" (UTF-8) becomes a test titled NAME, with
// the audio file of the same NAME beside it (.mp3, .m4a, .wav, .ogg, .opus, .webm, .flac, .aac)
// as its recording. Only the folder's own regular files are read (no sub-folders, no links).
struct FolderImportOptions {
    bool steno = true;     // stenography tests (typing tests when false: no audio)
    int minutes = 10;
    QString speed = QStringLiteral("80");
};
// Reads and checks the whole folder; nothing with every problem found (one line each) in `errors`.
std::optional<QList<PackTest>> readPassageFolder(const QString& folder, const FolderImportOptions& options,
                                                 qint64 nowMs, QStringList* errors);

} // namespace lekhora::owntests
