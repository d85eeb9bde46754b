#pragma once

// The form of the own-tests screen: name, language, time, speed, the Hindi passage's encoding,
// the passage and (for a stenography test) its dictation audio, with the live word count, the
// message line and "＋ Save test". The form keeps itself as a draft in the preference store a
// moment after each change and when it closes, and restores it when it opens again; the screen
// does the saving and tells the form when a test was saved.

#include "owntests/owntestform.h"

#include <QFrame>
#include <QTimer>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::owntests::ui {

class OwnTestFormCard : public QFrame {
    Q_OBJECT
public:
    // `preferences` holds the draft; without one no draft is kept.
    OwnTestFormCard(OwnTestKind kind, storage::KeyValueStore* preferences, QWidget* parent = nullptr);
    ~OwnTestFormCard() override;

    // The fields, for keyboard users and tests alike.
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
    QString audioFile() const { return audioFile_; }
    bool isSaving() const { return saving_; }
    bool isProbingAudio() const { return probing_; }

    // The form as plain values, with the audio file's size.
    OwnTestForm values() const;
    // Attaches an audio file without looking into it; an empty path forgets it.
    void setAudioFile(const QString& path);
    // What choosing a file does: attaches it once a look at its first bytes (away from the
    // interface thread) finds a recording, else says it is not one. `done` runs when it is known.
    void chooseAudioFile(const QString& path, std::function<void()> done = {});
    // How the form chooses an audio file; tests replace it.
    void setAudioChooser(std::function<QString()> choose) { chooseAudio_ = std::move(choose); }

    // Writes the draft now (it is otherwise written a moment after the last change).
    void storeDraft();
    void showMessage(const QString& text);
    // While saving, "＋ Save test" reads "Saving…" and is disabled.
    void setSaving(bool saving);
    // The test was saved: the name, passage and audio are emptied, the draft removed and the name
    // takes the focus.
    void clearSaved();

    // Editing a stored test: the form shows its values under "Edit test", the button reads
    // "Save changes" and "Cancel" leaves editing; no draft is kept meanwhile. A new audio file
    // replaces the test's recording; none keeps it.
    void startEditing(const TestRecord& test);
    void stopEditing();
    bool isEditing() const { return !editingId_.isEmpty(); }
    const QString& editingId() const { return editingId_; }
    QPushButton* cancelEditButton() const { return cancelEdit_; }

Q_SIGNALS:
    // "＋ Save test" or Enter in the name field.
    void saveRequested();

private:
    void languageOrEncodingChanged();
    void updateLiveLine();
    void chooseAudio();
    // The form without the audio file's size (which needs a look at the disk).
    OwnTestForm fieldValues() const;
    void restoreDraft();
    void formChanged();

    OwnTestKind kind_;
    storage::KeyValueStore* preferences_;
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
    QLabel* heading_ = nullptr;
    QPushButton* cancelEdit_ = nullptr;
    QString editingId_;
    std::optional<OwnTestForm> draftBeforeEditing_;
    QString audioFile_;
    bool saving_ = false;
    bool restoring_ = false;
    bool probing_ = false;
    QTimer draftTimer_;
    std::function<QString()> chooseAudio_;
};

} // namespace lekhora::owntests::ui
