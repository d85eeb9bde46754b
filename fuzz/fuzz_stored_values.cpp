// Values read back from the preference store, which another program, an older version or a
// damaged disk may have written: typing preferences, course progress, font sizes and the saved
// drafts of both editors. Whatever the text, reading gives a usable value or nothing.

#include "fuzzsupport.h"

#include "efficiency/sheet/sheetdraft.h"
#include "efficiency/word/wordtestflow.h"
#include "storage/fontsizes.h"
#include "storage/keyvaluestore.h"
#include "storage/learnprogress.h"
#include "storage/typingpreferences.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE()

namespace {

// Every key holds the fuzzer's text.
class OneValueStore : public storage::KeyValueStore {
public:
    explicit OneValueStore(QString value) : value_(std::move(value)) {}
    std::optional<QString> getItem(const QString&) override { return value_; }
    bool setItem(const QString&, const QString&) override { return true; }
    bool removeItem(const QString&) override { return true; }

private:
    QString value_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    OneValueStore store(text);
    const qint64 now = 1767607200000;   // 2026-01-05 10:00 UTC

    storage::readTypingPreferences(store);
    storage::readLearnProgress(store, QStringLiteral("english"));
    storage::fontSizesFromText(text, QStringLiteral("latin"));
    storage::fontSizesFromText(text, QStringLiteral("devanagari"));

    if (const std::optional<word::WordDraft> draft = word::readDraft(text, now)) {
        fuzz::require(draft->endsAt > now, "a resumable word draft has time left");
        word::draftText(*draft);
    }
    sheet::readLiveSheetDraft(&store, QStringLiteral("efficiency-test-1"), now);
    return 0;
}
