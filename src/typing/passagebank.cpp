/*
 * Loads practice passages from JSON bank files into an in-memory list, and looks them up by id or
 * by language and kind. addFile validates a whole file before adding any of its passages, and list
 * and find scan passages_ in insertion order. builtInPassageBank fills one static bank from the
 * compiled-in resource folder on its first call.
 */
#include "typing/passagebank.h"

#include "host/diagnosticlog.h"
#include "typing/preset.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

namespace lekhora::typing {

namespace {

// Limits for one file: 8 MiB of JSON and 2000 passages. A larger file is rejected before any
// passage is read.
constexpr qsizetype kMaxBankFileBytes = 8 * 1024 * 1024;
constexpr int kMaxPassagesPerFile = 2000;

// A missing key and a non-string value both give an empty string, which the callers treat as
// absent.
QString textOf(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

int numberOf(const nlohmann::json& object, const char* key, int fallback)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return fallback;
    // Out-of-range integers are clamped to 0..1000 instead of being rejected; a non-integer value
    // such as 2.5 or "2" gives the fallback.
    return int(std::clamp<long long>(it->get<long long>(), 0, 1000));
}

} // namespace

QString PassageBank::addFile(const QByteArray& json, const QString& name)
{
    if (json.size() > kMaxBankFileBytes)
        return QStringLiteral("Passage file %1 is too large.").arg(name);
    // Parsing without exceptions yields a discarded value on bad JSON, which the next line checks.
    const nlohmann::json root = nlohmann::json::parse(json.constData(), json.constData() + json.size(),
                                                      nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return QStringLiteral("Passage file %1 is not valid JSON.").arg(name);
    const QString language = textOf(root, "language");
    const QString kind = textOf(root, "kind");
    const auto list = root.find("passages");
    if (language.isEmpty() || kind.isEmpty() || list == root.end() || !list->is_array())
        return QStringLiteral("Passage file %1 lacks its language, kind or passages.").arg(name);
    if (list->size() > size_t(kMaxPassagesPerFile))
        return QStringLiteral("Passage file %1 holds too many passages.").arg(name);

    // Passages gather here and join passages_ only after every item passes, so a file that fails
    // anywhere adds nothing.
    QList<BankPassage> read;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object())
            return QStringLiteral("Passage file %1 holds an entry that is not a passage.").arg(name);
        BankPassage p;
        p.id = textOf(item, "id");
        p.title = textOf(item, "title");
        p.topic = textOf(item, "topic");
        // The level ends up in 1..3: a missing level gives 1, 7 gives 3, and 0 gives 1.
        p.level = std::clamp(numberOf(item, "level", 1), 1, 3);
        p.language = textOf(item, "language");
        if (p.language.isEmpty())
            p.language = language;
        p.kind = kind;
        p.wpm = numberOf(item, "wpm", 0);
        // simplified() trims the text and collapses each white-space run to one space, turning it
        // into a single paragraph; NFC normalization follows.
        p.text = textOf(item, "text").simplified().normalized(QString::NormalizationForm_C);
        p.words = passageWordCount(p.text);
        if (p.id.isEmpty() || p.title.isEmpty() || p.text.isEmpty())
            return QStringLiteral("Passage file %1 holds a passage without id, title or text.").arg(name);
        // An id already held by a passage from an earlier file rejects this whole file.
        if (find(p.id))
            return QStringLiteral("Passage file %1 repeats the id %2.").arg(name, p.id);
        read.append(std::move(p));
    }
    passages_.append(read);
    return {};
}

QList<const BankPassage*> PassageBank::list(const QString& language, const QString& kind) const
{
    QList<const BankPassage*> out;
    for (const BankPassage& p : passages_)
        if (p.kind == kind && p.language.compare(language, Qt::CaseInsensitive) == 0)
            out.append(&p);
    return out;
}

const BankPassage* PassageBank::find(const QString& id) const
{
    for (const BankPassage& p : passages_)
        if (p.id == id)
            return &p;
    return nullptr;
}

const PassageBank& builtInPassageBank()
{
    // A function-local static is built once, on the first call, and the language makes that
    // initialization thread-safe. Later calls return the same bank.
    static const PassageBank bank = [] {
        PassageBank b;
        const QDir dir(QStringLiteral(":/passages/bank"));
        // Files load in name order, which fixes bank order and so the numbers shown as "Passage n
        // of m".
        for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                host::logDiagnostic(QStringLiteral("Failed to load passage file ") + name, file.errorString());
                continue;
            }
            const QString error = b.addFile(file.readAll(), name);
            if (!error.isEmpty())
                host::logDiagnostic(QStringLiteral("Failed to load passage file ") + name, error);
        }
        return b;
    }();
    return bank;
}

} // namespace lekhora::typing
