#pragma once

// The list side of the own-tests screen: "My tests (N)" and one entry per test of the screen's
// kind, newest first, with its start buttons and "Delete".

#include "owntests/owntestform.h"
#include "owntests/testrecord.h"

#include <QFrame>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace lekhora::owntests::ui {

class OwnTestList : public QFrame {
    Q_OBJECT
public:
    explicit OwnTestList(OwnTestKind kind, QWidget* parent = nullptr);

    // Shows these tests (already of the list's kind, in the order given).
    void setTests(const std::vector<TestRecord>& tests);
    QString title() const;

Q_SIGNALS:
    // A start button: the address of the runner or the dictation screen for the test.
    void openRequested(const QString& address);
    // "Delete" of the test with this id.
    void editRequested(const QString& id);
    void deleteRequested(const QString& id);

private:
    OwnTestKind kind_;
    QLabel* title_ = nullptr;
    QVBoxLayout* entries_ = nullptr;
};

} // namespace lekhora::owntests::ui
