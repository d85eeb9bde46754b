#pragma once

// The student's own tests (/own-tests?kind=typing or ?kind=steno): a form to add a typing test
// or a stenography test (with optional dictation audio), and the list of the tests of that kind
// with their start buttons and "Delete". The stored list is read once when the screen opens and
// written whole after each save or delete. The form is kept as a draft in the preference store a
// moment after each change and when the screen closes, restored when it opens again, and removed
// when the test is saved.

#include "owntests/owntestform.h"
#include "shell/ui/screencontext.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace lekhora::owntests::ui {

class OwnTestsScreen : public QWidget {
    Q_OBJECT
public:
    explicit OwnTestsScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);
    ~OwnTestsScreen() override;

    OwnTestKind kind() const { return kind_; }
    const std::vector<TestRecord>& tests() const { return tests_; }
    // The tests of this screen's kind, newest first.
    std::vector<TestRecord> testsOfKind() const;

    // The form's fields, for keyboard users and tests alike.
    QLineEdit* nameField() const { return name_; }
    QComboBox* languageField() const { return language_; }
    QLineEdit* minutesField() const { return minutes_; }
    QLineEdit* speedField() const { return speed_; }
    QRadioButton* krutiDevChoice() const { return krutiDev_; }
    QRadioButton* unicodeChoice() const { return unicode_; }
    QWidget* encodingRow() const { return encodingRow_; }
    QPlainTextEdit* passageField() const { return passage_; }
    QPushButton* saveButton() const { return save_; }
    QString message() const;
    QString liveLine() const;
    QString listTitle() const;
    QString audioFile() const { return audioFile_; }
    bool isSaving() const { return saving_; }

    // The form as plain values.
    OwnTestForm form() const;
    // Attaches an audio file without looking into it; an empty path forgets it.
    void setAudioFile(const QString& path);
    // What choosing a file does: attaches it once a look at its first bytes (away from the
    // interface thread) finds a recording, else says it is not one. `done` runs when it is known.
    void chooseAudioFile(const QString& path, std::function<void()> done = {});
    bool isProbingAudio() const { return probing_; }
    // Writes the draft now (it is otherwise written a moment after the last change).
    void storeDraft();
    // "＋ Save test".
    void save();
    // "Delete" of the test with this id, after the confirmation.
    void deleteTest(const QString& id);

    // How the screen asks "Delete "…"?" and chooses an audio file; tests replace them.
    void setConfirmation(std::function<bool(const QString& question)> confirm) { confirm_ = std::move(confirm); }
    void setAudioChooser(std::function<QString()> choose) { chooseAudio_ = std::move(choose); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildForm(QWidget* parent);
    QWidget* buildList(QWidget* parent);
    void languageOrEncodingChanged();
    void updateLiveLine();
    void showMessage(const QString& text);
    void setSaving(bool saving);
    void rebuildList();
    void saveWithAudio(const TestRecord& test, const QString& path, const QByteArray& audio);
    void finishSave(const TestRecord& test);
    void chooseAudio();
    // The form without the audio file's size (which needs a look at the disk).
    OwnTestForm fieldValues() const;
    void restoreDraft();
    void formChanged();

    shell::ScreenContext context_;
    OwnTestKind kind_;
    std::vector<TestRecord> tests_;

    QBoxLayout* columns_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* language_ = nullptr;
    QLineEdit* minutes_ = nullptr;
    QLineEdit* speed_ = nullptr;
    QWidget* encodingRow_ = nullptr;
    QRadioButton* krutiDev_ = nullptr;
    QRadioButton* unicode_ = nullptr;
    QPlainTextEdit* passage_ = nullptr;
    QLabel* audioName_ = nullptr;
    QPushButton* audioClear_ = nullptr;
    QLabel* live_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* listTitle_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QString audioFile_;
    bool saving_ = false;
    bool restoring_ = false;
    bool probing_ = false;
    QTimer draftTimer_;
    std::function<bool(const QString&)> confirm_;
    std::function<QString()> chooseAudio_;
};

} // namespace lekhora::owntests::ui
