#pragma once

// The body both exam-board pages share, below their page head: the English/Hindi switch, the
// board's rules panel, the page's start buttons and the place where the content feed's tests for
// the board and language go. The typing board page folds its rules; the stenography board page
// shows them open under a heading.

#include "typing/ui/boardpageparts.h"

#include <QFrame>
#include <QStringList>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lekhora::shell {
class LanguageSwitch;
}

namespace lekhora::typing::ui {

// A board's rules in a framed panel (object name "rulesPanel"): a title, the instruction lines as
// bullets in the board's colour (object name "instructionLine"), and below them room for further
// sections of rules a page adds (`addSection`, kept when the lines change).
class BoardRulesPanel : public QFrame {
    Q_OBJECT
public:
    enum class Title {
        Folding,  // a toggle ("rulesToggle") that shows and hides the body, closed at first
        Heading,  // a bold heading ("rulesTitle"), the body always shown
    };

    BoardRulesPanel(Title kind, const QString& tone, const QString& toneDark, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return title_; }
    void setLines(const QStringList& lines);
    QStringList lines() const { return lines_; }

    // A further section of rules, placed under the instruction lines in the order added.
    void addSection(QWidget* section);
    QVBoxLayout* sectionsLayout() const { return sections_; }
    QWidget* body() const { return body_; }

    bool isOpen() const;
    void setOpen(bool open);
    QToolButton* toggle() const { return toggle_; }  // nullptr for a heading
    // The control that takes focus for the panel: the toggle, or nothing for a heading.
    QWidget* focusTarget() const;

private:
    QString tone_;
    QString title_;
    QStringList lines_;
    QToolButton* toggle_ = nullptr;
    QLabel* heading_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* linesLayout_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
};

// What a board page shows in its body.
struct BoardPageLook {
    QString tone;      // the board's colour
    QString toneDark;  // its darker shade
    QString englishToolTip;
    QString hindiToolTip;
    BoardRulesPanel::Title rulesTitle = BoardRulesPanel::Title::Folding;
};

class BoardPageBody : public QWidget {
    Q_OBJECT
public:
    BoardPageBody(const BoardPageLook& look, QWidget* parent = nullptr);

    shell::LanguageSwitch* languageSwitch() const { return languageSwitch_; }
    QPushButton* englishButton() const;
    QPushButton* hindiButton() const;
    BoardRulesPanel* rules() const { return rules_; }
    // Where the page puts its start buttons and the lines that go with them.
    QVBoxLayout* startColumn() const { return start_; }
    BoardFeedSlot& feedSlot() const { return *feedSlot_; }

    // Marks `language` as chosen on the switch, without emitting `languageChosen`.
    void showLanguage(const QString& language);

Q_SIGNALS:
    void languageChosen(const QString& language);

private:
    shell::LanguageSwitch* languageSwitch_ = nullptr;
    BoardRulesPanel* rules_ = nullptr;
    QVBoxLayout* start_ = nullptr;
    std::unique_ptr<BoardFeedSlot> feedSlot_;
};

} // namespace lekhora::typing::ui
