// `print-passage ID [--input-system ID] --out FILE.pdf`: the printed passage page of a test as a
// PDF, exactly as "Download Test" on the runner makes it (institutes print whole sets of passages
// for a class). The passage is the one typed in the chosen input system (the test's first one when
// none is named), in the student's passage font and size stored in the data folder.

#include "command.h"
#include "context.h"

#include "print/contactconfig.h"
#include "print/printrequest.h"
#include "typing/runnerprint.h"
#include "print/ui/passagepagepainter.h"
#include "storage/fontsizes.h"
#include "storage/preferencestore.h"
#include "typing/runnerrules.h"
#include "typing/submitpipeline.h"

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

// Writes one test's printed passage page to a PDF and reports what went on the page.
// runPrintPassage resolves the test and one of its input systems, then gets the passage shown for
// that system. It reads the font sizes for the system's script and encoding from the preference
// store, builds a PrintRequest, and passes it with the contact configuration to writePassagePdf.
// The JSON output echoes the request's title, details and font, so a caller can check the page
// without opening the PDF.
const QString kUsage = QStringLiteral("print-passage ID [--input-system ID] --out FILE.pdf");

int runPrintPassage(Context& context, const QStringList& args)
{
    // Both options take values, so their values are not mistaken for the test id.
    const QStringList words = positional(args, {QStringLiteral("input-system"), QStringLiteral("out")});
    const QString out = option(args, QStringLiteral("out"));
    if (words.size() != 1 || out.isEmpty())
        return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2);
    const std::optional<typing::Preset> preset = context.presets().find(words.first());
    if (!preset)
        return fail(QStringLiteral("unknown test: ") + words.first());
    // Must come before front() below, which needs at least one input system.
    if (preset->inputSystems.empty())
        return fail(QStringLiteral("the test offers no input system: ") + preset->id);

    const QString systemId = option(args, QStringLiteral("input-system"));
    // Points into the preset's own list, which lives until the function returns.
    const typing::InputSystem* system = &preset->inputSystems.front();
    if (!systemId.isEmpty()) {
        system = nullptr;
        // The loop does not stop at a match, so if ids repeat, the last matching system is used.
        for (const typing::InputSystem& s : preset->inputSystems)
            if (s.id == systemId)
                system = &s;
        if (!system)
            return fail(QStringLiteral("the test does not offer the input system ") + systemId);
    }
    // passageShown yields the text or an error, and the error is printed as it stands.
    const typing::TextResult passage = typing::passageShown(*preset, *system);
    if (!passage.ok())
        return fail(passage.error);

    storage::PreferenceStore store;
    // Sizes are looked up by the system's script and input encoding; originalSize is the size
    // passed on to the page.
    const storage::FontSizes sizes = storage::readFontSizes(store, system->script, system->inputEncoding);
    // The page takes its timing from the preset's full durationSeconds.
    const print::PrintRequest request =
        typing::runnerPrintRequest(*preset, *system, preset->durationSeconds, passage.text,
                                  typing::passageFont(*system, sizes), sizes.originalSize);
    QString error;
    if (!print::ui::writePassagePdf(request, print::loadContactConfig(), out, &error))
        return fail(error);

    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    result["file"] = out.toStdString();
    result["presetId"] = preset->id.toStdString();
    result["inputSystem"] = system->id.toStdString();
    result["title"] = request.title.toStdString();
    nlohmann::ordered_json details = nlohmann::ordered_json::array();
    for (const QString& d : request.details)
        details.push_back(d.toStdString());
    result["details"] = details;
    nlohmann::ordered_json fonts = nlohmann::ordered_json::array();
    for (const QString& f : request.fontFamily)
        fonts.push_back(f.toStdString());
    result["fontFamily"] = fonts;
    result["fontSize"] = request.fontSize;
    // fontFace is optional; without one the key is null and only fontFamily names the fonts.
    result["fontFace"] = request.fontFace ? nlohmann::ordered_json(request.fontFace->source.toStdString())
                                          : nlohmann::ordered_json(nullptr);
    printJson(QByteArray::fromStdString(result.dump(2)));
    return 0;
}

const bool registered = registerCommand({QStringLiteral("print-passage"), kUsage, runPrintPassage, true,
     {QStringLiteral("Writes a test's printed passage page as a PDF, as \"Download Test\" makes it."),
      {QStringLiteral("ID                       the test (a Preset id or slug)"),
      QStringLiteral("--input-system ID        the passage of this input system (the test's first by default)"),
      QStringLiteral("--out FILE.pdf           where to write the PDF")},
      QStringLiteral("JSON: the file written, the test and input system, the page title and details, and the passage font.")}});

} // namespace
} // namespace lekhora::cli
