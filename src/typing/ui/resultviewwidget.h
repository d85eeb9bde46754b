#pragma once

// A list of entries drawn as running text — the passage's line breaks and paragraphs kept — with
// every marked word a button that asks for its details; or, when the list is empty, the view's
// message ("No errors found." on green).

#include "typing/report.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace lekhora::typing::ui {

class ResultViewWidget : public QWidget {
    Q_OBJECT
public:
    // `entries` are indexes into the report's entries; `message` replaces them when set.
    ResultViewWidget(const ReportModel& report, const std::vector<int>& entries, const std::optional<QString>& message,
                     const QFont& font, QWidget* parent = nullptr);

    // The button of a marked word, or nullptr.
    QAbstractButton* wordButton(const QString& entryId) const;
    int wordCount() const { return wordCount_; }

Q_SIGNALS:
    void entryChosen(const QString& entryId);

private:
    int wordCount_ = 0;
};

} // namespace lekhora::typing::ui
