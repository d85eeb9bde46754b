#pragma once

// The word-processor editor window: title bar with the quick access toolbar, the ribbon host, the
// question bar slot, the message area, the page and the status bar (page count, words, language,
// autosave status, view buttons, zoom). It owns the editor model and drives its autosave with a
// timer; view settings are kept under "word-editor-view:" + the attempt identifier.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/wordtestflow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::word {

class PageView;
class RibbonHost;
class HorizontalRuler;
class VerticalRuler;
class DocumentMapPanel;
class ThumbnailsPanel;
class OriginalMatterPanel;
enum class ZoomFit;

// What the editor shows, kept per attempt under "word-editor-view:" + the attempt identifier.
struct EditorViewSettings {
    int zoom = 100;
    bool ruler = true;
    bool gridlines = false;
    bool documentMap = false;
    bool thumbnails = false;
    bool formattingMarks = false;
    bool statusBar = true;
    QString mode = QStringLiteral("print");   // "print", "reading", "web", "outline", "draft"
};

struct WordEditorSettings {
    QString attemptId;
    Json original;                          // the working matter
    std::optional<Json> initialDocument;    // without it the original opens
    CapabilityProfile profile = fullCapabilityProfile();
    bool locked = false;
    DocumentAction autosave;
    DocumentAction submit;
    QString submitLabel = QStringLiteral("Submit Final Document");
    QString submitConfirmation = QStringLiteral("Submit your final document? You cannot edit it afterward.");
    bool oneTimeSubmit = true;
    QHBoxLayout* submitSlot = nullptr;      // where the submit button goes instead of the status bar
    QString language = QStringLiteral("English (U.S.)");
    QWidget* questionBar = nullptr;
    bool hideSubmit = false;
    std::function<void()> afterSubmit;
    storage::KeyValueStore* preferences = nullptr;   // view settings; none: not kept
    bool showUnavailable = false;                    // unavailable ribbon commands greyed, not hidden
    EditorModel::Clock clock;                        // steady milliseconds; default the system's
};

class WordEditor : public QWidget {
    Q_OBJECT

public:
    explicit WordEditor(WordEditorSettings settings, QWidget* parent = nullptr);
    ~WordEditor() override;

    // False when the document could not be opened (`openError` says why).
    bool opened() const { return openError_.isEmpty(); }
    QString openError() const { return openError_; }

    EditorModel& model() { return *model_; }
    PageView* page() const { return page_; }
    QPushButton* submitButton() const { return submit_; }
    QString message() const;
    QString statusBarText() const;

    // Time is up: wait 1200 ms, then submit without asking, up to 6 tries 2500 ms apart.
    void setAutoSubmit(bool on);
    // Submits after the confirmation (when there is one).
    void requestSubmit();
    // Submits now; `automatic` submissions show no error dialog.
    bool submitNow(bool automatic);
    // Saves a draft now if there are unsaved changes and the editor is not locked.
    void flushAutosave();

    int zoom() const;
    void setZoom(int percent);
    void setViewMode(const QString& mode);
    const EditorViewSettings& viewSettings() const { return view_; }
    void setRulerVisible(bool on);
    void setGridlines(bool on);
    void setDocumentMap(bool on);
    void setThumbnails(bool on);
    void setFormattingMarks(bool on);
    void setStatusBarVisible(bool on);
    void setOriginalMatter(bool on);
    // The zoom that fits the page into the visible area; the Zoom dialog.
    int fitZoom(ZoomFit fit) const;
    void showZoomDialog();
    RibbonHost* ribbon() const { return ribbon_; }

Q_SIGNALS:
    void submitted();
    void autoSubmitFailed();
    void viewSettingsChanged();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildTitleBar();
    QWidget* buildStatusBar();
    void buildHomeGroups();
    void buildViewTab();
    QWidget* buildWorkspace();
    void applyView();
    void goToBlock(int block);
    void showMessage(const QString& text);
    void refreshStatus();
    void scheduleAutosave();
    void autoSubmitStep();
    void readViewSettings();
    void writeViewSettings();
    void showOverlay(bool on);

    WordEditorSettings settings_;
    std::unique_ptr<EditorModel> model_;
    QString openError_;
    RibbonHost* ribbon_ = nullptr;
    PageView* page_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* wordsLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QToolButton* zoomLabel_ = nullptr;
    QWidget* titleBar_ = nullptr;
    HorizontalRuler* hRuler_ = nullptr;
    QWidget* hRulerRow_ = nullptr;
    VerticalRuler* vRuler_ = nullptr;
    DocumentMapPanel* documentMap_ = nullptr;
    ThumbnailsPanel* thumbnails_ = nullptr;
    OriginalMatterPanel* originalMatter_ = nullptr;
    QTimer thumbnailTimer_;
    EditorViewSettings view_;
    bool readingView_ = false;
    QSlider* zoomSlider_ = nullptr;
    QPushButton* submit_ = nullptr;
    QWidget* statusBar_ = nullptr;
    QWidget* overlay_ = nullptr;
    QTimer autosaveTimer_;
    QTimer autoSubmitTimer_;
    QElapsedTimer steady_;
    AutoSubmitPlan autoPlan_;
    bool autoSubmit_ = false;
    int words_ = 0;
};

// Words in a document: runs of non-white-space in its visible text.
int documentWordCount(const EditorContent& content);

} // namespace lekhora::word
