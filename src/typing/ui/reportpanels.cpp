/*
 * Turns parts of the report model into Qt widgets for the on-screen result report. Each public
 * builder returns a fresh widget tree parented to the given widget, built from three local helpers
 * (bold labels, tone-tinted boxes, label/value grids) and the shared panel pieces from reportstyle
 * such as makePanel, makeFigureTiles and makeParagraph. Object names are set on frames and labels
 * so style sheets can target them and other code can find each piece. No state is kept between
 * calls.
 */
#include "typing/ui/reportpanels.h"

#include "shell/ui/theme.h"
#include "typing/ui/reportstyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

// A scale other than 1.0 multiplies the label's point size, e.g. 2.0 turns a 10 pt font into 20
// pt. The style sheet removes border and background so the label blends into whatever panel holds
// it, and word wrap lets long values break instead of widening the panel.
QLabel* boldLabel(const QString& text, QWidget* parent, qreal scale = 1.0)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    if (scale != 1.0)
        f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    return label;
}

// The box draws text, fill and border from the tone's ink, soft and border colours, so one Tone
// value gives a matching set of three.
QLabel* toneBox(const QString& text, Tone tone, QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; "
                                        "padding: 8px 10px; }")
                             .arg(toneInk(tone), toneSoft(tone), toneBorder(tone)));
    return label;
}

// Two columns of label and value, as a compact table.
QWidget* figureTable(const std::vector<Figure>& rows, QWidget* parent)
{
    // Each figure becomes one grid row: a muted label in column 0 and a bold value aligned right
    // in column 1, so values line up down the right edge.
    auto* table = new QWidget(parent);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    int r = 0;
    for (const Figure& f : rows) {
        auto* label = new QLabel(f.label, table);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        QLabel* value = boldLabel(f.value, table);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    return table;
}

} // namespace

QWidget* makeGradedNotice(const QString& text, QWidget* parent)
{
    return toneBox(text, Tone::Blue, parent, QStringLiteral("gradedNotice"));
}

QWidget* makeBanner(const Banner& banner, QWidget* parent)
{
    // The style sheet is scoped with the reportBanner object name, so its colours reach only this
    // frame and its own labels, not other frames or labels on the screen.
    const ToneColors c = toneColors(banner.tone);
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("reportBanner"));
    frame->setStyleSheet(QStringLiteral("QFrame#reportBanner { background: %1; border: 2px solid %2; border-radius: 14px; }"
                                        "QFrame#reportBanner QLabel { border: none; background: transparent; color: %3; }")
                             .arg(c.soft.name(), c.border.name(), c.ink.name()));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 14, 20, 16);
    column->setSpacing(4);
    auto* title = new QLabel(banner.title, frame);
    title->setObjectName(QStringLiteral("bannerTitle"));
    QFont tf = title->font();
    tf.setCapitalization(QFont::SmallCaps);
    tf.setBold(true);
    // Small caps, bold and 105% letter spacing make the title a small heading above the much
    // larger verdict label.
    tf.setLetterSpacing(QFont::PercentageSpacing, 105);
    title->setFont(tf);
    title->setWordWrap(true);
    // The verdict label is drawn at twice the normal size so it stands out as the main line of the
    // banner.
    QLabel* label = boldLabel(banner.label, frame, 2.0);
    label->setObjectName(QStringLiteral("bannerLabel"));
    auto* line = new QLabel(banner.line, frame);
    line->setObjectName(QStringLiteral("bannerLine"));
    line->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(label);
    column->addWidget(line);
    // The label and line are also set as the frame's accessible name and description, so assistive
    // tools read out the verdict as a whole.
    frame->setAccessibleName(banner.label);
    frame->setAccessibleDescription(banner.line);
    return frame;
}

QWidget* makeMarksPanel(const MarksPanel& panel, QWidget* parent, const QString& objectName)
{
    QVBoxLayout* column = nullptr;
    // makePanel creates the frame and hands back its layout through the out pointer; column can
    // only be used after this call has filled it in.
    QFrame* frame = makePanel(QString(), parent, &column, objectName);
    column->addWidget(makeOverline(panel.overline, frame));
    QLabel* title = boldLabel(panel.title, frame, 1.3);
    title->setObjectName(QStringLiteral("panelTitle"));
    column->addWidget(title);
    column->addWidget(makeFigureTiles(panel.figures, frame, QStringLiteral("marksFigures")));
    // The warning and the calculation box are optional model parts and are added only when
    // present.
    if (panel.durationWarning)
        column->addWidget(toneBox(*panel.durationWarning, Tone::Amber, frame, QStringLiteral("durationWarning")));
    if (panel.calculation) {
        QVBoxLayout* calc = nullptr;
        QFrame* box = makePanel(QString(), frame, &calc, QStringLiteral("marksCalculation"));
        calc->addWidget(boldLabel(panel.calculation->title, box));
        calc->addWidget(makeFigureTiles(panel.calculation->figures, box));
        calc->addWidget(makeParagraph(panel.calculation->sentence, box, QStringLiteral("marksSentence")));
        column->addWidget(box);
    }
    if (!panel.scale.empty()) {
        auto* scale = new QWidget(frame);
        scale->setObjectName(QStringLiteral("marksScale"));
        auto* grid = new QGridLayout(scale);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(2);
        // Header cells fill row 0, one column per header string; data rows therefore start at row
        // 1.
        for (int c = 0; c < panel.scaleHeader.size(); ++c) {
            QLabel* head = boldLabel(panel.scaleHeader[c], scale);
            head->setStyleSheet(QStringLiteral("color: %1; padding: 4px 10px;").arg(QLatin1String(shell::theme::kMuted)));
            grid->addWidget(head, 0, c);
        }
        int r = 1;
        for (const MarksScaleRow& row : panel.scale) {
            // Any tone other than Neutral marks the row as lit. Both of its cells get the same
            // style sheet, and the grid has no horizontal gap, so a lit row shows as one
            // continuous band.
            const bool lit = row.highlight != Tone::Neutral;
            const QString style = lit ? QStringLiteral("QLabel { background: %1; color: %2; font-weight: 700; padding: 4px 10px; }")
                                            .arg(toneSoft(row.highlight), toneInk(row.highlight))
                                      : QStringLiteral("QLabel { padding: 4px 10px; }");
            // Every data row has exactly two cells, speed and marks, whatever the number of header
            // cells.
            for (int c = 0; c < 2; ++c) {
                auto* label = new QLabel(c == 0 ? row.speed : row.marks, scale);
                label->setStyleSheet(style);
                grid->addWidget(label, r, c);
            }
            ++r;
        }
        // Equal stretch gives the speed and marks columns the same width.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        column->addWidget(scale);
    }
    // The folded rules list is always appended, even when the scale and calculation are absent.
    column->addWidget(makeFoldedList(panel.rulesTitle, panel.rules, frame, QStringLiteral("marksRules")));
    return frame;
}

QWidget* makeCalculationPanel(const CalculationPanel& panel, QWidget* parent, const QString& objectName)
{
    QVBoxLayout* column = nullptr;
    QFrame* frame = makePanel(panel.title, parent, &column, objectName);
    column->addWidget(makeParagraph(panel.text, frame, QStringLiteral("calculationText")));
    column->addWidget(makeFigureTiles(panel.figures, frame, QStringLiteral("calculationFigures")));
    // The closing paragraph is the only bold text in the calculation panel, so it reads as the
    // conclusion.
    QLabel* closing = makeParagraph(panel.closing, frame, QStringLiteral("calculationClosing"));
    QFont f = closing->font();
    f.setBold(true);
    closing->setFont(f);
    column->addWidget(closing);
    return frame;
}

QWidget* makeReviewHead(const ReviewHead& head, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QFrame* frame = makePanel(QString(), parent, &column, QStringLiteral("reviewHead"));
    column->addWidget(makeOverline(head.heading, frame));
    QLabel* title = boldLabel(head.title, frame, 1.4);
    title->setObjectName(QStringLiteral("reviewTitle"));
    column->addWidget(title);
    // The row layout has no parent until addLayout below adopts it into the panel's column.
    auto* row = new QHBoxLayout;
    if (head.wordLengthLine) {
        auto* words = new QLabel(*head.wordLengthLine, frame);
        words->setObjectName(QStringLiteral("wordLength"));
        words->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
        row->addWidget(words);
    }
    // The stretch pushes the student's name to the right edge; the word-length line, when present,
    // stays on the left.
    row->addStretch(1);
    auto* student = new QLabel(head.student, frame);
    student->setObjectName(QStringLiteral("studentName"));
    student->setStyleSheet(QStringLiteral("color: %1; border: none; font-weight: 600;").arg(QLatin1String(shell::theme::kText)));
    row->addWidget(student);
    column->addLayout(row);
    return frame;
}

QWidget* makeAccuracyTables(const std::vector<AccuracyTable>& tables, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("accuracyTables"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // One panel per table, each added with stretch 1, so two tables share the row's width equally.
    for (const AccuracyTable& t : tables) {
        QVBoxLayout* column = nullptr;
        QFrame* frame = makePanel(t.title, holder, &column, QStringLiteral("accuracyTable"));
        column->addWidget(figureTable(t.rows, frame));
        row->addWidget(frame, 1);
    }
    return holder;
}

QWidget* makeDetailedResult(const DetailedResultPanel& panel, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QFrame* frame = makePanel(panel.title, parent, &column, QStringLiteral("detailedResult"));
    column->addWidget(makeFigureTiles(panel.figures, frame, QStringLiteral("detailedFigures")));
    // The full-mistake and half-mistake boxes sit side by side with equal stretch, so each gets
    // half the width.
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    boxes->addWidget(makeFigureBox(panel.fullMistakes, frame), 1);
    boxes->addWidget(makeFigureBox(panel.halfMistakes, frame), 1);
    column->addLayout(boxes);
    return frame;
}

} // namespace lekhora::typing::ui
