#pragma once

// The record panel of the dictation screen: "Record your own dictation", the hint, the passage
// to read aloud in a small scrolling box, the panel's message, and by state "Start Recording",
// "Stop Recording", or the take's preview player with "Save Recording" and "Discard & Retry".

#include "steno/recordingtake.h"

#include <QFrame>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lekhora::steno {
class MediaPlayer;
}

namespace lekhora::steno::ui {

class RecordPanel : public QFrame {
    Q_OBJECT
public:
    // `take` records; `preview` plays the take back (may be null: no preview player).
    RecordPanel(RecordingTake& take, std::unique_ptr<MediaPlayer> preview, const QString& passage,
                const QStringList& fontFamilies, QWidget* parent = nullptr);
    ~RecordPanel() override;

    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* previewButton() const { return listen_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* discardButton() const { return discard_; }
    QString message() const;
    QString passageText() const;

    // Stops the preview (the panel is closed or the screen left).
    void stopPreview();

private:
    void refresh();
    void togglePreview();

    RecordingTake& take_;
    std::unique_ptr<MediaPlayer> preview_;
    bool previewing_ = false;
    QByteArray loaded_;  // the take the preview player holds
    QLabel* message_ = nullptr;
    QPlainTextEdit* passage_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QWidget* previewRow_ = nullptr;
    QPushButton* listen_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* discard_ = nullptr;
};

} // namespace lekhora::steno::ui
