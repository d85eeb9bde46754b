#pragma once

// The student's own tests (/own-tests?kind=typing or ?kind=steno): the form to add a typing test
// or a stenography test with optional dictation audio (owntestformcard.h), and the list of the
// tests of that kind (owntestlist.h). The screen reads the stored list once when it opens, and
// saves: a new test (its audio read away from the interface thread and stored as a recording
// first), or the list without a deleted test, the whole list written each time.

#include "owntests/owntestform.h"
#include "owntests/testrecord.h"
#include "shell/ui/screencontext.h"

#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;

namespace lekhora::owntests::ui {

class OwnTestFormCard;
class OwnTestList;
class OwnTestPackBar;

class OwnTestsScreen : public QWidget {
    Q_OBJECT
public:
    explicit OwnTestsScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);
    ~OwnTestsScreen() override;

    OwnTestKind kind() const { return kind_; }
    const std::vector<TestRecord>& tests() const { return tests_; }
    // The tests of this screen's kind, newest first.
    std::vector<TestRecord> testsOfKind() const;

    OwnTestFormCard* form() const { return form_; }
    OwnTestList* list() const { return list_; }
    OwnTestPackBar* packBar() const { return packBar_; }
    // The stored list changed outside the form (an import): read it again and show it.
    void reloadTests();

    // "＋ Save test".
    void save();
    // "Delete" of the test with this id, after the confirmation.
    void deleteTest(const QString& id);
    // "Edit" of the test with this id: the form takes its values.
    void editTest(const QString& id);
    // How the screen asks "Delete "…"?"; tests replace it.
    void setConfirmation(std::function<bool(const QString& question)> confirm) { confirm_ = std::move(confirm); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void saveWithAudio(const TestRecord& test, const QString& path, const QByteArray& audio);
    void finishSave(const TestRecord& test);
    void failSave(const QString& message);
    void showList();

    shell::ScreenContext context_;
    OwnTestKind kind_;
    std::vector<TestRecord> tests_;
    QBoxLayout* columns_ = nullptr;
    OwnTestFormCard* form_ = nullptr;
    OwnTestList* list_ = nullptr;
    OwnTestPackBar* packBar_ = nullptr;
    std::function<bool(const QString&)> confirm_;
};

} // namespace lekhora::owntests::ui
