/*
 * Shows what a student sees before a test starts: four figure tiles, a chooser of input systems, a
 * print panel, and the Start button with an error notice beneath it. The panel holds no test
 * logic. Its buttons are forwarded as inputSystemChosen, downloadRequested, printoutToggled and
 * startRequested, and the owner fills it through setFigures, setInputSystems, setPrintoutMode,
 * setPassageLine and setNotice. reflow runs on construction, on every resize and after each
 * setInputSystems; it picks column counts for the tiles and the chooser buttons and re-places them
 * only when a count changes.
 */
#include "typing/ui/runnerstartpanel.h"

#include "shell/ui/theme.h"
#include "typing/ui/gridreflow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

RunnerStartPanel::RunnerStartPanel(const QString& accentColour, QWidget* parent)
    : QFrame(parent)
    , accent_(accentColour)
{
    setObjectName(QStringLiteral("runnerStart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* figures = new QWidget(this);
    figureGrid_ = new QGridLayout(figures);
    figureGrid_->setContentsMargins(0, 0, 0, 0);
    figureGrid_->setSpacing(10);
    // The call order fixes each tile's index, which setFigures maps to speed, duration, accuracy
    // and backspace in that order; figureText finds a tile by these same titles.
    addFigure(QStringLiteral("Speed required"), 0);
    addFigure(QStringLiteral("Duration"), 1);
    addFigure(QStringLiteral("Accuracy"), 2);
    addFigure(QStringLiteral("Backspace"), 3);
    // Each value label sits in its own tile frame; the tiles, not the labels, are what reflow
    // arranges in the grid.
    for (const auto& figure : figures_)
        figureTiles_ << figure.second->parentWidget();
    column->addWidget(figures);

    chooser_ = new QFrame(this);
    chooser_->setObjectName(QStringLiteral("inputSystemChooser"));
    chooser_->setAttribute(Qt::WA_StyledBackground, true);
    chooser_->setStyleSheet(shell::theme::sheet(QStringLiteral("#inputSystemChooser { background: @surface; border: 1px solid @line; border-radius: 12px; }"
                                           "#inputSystemChooser QLabel { background: transparent; }")));
    column->addWidget(chooser_);
    // The group outlives every rebuild in setInputSystems. Because it is exclusive, checking one
    // system unchecks the previous one, and idClicked reports the button id, which is the system's
    // index in the list passed in.
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, &RunnerStartPanel::inputSystemChosen);

    // Printing happens before the clock starts, so it never costs test time.
    auto* paper = new QFrame(this);
    paper->setObjectName(QStringLiteral("printPanel"));
    paper->setAttribute(Qt::WA_StyledBackground, true);
    paper->setStyleSheet(shell::theme::sheet(QStringLiteral("#printPanel { background: @surface; border: 1px solid @line; border-radius: 12px; }"
                                        "#printPanel QLabel { background: transparent; }")));
    auto* paperColumn = new QVBoxLayout(paper);
    paperColumn->setContentsMargins(14, 12, 14, 14);
    paperColumn->setSpacing(8);
    auto* paperLine = new QLabel(QStringLiteral("Typing from paper? Print the passage now: the clock starts only with "
                                                "Start Test."),
                                 paper);
    paperLine->setObjectName(QStringLiteral("printLine"));
    paperLine->setWordWrap(true);
    paperLine->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @ink;")));
    paperColumn->addWidget(paperLine);
    auto* paperButtons = new QHBoxLayout;
    paperButtons->setSpacing(8);
    const QString toolStyle = shell::theme::sheet(QStringLiteral(
        "QPushButton { padding: 6px 11px; border: 1px solid @border; border-radius: 7px; background: @surface; color: @text; }"
        "QPushButton:hover { background: @subtle; }"
        "QPushButton:checked { background: @orange100; border-color: @orange600; font-weight: 600; }"
        "QPushButton:focus { border: 2px solid @blue500; }"));
    download_ = new QPushButton(QStringLiteral("⬇ Download Test"), paper);
    download_->setObjectName(QStringLiteral("startDownloadTest"));
    download_->setToolTip(QStringLiteral("Download this test page (save as PDF) or print it"));
    download_->setCursor(Qt::PointingHandCursor);
    download_->setStyleSheet(toolStyle);
    printout_ = new QPushButton(QStringLiteral("📄 Printout Mode"), paper);
    printout_->setObjectName(QStringLiteral("startPrintoutMode"));
    printout_->setCheckable(true);
    printout_->setCursor(Qt::PointingHandCursor);
    printout_->setStyleSheet(toolStyle);
    paperButtons->addWidget(download_);
    paperButtons->addWidget(printout_);
    paperButtons->addStretch(1);
    paperColumn->addLayout(paperButtons);
    column->addWidget(paper);
    connect(download_, &QPushButton::clicked, this, &RunnerStartPanel::downloadRequested);
    connect(printout_, &QPushButton::clicked, this, &RunnerStartPanel::printoutToggled);
    // Sets the unchecked state and its matching tooltip; setChecked does not emit clicked, so
    // printoutToggled is not sent here.
    setPrintoutMode(false);

    start_ = shell::theme::makePrimaryButton(QStringLiteral("Start Test →"), shell::Section::Exam, this);
    start_->setObjectName(QStringLiteral("startTest"));
    start_->setToolTip(QStringLiteral("Start the timer and begin typing"));
    // The accent colour fills both the background and the border, since both use %1.
    start_->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { color: white; background: %1; border: 1px solid %1; border-radius: 8px;"
                                         " padding: 10px 22px; font-weight: 700; }"
                                         "QPushButton:focus { border: 2px solid @text; }")
                              .arg(accent_)));
    start_->setAutoDefault(true);  // Enter presses it while it has the focus
    connect(start_, &QPushButton::clicked, this, &RunnerStartPanel::startRequested);
    column->addWidget(start_, 0, Qt::AlignLeft);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("startNotice"));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @error;")));
    notice_->hide();
    column->addWidget(notice_);
    column->addStretch(1);
    // Places the figure tiles for the width the panel has at construction.
    reflow();
}

void RunnerStartPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    reflow();
}

void RunnerStartPanel::reflow()
{
    // Four columns need room for four tiles of kTileWidth plus three gaps. With the 10 px spacing
    // that is 4 × 118 + 3 × 10 = 502 px, so a width of 502 gives one row of four and 501 gives two
    // rows of two.
    constexpr int kTileWidth = 118;
    const int figureColumns = width() >= 4 * kTileWidth + 3 * figureGrid_->horizontalSpacing() ? 4 : 2;
    // Re-placing only when the count changes keeps a resize within the same band from rebuilding
    // the grid.
    if (figureColumns != figureColumns_) {
        figureColumns_ = figureColumns;
        placeInColumns(figureGrid_, figureTiles_, figureColumns);
    }
    if (systemGrid_) {
        QList<QWidget*> buttons(systemButtons_.begin(), systemButtons_.end());
        // The 28 px taken off matches the chooser column's 14 px left and right margins.
        const int systemColumns = fittingColumns(buttons, width() - 28, systemGrid_->horizontalSpacing(), 2);
        if (systemColumns != systemColumns_) {
            systemColumns_ = systemColumns;
            placeInColumns(systemGrid_, buttons, systemColumns);
        }
    }
}

// Builds one titled tile whose bold value label is 1.3 times the default size. It records the
// title with its value label for setFigures and figureText, then returns that label.
QLabel* RunnerStartPanel::addFigure(const QString& name, int)
{
    auto* tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("figureTile"));
    tile->setAttribute(Qt::WA_StyledBackground, true);
    tile->setStyleSheet(shell::theme::sheet(QStringLiteral("#figureTile { background: @surface; border: 1px solid @line; border-radius: 12px; }"
                                       "#figureTile QLabel { background: transparent; }")));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    auto* label = new QLabel(name, tile);
    label->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    label->setWordWrap(true);
    auto* value = new QLabel(tile);
    value->setObjectName(QStringLiteral("figureValue"));
    QFont f = value->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    value->setFont(f);
    value->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @text;")));
    value->setWordWrap(true);
    column->addWidget(label);
    column->addWidget(value);
    column->addStretch(1);
    figures_ << qMakePair(name, value);
    return value;
}

void RunnerStartPanel::setFigures(const Figures& f)
{
    // The array order must match the addFigure calls, and the loop assumes figures_ holds no more
    // than these four entries.
    const QString values[] = {f.speed, f.duration, f.accuracy, f.backspace};
    for (int i = 0; i < figures_.size(); ++i)
        figures_[i].second->setText(values[i]);
}

QString RunnerStartPanel::figureText(const QString& name) const
{
    // A linear search over the recorded titles; an unknown title gives an empty string.
    for (const auto& [n, label] : figures_)
        if (n == name)
            return label->text();
    return {};
}

void RunnerStartPanel::setInputSystems(const std::vector<InputSystem>& systems, int chosen)
{
    // Every call starts over: the old title, buttons and layout are deleted, so pointers obtained
    // earlier from systemButton must not be used after this.
    qDeleteAll(chooser_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    delete chooser_->layout();
    systemButtons_.clear();
    systemGrid_ = nullptr;
    // With zero or one system there is nothing to choose, so the chooser stays hidden and
    // systemGrid_ stays null, which makes reflow skip it.
    chooser_->setVisible(systems.size() > 1);
    if (systems.size() <= 1)
        return;
    auto* column = new QVBoxLayout(chooser_);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Choose your font / keyboard layout"), chooser_);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    systemGrid_ = new QGridLayout;
    systemGrid_->setSpacing(6);
    // Resetting the count forces the next reflow to place the new buttons even if the column count
    // matches the old one.
    systemColumns_ = 0;
    for (int i = 0; i < int(systems.size()); ++i) {
        auto* b = new QPushButton(systems[size_t(i)].label, chooser_);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("Type this test with ") + systems[size_t(i)].label);
        b->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { text-align: left; padding: 7px 10px; border: 1px solid @line;"
                                        " border-radius: 8px; background: @surface; color: @text; }"
                                        "QPushButton:checked { background: %1; border-color: %1; color: white; font-weight: 600; }"
                                        "QPushButton:focus { border: 2px solid @text; }")
                             .arg(accent_)));
        // An ignored horizontal policy lets the grid's column width, not the label length, size
        // each button, with 80 px as the floor.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(80);
        // The id is the index into systems, which is what inputSystemChosen reports and what
        // setChosen and systemButton take.
        group_->addButton(b, i);
        systemButtons_ << b;
    }
    column->addLayout(systemGrid_);
    reflow();
    // Checked after placement; an index outside the list leaves every button unchecked.
    setChosen(chosen);
}

void RunnerStartPanel::setPrintoutMode(bool on)
{
    // Updates the checked look and the tooltip together, so the tooltip always describes what the
    // next click would do.
    printout_->setChecked(on);
    printout_->setToolTip(on ? QStringLiteral("Printout Mode is on: the passage will be hidden. Click to show it on screen.")
                             : QStringLiteral("Type from a printed copy: the on-screen passage will be hidden"));
}

void RunnerStartPanel::setPassageLine(QWidget* line)
{
    // Relies on the panel's layout being the column made in the constructor. The line goes
    // directly above Start, and each call inserts another widget there.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(start_), line);
}

void RunnerStartPanel::setNotice(const QString& text)
{
    // An empty text hides the notice, so passing an empty string clears it.
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void RunnerStartPanel::setChosen(int index)
{
    // Out-of-range indexes are ignored; in the exclusive group, checking one button unchecks any
    // other.
    if (index >= 0 && index < systemButtons_.size())
        systemButtons_[index]->setChecked(true);
}

QPushButton* RunnerStartPanel::systemButton(int index) const
{
    // Returns null for an index outside the current buttons, including when the chooser holds
    // none.
    return index >= 0 && index < systemButtons_.size() ? systemButtons_[index] : nullptr;
}

} // namespace lekhora::typing::ui
