#pragma once

// Quick practice (/stenography/practice): the two general stenography tests, each with
// "Read & Type" (the typing runner in practice mode) and "Listen & Type" (the dictation).

#include "shell/ui/screencontext.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace lekhora::steno::ui {

class StenoPracticeScreen : public QWidget {
    Q_OBJECT
public:
    explicit StenoPracticeScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    struct Row {
        QString presetId;
        QString title;
        QString detail;  // "80 WPM dictation · 10 minutes"
        QPushButton* readAndType = nullptr;
        QPushButton* listenAndType = nullptr;
    };
    const QList<Row>& rows() const { return rows_; }

private:
    shell::ScreenContext context_;
    QList<Row> rows_;
};

} // namespace lekhora::steno::ui
