#pragma once

// The exam options of a stenography board, shown on the board's page under its instructions:
// the board's transcription time, playing the dictation once, and a reading time before the
// transcription — each a check box, the resulting rules as lines below them. The choices are
// kept per board (examoptions.h) and the board's dictations follow them.

#include "steno/examoptions.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QVBoxLayout;

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::steno::ui {

class StenoExamOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // `store` may be null (nothing is remembered then).
    StenoExamOptionsPanel(storage::KeyValueStore* store, const StenoBoard& board, QWidget* parent = nullptr);

    void setLanguage(const QString& language);
    const ExamChoices& choices() const { return choices_; }
    QStringList ruleLines() const { return lines_; }
    QCheckBox* boardTimeBox() const { return boardTime_; }
    QCheckBox* playOnceBox() const { return playOnce_; }
    QCheckBox* readingTimeBox() const { return readingTime_; }

private:
    void onToggled();
    void refresh();

    storage::KeyValueStore* store_;
    const StenoBoard& board_;
    QString language_ = QStringLiteral("English");
    ExamChoices choices_;
    QStringList lines_;
    QCheckBox* boardTime_ = nullptr;
    QCheckBox* playOnce_ = nullptr;
    QCheckBox* readingTime_ = nullptr;
    QVBoxLayout* linesLayout_ = nullptr;
};

} // namespace lekhora::steno::ui
