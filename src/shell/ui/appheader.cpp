/*
 * Builds the header row: the brand logo and two brand lines, a section chip, a stretch, then a
 * button row ending in "Home" and "My Results". It recolours all of these from the section table
 * whenever the section changes. Clicks on the brand become brandClicked, while the two buttons
 * forward their clicked signals. paintEvent draws the soft background and an accent strip;
 * setVersion appends " v" and the version to the product line.
 */
#include "shell/ui/appheader.h"

#include "host/version.h"
#include "shell/ui/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::shell {

namespace {

// The brand's two lines also lead home when clicked.
class BrandLabel : public QLabel {
public:
    // The callback is moved in, and the pointing-hand cursor shows that the plain label can be
    // clicked.
    BrandLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), onClick_(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Reacts to release rather than press, and only for the left button released inside the
        // label. A press dragged off the label cancels, as it would on a button.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

} // namespace

AppHeader::AppHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appHeader"));
    // Stops the style sheet from painting a background, because paintEvent paints it from the
    // section instead.
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);

    // The logo and both brand lines share this one lambda, so all three emit the same
    // brandClicked.
    auto goHome = [this] { Q_EMIT brandClicked(); };
    brandLogo_ = new QToolButton(this);
    brandLogo_->setObjectName(QStringLiteral("brandLogo"));
    brandLogo_->setAutoRaise(true);
    brandLogo_->setIconSize(QSize(40, 40));
    brandLogo_->setIcon(QIcon(logoPixmap(40, 2.0)));
    brandLogo_->setCursor(Qt::PointingHandCursor);
    brandLogo_->setToolTip(QStringLiteral("Home"));
    brandLogo_->setAccessibleName(QStringLiteral("Vidhara"));
    brandLogo_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
    connect(brandLogo_, &QToolButton::clicked, this, goHome);
    row->addWidget(brandLogo_);

    auto* brandText = new QVBoxLayout;
    brandText->setSpacing(0);
    brandName_ = new BrandLabel(QStringLiteral("VIDHARA"), goHome, this);
    brandName_->setObjectName(QStringLiteral("brandName"));
    QFont nameFont = brandName_->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.15);
    // A letter spacing of 108 percent spreads the bold uppercase name slightly.
    nameFont.setLetterSpacing(QFont::PercentageSpacing, 108);
    brandName_->setFont(nameFont);
    brandProduct_ = new BrandLabel(host::productName(), goHome, this);
    brandProduct_->setObjectName(QStringLiteral("brandProduct"));
    brandText->addWidget(brandName_);
    brandText->addWidget(brandProduct_);
    row->addLayout(brandText);

    chip_ = new QWidget(this);
    chip_->setObjectName(QStringLiteral("sectionChip"));
    // Needed so that the background from the chip's style sheet, set in applyColours, is drawn on
    // this plain QWidget.
    chip_->setAttribute(Qt::WA_StyledBackground, true);
    chip_->setFixedHeight(28);
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(6);
    chipIcon_ = new QLabel(chip_);
    chipText_ = new QLabel(chip_);
    chipText_->setObjectName(QStringLiteral("sectionChipText"));
    chipRow->addWidget(chipIcon_);
    chipRow->addWidget(chipText_);
    row->addSpacing(8);
    row->addWidget(chip_, 0, Qt::AlignVCenter);
    // The stretch pushes the button row to the right edge.
    row->addStretch(1);

    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(8);
    home_ = new QPushButton(QStringLiteral("Home"), this);
    home_->setObjectName(QStringLiteral("homeButton"));
    home_->setToolTip(QStringLiteral("Back to the home page (Alt+Home)"));
    home_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    results_ = new QPushButton(QStringLiteral("My Results"), this);
    results_->setObjectName(QStringLiteral("resultsButton"));
    results_->setToolTip(QStringLiteral("Every saved attempt on this computer"));
    for (QPushButton* b : {home_, results_}) {
        b->setCursor(Qt::PointingHandCursor);
        buttons_->addWidget(b);
    }
    connect(home_, &QPushButton::clicked, this, &AppHeader::homeClicked);
    connect(results_, &QPushButton::clicked, this, &AppHeader::resultsClicked);
    row->addLayout(buttons_);

    // Applies the Home colours and hides the chip until a section is set.
    setSection(Section::Home);
}

void AppHeader::setSection(Section section)
{
    section_ = section;
    const SectionInfo& info = sectionInfo(section);
    // Home shows no chip. Its text and accessible name are still updated, so they are current when
    // the chip reappears.
    chip_->setVisible(section != Section::Home);
    chipText_->setText(info.label);
    // Gives a screen reader the emoji and label, e.g. "🎓 Learn Typing".
    chip_->setAccessibleName(info.icon + QLatin1Char(' ') + info.label);
    applyColours();
}

void AppHeader::setVersion(const QString& version)
{
    // An empty version leaves just the product name; otherwise the line becomes the product name,
    // " v" and the version.
    brandProduct_->setText(host::productName() + (version.isEmpty() ? QString() : QStringLiteral(" v") + version));
}

void AppHeader::addButton(QWidget* button)
{
    // Inserting at Home's current index places each button just before Home. Added buttons keep
    // their order: after A then B, the row is A, B, Home, My Results.
    buttons_->insertWidget(buttons_->indexOf(home_), button);
}

void AppHeader::applyColours()
{
    const SectionInfo& s = sectionInfo(section_);
    // Setting a widget's style sheet replaces the previous section's, so no old colours linger.
    brandName_->setStyleSheet(QStringLiteral("color: %1;").arg(s.ink));
    brandProduct_->setStyleSheet(QStringLiteral("color: %1;").arg(s.ink));
    chip_->setStyleSheet(QStringLiteral("#sectionChip { background: %1; border-radius: 12px; }"
                                        "#sectionChip QLabel { color: white; font-weight: 600; background: transparent; }")
                             .arg(s.accent));
    chipIcon_->setPixmap(sectionIcon(section_, 16, QColor(Qt::white), 2.0));
    const QString buttonStyle = QStringLiteral(
        "QPushButton { color: %1; background: white; border: 1px solid %2; border-radius: 8px; padding: 6px 14px; "
        "font-weight: 600; }"
        "QPushButton:hover { background: %3; border-color: %4; }"
        "QPushButton:focus { border: 2px solid %4; }"
        "QPushButton:pressed { background: %2; }");
    // Fills %1 to %4 in one pass. Ink colours the text, border colours the border and the pressed
    // background, soft colours the hover background, and accent colours the hover border and the
    // focus ring.
    const QString style = buttonStyle.arg(s.ink, s.border, s.soft, s.accent);
    home_->setStyleSheet(style);
    results_->setStyleSheet(style);
    // Requests a repaint, because the background and strip come from paintEvent, not from any
    // style sheet.
    update();
}

void AppHeader::paintEvent(QPaintEvent*)
{
    const SectionInfo& s = sectionInfo(section_);
    QPainter p(this);
    p.fillRect(rect(), QColor(s.soft));
    // Draws a 3-pixel accent strip along the bottom edge, over the soft fill.
    p.fillRect(QRect(0, height() - 3, width(), 3), QColor(s.accent));
}

} // namespace lekhora::shell
