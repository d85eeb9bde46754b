/*
 * Builds a foldable guide: a bold checkable tool button whose arrow and checked state open or
 * close a hidden body. The body holds the guide's subheading, a status banner coloured green when
 * the guide reconciles and red otherwise, and the mistake kinds in two forms built side by side.
 * The table form gives each kind a grid row (drawn example, label, explanation, scoring category,
 * applied penalty), and the card form stacks one panel per kind. chooseForm shows just one of the
 * two from the widget's own width, at construction and on every resize, so switching form never
 * rebuilds any widget.
 */
#include "typing/ui/mistakeguidewidget.h"

#include "shell/ui/theme.h"
#include "typing/ui/entryword.h"
#include "typing/ui/reportstyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

// Pixel width below which the cards replace the table; it is compared with this widget's own
// width.
constexpr int kNarrowWidth = 640;

// The example drawn as the views draw such a word.
EntryView exampleView(const MistakeGuideKind& kind)
{
    EntryView v;
    v.id = QStringLiteral("example-") + kind.key;
    v.marked = true;
    // Any key other than the four named ones falls through to HalfError, so a new kind key is
    // drawn as a half error unless a branch is added here.
    if (kind.key == QLatin1String("missing"))
        v.status = EntryStatus::Missing;
    else if (kind.key == QLatin1String("substituted"))
        v.status = EntryStatus::Substituted;
    else if (kind.key == QLatin1String("extra"))
        v.status = EntryStatus::Extra;
    else if (kind.key == QLatin1String("repeated"))
        v.status = EntryStatus::Repeated;
    else
        v.status = EntryStatus::HalfError;
    // A kind with no typed example draws empty typed text beside its expected example.
    v.display.text = kind.typedExample.value_or(QString());
    v.display.expected = kind.expectedExample;
    return v;
}

// Fixed-size widget that paints one example word with the same routine the views use; its size is
// worked out once from the word and font at construction, so a later font change does not resize
// it.
class GuideExample : public QWidget {
public:
    // geometry_ is computed from view_, which only works because view_ is declared before it;
    // reordering the two fields would measure a view that is not yet built.
    GuideExample(const MistakeGuideKind& kind, const QFont& font, QWidget* parent)
        : QWidget(parent), view_(exampleView(kind)), geometry_(entryWordGeometry(view_, font))
    {
        setFont(font);
        setAccessibleName(kind.spokenLabel());
        setToolTip(kind.spokenLabel());
        // The Fixed policy keeps the widget at its precomputed word size inside both the grid and
        // the cards.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return geometry_.size; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintEntryWord(p, rect(), view_, font(), geometry_, false, false);
    }

private:
    EntryView view_;
    EntryWordGeometry geometry_;
};

// Every text cell wraps and sits top-left, so rows of uneven height line up at their tops; bold
// copies the label's own font and changes only its weight.
QLabel* cell(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// Every penalty cell, in either form, carries the same guide-wide tooltip.
QLabel* appliedPenalty(const MistakeGuide& guide, const QString& text, QWidget* parent)
{
    QLabel* label = cell(text, parent);
    label->setToolTip(guide.appliedPenaltyTooltip);
    return label;
}

QWidget* tableOf(const MistakeGuide& guide, const QFont& font, QWidget* parent)
{
    auto* table = new QWidget(parent);
    table->setObjectName(QStringLiteral("guideTable"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    // Row 0 holds one heading per entry of guide.columns, in muted ink; the kind rows below always
    // fill columns 0 to 4, whatever the number of headings.
    for (int c = 0; c < guide.columns.size(); ++c) {
        QLabel* head = cell(guide.columns[c], table, true);
        head->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        grid->addWidget(head, 0, c);
    }
    int row = 1;
    for (const MistakeGuideKind& k : guide.kinds) {
        grid->addWidget(new GuideExample(k, font, table), row, 0, Qt::AlignTop);
        grid->addWidget(cell(k.label, table, true), row, 1);
        grid->addWidget(cell(k.explanation, table), row, 2);
        grid->addWidget(cell(k.scoringCategory(), table), row, 3);
        // Each row shows the one guide-wide penalty text, not a value of its own kind.
        grid->addWidget(appliedPenalty(guide, guide.appliedPenalty, table), row, 4);
        ++row;
    }
    // Only the explanation column takes spare width; the other columns stay at their content
    // width.
    grid->setColumnStretch(2, 1);
    return table;
}

QWidget* cardsOf(const MistakeGuide& guide, const QFont& font, QWidget* parent)
{
    auto* cards = new QWidget(parent);
    cards->setObjectName(QStringLiteral("guideCards"));
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const MistakeGuideKind& k : guide.kinds) {
        QVBoxLayout* body = nullptr;
        // makePanel hands back the card's inner layout through body, and the lines below use it
        // straight away.
        QFrame* card = makePanel(QString(), cards, &body, QStringLiteral("guideCard"));
        body->addWidget(cell(k.label, card, true));
        body->addWidget(new GuideExample(k, font, card));
        body->addWidget(cell(k.explanation, card));
        // The category and the penalty share one line, joined by " · ": a category "X" and a
        // penalty "Y" show as "X · Y".
        body->addWidget(appliedPenalty(guide, k.scoringCategory() + QStringLiteral(" · ") + guide.appliedPenalty, card));
        column->addWidget(card);
    }
    return cards;
}

} // namespace

MistakeGuideWidget::MistakeGuideWidget(const MistakeGuide& guide, const QFont& textFont, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mistakeGuide"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    toggle_ = new QToolButton(this);
    toggle_->setObjectName(QStringLiteral("guideToggle"));
    // Doubling each '&' stops the button from taking it as a shortcut marker; the accessible name
    // keeps the heading unescaped.
    toggle_->setText(QString(guide.heading).replace(QLatin1Char('&'), QStringLiteral("&&")));
    toggle_->setAccessibleName(guide.heading);
    toggle_->setCheckable(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setAutoRaise(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    QFont tf = toggle_->font();
    tf.setBold(true);
    // The heading is drawn 10% larger than the button's default font.
    tf.setPointSizeF(tf.pointSizeF() * 1.1);
    toggle_->setFont(tf);
    column->addWidget(toggle_, 0, Qt::AlignLeft);

    body_ = new QWidget(this);
    auto* inner = new QVBoxLayout(body_);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(10);
    auto* subheading = new QLabel(guide.subheading, body_);
    QFont sf = subheading->font();
    sf.setBold(true);
    subheading->setFont(sf);
    inner->addWidget(subheading);
    const Tone tone = guide.status.reconciled ? Tone::Green : Tone::Red;
    auto* status = new QLabel(guide.status.text, body_);
    status->setObjectName(QStringLiteral("guideStatus"));
    status->setWordWrap(true);
    status->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; "
                                         "padding: 8px 10px; font-weight: 600; }")
                              .arg(toneInk(tone), toneSoft(tone), toneBorder(tone)));
    inner->addWidget(status);
    // Both forms are built and added to the body; chooseForm decides which of them is visible.
    table_ = tableOf(guide, textFont, body_);
    cards_ = cardsOf(guide, textFont, body_);
    inner->addWidget(table_);
    inner->addWidget(cards_);
    column->addWidget(body_);
    // The body starts hidden, matching the toggle's initial unchecked state and right arrow.
    body_->setVisible(false);
    connect(toggle_, &QToolButton::toggled, this, [this](bool open) { setOpen(open); });
    // Until the widget is laid out, this uses its initial width; resizeEvent picks the form again
    // once the real width is known.
    chooseForm();
}

void MistakeGuideWidget::setOpen(bool open)
{
    // When called from code, setChecked emits toggled only if the state changes, which re-enters
    // setOpen once with the same value; the inner call changes nothing more, so the arrow and the
    // body stay in step either way.
    toggle_->setChecked(open);
    toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(open);
}

// The toggle's checked state is the only record of whether the guide is open.
bool MistakeGuideWidget::isOpen() const { return toggle_->isChecked(); }

void MistakeGuideWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseForm();
}

void MistakeGuideWidget::chooseForm()
{
    // For example, a width of 639 shows the cards and a width of 640 shows the table.
    const bool narrow = width() < kNarrowWidth;
    table_->setVisible(!narrow);
    cards_->setVisible(narrow);
}

} // namespace lekhora::typing::ui
