#pragma once

// The Insert, Design and Page Layout tabs and the table tools' DESIGN and LAYOUT tabs (shown while
// the caret is in a table): menus and galleries over the editor's commands, the Page Setup dialog
// and the small table dialogs. Every change goes through `EditorModel::dispatch`.

#include "efficiency/word/capabilityprofile.h"
#include "efficiency/word/editormodel.h"

#include <QObject>

#include <functional>

class QMenu;
class QToolButton;
class QWidget;

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::word {

class RibbonHost;

struct LayoutTabsSettings {
    CapabilityProfile profile = fullCapabilityProfile();
    storage::KeyValueStore* preferences = nullptr;   // last custom margins; none: not kept
    bool showUnavailable = false;
    std::function<QWidget*()> page;                  // focus returns here after a command
};

class LayoutTabs : public QObject {
    Q_OBJECT

public:
    LayoutTabs(RibbonHost& ribbon, EditorModel& model, LayoutTabsSettings settings, QWidget* dialogParent);

    void run(const QString& id, Json args = Json::object());
    // Shows or hides the table tools for the caret.
    void refresh();

    void openPageSetup(int tab);
    void openInsertTableDialog();

Q_SIGNALS:
    void message(const QString& text);

private:
    QToolButton* button(QWidget* group, const QString& text, const QString& tip, const QString& id,
                        std::function<void()> action = {});
    QMenu* menuFor(QToolButton* button);
    bool available(const QString& id) const { return settings_.profile.isCommandAvailable(id); }
    QString ask(const QString& title, const QString& label, const QString& initial, bool* ok);

    void buildInsert();
    void buildDesign();
    void buildPageLayout();
    void buildTableTools();

    RibbonHost& ribbon_;
    EditorModel& model_;
    LayoutTabsSettings settings_;
    QWidget* dialogParent_;
};

} // namespace lekhora::word
