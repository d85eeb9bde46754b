#pragma once

// "/learn/:language/weak-spots": "Practise my weak spots" for one course. The drill is made from
// the student's latest kept attempts typed on the course's keyboard (the most mistyped words in
// their correct forms and course words for the weakest keys), or, with `?word=…&word=…`, from the
// words of one attempt (the report's "Practice Mistakes"). It is typed like a learn item: the
// marked text, the typing box, the on-screen keyboard lighting the next key, live figures.

#include "learn/weakdrill.h"
#include "shell/ui/screencontext.h"
#include "storage/attempt.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace lekhora::keyboard::ui {
class KeyboardView;
class TypingBox;
} // namespace lekhora::keyboard::ui

namespace lekhora::learn::ui {

class PassageView;

class WeakDrillScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Ready };

    WeakDrillScreen(const shell::ScreenContext& context, const QString& course, QWidget* parent = nullptr);

    static constexpr int kWeakSpotAttempts = 30;

    State state() const { return state_; }
    const WeakDrill& drill() const { return drill_; }
    QLabel* aboutLabel() const { return about_; }
    PassageView* passageView() const { return passage_; }
    keyboard::ui::TypingBox* typingBox() const { return typingBox_; }
    keyboard::ui::KeyboardView* keyboardView() const { return keyboard_; }
    QLabel* figuresLabel() const { return figures_; }
    QPushButton* againButton() const { return again_; }

    // Starts the drill over (a new drill from the latest attempts when it was made from them).
    void restart();

private:
    void load();
    void build(const std::vector<typing::AttemptDetails>& recent);
    void present();
    void onTyped(const QString& previous, const QString& current);
    void refreshFigures();

    shell::ScreenContext context_;
    QString course_;
    QStringList givenWords_;
    State state_ = State::Loading;
    WeakDrill drill_;
    int generation_ = 0;
    QElapsedTimer clock_;
    QTimer tick_;
    QLabel* about_ = nullptr;
    PassageView* passage_ = nullptr;
    keyboard::ui::TypingBox* typingBox_ = nullptr;
    keyboard::ui::KeyboardView* keyboard_ = nullptr;
    QLabel* figures_ = nullptr;
    QPushButton* again_ = nullptr;
};

QWidget* makeWeakDrillScreen(const shell::ScreenContext& context);

} // namespace lekhora::learn::ui
