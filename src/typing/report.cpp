/*
 * Assembles the model of the report shown after a test from the Preset, the score and what was
 * typed. makeReport picks a layout from the Preset and fills the panels that layout uses. It then
 * derives the ordered section list from the filled model, and finally drops the allowance and
 * calculation panels when no section shows them. The ReportModel methods answer the views'
 * questions afterwards: whether a section is shown, and the entries, details and messages of each
 * result tab. The name functions give the fixed text names of layouts and sections.
 */
#include "typing/report.h"

#include "typing/hinditext.h"

#include <algorithm>

namespace lekhora::typing {

QString reportLayoutName(ReportLayout layout)
{
    // A value outside the enum falls through the switch and gives an empty string.
    switch (layout) {
    case ReportLayout::Stenography: return QStringLiteral("stenography");
    case ReportLayout::CorrectWordMarks: return QStringLiteral("correct-word-marks");
    case ReportLayout::SpeedBandMarks: return QStringLiteral("speed-band-marks");
    case ReportLayout::Standard: return QStringLiteral("standard");
    }
    return {};
}

QString reportSectionName(ReportSection section)
{
    switch (section) {
    case ReportSection::GradedNotice: return QStringLiteral("gradedNotice");
    case ReportSection::ReviewHead: return QStringLiteral("reviewHead");
    case ReportSection::CorrectWordMarks: return QStringLiteral("correctWordMarks");
    case ReportSection::SpeedBandMarks: return QStringLiteral("speedBandMarks");
    case ReportSection::Banner: return QStringLiteral("banner");
    case ReportSection::AccuracyTables: return QStringLiteral("accuracyTables");
    case ReportSection::DetailedResult: return QStringLiteral("detailedResult");
    case ReportSection::SpeedDetails: return QStringLiteral("speedDetails");
    case ReportSection::CategoryCards: return QStringLiteral("categoryCards");
    case ReportSection::DetailedComparison: return QStringLiteral("detailedComparison");
    case ReportSection::Allowance: return QStringLiteral("allowance");
    case ReportSection::Calculation: return QStringLiteral("calculation");
    case ReportSection::MistakeGuide: return QStringLiteral("mistakeGuide");
    case ReportSection::CategoryAnalysis: return QStringLiteral("categoryAnalysis");
    case ReportSection::SelfAnalysis: return QStringLiteral("selfAnalysis");
    case ReportSection::ResultViews: return QStringLiteral("resultViews");
    }
    return {};
}

// Kruti Dev systems get a Unicode Devanagari font stack, since the report shows text converted to
// the comparison script; every other input system keeps its own fonts.
QStringList reportTextFont(const InputSystem& inputSystem)
{
    if (isKrutiDev(inputSystem))
        return {QStringLiteral("Nirmala UI"), QStringLiteral("Mangal"), QStringLiteral("Noto Sans Devanagari"),
                QStringLiteral("sans-serif")};
    return inputSystem.fontStack;
}

// Linear search over the section list that makeReport fills through sectionsOf.
bool ReportModel::shows(ReportSection section) const
{
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

// Returns -1 for an unknown id, and the first match when ids repeat.
int ReportModel::entryIndex(const QString& entryId) const
{
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[size_t(i)].id == entryId)
            return i;
    return -1;
}

// Details are computed on demand from the entry and the scoring profile rather than stored in the
// model.
std::optional<EntryDetails> ReportModel::detailsOf(const QString& entryId) const
{
    const int i = entryIndex(entryId);
    if (i < 0)
        return std::nullopt;
    return entryDetails(entries[size_t(i)], profile);
}

std::vector<int> ReportModel::viewEntries(ResultTab tab) const { return typing::viewEntries(entries, tab); }

std::optional<QString> ReportModel::viewMessage(ResultTab tab) const
{
    return typing::viewMessage(entries, tab, anythingTyped);
}

namespace {

ReportLayout layoutOf(const Preset& preset)
{
    // The checks run in this order, so stenography outranks any marks method, and a correct-word
    // method outranks a speed-band one.
    if (preset.category == TestCategory::Stenography)
        return ReportLayout::Stenography;
    if (preset.marksMethod)
        return ReportLayout::CorrectWordMarks;
    if (preset.speedMarksMethod)
        return ReportLayout::SpeedBandMarks;
    return ReportLayout::Standard;
}

// The order depends on the layout and the mode, and every mode other than Practice counts as an
// exam. Allowance and Calculation are listed only when their panels exist, so the panels must be
// filled before this runs.
std::vector<ReportSection> sectionsOf(const ReportModel& m)
{
    using S = ReportSection;
    const bool exam = m.mode != ReportMode::Practice;
    std::vector<S> s;
    if (m.gradedNotice)
        s.push_back(S::GradedNotice);
    // Stenography returns early: it ends with category and self analysis and has no ResultViews
    // section.
    if (m.layout == ReportLayout::Stenography) {
        s.insert(s.end(), {S::ReviewHead, S::Banner, S::AccuracyTables, S::DetailedResult, S::SpeedDetails,
                           S::CategoryCards, S::DetailedComparison});
        if (exam) {
            if (m.allowancePanel)
                s.push_back(S::Allowance);
            s.push_back(S::MistakeGuide);
        }
        s.insert(s.end(), {S::CategoryAnalysis, S::SelfAnalysis});
        return s;
    }
    if (m.layout == ReportLayout::CorrectWordMarks) {
        // Correct-word marks have no banner and none of the exam-only sections.
        s.insert(s.end(), {S::CorrectWordMarks, S::SpeedDetails, S::DetailedComparison});
    } else {
        if (m.layout == ReportLayout::SpeedBandMarks)
            s.push_back(S::SpeedBandMarks);
        s.insert(s.end(), {S::Banner, S::SpeedDetails});
        if (exam) {
            if (m.allowancePanel)
                s.push_back(S::Allowance);
            if (m.calculationPanel)
                s.push_back(S::Calculation);
            s.push_back(S::MistakeGuide);
        }
    }
    s.push_back(S::ResultViews);
    return s;
}

} // namespace

ReportModel makeReport(const ReportInput& input)
{
    const Preset& preset = input.preset;
    const Score& score = input.score;
    ReportModel m;
    m.layout = layoutOf(preset);
    m.mode = input.mode;
    m.presetId = preset.id;
    m.presetTitle = preset.title;
    // The input system's language label is preferred; the Preset's language name is used only when
    // that label is empty.
    m.language = input.inputSystem.language.isEmpty() ? languageName(preset.language) : input.inputSystem.language;
    m.textFont = reportTextFont(input.inputSystem);
    // An input system without fonts falls back to the Preset's font stack.
    if (m.textFont.isEmpty())
        m.textFont = preset.fontStack;
    m.profile = preset.scoringProfile;

    m.summary = summariseResult(input.passageShown, score, input.backspaces);
    // The words the report shows are the comparison's, in Unicode.
    const QString passage = toComparisonScript(input.passageShown, input.inputSystem);
    if (preset.marksMethod)
        m.correctWordMarks = correctWordMarks(score, *preset.marksMethod);
    if (preset.speedMarksMethod)
        m.speedBandMarks = speedBandMarks(score, *preset.speedMarksMethod);
    // reportVerdict takes both marks results, so they must be computed first.
    m.verdict = reportVerdict(score, m.correctWordMarks, m.speedBandMarks);
    m.requiredKeystrokes = requiredKeystrokes(preset, score);
    m.insufficient = isInsufficientAttempt(preset, score, input.mode);
    m.anythingTyped = !input.typed.trimmed().isEmpty();

    m.gradedNotice = gradedCategoriesNotice(m.profile);
    const bool stenography = m.layout == ReportLayout::Stenography;
    if (stenography) {
        m.reviewHead = reviewHead(preset, passage);
        m.accuracyTables = accuracyTables(m.summary);
        m.detailedResult = detailedResultPanel(m.summary, true);
    }
    if (m.correctWordMarks)
        m.correctWordMarksPanel = correctWordMarksPanel(*m.correctWordMarks, *preset.marksMethod, languageName(preset.language));
    if (m.speedBandMarks)
        m.speedBandMarksPanel = speedBandMarksPanel(*m.speedBandMarks, *preset.speedMarksMethod, score, m.profile);
    // Banner choice: not attempted comes first. Otherwise correct-word marks get no banner. An
    // insufficient attempt compares the required keystrokes (0 when unknown) with the characters
    // typed, and any other attempt gets the verdict banner.
    if (!score.attempted)
        m.banner = notAttemptedBanner(preset);
    else if (m.layout != ReportLayout::CorrectWordMarks)
        m.banner = m.insufficient ? insufficientBanner(preset, m.requiredKeystrokes.value_or(0), score.totalCharacters)
                                  : verdictBanner(preset, m.summary, m.verdict);
    // Correct-word marks show speed per minute without a pass accuracy; other layouts are measured
    // against accuracyToPass.
    m.speedPanel = m.layout == ReportLayout::CorrectWordMarks ? perMinuteSpeedPanel(m.summary, m.profile)
                                                              : speedPanel(m.summary, m.profile, accuracyToPass(preset));
    // Correct-word marks build neither panel, and stenography builds no calculation panel.
    if (m.layout != ReportLayout::CorrectWordMarks) {
        m.allowancePanel = allowancePanel(preset, score);
        if (!stenography)
            m.calculationPanel = calculationPanel(preset, score, m.requiredKeystrokes);
    }
    // The last argument is true only when the language label is exactly "English".
    m.guide = mistakeGuide(score.analysis, m.profile, m.language == QLatin1String("English"));

    m.entries = score.analysis.entries;
    m.entryViews = entryViews(m.entries);
    m.categoryCards = categoryCards(score.analysis, m.profile, input.backspaces, stenography);
    m.categoryAnalysis = categoryAnalysis(score.analysis, m.profile);
    m.selfAnalysis = selfAnalysis(score.analysis);

    // Sections come after every panel, because sectionsOf reads them. Panels that no section shows
    // are then cleared: an allowance panel built for a Practice report, for example, is dropped
    // here.
    m.sections = sectionsOf(m);
    if (!m.shows(ReportSection::Allowance))
        m.allowancePanel.reset();
    if (!m.shows(ReportSection::Calculation))
        m.calculationPanel.reset();
    return m;
}

} // namespace lekhora::typing
