#pragma once

#include <QWidget>

class QPushButton;

namespace lekhora::shell {

// The "English" | "Hindi" switch of a board page: two joined buttons, the chosen one filled in
// the board's colour. Clicking one emits `chosen` with its language.
class LanguageSwitch : public QWidget {
    Q_OBJECT
public:
    LanguageSwitch(const QString& tone, const QString& englishToolTip, const QString& hindiToolTip,
                   QWidget* parent = nullptr);

    QPushButton* englishButton() const { return english_; }
    QPushButton* hindiButton() const { return hindi_; }
    // Marks `language` ("English" or "Hindi") as the chosen one, without emitting `chosen`.
    void showLanguage(const QString& language);

Q_SIGNALS:
    void chosen(const QString& language);

private:
    QPushButton* english_ = nullptr;
    QPushButton* hindi_ = nullptr;
};

} // namespace lekhora::shell
