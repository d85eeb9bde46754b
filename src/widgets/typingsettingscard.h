#pragma once

#include "storage/typingpreferences.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lekhora::widgets {

// Which optional rows the settings card shows.
struct TypingSettingsOptions {
    bool showAutoScroll = true;
    bool showErrorSound = true;
    bool showKeyboard = false;
};

// The "Settings" side card shared by the learn, runner and dictation screens: font size A- / A+
// (12 to 40 in steps of 2) and the check boxes for auto scroll, key clicks, the mistake sound and
// the on-screen keyboard. Every change is laid over the preferences it was given and announced
// at once with the whole record; the owner stores it.
class TypingSettingsCard : public QFrame {
    Q_OBJECT
public:
    using Options = TypingSettingsOptions;

    static constexpr int kMinFontSize = 12;
    static constexpr int kMaxFontSize = 40;

    explicit TypingSettingsCard(const storage::TypingPreferences& preferences, Options options = {},
                                QWidget* parent = nullptr);

    void setPreferences(const storage::TypingPreferences& preferences);
    const storage::TypingPreferences& preferences() const { return preferences_; }
    // Places a widget at the end of the card (the runner's extra settings, say).
    void addExtraContent(QWidget* widget);

    QPushButton* smallerButton() const { return smaller_; }
    QPushButton* biggerButton() const { return bigger_; }
    QCheckBox* autoScrollBox() const { return autoScroll_; }
    QCheckBox* keyboardSoundBox() const { return keyboardSound_; }
    QCheckBox* errorSoundBox() const { return errorSound_; }
    QCheckBox* keyboardBox() const { return keyboard_; }

Q_SIGNALS:
    void preferencesChanged(const lekhora::storage::TypingPreferences& preferences);

private:
    void changeFontSize(int delta);
    void apply(const std::function<void(storage::TypingPreferences&)>& change);
    void refresh();

    storage::TypingPreferences preferences_;
    QVBoxLayout* column_ = nullptr;
    QPushButton* smaller_ = nullptr;
    QPushButton* bigger_ = nullptr;
    QLabel* size_ = nullptr;
    QCheckBox* autoScroll_ = nullptr;
    QCheckBox* keyboardSound_ = nullptr;
    QCheckBox* errorSound_ = nullptr;
    QCheckBox* keyboard_ = nullptr;
};

} // namespace lekhora::widgets
