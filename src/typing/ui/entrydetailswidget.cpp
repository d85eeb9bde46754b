/*
 * Builds a framed panel that shows one chosen word's details and can read them back as text. The
 * constructor creates every label once and lays them out: a heading row with the Close button, an
 * "Expected:" row, a "Typed:" row that also holds the spacing badge, a wrapped explanation line
 * and a bold penalty line. showDetails fills the labels from an EntryDetails, remembers the entry
 * id, sets an accessible description built from the read-back getters, and shows the frame. Close
 * hides it, clears the id and emits closed(). The getters return the label texts, so they reflect
 * whatever showDetails last set.
 */
#include "typing/ui/entrydetailswidget.h"

#include "shell/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

// Makes a muted, semi-bold label for the title at the left of a row; the parent owns it.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(shell::theme::kMuted)));
    return label;
}

} // namespace

EntryDetailsWidget::EntryDetailsWidget(const QFont& textFont, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("entryDetails"));
    // The @ names are filled in by shell::theme::sheet; the second rule keeps the labels inside
    // the frame borderless and transparent.
    setStyleSheet(shell::theme::sheet(QStringLiteral("QFrame#entryDetails { background: @page; border: 1px solid @border; "
                                 "border-radius: 10px; } QFrame#entryDetails QLabel { border: none; background: transparent; }")));
    setAccessibleName(QStringLiteral("Error details"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(6);

    auto* head = new QHBoxLayout;
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("detailsHeading"));
    QFont hf = heading_->font();
    hf.setBold(true);
    // The heading is 10% larger than the default font, e.g. 10 pt becomes 11 pt.
    hf.setPointSizeF(hf.pointSizeF() * 1.1);
    heading_->setFont(hf);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("detailsClose"));
    close_->setCursor(Qt::PointingHandCursor);
    head->addWidget(heading_, 1);
    head->addWidget(close_);
    column->addLayout(head);

    // Builds one title-and-value line and stores the new value label through the out-pointer, so
    // each caller gets a field it can name and fill later; the value uses the passage font and can
    // be selected for copying.
    auto row = [&](const QString& title, QLabel** value) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(caption(title, this));
        *value = new QLabel(this);
        (*value)->setFont(textFont);
        (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(*value);
        return line;
    };
    auto* expectedRow = row(QStringLiteral("Expected:"), &expected_);
    expected_->setObjectName(QStringLiteral("detailsExpected"));
    // The expected row stretches after its value so the text stays at the left; the typed row adds
    // the badge first and then its stretch.
    expectedRow->addStretch(1);
    column->addLayout(expectedRow);
    auto* typedRow = row(QStringLiteral("Typed:"), &typed_);
    typed_->setObjectName(QStringLiteral("detailsTyped"));
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("detailsBadge"));
    badge_->setStyleSheet(shell::theme::sheet(QStringLiteral("QLabel { color: white; background: @errorStrong; border-radius: 4px; padding: 1px 6px; "
                                         "font-weight: 700; }")));
    typedRow->addWidget(badge_);
    typedRow->addStretch(1);
    column->addLayout(typedRow);
    spacing_ = new QLabel(this);
    spacing_->setObjectName(QStringLiteral("detailsSpacing"));
    spacing_->setWordWrap(true);
    column->addWidget(spacing_);
    penalty_ = new QLabel(this);
    penalty_->setObjectName(QStringLiteral("detailsPenalty"));
    QFont pf = penalty_->font();
    pf.setBold(true);
    penalty_->setFont(pf);
    column->addWidget(penalty_);

    // Clearing the remembered id leaves entryId() empty until the next showDetails.
    connect(close_, &QPushButton::clicked, this, [this] {
        hide();
        entryId_.clear();
        Q_EMIT closed();
    });
}

void EntryDetailsWidget::showDetails(const QString& entryId, const EntryDetails& d)
{
    entryId_ = entryId;
    heading_->setText(d.heading);
    // An absent word shows as "Nothing" rather than as an empty label.
    expected_->setText(d.expected.value_or(QStringLiteral("Nothing")));
    typed_->setText(d.typed.value_or(QStringLiteral("Nothing")));
    // Badge and explanation are shown or hidden together, so a word without a spacing mark leaves
    // neither over from an earlier call; their texts are refreshed only when there is a mark.
    badge_->setVisible(d.spacing.has_value());
    spacing_->setVisible(d.spacing.has_value());
    if (d.spacing) {
        badge_->setText(d.spacing->mark);
        badge_->setToolTip(d.spacing->explanation);
        spacing_->setText(d.spacing->explanation + QLatin1Char('.'));
    }
    penalty_->setText(d.penaltyLine());
    // Built from the getters after the labels are set, so it matches what is on screen; the
    // spacing line is not part of it.
    setAccessibleDescription(heading() + QStringLiteral(". ") + expectedLine() + QStringLiteral(". ") + typedLine()
                             + QStringLiteral(". ") + penaltyLine());
    show();
}

QString EntryDetailsWidget::heading() const { return heading_->text(); }
QString EntryDetailsWidget::expectedLine() const { return QStringLiteral("Expected: ") + expected_->text(); }

QString EntryDetailsWidget::typedLine() const
{
    QString line = QStringLiteral("Typed: ") + typed_->text();
    // isVisibleTo(this) checks the badge's own shown state relative to the frame, so the line is
    // right even while the frame itself is hidden.
    if (badge_->isVisibleTo(this))
        line += QLatin1Char(' ') + badge_->text();
    return line;
}

// Empty when the current word has no spacing explanation.
QString EntryDetailsWidget::spacingLine() const { return spacing_->isVisibleTo(this) ? spacing_->text() : QString(); }
QString EntryDetailsWidget::penaltyLine() const { return penalty_->text(); }

} // namespace lekhora::typing::ui
