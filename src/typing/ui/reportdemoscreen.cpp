/*
 * Builds a demonstration typed text from a passage and registers a developer route that turns it
 * into a scored attempt and shows its report. demoTypedText takes as many words of the passage as
 * the required speed yields in the given seconds, then alters some of them at fixed index
 * patterns. The route finds the preset, picks an input system, gets the passage shown, scores the
 * demonstration text through submitAttempt, and passes the result to showResultReport with
 * callbacks for reloading and following links.
 */
#include "typing/ui/reportdemoscreen.h"

#include "shell/ui/screenregistry.h"
#include "typing/ui/presetlookup.h"
#include "typing/submitpipeline.h"
#include "typing/ui/reportwidget.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {

QString demoTypedText(const QString& passageShown, double speedRequirement, double seconds)
{
    const QStringList words = passageShown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Word count is speed × minutes × 1.05, with speeds below 1 raised to 1, then clamped to the
    // passage's word count. Example: 30 words per minute for 600 seconds gives 30 × 10 × 1.05 =
    // 315 words, or fewer if the passage is shorter.
    const int count = std::clamp(int(std::lround(std::max(1.0, speedRequirement) * seconds / 60.0 * 1.05)), 1,
                                 int(words.size()));
    QStringList typed;
    for (int i = 0; i < count; ++i) {
        QString w = words[i];
        // Each pattern hits the first time at its remainder, so the omission first appears at word
        // 17 and only when count exceeds 17. A skipped word is never also altered or followed by a
        // space.
        if (i % 29 == 17)
            continue;  // left out
        // Swaps the second and third characters, only in words longer than three characters, so
        // short words keep their spelling.
        if (i % 23 == 11 && w.size() > 3)
            std::swap(w[1], w[2]);  // a slip inside the word
        if (i % 37 == 20)
            w = QStringLiteral("mistake");  // another word
        // Lowercases a leading capital at words 3, 34, 65, …; words already lowercase pass through
        // unchanged.
        if (i % 31 == 3 && !w.isEmpty() && w[0].isUpper())
            w[0] = w[0].toLower();
        typed << w;
        // The trailing space plus the space added by join leaves two spaces between this word and
        // the next.
        if (i % 43 == 7)
            typed.last() += QLatin1Char(' ');  // an extra space follows
    }
    return typed.join(QLatin1Char(' '));
}

void registerReportScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/dev/report/:presetId"), [](const shell::ScreenContext& c) -> QWidget* {
        const auto preset = ui::findPreset(c.services, c.param(QStringLiteral("presetId")));
        // An unknown preset id, or a preset with no input systems, sends the user to "/" and
        // yields no widget.
        if (!preset || preset->inputSystems.empty()) {
            c.router.navigate(QStringLiteral("/"), true);
            return nullptr;
        }
        ReportInput input;
        input.preset = *preset;
        input.inputSystem = preset->inputSystems.front();
        // Defaults to the first input system; a matching "input" query id overrides it, and if ids
        // repeat the last match wins.
        for (const InputSystem& s : preset->inputSystems)
            if (s.id == c.queryValue(QStringLiteral("input")))
                input.inputSystem = s;
        const TextResult passage = passageShown(*preset, input.inputSystem);
        if (!passage.ok()) {
            c.router.navigate(QStringLiteral("/"), true);
            return nullptr;
        }
        bool given = false;
        const double seconds = c.queryValue(QStringLiteral("seconds")).toDouble(&given);
        // A missing, unparsable or sub-second "seconds" falls back to the preset's duration;
        // fractions are dropped, so "90.7" gives 90.
        const int used = given && seconds >= 1 ? int(seconds) : preset->durationSeconds;
        input.passageShown = passage.text;
        input.typed = demoTypedText(passage.text, preset->speedRequirement, used);
        input.backspaces = 3;
        input.mode = reportModeFromName(c.queryValue(QStringLiteral("mode")));
        // Only the score of the submission is kept for the report.
        input.score = submitAttempt({input.preset, input.inputSystem, input.passageShown, input.typed, used, used,
                                     preset->wordMethod})
                          .score;
        // The context is only borrowed for this call, while the callbacks live on with the report,
        // so they capture a router pointer and a copy of the address.
        shell::Router* router = &c.router;
        const QString address = c.address.toString();
        // The first callback navigates to this same address, which rebuilds the demonstration; the
        // second follows a target the report asks for.
        return showResultReport(input,
                                {QStringLiteral("/"), QStringLiteral("Home"),
                                 [router, address] { router->navigate(address, true); },
                                 [router](const QString& target) { router->follow(target); }, c.section()});
    });
}

} // namespace lekhora::typing::ui
