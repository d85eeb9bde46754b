#pragma once

// The ribbon's Home tab: the Clipboard, Font, Paragraph and Editing groups with their menus and
// galleries, the Font and Paragraph launchers, and the Find and Replace dialog. Every command goes
// through the editor model's dispatcher; commands run from here record their identifier in
// `operations` (font names, sizes typed in the size box, palette colours, underline kinds and
// Clear all formatting record nothing). Buttons never take the focus, so the document keeps its
// selection. The groups scale down with the window (to 62 %) by regenerating their metrics.

#include "efficiency/word/capabilityprofile.h"
#include "efficiency/word/editormodel.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QToolButton;
class QWidget;

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::word {

class FindReplaceDialog;
class PageView;
class RibbonHost;

struct HomeTabSettings {
    CapabilityProfile profile = fullCapabilityProfile();
    storage::KeyValueStore* preferences = nullptr;   // recent fonts; none: not kept
    bool showUnavailable = false;                    // unavailable commands greyed instead of hidden
    std::function<PageView*()> page;                 // the page the commands act on
};

inline const char* const kUnavailableTip = "Not available while designing the working document";
inline const char* const kRecentFontsKey = "word-efficiency-recent-fonts";

class HomeTab : public QObject {
    Q_OBJECT

public:
    HomeTab(RibbonHost& ribbon, EditorModel& model, HomeTabSettings settings, QObject* parent = nullptr);
    ~HomeTab() override;

    // Runs a ribbon command (ignored when unavailable or locked); `record` false records nothing.
    void run(const QString& id, Json args = Json::object(), bool record = true);
    // The controls follow the selection: family, size and the pressed marks.
    void refresh();
    // The panel scale for a width (1.0 down to 0.62 in hundredths), applied to the groups.
    double scale() const { return scale_; }
    void fitWidth(int width);

    QStringList recentFonts() const;
    void openFindReplace(int tab);
    FindReplaceDialog* findDialog() const;

Q_SIGNALS:
    void message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(QWidget* parent, const QString& text, const QString& tip, const QString& id,
                        std::function<void()> action = {});
    bool available(const QString& id) const { return settings_.profile.isCommandAvailable(id); }
    void place(QWidget* w, const QString& id);
    void buildClipboard();
    void buildFont();
    void buildParagraph();
    void buildEditing();
    void fillFontList(const QString& filter);
    void chooseFont(const QString& name);
    void applySizeBox();
    void openFontDialog();
    void openParagraphDialog();
    void applyScale(double scale);
    PageView* page() const;
    void refocus();

    RibbonHost& ribbon_;
    EditorModel& model_;
    HomeTabSettings settings_;
    QList<QWidget*> groups_;
    QComboBox* family_ = nullptr;
    QComboBox* size_ = nullptr;
    QHash<QString, QToolButton*> toggles_;
    QString underlineKind_ = QStringLiteral("single");
    QString highlightColour_ = QStringLiteral("FFFF00");
    QString fontColour_ = QStringLiteral("FF0000");
    QString shadingColour_ = QStringLiteral("FFFF00");
    QString rememberedFill_;
    QPointer<FindReplaceDialog> find_;
    double scale_ = 1.0;
    bool formattingMarks_ = false;
    bool fittingNow_ = false;
};

} // namespace lekhora::word
