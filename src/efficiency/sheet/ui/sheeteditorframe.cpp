/*
 * Builds the sheet editor window around a SheetEditor: a ribbon host whose tab buttons switch a
 * stack of group pages, and a frame that stacks title bar, ribbon, question slot, formula bar,
 * message strip, grid and status bar. The editor reports changes through its listener, and
 * scheduleRefresh folds any number of them into one queued refreshNow that copies editor state
 * into every widget. The in-cell editor and the formula field are two views of one edit:
 * pushEditText sends user changes to the editor, syncEditors writes the editor's text back, and
 * the syncing_ flag stops that write-back from being sent to the editor again. eventFilter routes
 * keys, clicks and focus changes from those fields and the name box to the editor, alerts become
 * one message box at a time, and a 100 ms timer drives the editor's tick.
 */
#include "efficiency/sheet/ui/sheeteditorframe.h"

#include "efficiency/sheet/functioncatalogue.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/ui/sheetchartview.h"
#include "efficiency/sheet/ui/sheetdialoghost.h"
#include "efficiency/sheet/ui/sheetgridview.h"
#include "efficiency/sheet/ui/sheetribbonbar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::sheet::ui {

namespace {

// Accent colour shared by the FILE label, the checked ribbon tab, the title bar, the sheet tab
// text, its default underline and the Submit button.
const char* kGreen = "#217346";

// The system clipboard, read and written as plain text.
class SystemClipboard : public TextClipboard {
public:
    // Gives an empty string when the application has no clipboard.
    QString text() const override
    {
        QClipboard* c = QGuiApplication::clipboard();
        return c ? c->text() : QString();
    }
    void setText(const QString& t) override
    {
        // With no clipboard the text is dropped without any error.
        if (QClipboard* c = QGuiApplication::clipboard())
            c->setText(t);
    }
};

// Every button made here has NoFocus, so a click leaves keyboard focus in the field it was in; a
// click that took focus would make the editor's FocusOut handling commit an open edit.
QToolButton* ribbonButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The 26 pixel minimum suits single buttons; fillHomeTab sets it back to 0 for the three
    // buttons it stacks in one column.
    b->setMinimumHeight(26);
    return b;
}

} // namespace

// ---------------------------------------------------------------- ribbon host

RibbonHost::RibbonHost(QWidget* parent) : QWidget(parent)
{
    // Each tab name gets a checkable button in an exclusive group and a page in the stack, both at
    // the same index as the name in names_, so one indexOf call finds all three.
    setObjectName(QStringLiteral("ribbonHost"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    auto* file = new QLabel(QStringLiteral("FILE"), this);
    file->setObjectName(QStringLiteral("ribbonFile"));
    file->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 4px 14px; font-weight: bold;").arg(QLatin1String(kGreen)));
    tabRow->addWidget(file);
    tabs_ = new QButtonGroup(this);
    tabs_->setExclusive(true);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("ribbonGroups"));
    pages_->setStyleSheet(QStringLiteral("#ribbonGroups { background: #f5f5f5; border-top: 1px solid #d6d6d6; border-bottom: 1px solid #d6d6d6; }"));
    // The group area keeps a fixed 88 pixel height whatever the groups inside it hold.
    pages_->setFixedHeight(88);
    // The groups never widen the window: they are scaled down to fit instead.
    pages_->setMinimumWidth(1);
    pages_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (const char* name : {"HOME", "INSERT", "PAGE LAYOUT", "FORMULAS", "DATA", "REVIEW", "VIEW"}) {
        const QString tab = QString::fromLatin1(name);
        auto* b = new QPushButton(tab, this);
        b->setObjectName(QStringLiteral("ribbonTab"));
        b->setCheckable(true);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 4px 12px; color: #333; background: transparent; }"
                                        "QPushButton:checked { color: %1; background: #f5f5f5; border: 1px solid #d6d6d6;"
                                        " border-bottom: none; }").arg(QLatin1String(kGreen)));
        // The index is read before the append, so the first tab gets 0, the second 1, and so on,
        // matching the button id and the page index added below.
        const int index = int(names_.size());
        tabs_->addButton(b, index);
        names_.append(tab);
        tabRow->addWidget(b);
        auto* page = new QWidget(pages_);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(2);
        // A page starts with only a stretch; addGroup inserts in front of it, so groups pack to
        // the left in the order they are added.
        row->addStretch(1);
        pages_->addWidget(page);
        // The click only changes the page; the exclusive group already moves the checked state.
        connect(b, &QPushButton::clicked, this, [this, index] { pages_->setCurrentIndex(index); });
    }
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    column->addWidget(pages_);
    // HOME is the tab shown at start.
    tabs_->button(0)->setChecked(true);
    pages_->setCurrentIndex(0);
}

// Returns the empty body of a new group for the caller to lay out, or nullptr for an unknown tab
// name. The group is the body above a grey caption, followed by a vertical separator. Both go in
// at count() - 1 so the trailing stretch stays last: on an empty page (count 1) the group goes to
// 0, then the separator to 1.
QWidget* RibbonHost::addGroup(const QString& tab, const QString& title)
{
    const int index = int(names_.indexOf(tab));
    if (index < 0)
        return nullptr;
    QWidget* page = pages_->widget(index);
    // The cast holds because the constructor gives every page a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(page->layout());
    auto* group = new QWidget(page);
    auto* v = new QVBoxLayout(group);
    v->setContentsMargins(2, 0, 3, 0);
    v->setSpacing(0);
    auto* body = new QWidget(group);
    body->setObjectName(QStringLiteral("ribbonGroupBody"));
    v->addWidget(body, 1);
    auto* caption = new QLabel(title, group);
    caption->setAlignment(Qt::AlignHCenter);
    caption->setStyleSheet(QStringLiteral("color: #666; font-size: 11px;"));
    v->addWidget(caption);
    row->insertWidget(row->count() - 1, group);
    auto* sep = new QFrame(page);
    sep->setFrameShape(QFrame::VLine);
    sep->setStyleSheet(QStringLiteral("color: #d6d6d6;"));
    row->insertWidget(row->count() - 1, sep);
    return body;
}

QWidget* RibbonHost::page(const QString& tab) const
{
    const int i = int(names_.indexOf(tab));
    return i < 0 ? nullptr : pages_->widget(i);
}

QWidget* RibbonHost::groupsArea() const { return pages_; }

// value() gives an empty string when the index is outside names_.
QString RibbonHost::currentTab() const { return names_.value(pages_->currentIndex()); }

void RibbonHost::selectTab(const QString& tab)
{
    const int i = int(names_.indexOf(tab));
    if (i < 0)
        return;
    // setChecked does not emit clicked, so the page has to be switched here as well.
    tabs_->button(i)->setChecked(true);
    pages_->setCurrentIndex(i);
}

// ---------------------------------------------------------------- frame

SheetEditorFrame::SheetEditorFrame(SheetEditor::Options options, SheetEditor::Actions actions,
                                   storage::KeyValueStore* session, QWidget* parent, std::function<qint64()> clock)
    : QWidget(parent), clipboard_(std::make_unique<SystemClipboard>())
{
    // Construction order matters: clipboard_ exists before the editor that is given its pointer,
    // the editor before the command set and views that take it by reference, the name box and grid
    // before the dialog host, and fillHomeTab (which creates ribbonBar_) before the first
    // refreshNow, which uses it.
    setObjectName(QStringLiteral("sheetEditorFrame"));
    setAutoFillBackground(true);
    // The editor gets only a raw pointer; the frame keeps ownership of the clipboard.
    editor_ = std::make_unique<SheetEditor>(std::move(options), std::move(actions), std::move(clock), session,
                                            clipboard_.get());
    commands_ = std::make_unique<SheetRibbon>(*editor_);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(buildTitleBar());
    ribbon_ = new RibbonHost(this);
    layout_->addWidget(ribbon_);
    // An empty holder at a fixed place in the column; setQuestionBar adds a bar to it later.
    questionSlot_ = new QWidget(this);
    auto* q = new QVBoxLayout(questionSlot_);
    q->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(questionSlot_);
    layout_->addWidget(buildFormulaBar());
    layout_->addWidget(buildMessageStrip());
    grid_ = new SheetGridView(*editor_, this);
    layout_->addWidget(grid_, 1);
    layout_->addWidget(buildStatusBar());
    dialogs_ = new SheetDialogHost(*editor_, *commands_, this, nameBox_, grid_);
    charts_ = new SheetChartLayer(*editor_, *commands_, *grid_);
    // Every dialog the editor asks for is opened by name through the dialog host.
    editor_->dialogRequested = [this](const QString& d) { dialogs_->open(d); };
    fillHomeTab();

    // The completion list and its help label are children of the frame but outside the layout;
    // showCompletion places them by hand over the other widgets.
    completionList_ = new QListWidget(this);
    completionList_->setObjectName(QStringLiteral("formulaCompletion"));
    completionList_->setFocusPolicy(Qt::NoFocus);
    completionList_->hide();
    completionHelp_ = new QLabel(this);
    completionHelp_->setWordWrap(true);
    completionHelp_->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid #999; padding: 4px;"));
    completionHelp_->hide();
    // A double click applies that row's completion, then both fields are rewritten with the
    // result.
    connect(completionList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        editor_->applyCompletion(completionList_->row(item));
        syncEditors();
    });
    // A translucent overlay that refreshNow shows and stretches over the whole frame while a
    // submit is in progress.
    submittingNotice_ = new QLabel(this);
    submittingNotice_->setObjectName(QStringLiteral("submittingNotice"));
    submittingNotice_->setAlignment(Qt::AlignCenter);
    submittingNotice_->setWordWrap(true);
    submittingNotice_->setText(QStringLiteral("<b style='font-size:18px'>Submitting your sheet…</b><br><br>Please don't close "
                                              "this page or click Submit again. This can take a few moments -- your sheet is safe."));
    submittingNotice_->setStyleSheet(QStringLiteral("background: rgba(255,255,255,225); color: #1f2937;"));
    submittingNotice_->hide();

    // The cell editor reports text, caret and selection changes; the formula field reports only
    // text and caret.
    QLineEdit* cell = grid_->cellEditor();
    cell->installEventFilter(this);
    formulaField_->installEventFilter(this);
    nameBox_->installEventFilter(this);
    connect(cell, &QLineEdit::textEdited, this, [this, cell] { pushEditText(cell); });
    connect(cell, &QLineEdit::cursorPositionChanged, this, [this, cell] { pushEditText(cell); });
    connect(cell, &QLineEdit::selectionChanged, this, [this, cell] { pushEditText(cell); });
    connect(formulaField_, &QLineEdit::textEdited, this, [this] { pushEditText(formulaField_); });
    connect(formulaField_, &QLineEdit::cursorPositionChanged, this, [this] { pushEditText(formulaField_); });
    connect(grid_, &SheetGridView::contextMenuAsked, this, &SheetEditorFrame::showContextMenu);
    // Columns are named by their letters and rows by their number when the auto-fit command is
    // run.
    connect(grid_, &SheetGridView::autoFitAsked, this, [this](bool column, int index) {
        if (column)
            commands_->run(QStringLiteral("autoFitColumnWidth"), {{"column", columnLetters(index).toStdString()}});
        else
            commands_->run(QStringLiteral("autoFitRowHeight"), {{"row", index}});
    });
    // The tip is visible only while the grid sends a non-empty text.
    connect(grid_, &SheetGridView::sizeGuide, this, [this](const QString& tip) {
        dragTip_->setText(tip);
        dragTip_->setVisible(!tip.isEmpty());
    });
    // Each change the editor reports only schedules a refresh, so a burst of changes costs one
    // refresh.
    editor_->setListener([this] { scheduleRefresh(); });
    // The editor's tick runs every 100 ms for as long as the frame lives.
    tick_.setInterval(100);
    connect(&tick_, &QTimer::timeout, this, [this] { editor_->tick(); });
    tick_.start();
    // The first refresh runs once every widget exists, filling labels and fields from the editor.
    refreshNow();
}

SheetEditorFrame::~SheetEditorFrame()
{
    // The listener is cleared first so nothing the editor does during teardown can queue a refresh
    // on this frame.
    editor_->setListener({});
    tick_.stop();
}

// Title bar: logo, Save, Undo and Redo, the workbook title, the resize tip and the editor's status
// text.
QWidget* SheetEditorFrame::buildTitleBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sheetTitleBar"));
    bar->setStyleSheet(QStringLiteral("#sheetTitleBar { background: %1; } #sheetTitleBar QLabel { color: white; }"
                                      "#sheetTitleBar QToolButton { color: white; }").arg(QLatin1String(kGreen)));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(6);
    auto* logo = new QLabel(QStringLiteral("L"), bar);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(18, 18);
    logo->setStyleSheet(QStringLiteral("background: #185c37; color: white; font-weight: bold; border: 1px solid white;"));
    row->addWidget(logo);
    auto* save = ribbonButton(QStringLiteral("💾"), QStringLiteral("Save (Ctrl+S)"), bar);
    auto* undo = ribbonButton(QStringLiteral("↶"), QStringLiteral("Undo (Ctrl+Z)"), bar);
    auto* redo = ribbonButton(QStringLiteral("↷"), QStringLiteral("Redo (Ctrl+Y)"), bar);
    save->setObjectName(QStringLiteral("saveButton"));
    undo->setObjectName(QStringLiteral("undoButton"));
    redo->setObjectName(QStringLiteral("redoButton"));
    connect(save, &QToolButton::clicked, this, [this] { editor_->saveNow(); });
    connect(undo, &QToolButton::clicked, this, [this] { editor_->undo(); });
    connect(redo, &QToolButton::clicked, this, [this] { editor_->redo(); });
    row->addWidget(save);
    row->addWidget(undo);
    row->addWidget(redo);
    row->addStretch(1);
    auto* title = new QLabel(QStringLiteral("Book1 - Lekhora Sheets"), bar);
    title->setObjectName(QStringLiteral("workbookTitle"));
    row->addWidget(title);
    row->addStretch(1);
    // Hidden until the grid's sizeGuide signal gives it text.
    dragTip_ = new QLabel(bar);
    dragTip_->setObjectName(QStringLiteral("sizeGuideTip"));
    dragTip_->hide();
    row->addWidget(dragTip_);
    // Filled from the editor's status text on each refresh.
    titleStatus_ = new QLabel(bar);
    titleStatus_->setObjectName(QStringLiteral("editorStatus"));
    row->addWidget(titleStatus_);
    return bar;
}

// Formula bar: name box, fx button and the formula field that mirrors the cell being edited.
QWidget* SheetEditorFrame::buildFormulaBar()
{
    formulaBar_ = new QWidget(this);
    formulaBar_->setObjectName(QStringLiteral("formulaBar"));
    formulaBar_->setStyleSheet(QStringLiteral("#formulaBar { background: white; border-bottom: 1px solid #d6d6d6; }"));
    auto* row = new QHBoxLayout(formulaBar_);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(4);
    nameBox_ = new QLineEdit(formulaBar_);
    nameBox_->setObjectName(QStringLiteral("nameBox"));
    nameBox_->setFixedWidth(90);
    nameBox_->setAccessibleName(QStringLiteral("Name Box"));
    row->addWidget(nameBox_);
    auto* fx = ribbonButton(QStringLiteral("fx"), QStringLiteral("Insert Function"), formulaBar_);
    fx->setObjectName(QStringLiteral("insertFunctionButton"));
    // The operation is logged even when no dialog callback is set; the dialog opens only when one
    // is.
    connect(fx, &QToolButton::clicked, this, [this] {
        editor_->logOperation(QStringLiteral("insertFunction"));
        if (editor_->dialogRequested)
            editor_->dialogRequested(QStringLiteral("insertFunction"));
    });
    row->addWidget(fx);
    formulaField_ = new QLineEdit(formulaBar_);
    formulaField_->setObjectName(QStringLiteral("formulaField"));
    formulaField_->setAccessibleName(QStringLiteral("Formula bar"));
    row->addWidget(formulaField_, 1);
    // On a successful jump the grid scrolls to the new active cell and takes focus; on failure
    // focus stays in the name box.
    connect(nameBox_, &QLineEdit::returnPressed, this, [this] {
        if (editor_->goTo(nameBox_->text())) {
            grid_->ensureActiveVisible();
            grid_->setFocus();
        }
    });
    // textEdited fires only for user edits, so the setText here does not call this again. setText
    // moves the caret to the end, so its old position is put back: typing "b" into "a|1" gives
    // "AB1" with the caret still after the B.
    connect(nameBox_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = nameBox_->cursorPosition();
        nameBox_->setText(t.toUpper());
        nameBox_->setCursorPosition(pos);
    });
    return formulaBar_;
}

// Hidden until refreshNow finds a non-empty editor message; the close button clears the message
// and the next refresh hides the strip.
QWidget* SheetEditorFrame::buildMessageStrip()
{
    messageStrip_ = new QWidget(this);
    messageStrip_->setObjectName(QStringLiteral("messageStrip"));
    messageStrip_->setStyleSheet(QStringLiteral("#messageStrip { background: #fff4ce; border-bottom: 1px solid #e0c97a; }"));
    auto* row = new QHBoxLayout(messageStrip_);
    row->setContentsMargins(8, 3, 4, 3);
    messageLabel_ = new QLabel(messageStrip_);
    messageLabel_->setObjectName(QStringLiteral("messageText"));
    messageLabel_->setWordWrap(true);
    row->addWidget(messageLabel_, 1);
    auto* close = ribbonButton(QStringLiteral("✕"), QStringLiteral("Dismiss"), messageStrip_);
    connect(close, &QToolButton::clicked, this, [this] { editor_->clearMessage(); });
    row->addWidget(close);
    messageStrip_->hide();
    return messageStrip_;
}

// Status bar: sheet tab, mode and page texts, protection marker, selection summary, zoom controls
// and the Submit button.
QWidget* SheetEditorFrame::buildStatusBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sheetStatusBar"));
    bar->setStyleSheet(QStringLiteral("#sheetStatusBar { background: #f3f3f3; border-top: 1px solid #d6d6d6; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(8);
    auto* arrows = new QLabel(QStringLiteral("◀ ▶"), bar);
    arrows->setStyleSheet(QStringLiteral("color: #999;"));
    row->addWidget(arrows);
    sheetTab_ = new QLabel(bar);
    sheetTab_->setObjectName(QStringLiteral("sheetTab"));
    sheetTab_->setToolTip(QStringLiteral("Double-click to rename the sheet"));
    sheetTab_->installEventFilter(this);
    row->addWidget(sheetTab_);
    auto* plus = new QLabel(QStringLiteral("⊕"), bar);
    plus->setToolTip(QStringLiteral("New sheet"));
    plus->setStyleSheet(QStringLiteral("color: #999;"));
    row->addWidget(plus);
    modeLabel_ = new QLabel(bar);
    modeLabel_->setObjectName(QStringLiteral("modeText"));
    row->addWidget(modeLabel_);
    protectedLabel_ = new QLabel(QStringLiteral("🔒 Protected"), bar);
    row->addWidget(protectedLabel_);
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pageText"));
    pageLabel_->setStyleSheet(QStringLiteral("color: #555;"));
    row->addWidget(pageLabel_);
    row->addStretch(1);
    summaryLabel_ = new QLabel(bar);
    summaryLabel_->setObjectName(QStringLiteral("summaryText"));
    row->addWidget(summaryLabel_);
    // The three view icons are plain labels with tooltips and carry no action.
    for (const char* view : {"Normal", "Page Layout", "Page Break Preview"}) {
        auto* icon = new QLabel(QString::fromUtf8(view == std::string("Normal") ? "▦" : view == std::string("Page Layout") ? "▤" : "▥"), bar);
        icon->setToolTip(QString::fromLatin1(view));
        row->addWidget(icon);
    }
    auto* minus = ribbonButton(QStringLiteral("−"), QStringLiteral("Zoom Out"), bar);
    zoomSlider_ = new QSlider(Qt::Horizontal, bar);
    zoomSlider_->setObjectName(QStringLiteral("zoomSlider"));
    // The slider counts tens of percent, 1 to 40, so 10% to 400%.
    zoomSlider_->setRange(1, 40);
    zoomSlider_->setFixedWidth(100);
    zoomSlider_->setFocusPolicy(Qt::NoFocus);
    auto* plusZoom = ribbonButton(QStringLiteral("+"), QStringLiteral("Zoom In"), bar);
    zoomButton_ = new QPushButton(bar);
    zoomButton_->setObjectName(QStringLiteral("zoomPercent"));
    zoomButton_->setFlat(true);
    zoomButton_->setFocusPolicy(Qt::NoFocus);
    zoomButton_->setToolTip(QStringLiteral("Zoom"));
    // The buttons step the zoom by 10 from its current value and leave any limits to the editor.
    connect(minus, &QToolButton::clicked, this, [this] { editor_->setZoom(editor_->zoom() - 10); });
    connect(plusZoom, &QToolButton::clicked, this, [this] { editor_->setZoom(editor_->zoom() + 10); });
    // refreshNow writes zoom / 10 into the slider under syncing_. Without the guard a zoom of 125
    // would set the slider to 12 and this handler would set the zoom to 120.
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_)
            editor_->setZoom(v * 10);
    });
    connect(zoomButton_, &QPushButton::clicked, this, [this] {
        if (editor_->dialogRequested)
            editor_->dialogRequested(QStringLiteral("zoom"));
    });
    row->addWidget(minus);
    row->addWidget(zoomSlider_);
    row->addWidget(plusZoom);
    row->addWidget(zoomButton_);
    // Its label and enabled state come from the editor on each refresh.
    submitButton_ = new QPushButton(bar);
    submitButton_->setObjectName(QStringLiteral("submitButton"));
    submitButton_->setToolTip(QStringLiteral("Your work is saved automatically"));
    submitButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; padding: 3px 16px; border-radius: 3px; font-weight: bold; }"
                                                "QPushButton:disabled { background: #9bbfaa; }").arg(QLatin1String(kGreen)));
    connect(submitButton_, &QPushButton::clicked, this, [this] {
        // A manual Submit first commits an open edit, from whichever field it is typed in.
        editor_->pressSubmit();
    });
    row->addWidget(submitButton_);
    return bar;
}

// Builds only the HOME Clipboard group here; SheetRibbonBar fills the other groups and tabs.
void SheetEditorFrame::fillHomeTab()
{
    QWidget* clip = ribbon_->addGroup(QStringLiteral("HOME"), QStringLiteral("Clipboard"));
    auto* clipRow = new QHBoxLayout(clip);
    clipRow->setContentsMargins(0, 0, 0, 0);
    clipRow->setSpacing(1);
    auto* paste = ribbonButton(QStringLiteral("Paste"), QStringLiteral("Paste (Ctrl+V)"), clip);
    auto* cut = ribbonButton(QStringLiteral("Cut"), QStringLiteral("Cut (Ctrl+X)"), clip);
    auto* copy = ribbonButton(QStringLiteral("Copy"), QStringLiteral("Copy (Ctrl+C)"), clip);
    auto* painter = ribbonButton(QStringLiteral("Painter"), QStringLiteral("Format Painter"), clip);
    painter->setObjectName(QStringLiteral("formatPainterButton"));
    connect(paste, &QToolButton::clicked, this, [this] { editor_->paste(false); });
    // Cut is the editor's copy with its cut flag set.
    connect(cut, &QToolButton::clicked, this, [this] { editor_->copy(true); });
    connect(copy, &QToolButton::clicked, this, [this] { editor_->copy(false); });
    // One click paints once; a double click keeps the painter on.
    auto* painterClick = new QTimer(painter);
    painterClick->setSingleShot(true);
    painterClick->setInterval(QApplication::doubleClickInterval());
    connect(painter, &QToolButton::clicked, this, [this, painterClick] {
        if (painterClick->isActive()) {
            painterClick->stop();
            editor_->stopFormatPainter();
            editor_->startFormatPainter(true);
            return;
        }
        if (editor_->formatPainterOn()) {
            editor_->stopFormatPainter();
            return;
        }
        painterClick->start();
        editor_->startFormatPainter(false);
    });
    // Paste on the left; Cut, Copy and Format Painter stacked beside it.
    clipRow->addWidget(paste);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(0);
    for (QToolButton* b : {cut, copy, painter}) {
        // Without the 26 pixel minimum the three buttons fit one above another in the fixed-height
        // group area.
        b->setMinimumHeight(0);
        stack->addWidget(b);
    }
    clipRow->addLayout(stack);
    // Created last because it needs the ribbon host, the grid and the dialog host, and refreshNow
    // calls it.
    ribbonBar_ = new SheetRibbonBar(*editor_, *commands_, ribbon_, grid_, [this](const QString& d) { dialogs_->open(d); });
}

void SheetEditorFrame::setQuestionBar(QWidget* bar)
{
    // The bar is moved into the question slot and appended to the slot's column layout.
    bar->setParent(questionSlot_);
    questionSlot_->layout()->addWidget(bar);
}

void SheetEditorFrame::scheduleRefresh()
{
    // refreshQueued_ is cleared at the start of refreshNow, so a change reported during a refresh
    // queues a new pass instead of being lost.
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { refreshNow(); }, Qt::QueuedConnection);
}

void SheetEditorFrame::refreshNow()
{
    refreshQueued_ = false;
    SheetEditor& e = *editor_;
    grid_->refresh();
    charts_->sync();
    syncEditors();
    // The formula bar is hidden only when the settings hold formulaBar as a boolean false; a
    // missing or non-boolean value keeps it visible.
    formulaBar_->setVisible(!(e.settings().contains("formulaBar") && e.settings()["formulaBar"].is_boolean()
                              && !e.settings()["formulaBar"].get<bool>()));
    // While the name box has focus its text is left alone so a refresh cannot overwrite what is
    // being typed.
    if (!nameBox_->hasFocus())
        nameBox_->setText(e.nameBoxText());
    titleStatus_->setText(e.status());
    messageLabel_->setText(e.message());
    messageStrip_->setVisible(!e.message().isEmpty());
    const auto name = e.settings().find("name");
    // The tab shows the settings' name when it is a string and "Sheet1" otherwise.
    sheetTab_->setText(name != e.settings().end() && name->is_string() ? textOf(*name) : QStringLiteral("Sheet1"));
    // The tab is underlined in the tab colour (green, the selected tab's colour, when it has none).
    const auto tabColour = e.settings().find("tabColor");
    // tabColor is stored without a leading '#', which is added here: "FF0000" becomes "#FF0000".
    const QString underline = tabColour != e.settings().end() && tabColour->is_string() ? u'#' + textOf(*tabColour)
                                                                                        : QString::fromLatin1(kGreen);
    sheetTab_->setStyleSheet(QStringLiteral("QLabel#sheetTab { background: white; color: %1; font-weight: bold; padding: 1px 14px;"
                                            " border-bottom: 4px solid %2; }").arg(QLatin1String(kGreen), underline));
    modeLabel_->setText(e.modeText());
    protectedLabel_->setVisible(e.isProtected());
    pageLabel_->setText(e.pageTexts().join(QStringLiteral("   ")));
    summaryLabel_->setText(e.summaryText());
    syncing_ = true;
    zoomSlider_->setValue(e.zoom() / 10);
    syncing_ = false;
    zoomButton_->setText(QString::number(e.zoom()) + u'%');
    submitButton_->setText(e.submitLabel());
    // Submit stays disabled once the sheet is locked after submitting and while a submit is
    // running.
    submitButton_->setEnabled(!e.submittedLocked() && !e.submitting());
    submittingNotice_->setVisible(e.showSubmittingNotice());
    // The overlay is stretched over the whole frame and raised above its siblings; resizeEvent
    // keeps it covering.
    if (submittingNotice_->isVisible()) {
        submittingNotice_->setGeometry(rect());
        submittingNotice_->raise();
    }
    // A cross cursor marks that the format painter is on.
    setCursor(e.formatPainterOn() ? Qt::CrossCursor : Qt::ArrowCursor);
    ribbonBar_->refresh();
    // Completion and alert come last, after the fields were synced and placed, so they use the
    // current geometry and edit state.
    showCompletion();
    showAlert();
}

// Writes the editor's edit state into both fields under syncing_, because setText and
// setCursorPosition emit the caret and selection signals that would otherwise send the text
// straight back through pushEditText.
void SheetEditorFrame::syncEditors()
{
    SheetEditor& e = *editor_;
    QLineEdit* cell = grid_->cellEditor();
    syncing_ = true;
    if (e.isEditing()) {
        for (QLineEdit* field : {cell, formulaField_}) {
            // Text is set only when it differs, and a caret alone is moved only when nothing is
            // selected, so the user's own selection is not collapsed by a refresh.
            if (field->text() != e.editText()) {
                field->setText(e.editText());
                field->setCursorPosition(e.editCaret());
            } else if (field->cursorPosition() != e.editCaret() && !field->hasSelectedText()) {
                field->setCursorPosition(e.editCaret());
            }
        }
        formulaField_->setReadOnly(false);
    } else {
        // Outside an edit the formula field shows the editor's bar text and is read-only while the
        // sheet is locked.
        const QString shown = e.formulaBarText();
        if (formulaField_->text() != shown)
            formulaField_->setText(shown);
        formulaField_->setReadOnly(e.locked());
    }
    syncing_ = false;
    grid_->placeCellEditor();
}

// Sends a field's text, caret and selection to the editor, with -1 and 0 when nothing is selected;
// changes made by syncEditors are ignored.
void SheetEditorFrame::pushEditText(QLineEdit* field)
{
    if (syncing_)
        return;
    SheetEditor& e = *editor_;
    if (!e.isEditing()) {
        // Outside an edit only typing into the focused formula field starts one; changes in the
        // cell editor are ignored.
        if (field != formulaField_ || !formulaField_->hasFocus())
            return;
        // The typed text is read before startEdit and then handed to the new edit with the bar's
        // caret.
        const QString typed = formulaField_->text();
        if (!e.startEdit(std::nullopt, true)) {
            // When the edit cannot start, the bar gets back the text it showed before.
            syncEditors();
            return;
        }
        e.setEditText(typed, formulaField_->cursorPosition());
        return;
    }
    const int selStart = field->hasSelectedText() ? field->selectionStart() : -1;
    const int selLen = field->hasSelectedText() ? int(field->selectedText().size()) : 0;
    e.setEditText(field->text(), field->cursorPosition(), selStart, selLen);
}

// Returning true swallows the event; false lets the watched widget handle it as usual.
bool SheetEditorFrame::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* cell = grid_->cellEditor();
    SheetEditor& e = *editor_;
    // A double click on the sheet tab opens the rename dialog.
    if (watched == sheetTab_ && event->type() == QEvent::MouseButtonDblClick) {
        dialogs_->open(QStringLiteral("renameSheet"));
        return true;
    }
    if (watched == nameBox_) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, nameBox_, [this] { nameBox_->selectAll(); });
        // Escape puts back the editor's name box text and returns focus to the grid without
        // jumping anywhere.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            nameBox_->setText(e.nameBoxText());
            grid_->setFocus();
            return true;
        }
        return false;
    }
    if (watched != cell && watched != formulaField_)
        return false;
    // A press on the formula field outside an edit starts an edit from the bar; if that is refused
    // the press is swallowed, otherwise the fields are synced and the press goes on to place the
    // caret.
    if (event->type() == QEvent::MouseButtonPress && watched == formulaField_ && !e.isEditing()) {
        if (!e.startEdit(std::nullopt, true))
            return true;
        syncEditors();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Outside an edit only a key that produces text, in the formula field of an unlocked
        // sheet, starts an edit; every other key gets the field's usual handling.
        if (!e.isEditing()) {
            if (watched == formulaField_ && !key->text().isEmpty() && !e.locked())
                e.startEdit(std::nullopt, true);
            else
                return false;
        }
        // Keys the editor handles trigger an immediate refresh, not a queued one, so the fields
        // show the result before the next key arrives; when the key ended the edit, focus goes
        // back to the grid.
        if (e.editorKeyPress(key->key(), int(key->modifiers()))) {
            refreshNow();
            if (!e.isEditing()) {
                grid_->ensureActiveVisible();
                grid_->setFocus();
            }
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut && e.isEditing()) {
        // Leaving the editor commits without moving, unless the focus went to the other field of
        // the same edit or a press on the grid is pointing at cells for a formula.
        QWidget* next = QApplication::focusWidget();
        // Focus moving to the other field of the edit, or to another window, keeps the edit open.
        if (next == cell || next == formulaField_ || (next && next->window() != window()))
            return false;
        // A popup or the alert box taking focus keeps the edit open too.
        if (QApplication::activePopupWidget() || (alertBox_ && alertBox_->isVisible()))
            return false;
        const bool fromBar = e.editFromFormulaBar();
        // Only losing focus from the field the edit was started in commits. The commit is posted
        // and checked again later, so a focus change that ends up back in either field cancels it.
        if ((watched == formulaField_) == fromBar)
            QTimer::singleShot(0, this, [this] {
                QWidget* now = QApplication::focusWidget();
                if (editor_->isEditing() && now != grid_->cellEditor() && now != formulaField_)
                    editor_->commitEdit();
            });
    }
    return false;
}

// Shows the editor's completion names under the field the edit belongs to, and hides list and help
// when there are none or that field is hidden.
void SheetEditorFrame::showCompletion()
{
    const QStringList names = editor_->completions();
    QLineEdit* anchor = editor_->editFromFormulaBar() ? formulaField_ : grid_->cellEditor();
    if (names.isEmpty() || !anchor->isVisible()) {
        completionList_->hide();
        completionHelp_->hide();
        return;
    }
    completionList_->clear();
    completionList_->addItems(names);
    completionList_->setCurrentRow(editor_->completionIndex());
    const QPoint at = anchor->mapTo(this, QPoint(0, anchor->height()));
    // A row height of 18 is assumed when the list gives none.
    const int rowH = completionList_->sizeHintForRow(0) > 0 ? completionList_->sizeHintForRow(0) : 18;
    // At most 12 rows are shown: 20 names with 18 pixel rows give a list 12 × 18 + 6 = 222 pixels
    // tall and 160 wide.
    completionList_->setGeometry(at.x(), at.y(), 160, std::min(12, int(names.size())) * rowH + 6);
    completionList_->show();
    completionList_->raise();
    // Help is shown only when the selected name is a known function; its description loses a
    // trailing full stop and sits 4 pixels right of the list.
    if (const FunctionInfo* f = findFunction(names.value(editor_->completionIndex()))) {
        QString d = f->description;
        if (d.endsWith(u'.'))
            d.chop(1);
        completionHelp_->setText(d);
        completionHelp_->setGeometry(at.x() + 164, at.y(), 260, completionHelp_->heightForWidth(260));
        completionHelp_->show();
        completionHelp_->raise();
    }
}

// Keeps at most one alert box, matching the editor's current alert kind. The kind last shown is
// remembered, so repeated refreshes leave an open box alone, and a new kind replaces the old box.
void SheetEditorFrame::showAlert()
{
    const EditorAlert& a = editor_->alert();
    if (a.kind == shownAlert_)
        return;
    shownAlert_ = a.kind;
    if (alertBox_) {
        // The old box is disconnected first so its finished handler cannot answer the new alert.
        alertBox_->disconnect(this);
        alertBox_->deleteLater();
        alertBox_ = nullptr;
    }
    if (a.kind == EditorAlert::Kind::None)
        return;
    alertBox_ = new QMessageBox(this);
    alertBox_->setObjectName(QStringLiteral("editorAlert"));
    alertBox_->setWindowTitle(a.title);
    // The submit confirmation shows the title in bold above the message, both HTML-escaped; other
    // kinds show the message alone.
    alertBox_->setText(a.kind == EditorAlert::Kind::ConfirmSubmit ? QStringLiteral("<b>%1</b><br>%2").arg(a.title.toHtmlEscaped(), a.message.toHtmlEscaped())
                                                                  : a.message);
    QAbstractButton* accept = nullptr;
    switch (a.kind) {
    case EditorAlert::Kind::ConfirmSubmit:
        accept = alertBox_->addButton(QStringLiteral("Yes, submit"), QMessageBox::AcceptRole);
        alertBox_->addButton(QStringLiteral("Not yet"), QMessageBox::RejectRole);
        break;
    case EditorAlert::Kind::Validation:
        alertBox_->setIcon(QMessageBox::Warning);
        accept = alertBox_->addButton(QStringLiteral("Retry"), QMessageBox::AcceptRole);
        alertBox_->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        break;
    default:
        alertBox_->setIcon(QMessageBox::Warning);
        accept = alertBox_->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    }
    QMessageBox* box = alertBox_;
    connect(box, &QMessageBox::finished, this, [this, box, accept] {
        // Only the kind's accepting button counts as accepted; Escape, closing or the other button
        // answer false.
        const bool accepted = box->clickedButton() == accept;
        if (alertBox_ == box) {
            alertBox_ = nullptr;
            box->deleteLater();
        }
        shownAlert_ = EditorAlert::Kind::None;
        // The kind is read before answerAlert, which may change the editor's alert; after a
        // validation answer that leaves the edit open, the edit field is focused and fully
        // selected.
        const bool validation = editor_->alert().kind == EditorAlert::Kind::Validation;
        editor_->answerAlert(accepted);
        if (validation && editor_->isEditing()) {
            QLineEdit* field = editor_->editFromFormulaBar() ? formulaField_ : grid_->cellEditor();
            field->setFocus();
            field->selectAll();
        }
    });
    // open() shows the box window-modal and returns at once; the result arrives through finished.
    box->open();
}

// Builds and runs the grid's context menu for the current selection, with one set of items for
// whole rows or columns and another for cells.
void SheetEditorFrame::showContextMenu(const QPoint& globalPos)
{
    SheetEditor& e = *editor_;
    QMenu menu(this);
    const bool locked = e.locked();
    const CellRect sel = e.selection();
    // A selection from row 1 down to at least the last shown row counts as whole columns.
    const bool wholeColumns = sel.top == 1 && sel.bottom >= e.lastShownRow();
    // Whole rows need all columns from 0 to kMaxCols - 1; a whole-sheet selection meets both tests
    // and is treated as columns.
    const bool wholeRows = sel.left == 0 && sel.right == kMaxCols - 1 && !wholeColumns;
    // On a locked sheet only Copy stays enabled, and an item with no action is always disabled.
    auto add = [&](const QString& text, std::function<void()> run, bool enabled = true) {
        QAction* a = menu.addAction(text);
        a->setEnabled(enabled && (!locked || text == QLatin1String("Copy")));
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        else
            a->setEnabled(false);
        return a;
    };
    add(QStringLiteral("Cut"), [this] { editor_->copy(true); });
    add(QStringLiteral("Copy"), [this] { editor_->copy(false); });
    add(QStringLiteral("Paste"), [this] { editor_->paste(false); });
    add(QStringLiteral("Paste Values"), [this] { editor_->pasteValues(); });
    add(QStringLiteral("Paste Formatting"), [this] { editor_->pasteFormatting(); });
    menu.addSeparator();
    // The remaining items open commands and dialogs that the ribbon's command set provides.
    auto request = [this](const char* dialog) {
        return [this, dialog] {
            if (editor_->dialogRequested)
                editor_->dialogRequested(QString::fromLatin1(dialog));
        };
    };
    // An item that opens a dialog is enabled only when the dialog host handles that dialog name.
    auto seam = [&](const QString& text, const char* dialog) {
        add(text, dialogs_->handles(QString::fromLatin1(dialog)) ? std::function<void()>(request(dialog)) : nullptr);
    };
    if (wholeColumns || wholeRows) {
        seam(QStringLiteral("Insert"), "insert");
        seam(QStringLiteral("Delete"), "delete");
        add(QStringLiteral("Clear Contents"), [this] { editor_->clearContents(); });
        menu.addSeparator();
        seam(QStringLiteral("Format Cells..."), "formatCells");
        seam(wholeColumns ? QStringLiteral("Column Width...") : QStringLiteral("Row Height..."), wholeColumns ? "columnWidth" : "rowHeight");
        seam(QStringLiteral("Hide"), "hide");
        seam(QStringLiteral("Unhide"), "unhide");
    } else {
        seam(QStringLiteral("Insert Sheet Rows"), "insertRows");
        seam(QStringLiteral("Delete Sheet Rows"), "deleteRows");
        seam(QStringLiteral("Insert Sheet Columns"), "insertColumns");
        seam(QStringLiteral("Delete Sheet Columns"), "deleteColumns");
        add(QStringLiteral("Clear Contents"), [this] { editor_->clearContents(); });
        menu.addSeparator();
        seam(QStringLiteral("Filter"), "filter");
        seam(QStringLiteral("Sort A to Z"), "sortAscending");
        seam(QStringLiteral("Sort Z to A"), "sortDescending");
        menu.addSeparator();
        const auto rule = validationRuleFor(e.settings(), e.activeCell());
        const bool listRule = rule && rule->type == QLatin1String("list");
        // The validation rule is read again when the item is chosen, and its choices open as a
        // second menu at the same place.
        QAction* pick = add(QStringLiteral("Pick From Drop-down List..."), [this, globalPos] {
            const auto r = validationRuleFor(editor_->settings(), editor_->activeCell());
            if (!r)
                return;
            QMenu choices(this);
            for (const QString& c : validationChoices(*r))
                connect(choices.addAction(c), &QAction::triggered, this, [this, c] { editor_->pickChoice(c); });
            choices.exec(globalPos);
        });
        // Enabled only when the active cell has a list rule and the sheet is not locked.
        pick->setEnabled(listRule && !locked);
        // The hyperlink and comment labels depend on whether the active cell's record has a link
        // or a comment; Delete Comment appears only when a comment exists.
        const CellRecord* active = e.cells().find(e.activeCell());
        seam(active && active->link ? QStringLiteral("Edit Hyperlink...") : QStringLiteral("Hyperlink..."), "hyperlink");
        seam(active && active->comment ? QStringLiteral("Edit Comment") : QStringLiteral("Insert Comment"), "comment");
        if (active && active->comment)
            seam(QStringLiteral("Delete Comment"), "deleteComment");
        seam(QStringLiteral("Format Cells..."), "formatCells");
    }
    // exec blocks until the menu closes; the menu and its actions are freed when the function
    // returns.
    menu.exec(globalPos);
}

void SheetEditorFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The submitting overlay is stretched again so it keeps covering the whole frame after a
    // resize.
    if (submittingNotice_ && submittingNotice_->isVisible())
        submittingNotice_->setGeometry(rect());
}

} // namespace lekhora::sheet::ui
