#pragma once

#include <QObject>

#include <nlohmann/json.hpp>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QToolButton;
class QWidget;

namespace lekhora::sheet {
class SheetEditor;
class SheetRibbon;
}

namespace lekhora::sheet::ui {

class RibbonHost;
class SheetGridView;

// The ribbon's controls on every tab (the HOME commands, REVIEW comments and protection, VIEW
// settings, PAGE LAYOUT page commands; controls this test does not offer are shown disabled with
// "Not needed for this test"). It keeps the pressed states in step with the active cell, disables
// changing controls while the editor is locked, and scales the groups down to fit the window,
// never below 70 %.
class SheetRibbonBar : public QObject {
    Q_OBJECT
public:
    using OpenDialog = std::function<void(const QString&)>;
    SheetRibbonBar(SheetEditor& editor, SheetRibbon& commands, RibbonHost* host, SheetGridView* grid, OpenDialog openDialog);

    void refresh();
    // The scale the groups are drawn at (1 when they fit).
    double scale() const { return scale_; }
    // The control with that label or tooltip on a tab (tests and scripts find controls by name).
    QAbstractButton* button(const QString& tab, const QString& name) const;
    static const QString kNotNeeded;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHome();
    void buildInsert();
    void buildPageLayout();
    void buildFormulas();
    void buildData();
    void buildReview();
    void buildView();
    void fitToWidth();
    QToolButton* addButton(QWidget* group, const QString& text, const QString& tip, int row, int col,
                           std::function<void()> run, int colSpan = 1);
    QToolButton* notNeeded(QWidget* group, const QString& text, int row, int col);
    void run(const QString& command, const nlohmann::ordered_json& args = nlohmann::ordered_json::object());
    void moveToComment(int direction);

    SheetEditor& editor_;
    SheetRibbon& commands_;
    RibbonHost* host_;
    SheetGridView* grid_;
    OpenDialog openDialog_;
    double scale_ = 1.0;
    double baseFont_ = 0;
    QString baseSheet_;
    bool fitting_ = false;
    std::vector<QWidget*> changing_;   // disabled while locked
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QToolButton* wrap_ = nullptr;
    QToolButton* alignLeft_ = nullptr;
    QToolButton* alignCenter_ = nullptr;
    QToolButton* alignRight_ = nullptr;
    QToolButton* top_ = nullptr;
    QToolButton* middle_ = nullptr;
    QToolButton* bottom_ = nullptr;
    QToolButton* protect_ = nullptr;
    QToolButton* reviewProtect_ = nullptr;
    QToolButton* newComment_ = nullptr;
    QToolButton* deleteComment_ = nullptr;
    QToolButton* showAll_ = nullptr;
    QAction* lockCell_ = nullptr;
    QAction* protectItem_ = nullptr;
    QComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* numberFormat_ = nullptr;
    std::vector<std::pair<QAbstractButton*, const char*>> settingToggles_;
};

} // namespace lekhora::sheet::ui
