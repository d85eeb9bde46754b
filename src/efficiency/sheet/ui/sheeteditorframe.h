#pragma once

#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetribbon.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class QMessageBox;

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::sheet::ui {

class SheetChartLayer;
class SheetDialogHost;
class SheetGridView;
class SheetRibbonBar;

// The ribbon's tabs and the place their groups go. HOME carries the clipboard and font commands
// the editor itself offers; the other tabs are filled by the commands that belong to them.
class RibbonHost : public QWidget {
    Q_OBJECT
public:
    explicit RibbonHost(QWidget* parent = nullptr);
    // A group of commands under a tab ("HOME", "INSERT", …): a titled box the caller fills.
    QWidget* addGroup(const QString& tab, const QString& title);
    QString currentTab() const;
    void selectTab(const QString& tab);
    // The tab's page of groups, and the area that shows the selected page.
    QWidget* page(const QString& tab) const;
    QWidget* groupsArea() const;

private:
    QButtonGroup* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QStringList names_;
};

// The whole spreadsheet editor on screen: title bar, ribbon, question bar, formula bar with the
// Name Box, message strip, grid and status bar, over a SheetEditor it owns.
class SheetEditorFrame : public QWidget {
    Q_OBJECT
public:
    SheetEditorFrame(SheetEditor::Options options, SheetEditor::Actions actions, storage::KeyValueStore* session,
                     QWidget* parent = nullptr, std::function<qint64()> clock = {});
    ~SheetEditorFrame() override;

    SheetEditor& editor() { return *editor_; }
    SheetGridView* grid() const { return grid_; }
    RibbonHost* ribbon() const { return ribbon_; }
    // The ribbon's commands and the dialogs they and the keys open.
    SheetRibbon& commands() { return *commands_; }
    SheetDialogHost* dialogHost() const { return dialogs_; }
    SheetRibbonBar* ribbonBar() const { return ribbonBar_; }
    // The charts drawn over the grid.
    SheetChartLayer* charts() const { return charts_; }
    // The question bar sits between the ribbon and the formula bar.
    void setQuestionBar(QWidget* bar);
    // Brings every part up to date with the editor at once (normally done after each change).
    void refreshNow();
    QLineEdit* formulaField() const { return formulaField_; }
    QLineEdit* nameBox() const { return nameBox_; }
    QLabel* statusLabel() const { return titleStatus_; }
    QLabel* modeLabel() const { return modeLabel_; }
    QLabel* summaryLabel() const { return summaryLabel_; }
    QLabel* messageLabel() const { return messageLabel_; }
    QPushButton* submitButton() const { return submitButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitleBar();
    QWidget* buildFormulaBar();
    QWidget* buildMessageStrip();
    QWidget* buildStatusBar();
    void fillHomeTab();
    void scheduleRefresh();
    void syncEditors();
    void showAlert();
    void showCompletion();
    void showContextMenu(const QPoint& globalPos);
    void commitFromEditorField(QLineEdit* field);
    void pushEditText(QLineEdit* field);

    std::unique_ptr<TextClipboard> clipboard_;
    std::unique_ptr<SheetEditor> editor_;
    std::unique_ptr<SheetRibbon> commands_;
    SheetDialogHost* dialogs_ = nullptr;
    SheetRibbonBar* ribbonBar_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    RibbonHost* ribbon_ = nullptr;
    QWidget* questionSlot_ = nullptr;
    QWidget* formulaBar_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* formulaField_ = nullptr;
    QWidget* messageStrip_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    SheetGridView* grid_ = nullptr;
    SheetChartLayer* charts_ = nullptr;
    QLabel* titleStatus_ = nullptr;
    QLabel* dragTip_ = nullptr;
    QLabel* sheetTab_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    QLabel* protectedLabel_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    QPushButton* zoomButton_ = nullptr;
    QPushButton* submitButton_ = nullptr;
    QListWidget* completionList_ = nullptr;
    QLabel* completionHelp_ = nullptr;
    QLabel* submittingNotice_ = nullptr;
    QMessageBox* alertBox_ = nullptr;
    EditorAlert::Kind shownAlert_ = EditorAlert::Kind::None;
    QTimer tick_;
    bool refreshQueued_ = false;
    bool syncing_ = false;
};

} // namespace lekhora::sheet::ui
