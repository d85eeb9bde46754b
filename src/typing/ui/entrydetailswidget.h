#pragma once

// The details of a chosen word, shown under the view until "Close": what kind of mistake it is,
// the expected and the typed word (with the spacing badge and its explanation), and its penalty.

#include "typing/entrydisplay.h"

#include <QFont>
#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace lekhora::typing::ui {

class EntryDetailsWidget : public QFrame {
    Q_OBJECT
public:
    EntryDetailsWidget(const QFont& textFont, QWidget* parent = nullptr);

    void showDetails(const QString& entryId, const EntryDetails& details);
    QString entryId() const { return entryId_; }

    // The texts shown, for reading back: heading, "Expected: …", "Typed: …" (with the badge),
    // the explanation line and "Penalty: …".
    QString heading() const;
    QString expectedLine() const;
    QString typedLine() const;
    QString spacingLine() const;
    QString penaltyLine() const;

Q_SIGNALS:
    void closed();

private:
    QString entryId_;
    QLabel* heading_ = nullptr;
    QLabel* expected_ = nullptr;
    QLabel* typed_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* spacing_ = nullptr;
    QLabel* penalty_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace lekhora::typing::ui
