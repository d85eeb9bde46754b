#pragma once

// A stenography board's page (/stenography/exams/:slug): the head, the English/Hindi switch, the
// board's instructions for the language, "Read & Type" and "Listen & Type (Dictation)", and
// below them the content feed's dictations for this board and language.

#include "shell/ui/screencontext.h"
#include "typing/ui/boardpagebody.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;

namespace lekhora::steno {
struct StenoBoard;
}

namespace lekhora::steno::ui {

// The content feed's dictation list of a stenography board page. The feed provides it as a
// service (`services.own(std::make_unique<StenoFeedTestList>(…))`); the page asks for a fresh
// list whenever the board or the language changes, so the list starts on its first page. The
// list holds the feed's steno-mode tests of this board and language under the heading
// language + " dictations", each with "Listen & Type" (`/dictation/` + the feed Preset id) and
// "Read & Type" (`/run/` + the feed Preset id), the feed Preset id being
// "remote-" + test id + "--" + board slug. Returning nullptr (no such tests) shows nothing.
struct StenoFeedTestList {
    std::function<QWidget*(const shell::ScreenContext& context, const QString& boardSlug,
                           const QString& language, QWidget* parent)>
        build;
};

class StenoExamOptionsPanel;

class StenoBoardPageScreen : public QWidget {
    Q_OBJECT
public:
    // The screen for the address; an unknown slug goes on to /stenography/exams (replacing the
    // address) and gives nullptr.
    static QWidget* create(const shell::ScreenContext& context);

    StenoBoardPageScreen(const shell::ScreenContext& context, const StenoBoard& board, QWidget* parent = nullptr);

    QString language() const { return language_; }
    void setLanguage(const QString& language);  // "English" or "Hindi"

    QStringList instructionLines() const;
    // The panel of the board's pattern; further sections of rules go in with `addSection`.
    typing::ui::BoardRulesPanel* rulesPanel() const { return body_->rules(); }
    QString readAddress() const;
    QString listenAddress() const;
    QPushButton* readButton() const { return readButton_; }
    QPushButton* listenButton() const { return listenButton_; }
    QWidget* feedList() const;
    StenoExamOptionsPanel* examOptions() const { return examOptions_; }

private:
    void refresh();

    shell::ScreenContext context_;
    const StenoBoard& board_;
    QString language_ = QStringLiteral("English");
    typing::ui::BoardPageBody* body_ = nullptr;
    QPushButton* englishButton_ = nullptr;
    QPushButton* hindiButton_ = nullptr;
    StenoExamOptionsPanel* examOptions_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* listenButton_ = nullptr;
};

} // namespace lekhora::steno::ui
