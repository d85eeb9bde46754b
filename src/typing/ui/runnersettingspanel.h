#pragma once

#include "storage/fontsizes.h"
#include "storage/typingpreferences.h"
#include "typing/fontsizes.h"
#include "typing/runnerrules.h"

#include <QFrame>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace lekhora::typing::ui {

class OptionGroup;
class WrapCheckBox;

// What the "Typing settings" panel shows.
struct RunnerSettingsState {
    RunMode mode = RunMode::Exam;
    bool started = false;
    RunnerChoices choices;
    int presetMinutes = 1;
    storage::TypingPreferences preferences;
    storage::FontSizes fontSizes;
    bool latinScript = true;
    bool hasKeyboard = false;

    bool examRules() const { return mode == RunMode::Exam && !choices.unlocked; }
};

// The runner's side panel "Typing settings": duration, font sizes, highlighting and its colour,
// backspace, word calculation, auto scroll, the display and sound switches, the exam-rules lock
// and "Reset settings". Options the rules in force do not leave to the student are disabled and
// marked " · Only for practice". The panel only shows a state and reports what the student
// picked; the screen applies it and shows the new state.
class RunnerSettingsPanel : public QFrame {
    Q_OBJECT
public:
    explicit RunnerSettingsPanel(QWidget* parent = nullptr);

    void setState(const RunnerSettingsState& state);
    const RunnerSettingsState& state() const { return state_; }

    QComboBox* durationBox() const { return duration_; }
    OptionGroup* highlightGroup() const { return highlight_; }
    OptionGroup* colourGroup() const { return colour_; }
    OptionGroup* backspaceGroup() const { return backspace_; }
    OptionGroup* wordMethodGroup() const { return wordMethod_; }
    OptionGroup* autoScrollGroup() const { return autoScroll_; }
    WrapCheckBox* highlightErrorsBox() const { return highlightErrors_; }
    WrapCheckBox* scrollbarBox() const { return scrollbar_; }
    WrapCheckBox* keyboardSoundBox() const { return keyboardSound_; }
    WrapCheckBox* errorSoundBox() const { return errorSound_; }
    WrapCheckBox* keyboardBox() const { return keyboard_; }
    QCheckBox* linkBox() const { return link_; }
    QPushButton* unlockButton() const { return unlock_; }
    QPushButton* resetButton() const { return reset_; }
    QLabel* rulesNote() const { return rulesNote_; }
    QLabel* startedNote() const { return startedNote_; }
    QPushButton* sizeButton(FontSizeTarget which, int direction) const;
    QPushButton* sizeResetButton(FontSizeTarget which) const;
    QComboBox* englishFontBox() const { return englishFont_; }

Q_SIGNALS:
    void minutesChosen(int minutes);
    void backspaceChosen(const QString& mode);
    void wordMethodChosen(const QString& method);
    void preferencesChanged(const lekhora::storage::TypingPreferences& preferences);
    void fontSizesChanged(const lekhora::storage::FontSizes& sizes);
    void unlockToggled();
    void resetRequested();

private:
    QWidget* buildFontSizes();
    void changePreferences(const std::function<void(storage::TypingPreferences&)>& change);

    RunnerSettingsState state_;
    QComboBox* duration_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QLabel* originalSize_ = nullptr;
    QLabel* typingSize_ = nullptr;
    QPushButton* originalSmaller_ = nullptr;
    QPushButton* originalBigger_ = nullptr;
    QPushButton* typingSmaller_ = nullptr;
    QPushButton* typingBigger_ = nullptr;
    QPushButton* originalReset_ = nullptr;
    QPushButton* typingReset_ = nullptr;
    QWidget* fontRow_ = nullptr;
    QComboBox* englishFont_ = nullptr;
    QCheckBox* link_ = nullptr;
    OptionGroup* highlight_ = nullptr;
    OptionGroup* colour_ = nullptr;
    OptionGroup* backspace_ = nullptr;
    OptionGroup* wordMethod_ = nullptr;
    OptionGroup* autoScroll_ = nullptr;
    WrapCheckBox* highlightErrors_ = nullptr;
    WrapCheckBox* scrollbar_ = nullptr;
    WrapCheckBox* keyboardSound_ = nullptr;
    WrapCheckBox* errorSound_ = nullptr;
    WrapCheckBox* keyboard_ = nullptr;
    QPushButton* unlock_ = nullptr;
    QLabel* rulesNote_ = nullptr;
    QLabel* startedNote_ = nullptr;
    QPushButton* reset_ = nullptr;
    bool refreshing_ = false;
};

} // namespace lekhora::typing::ui
