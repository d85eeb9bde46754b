/*
 * Builds the typing settings side card: duration, font sizes and the English font, highlighting,
 * backspace, word calculation, auto scroll, on/off switches, the exam rules unlock and a reset.
 * The panel changes no setting itself: each user action becomes a signal that carries either a
 * changed copy of the preferences or font sizes from the last state it was given, or a bare choice
 * such as minutes or a backspace name. Size labels, enabled states and locks follow only what
 * setState last received. setState rewrites every control with refreshing_ set, so changes it
 * makes do not come back out as signals. The constructor ends with setState(state_), so the
 * controls match the default state before anyone calls setState.
 */
#include "typing/ui/runnersettingspanel.h"

#include "shell/ui/theme.h"
#include "widgets/sidecard.h"
#include "typing/ui/optiongroup.h"
#include "typing/ui/wrapbutton.h"
#include "typing/ui/wrapcheckbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lekhora::typing::ui {
namespace {

// Suffix added to a locked option's label or to a switch's text under exam rules.
const QString kOnlyForPractice = QStringLiteral(" · Only for practice");

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @ink; font-weight: 600;")));
    return l;
}

// Compact bordered button used for the size steps, their resets and "Reset settings"; Qt::TabFocus
// means a mouse click leaves keyboard focus where it was.
QPushButton* smallButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { padding: 2px 6px; border: 1px solid @border; border-radius: 6px;"
                                    " background: @surface; color: @text; }"
                                    "QPushButton:hover { background: @subtle; }"
                                    "QPushButton:focus { border: 2px solid @blue500; }"
                                    "QPushButton:disabled { color: @border; }")));
    return b;
}

// Checkbox with a pointing-hand cursor, used for "Link sizes".
QCheckBox* checkBox(const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

} // namespace

RunnerSettingsPanel::RunnerSettingsPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("typingSettings"));
    widgets::styleSideCard(this);
    // The object name scopes this extra rule to checkboxes inside this panel; it is appended so
    // the side-card sheet set just before is kept.
    setStyleSheet(styleSheet() + QStringLiteral("#typingSettings QCheckBox:focus { outline: none; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    column->addWidget(widgets::makeCardTitle(QStringLiteral("Typing settings"), this));

    // Duration
    auto* durationRow = new QVBoxLayout;
    durationRow->setSpacing(4);
    durationLabel_ = sectionLabel(QStringLiteral("Duration"), this);
    duration_ = new QComboBox(this);
    duration_->setObjectName(QStringLiteral("durationChoice"));
    duration_->setToolTip(QStringLiteral("Length of the test in minutes"));
    // activated is emitted only for a user's choice, not for setCurrentIndex; the item data holds
    // the minutes, e.g. "15 min" carries 15.
    connect(duration_, &QComboBox::activated, this, [this](int index) {
        if (!refreshing_)
            Q_EMIT minutesChosen(duration_->itemData(index).toInt());
    });
    durationRow->addWidget(durationLabel_);
    durationRow->addWidget(duration_);
    column->addLayout(durationRow);

    column->addWidget(buildFontSizes());

    highlight_ = new OptionGroup(QStringLiteral("Highlight"),
                                 {{highlightModeName(HighlightMode::Character), QStringLiteral("Character"), {}},
                                  {highlightModeName(HighlightMode::Word), QStringLiteral("Current Word"), {}},
                                  {highlightModeName(HighlightMode::None), QStringLiteral("None"), {}}},
                                 2, this);
    // Highlight mode and colour go through changePreferences, whereas backspace and word
    // calculation forward a bare name on their own signals, because setState reads those two from
    // the attempt's choices rather than from the preferences.
    connect(highlight_, &OptionGroup::chosen, this, [this](const QString& mode) {
        changePreferences([&](storage::TypingPreferences& p) { p.highlightMode = mode; });
    });
    column->addWidget(highlight_);

    // Each colour's value serves as its key, its name as the label, and a QColor built from that
    // value goes with it; setState matches against the stored colour lowercased.
    QList<OptionGroup::Option> colours;
    for (const HighlighterColour& c : highlighterColours())
        colours << OptionGroup::Option{c.colour, c.name, QColor(c.colour)};
    colour_ = new OptionGroup(QStringLiteral("Highlighter colour"), colours, 3, this);
    connect(colour_, &OptionGroup::chosen, this, [this](const QString& colour) {
        changePreferences([&](storage::TypingPreferences& p) { p.highlightColor = colour; });
    });
    column->addWidget(colour_);

    QList<OptionGroup::Option> backspaces;
    // The order of this list is the order in which the options are laid out.
    for (const BackspaceMode mode :
         {BackspaceMode::Full, BackspaceMode::TwoWord, BackspaceMode::Word, BackspaceMode::Disabled})
        backspaces << OptionGroup::Option{backspaceModeName(mode), backspaceOptionLabel(mode), {}};
    backspace_ = new OptionGroup(QStringLiteral("Backspace"), backspaces, 2, this);
    connect(backspace_, &OptionGroup::chosen, this, &RunnerSettingsPanel::backspaceChosen);
    column->addWidget(backspace_);

    QList<OptionGroup::Option> methods;
    for (const WordMethod method : {WordMethod::Characters, WordMethod::Spaces})
        methods << OptionGroup::Option{wordMethodName(method), wordMethodOptionLabel(method), {}};
    wordMethod_ = new OptionGroup(QStringLiteral("Word calculation"), methods, 1, this);
    connect(wordMethod_, &OptionGroup::chosen, this, &RunnerSettingsPanel::wordMethodChosen);
    column->addWidget(wordMethod_);

    autoScroll_ = new OptionGroup(QStringLiteral("Auto Scroll"),
                                  {{QStringLiteral("on"), QStringLiteral("On"), {}},
                                   {QStringLiteral("line"), QStringLiteral("Line by line"), {}},
                                   {QStringLiteral("off"), QStringLiteral("Off"), {}}},
                                  3, this);
    // Three options map onto two booleans: "off" gives false/false, "line" gives true/true, and
    // "on" gives true/false; setState maps them back, testing autoScroll first, so scrollByLine is
    // ignored while scrolling is off.
    connect(autoScroll_, &OptionGroup::chosen, this, [this](const QString& value) {
        changePreferences([&](storage::TypingPreferences& p) {
            p.autoScroll = value != QLatin1String("off");
            p.scrollByLine = value == QLatin1String("line");
        });
    });
    column->addWidget(autoScroll_);

    highlightErrors_ = new WrapCheckBox(QStringLiteral(" Highlight Errors (wrong letters red in the passage)"), this);
    scrollbar_ = new WrapCheckBox(QStringLiteral(" Show Scrollbar"), this);
    keyboardSound_ = new WrapCheckBox(QStringLiteral(" Exam Hall Sound (keyboard clicks)"), this);
    errorSound_ = new WrapCheckBox(QStringLiteral(" Sound on mistake"), this);
    keyboard_ = new WrapCheckBox(QStringLiteral(" Virtual keyboard"), this);
    highlightErrors_->setObjectName(QStringLiteral("highlightErrors"));
    highlightErrors_->setToolTip(QStringLiteral("Show wrongly typed letters in red in the passage (practice only)"));
    // Pointers to members pair each switch with the bool preference it sets, so one loop wires all
    // five.
    const std::pair<WrapCheckBox*, bool storage::TypingPreferences::*> switches[] = {
        {highlightErrors_, &storage::TypingPreferences::highlightErrors},
        {scrollbar_, &storage::TypingPreferences::showScrollbar},
        {keyboardSound_, &storage::TypingPreferences::keyboardSound},
        {errorSound_, &storage::TypingPreferences::errorSound},
        {keyboard_, &storage::TypingPreferences::showKeyboard},
    };
    for (const auto& [box, field] : switches) {
        // The structured binding is copied into its own capture, because a structured binding
        // cannot be captured directly before C++20.
        connect(box, &WrapCheckBox::toggled, this, [this, field = field](bool on) {
            changePreferences([&](storage::TypingPreferences& p) { p.*field = on; });
        });
        column->addWidget(box);
    }

    unlock_ = new WrapButton(this);
    unlock_->setObjectName(QStringLiteral("unlockRules"));
    unlock_->setCursor(Qt::PointingHandCursor);
    unlock_->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { border: 1px solid @orange200;"
                                          " border-radius: 8px; background: @orange50; color: @orange800; font-weight: 600; }"
                                          "QPushButton:hover { background: @orange100; }"
                                          "QPushButton:focus { border: 2px solid @orange600; }")));
    // Unlock and reset only emit; whoever receives them is the one that changes the state.
    connect(unlock_, &QPushButton::clicked, this, &RunnerSettingsPanel::unlockToggled);
    column->addWidget(unlock_);
    rulesNote_ = new QLabel(this);
    rulesNote_->setObjectName(QStringLiteral("rulesNote"));
    rulesNote_->setWordWrap(true);
    column->addWidget(rulesNote_);
    startedNote_ = new QLabel(QStringLiteral("Backspace and word calculation can't change once the test has started."), this);
    startedNote_->setObjectName(QStringLiteral("startedNote"));
    startedNote_->setWordWrap(true);
    startedNote_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    column->addWidget(startedNote_);

    reset_ = smallButton(QStringLiteral("Reset settings"), QStringLiteral("Put every typing setting back to its default"), this);
    reset_->setObjectName(QStringLiteral("resetSettings"));
    connect(reset_, &QPushButton::clicked, this, &RunnerSettingsPanel::resetRequested);
    column->addWidget(reset_, 0, Qt::AlignLeft);

    // Fills every control from the default-constructed state_.
    setState(state_);
}

QWidget* RunnerSettingsPanel::buildFontSizes()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(sectionLabel(QStringLiteral("Font sizes"), box));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    // Each size row uses two grid rows: the name spans four columns, then A−, the size, A+ and
    // Reset follow on the next row. For Typing Area (row 1), the label goes on grid row 2 and the
    // buttons on row 3. Column 4 stretches, so the buttons stay packed on the left.
    auto addRow = [&](int row, const QString& name, FontSizeTarget which, QPushButton*& smaller, QLabel*& size,
                      QPushButton*& bigger, QPushButton*& reset) {
        auto* label = new QLabel(name, box);
        label->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @text;")));
        smaller = smallButton(QStringLiteral("A−"), name + QStringLiteral(": smaller text"), box);
        bigger = smallButton(QStringLiteral("A+"), name + QStringLiteral(": bigger text"), box);
        reset = smallButton(QStringLiteral("Reset"), name + QStringLiteral(": default size"), box);
        size = new QLabel(box);
        size->setAlignment(Qt::AlignCenter);
        size->setMinimumWidth(34);
        grid->addWidget(label, row * 2, 0, 1, 4);
        grid->addWidget(smaller, row * 2 + 1, 0);
        grid->addWidget(size, row * 2 + 1, 1);
        grid->addWidget(bigger, row * 2 + 1, 2);
        grid->addWidget(reset, row * 2 + 1, 3);
        // Steps are computed from state_.fontSizes with −1 or +1; the result is not stored here,
        // so a second click before setState starts again from the same sizes.
        connect(smaller, &QPushButton::clicked, this,
                [this, which] { Q_EMIT fontSizesChanged(adjustFontSize(state_.fontSizes, which, -1)); });
        connect(bigger, &QPushButton::clicked, this,
                [this, which] { Q_EMIT fontSizesChanged(adjustFontSize(state_.fontSizes, which, +1)); });
        // The reset default depends on the script: "Latin" when latinScript is set, otherwise
        // "Devanagari".
        connect(reset, &QPushButton::clicked, this, [this, which] {
            Q_EMIT fontSizesChanged(resetFontSize(state_.fontSizes, which,
                                                  state_.latinScript ? QStringLiteral("Latin") : QStringLiteral("Devanagari")));
        });
    };
    addRow(0, QStringLiteral("Original Passage"), FontSizeTarget::Original, originalSmaller_, originalSize_, originalBigger_,
           originalReset_);
    addRow(1, QStringLiteral("Typing Area"), FontSizeTarget::Typing, typingSmaller_, typingSize_, typingBigger_, typingReset_);
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);

    fontRow_ = new QWidget(box);
    auto* fontRow = new QHBoxLayout(fontRow_);
    fontRow->setContentsMargins(0, 2, 0, 0);
    fontRow->addWidget(new QLabel(QStringLiteral("Font:"), fontRow_));
    englishFont_ = new QComboBox(fontRow_);
    englishFont_->setObjectName(QStringLiteral("englishFont"));
    englishFont_->addItem(QStringLiteral("Default"), QStringLiteral("default"));
    englishFont_->addItem(QStringLiteral("Courier New"), QStringLiteral("courier"));
    // Changes only englishFont, on a copy of the current sizes; the other fields are carried over
    // unchanged.
    connect(englishFont_, &QComboBox::activated, this, [this](int index) {
        if (refreshing_)
            return;
        storage::FontSizes sizes = state_.fontSizes;
        sizes.englishFont = englishFont_->itemData(index).toString();
        Q_EMIT fontSizesChanged(sizes);
    });
    fontRow->addWidget(englishFont_, 1);
    column->addWidget(fontRow_);

    link_ = checkBox(QStringLiteral(" Link sizes"), box);
    link_->setObjectName(QStringLiteral("linkSizes"));
    link_->setToolTip(QStringLiteral("Passage and typing area change size together"));
    // toggled also fires on setState's setChecked call, so the refreshing_ test is what stops that
    // change from being sent back.
    connect(link_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_)
            Q_EMIT fontSizesChanged(setLinked(state_.fontSizes, on));
    });
    column->addWidget(link_);
    return box;
}

// Any negative direction picks the smaller button, zero or positive picks the bigger one; any
// target other than Original picks the typing-area buttons.
QPushButton* RunnerSettingsPanel::sizeButton(FontSizeTarget which, int direction) const
{
    if (which == FontSizeTarget::Original)
        return direction < 0 ? originalSmaller_ : originalBigger_;
    return direction < 0 ? typingSmaller_ : typingBigger_;
}

QPushButton* RunnerSettingsPanel::sizeResetButton(FontSizeTarget which) const
{
    return which == FontSizeTarget::Original ? originalReset_ : typingReset_;
}

// Applies the change to a copy of the last preferences and emits the whole struct. It is ignored
// while refreshing_, which drops the toggles that setState's setChecked calls set off on the
// switches.
void RunnerSettingsPanel::changePreferences(const std::function<void(storage::TypingPreferences&)>& change)
{
    if (refreshing_)
        return;
    storage::TypingPreferences p = state_.preferences;
    change(p);
    Q_EMIT preferencesChanged(p);
}

// refreshing_ is set for the whole pass and cleared only at the end; an early return in between
// would leave it set and silence every later user action.
void RunnerSettingsPanel::setState(const RunnerSettingsState& state)
{
    state_ = state;
    refreshing_ = true;
    const bool exam = state.examRules();
    const storage::TypingPreferences& p = state.preferences;

    {
        // The blocker keeps the combo quiet while it is rebuilt. Under exam rules it shows the
        // preset's minutes, otherwise the user's choice. A value missing from the offered list is
        // appended and selected; for example, if 12 minutes is chosen and 12 is not offered, "12
        // min" becomes the last item.
        const QSignalBlocker blocker(duration_);
        duration_->clear();
        for (int m : offeredDurations(state.presetMinutes))
            duration_->addItem(QString::number(m) + QStringLiteral(" min"), m);
        const int shown = exam ? state.presetMinutes : state.choices.minutes;
        int index = duration_->findData(shown);
        if (index < 0) {
            duration_->addItem(QString::number(shown) + QStringLiteral(" min"), shown);
            index = duration_->count() - 1;
        }
        duration_->setCurrentIndex(index);
        // Duration can only be edited when exam rules are off and before the start.
        duration_->setEnabled(!exam && !state.started);
    }

    const storage::FontSizes& f = state.fontSizes;
    originalSize_->setText(QString::number(f.originalSize) + QStringLiteral("px"));
    typingSize_->setText(QString::number(f.typingSize) + QStringLiteral("px"));
    // A size equal to a limit disables the step that would go past it.
    originalSmaller_->setEnabled(f.originalSize > storage::FontSizes::kMinSize);
    originalBigger_->setEnabled(f.originalSize < storage::FontSizes::kMaxSize);
    typingSmaller_->setEnabled(f.typingSize > storage::FontSizes::kMinSize);
    typingBigger_->setEnabled(f.typingSize < storage::FontSizes::kMaxSize);
    fontRow_->setVisible(state.latinScript);
    // When no English font is set, the "courier" item is shown.
    englishFont_->setCurrentIndex(englishFont_->findData(f.englishFont.value_or(QStringLiteral("courier"))));
    link_->setChecked(f.linked);

    // A highlight mode that does not parse is shown as None.
    highlight_->setCurrent(highlightModeName(parseHighlightMode(p.highlightMode).value_or(HighlightMode::None)));
    highlight_->setLocked(exam, kOnlyForPractice);
    colour_->setCurrent(p.highlightColor.toLower());
    backspace_->setCurrent(backspaceModeName(state.choices.backspaceMode));
    wordMethod_->setCurrent(wordMethodName(state.choices.wordMethod));
    // Under exam rules these follow the board ("Only for practice"); once started they cannot
    // change in any mode, which the line below the switches explains.
    backspace_->setLocked(exam || state.started, exam ? kOnlyForPractice : QString());
    // Once the test has started, these are locked with no suffix; startedNote gives the reason
    // instead.
    wordMethod_->setLocked(exam || state.started, exam ? kOnlyForPractice : QString());
    autoScroll_->setCurrent(!p.autoScroll ? QStringLiteral("off") : (p.scrollByLine ? QStringLiteral("line") : QStringLiteral("on")));

    highlightErrors_->setChecked(p.highlightErrors);
    // Under exam rules this switch is disabled and its text gains the suffix, but it still shows
    // the stored preference.
    highlightErrors_->setEnabled(!exam);
    highlightErrors_->setText(QStringLiteral(" Highlight Errors (wrong letters red in the passage)")
                              + (exam ? kOnlyForPractice : QString()));
    scrollbar_->setChecked(p.showScrollbar);
    keyboardSound_->setChecked(p.keyboardSound);
    errorSound_->setChecked(p.errorSound);
    keyboard_->setChecked(p.showKeyboard);
    // The keyboard switch is hidden when the state reports no keyboard.
    keyboard_->setVisible(state.hasKeyboard);

    // examMode comes from the run mode, whereas exam comes from examRules(): the unlock button and
    // the rules note depend on the mode, and the locks depend on the rules.
    const bool examMode = state.mode == RunMode::Exam;
    unlock_->setVisible(examMode && !state.started);
    unlock_->setText(state.choices.unlocked ? QStringLiteral("🔓 Official rules unlocked — using your own settings")
                                            : QStringLiteral("🔒 Unlock official rules for this attempt"));
    unlock_->setToolTip(state.choices.unlocked ? QStringLiteral("Go back to this exam's official rules")
                                               : QStringLiteral("Choose your own duration, backspace and highlighting"));
    rulesNote_->setVisible(examMode);
    // Once unlocked, the note switches to the warning text and the amber colour while it stays
    // visible.
    rulesNote_->setText(state.choices.unlocked
                            ? QStringLiteral("This attempt no longer matches this exam's official rules, so the result won't show genuine exam readiness.")
                            : QStringLiteral("Highlight, backspace, word calculation and duration follow this exam's official rules and are locked. Fonts, scrolling and sounds are yours to set."));
    rulesNote_->setStyleSheet(shell::theme::sheet(state.choices.unlocked ? QStringLiteral("color: @amber700;") : QStringLiteral("color: @muted;")));
    startedNote_->setVisible(state.started);
    refreshing_ = false;
}

} // namespace lekhora::typing::ui
