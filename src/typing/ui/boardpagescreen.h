#pragma once

// An exam board's page (/exams/:slug): the page head, the English/Hindi switch, the folded
// "… exam pattern & rules" section with the instruction lines, the start link to the board's
// exam-mode test and, below it, the content feed's tests for this board and language.

#include "shell/ui/screencontext.h"
#include "typing/ui/boardpagebody.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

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
    QStringList instructionLines() const;
    QString startText() const;
    QString startAddress() const;
    QWidget* feedList() const;
    // The panel of the exam pattern and rules; further sections of rules go in with `addSection`.
    BoardRulesPanel* rulesPanel() const { return body_->rules(); }

private:
    void refresh();

    shell::ScreenContext context_;
    const Board& board_;
    QString language_ = QStringLiteral("English");
    BoardPageBody* body_ = nullptr;
    QPushButton* englishButton_ = nullptr;
    QPushButton* hindiButton_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* startButton_ = nullptr;
};

} // namespace lekhora::typing::ui
