#pragma once

// An exam board's page (/exams/:slug): the page head, the English/Hindi switch, the folded
// "… exam pattern & rules" section with the instruction lines, the start link to the board's
// exam-mode test and, below it, the content feed's tests for this board and language.

#include "shell/ui/screencontext.h"
#include "typing/ui/boardpageparts.h"

#include <QStringList>
#include <QWidget>

#include <memory>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lekhora::shell {
class LanguageSwitch;
}

namespace lekhora::typing {
struct Board;
}

namespace lekhora::typing::ui {

// The content feed's test list for a typing board page ("English exercises" / "Hindi
// exercises"). The feed provides it as a service (`services.own(std::make_unique<
// BoardFeedTestList>(…))`); the page asks for a fresh list whenever the board or the language
// changes, so the list starts on its first page. Returning nullptr shows nothing.
struct BoardFeedTestList {
    std::function<QWidget*(const shell::ScreenContext& context, const QString& boardSlug,
                           const QString& language, QWidget* parent)>
        build;
};

class BoardPageScreen : public QWidget {
    Q_OBJECT
public:
    // The screen for the address; an unknown slug goes on to /exams (replacing the address) and
    // gives nullptr.
    static QWidget* create(const shell::ScreenContext& context);

    BoardPageScreen(const shell::ScreenContext& context, const Board& board, QWidget* parent = nullptr);

    QString language() const { return language_; }
    void setLanguage(const QString& language);  // "English" or "Hindi"

    bool rulesOpen() const;
    void setRulesOpen(bool open);
    QString rulesTitle() const;
    QStringList instructionLines() const { return lines_; }
    QString startText() const;
    QString startAddress() const;
    QWidget* feedList() const { return feedSlot_->list(); }

private:
    void refresh();

    shell::ScreenContext context_;
    const Board& board_;
    QString language_ = QStringLiteral("English");
    QStringList lines_;
    QString rulesTitle_;
    QPushButton* englishButton_ = nullptr;
    QPushButton* hindiButton_ = nullptr;
    shell::LanguageSwitch* languageSwitch_ = nullptr;
    QToolButton* rulesToggle_ = nullptr;
    QWidget* rulesBody_ = nullptr;
    QVBoxLayout* rulesLayout_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* startButton_ = nullptr;
    std::unique_ptr<typing::ui::BoardFeedSlot> feedSlot_;
};

} // namespace lekhora::typing::ui
