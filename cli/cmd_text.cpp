// Hindi text commands: convert between Kruti Dev and Unicode, tell which encoding a text is in,
// fold typographic punctuation. Text in and out is UTF-8; white space and line breaks are kept.

#include "command.h"

#include "typing/hindiencoding.h"
#include "typing/hinditext.h"
#include "typing/krutidev.h"

namespace lekhora::cli {
namespace {

// Reads the one text argument (a file, or standard input for "-" or none) as UTF-8. A byte-order
// mark is not part of the text; invalid bytes become U+FFFD.
bool readText(const QStringList& args, const QStringList& valueOptions, QString& text, int& exitCode)
{
    const QStringList files = positional(args, valueOptions);
    if (files.size() > 1) {
        exitCode = fail(QStringLiteral("expected one input file, got ") + QString::number(files.size()), 2);
        return false;
    }
    QByteArray bytes;
    QString error;
    if (!readInput(files.value(0), bytes, error)) {
        exitCode = fail(error);
        return false;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    text = QString::fromUtf8(bytes);
    return true;
}

int runConvert(const QStringList& args)
{
    const QString to = option(args, QStringLiteral("to"));
    if (to != QLatin1String("unicode") && to != QLatin1String("krutidev"))
        return fail(QStringLiteral("usage: convert --to unicode|krutidev [FILE|-]"), 2);
    QString text;
    int code = 0;
    if (!readText(args, {QStringLiteral("to")}, text, code))
        return code;
    if (to == QLatin1String("unicode")) {
        printOut(typing::krutiDevToUnicode(text).toUtf8());
        return 0;
    }
    const typing::TextResult result = typing::unicodeToKrutiDev(text);
    if (!result.ok())
        return fail(result.error);
    printOut(result.text.toUtf8());
    return 0;
}

int runDetect(const QStringList& args)
{
    QString text;
    int code = 0;
    if (!readText(args, {}, text, code))
        return code;
    printOut(typing::hindiEncodingName(typing::detectHindiEncoding(text)).toUtf8() + '\n');
    return 0;
}

int runFold(const QStringList& args)
{
    QString text;
    int code = 0;
    if (!readText(args, {}, text, code))
        return code;
    printOut(typing::foldTypography(text).toUtf8());
    return 0;
}

const bool registeredConvert = registerCommand(
    {QStringLiteral("convert"), QStringLiteral("convert --to unicode|krutidev [FILE|-]"),
     runConvert, false,
     {QStringLiteral("Converts Hindi text between Kruti Dev key codes and Unicode."),
      {QStringLiteral("--to unicode|krutidev    the encoding to convert to"),
      QStringLiteral("FILE|-                   the text, UTF-8 (standard input by default)")},
      QStringLiteral("The converted text, UTF-8, white space and line breaks kept.")}});
const bool registeredDetect = registerCommand(
    {QStringLiteral("detect"), QStringLiteral("detect [FILE|-]"), runDetect, false,
     {QStringLiteral("Tells which encoding a text is in."),
      {QStringLiteral("FILE|-                   the text, UTF-8 (standard input by default)")},
      QStringLiteral("One word: empty, mixed, unicode, krutidev or unknown.")}});
const bool registeredFold = registerCommand(
    {QStringLiteral("fold"), QStringLiteral("fold [FILE|-]"), runFold, false,
     {QStringLiteral("Folds typographic punctuation to plain quotation marks, dashes and full stops."),
      {QStringLiteral("FILE|-                   the text, UTF-8 (standard input by default)")},
      QStringLiteral("The folded text, UTF-8.")}});

} // namespace
} // namespace lekhora::cli
