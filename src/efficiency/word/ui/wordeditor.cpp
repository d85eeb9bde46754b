/*
 * Assembles the test's word-processor window around one EditorModel and one PageView. The window
 * has a title bar, the ribbon's tab groups, an optional question bar, a message strip, the side
 * panels and rulers around the page, and a status bar with zoom and Submit. The model's content,
 * status, lock and autosave signals drive the word count, the status bar, the autosave timer and
 * the thumbnail refresh. View state lives in view_, is pushed to the widgets by applyView and is
 * saved per attempt in the preferences store; each setter follows the same set, apply, write
 * order. Both the Submit button and the timed automatic tries submit through submitNow.
 */
#include "efficiency/word/ui/wordeditor.h"

#include "efficiency/word/fontlist.h"
#include "efficiency/word/headerfooterparts.h"
#include "efficiency/word/ui/hometab.h"
#include "efficiency/word/ui/layouttabs.h"
#include "efficiency/word/ui/pageview.h"
#include "efficiency/word/ui/ribbonhost.h"
#include "efficiency/word/ui/rulers.h"
#include "efficiency/word/ui/sidepanels.h"
#include "efficiency/word/ui/zoomdialog.h"
#include "storage/keyvaluestore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::word {

namespace {

// Maps the 0–1000 slider to a zoom in two linear halves with 100 % in the middle. 0–500 covers
// 10–100 % and 500–1000 covers 100–500 %, so 250 gives 55 and 750 gives 300.
int sliderToZoom(int v)
{
    return v <= 500 ? 10 + int(std::lround(v * 90.0 / 500)) : 100 + int(std::lround((v - 500) * 400.0 / 500));
}

// Inverse of sliderToZoom: 55 gives 250 and 300 gives 750.
int zoomToSlider(int z)
{
    return z <= 100 ? int(std::lround((z - 10) * 500.0 / 90)) : 500 + int(std::lround((z - 100) * 500.0 / 400));
}

// The tip doubles as the accessible name because most of these buttons show only a symbol. With
// Tab focus only, a click does not take focus away from the page.
QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    b->setMinimumSize(26, 24);
    return b;
}

} // namespace

// Counts a word at each change from white space to a non-space character. The flag resets for each
// block, so text on both sides of a block boundary counts as two words. "  two  words " gives 2,
// and an empty block gives 0.
int documentWordCount(const EditorContent& content)
{
    int words = 0;
    for (const BlockPtr& b : content.blocks) {
        const QString text = blockText(*b);
        bool inWord = false;
        for (const QChar c : text) {
            const bool space = c.isSpace();
            if (!space && !inWord)
                ++words;
            inWord = !space;
        }
    }
    return words;
}

WordEditor::WordEditor(WordEditorSettings settings, QWidget* parent) : QWidget(parent), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("wordEditor"));
    steady_.start();
    // Without a supplied clock, the model gets one that times from construction. The shared
    // pointer keeps the timer alive as long as the lambda holding it.
    EditorModel::Clock clock = settings_.clock;
    if (!clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        clock = [timer] { return timer->elapsed(); };
    }
    model_ = std::make_unique<EditorModel>(clock);
    model_->setAttemptId(settings_.attemptId);
    model_->setProfile(settings_.profile);
    model_->setAutosaveAction(settings_.autosave);
    model_->setSubmitAction(settings_.submit);
    model_->setOneTimeSubmit(settings_.oneTimeSubmit);
    QString error;
    // A saved initial document is opened in preference to the original. A failed open is recorded
    // in openError_, using the model's text or a fallback, and the editor is still built.
    if (!model_->open(settings_.initialDocument.value_or(settings_.original), &error))
        openError_ = error.isEmpty() ? QStringLiteral("The document could not be opened.") : error;
    model_->setLocked(settings_.locked);
    // The caret starts in the body, after a header at the top.
    int first = 0;
    // Leading header and footer blocks are skipped, but the search stops at the last block, so a
    // document made only of such blocks puts the caret in its last block. With no leading header,
    // the caret stays where open left it.
    while (first + 1 < model_->content().blockCount() && isHeaderFooter(model_->content().block(first)))
        ++first;
    if (first > 0)
        model_->setCaret({first, 0});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    titleBar_ = buildTitleBar();
    column->addWidget(titleBar_);
    // The order here matters. The ribbon must exist before buildHomeGroups adds to it, page_
    // before buildWorkspace creates the rulers that reference it, and the panels before
    // buildViewTab, whose check boxes read them.
    ribbon_ = new RibbonHost(this);
    column->addWidget(ribbon_);
    buildHomeGroups();
    if (settings_.questionBar)
        column->addWidget(settings_.questionBar);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("editorMessage"));
    message_->setStyleSheet(QStringLiteral("background: #fff8db; color: #5b4a00; padding: 3px 10px;"
                                           " border-bottom: 1px solid #eadf9f;"));
    message_->hide();
    column->addWidget(message_);
    page_ = new PageView(*model_, this);
    column->addWidget(buildWorkspace(), 1);
    buildViewTab();
    statusBar_ = buildStatusBar();
    column->addWidget(statusBar_);

    // The submit overlay is a child covering the editor, hidden until showOverlay sizes and raises
    // it.
    overlay_ = new QWidget(this);
    overlay_->setObjectName(QStringLiteral("submitOverlay"));
    overlay_->setStyleSheet(QStringLiteral("#submitOverlay { background: rgba(15, 23, 42, 150); }"
                                           " QLabel { color: white; }"));
    auto* overlayColumn = new QVBoxLayout(overlay_);
    overlayColumn->addStretch(1);
    for (const QString& text : {QStringLiteral("⏳"), QStringLiteral("Submitting your test…"),
                                QStringLiteral("Please don't close this page or click Submit again. This can take a few "
                                               "moments -- your document is safe.")}) {
        auto* l = new QLabel(text, overlay_);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        overlayColumn->addWidget(l);
    }
    overlayColumn->addStretch(1);
    overlay_->hide();

    connect(model_.get(), &EditorModel::contentChanged, this, [this] {
        // The word count is kept in words_ and recomputed only on content changes, not on every
        // status refresh.
        words_ = documentWordCount(model_->content());
        refreshStatus();
    });
    connect(model_.get(), &EditorModel::statusChanged, this, [this] { refreshStatus(); });
    connect(model_.get(), &EditorModel::lockedChanged, this, [this] { refreshStatus(); });
    connect(model_.get(), &EditorModel::autosaveScheduled, this, &WordEditor::scheduleAutosave);
    connect(page_, &PageView::messageRequested, this, &WordEditor::showMessage);
    connect(page_, &PageView::pageChanged, this, &WordEditor::refreshStatus);
    // A zoom change from any source is mirrored into view_, the label and the slider, then saved.
    // The slider's signals are blocked so setting it does not call setZoom again.
    connect(page_, &PageView::zoomChanged, this, [this](int z) {
        view_.zoom = z;
        zoomLabel_->setText(QString::number(z) + QLatin1Char('%'));
        const QSignalBlocker block(zoomSlider_);
        zoomSlider_->setValue(zoomToSlider(z));
        writeViewSettings();
    });
    autosaveTimer_.setSingleShot(true);
    connect(&autosaveTimer_, &QTimer::timeout, this, [this] {
        // If pollAutosave returns false, another poll is scheduled. scheduleAutosave starts
        // nothing when the model reports no save due.
        if (!model_->pollAutosave())
            scheduleAutosave();
    });
    autoSubmitTimer_.setSingleShot(true);
    connect(&autoSubmitTimer_, &QTimer::timeout, this, &WordEditor::autoSubmitStep);

    connect(page_, &PageView::escapePressed, this, [this] {
        if (readingView_)
            setViewMode(QStringLiteral("print"));
    });
    // Each restart of this single-shot timer pushes the redraw back, so thumbnails are drawn 400
    // ms after the last content change. Nothing is drawn while the panel is hidden.
    thumbnailTimer_.setSingleShot(true);
    thumbnailTimer_.setInterval(400);
    connect(&thumbnailTimer_, &QTimer::timeout, this, [this] {
        if (thumbnails_ && thumbnails_->isVisible())
            thumbnails_->refresh(model_->content(), page_->layout());
    });
    connect(model_.get(), &EditorModel::contentChanged, this, [this] {
        if (view_.thumbnails)
            thumbnailTimer_.start();
    });

    // readViewSettings must run before applyView so the restored mode and flags are the ones
    // applied. A restored zoom also writes the settings back through zoomChanged.
    words_ = documentWordCount(model_->content());
    readViewSettings();
    applyView();
    refreshStatus();
    // Focus given to the editor is passed on to the page.
    setFocusProxy(page_);
}

WordEditor::~WordEditor()
{
    // The page draws the model: it goes first.
    delete page_;
    // Clearing the pointer lets refreshStatus and hideEvent, which test page_, skip their work for
    // the rest of destruction.
    page_ = nullptr;
}

QWidget* WordEditor::buildTitleBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("wordTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#wordTitleBar { background: #2b579a; } #wordTitleBar QLabel,"
                                      " #wordTitleBar QToolButton { color: white; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);
    auto* quick = new QWidget(bar);
    quick->setAccessibleName(QStringLiteral("Quick Access Toolbar"));
    auto* quickRow = new QHBoxLayout(quick);
    quickRow->setContentsMargins(0, 0, 0, 0);
    auto* badge = new QLabel(QStringLiteral("W"), quick);
    badge->setStyleSheet(QStringLiteral("font-weight: bold; padding: 0 6px;"));
    quickRow->addWidget(badge);
    auto* save = toolButton(QStringLiteral("💾"), QStringLiteral("Save"), quick);
    connect(save, &QToolButton::clicked, this, [this] { model_->saveNow(); });
    quickRow->addWidget(save);
    // Undo and Redo appear only when the profile offers those commands, while Save always appears.
    if (settings_.profile.isCommandAvailable(QStringLiteral("undo"))) {
        auto* undo = toolButton(QStringLiteral("↶"), QStringLiteral("Undo (Ctrl+Z)"), quick);
        connect(undo, &QToolButton::clicked, this, [this] { model_->dispatch(QStringLiteral("undo")); });
        quickRow->addWidget(undo);
    }
    if (settings_.profile.isCommandAvailable(QStringLiteral("redo"))) {
        auto* redo = toolButton(QStringLiteral("↷"), QStringLiteral("Redo (Ctrl+Y)"), quick);
        connect(redo, &QToolButton::clicked, this, [this] { model_->dispatch(QStringLiteral("redo")); });
        quickRow->addWidget(redo);
    }
    quickRow->addWidget(toolButton(QStringLiteral("▾"), QStringLiteral("Customize Quick Access Toolbar"), quick));
    row->addWidget(quick);
    row->addStretch(1);
    auto* title = new QLabel(QStringLiteral("Document1 - Lekhora Writer"), bar);
    row->addWidget(title);
    row->addStretch(1);
    auto* help = toolButton(QStringLiteral("?"), QStringLiteral("Help"), bar);
    row->addWidget(help);
    auto* ribbonToggle = toolButton(QStringLiteral("▭"), QStringLiteral("Ribbon Display Options"), bar);
    // The toggle flips the ribbon's collapsed state and reports the new state in the message
    // strip.
    connect(ribbonToggle, &QToolButton::clicked, this, [this] {
        ribbon_->setCollapsed(!ribbon_->collapsed());
        showMessage(ribbon_->collapsed() ? QStringLiteral("Collapse the ribbon") : QStringLiteral("Show the ribbon"));
    });
    row->addWidget(ribbonToggle);
    for (const QString& symbol : {QStringLiteral("—"), QStringLiteral("❐"), QStringLiteral("✕")}) {
        auto* l = new QLabel(symbol, bar);
        l->setStyleSheet(QStringLiteral("padding: 0 8px;"));
        row->addWidget(l);
    }
    return bar;
}

void WordEditor::buildHomeGroups()
{
    HomeTabSettings home;
    home.profile = settings_.profile;
    home.preferences = settings_.preferences;
    home.showUnavailable = settings_.showUnavailable;
    // page_ is created only after the ribbon, so it is still null here. The tabs therefore get a
    // lambda that reads it when needed, not the pointer itself.
    home.page = [this] { return page_; };
    auto* tab = new HomeTab(*ribbon_, *model_, std::move(home), this);
    connect(tab, &HomeTab::message, this, &WordEditor::showMessage);

    LayoutTabsSettings layout;
    layout.profile = settings_.profile;
    layout.preferences = settings_.preferences;
    layout.showUnavailable = settings_.showUnavailable;
    layout.page = [this] { return static_cast<QWidget*>(page_); };
    auto* layoutTabs = new LayoutTabs(*ribbon_, *model_, std::move(layout), this);
    connect(layoutTabs, &LayoutTabs::message, this, &WordEditor::showMessage);
}

QWidget* WordEditor::buildWorkspace()
{
    auto* workspace = new QWidget(this);
    auto* row = new QHBoxLayout(workspace);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    documentMap_ = new DocumentMapPanel(settings_.original, workspace);
    thumbnails_ = new ThumbnailsPanel(workspace);
    originalMatter_ = new OriginalMatterPanel(settings_.original, workspace);
    for (QWidget* panel : {static_cast<QWidget*>(documentMap_), static_cast<QWidget*>(thumbnails_),
                           static_cast<QWidget*>(originalMatter_)}) {
        // All panels start hidden, and applyView and setOriginalMatter decide which ones show. The
        // thumbnails panel is narrower to fit its 120-pixel pictures.
        panel->setFixedWidth(panel == thumbnails_ ? 160 : 230);
        panel->hide();
        row->addWidget(panel);
    }
    connect(documentMap_, &DocumentMapPanel::blockChosen, this, &WordEditor::goToBlock);
    connect(thumbnails_, &ThumbnailsPanel::blockChosen, this, &WordEditor::goToBlock);

    auto* pageColumn = new QVBoxLayout;
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    hRulerRow_ = new QWidget(workspace);
    auto* rulerRow = new QHBoxLayout(hRulerRow_);
    // The 18-pixel inset matches the vertical ruler's fixed width, so the horizontal ruler starts
    // above the page.
    rulerRow->setContentsMargins(18, 0, 0, 0);
    hRuler_ = new HorizontalRuler(*model_, *page_, hRulerRow_);
    // The check runs on each press, so locking the editor, or a profile without increaseIndent,
    // stops ruler drags at once.
    hRuler_->setDraggable([this] {
        return !model_->locked() && settings_.profile.isCommandAvailable(QStringLiteral("increaseIndent"));
    });
    rulerRow->addWidget(hRuler_);
    pageColumn->addWidget(hRulerRow_);
    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(0);
    vRuler_ = new VerticalRuler(*page_, workspace);
    pageRow->addWidget(vRuler_);
    pageRow->addWidget(page_, 1);
    pageColumn->addLayout(pageRow, 1);
    row->addLayout(pageColumn, 1);
    return workspace;
}

// Puts the caret at the block's start and scrolls so the block's laid-out top, scaled by the zoom,
// is at the top of the view. A block the layout has not placed still gets the caret but no scroll,
// and an out-of-range index is ignored.
void WordEditor::goToBlock(int block)
{
    if (block < 0 || block >= model_->content().blockCount())
        return;
    model_->setCaret({block, 0});
    const double z = page_->zoom() / 100.0;
    const auto& blocks = page_->layout().blocks();
    if (size_t(block) < blocks.size())
        page_->verticalScrollBar()->setValue(int(blocks[size_t(block)].top * z));
    page_->setFocus();
}

void WordEditor::buildViewTab()
{
    const CapabilityProfile& profile = settings_.profile;
    // Each button shows only when the profile offers its command id. After its action the page
    // takes focus again, except in Read Mode.
    const auto button = [this, &profile](QWidget* parent, const QString& text, const QString& id,
                                         std::function<void()> action) {
        auto* b = toolButton(text, text, parent);
        b->setObjectName(QStringLiteral("view-") + id);
        b->setVisible(profile.isCommandAvailable(id));
        connect(b, &QToolButton::clicked, this, [this, action = std::move(action)] {
            action();
            if (!readingView_)
                page_->setFocus();
        });
        return b;
    };
    auto* views = new QWidget;
    auto* viewsGrid = new QGridLayout(views);
    viewsGrid->setContentsMargins(0, 0, 0, 0);
    viewsGrid->setSpacing(1);
    int viewIndex = 0;
    const std::tuple<const char*, const char*, const char*> modes[] = {
        {"Read Mode", "fullScreenReading", "reading"}, {"Print Layout", "printLayout", "print"},
        {"Web Layout", "webLayout", "web"},            {"Outline", "outlineView", "outline"},
        {"Draft", "draftView", "draft"}};
    // The five modes fill a three-row grid column by column: index % 3 is the row and index / 3
    // the column, so Outline and Draft form the second column.
    for (const auto& [label, id, mode] : modes) {
        viewsGrid->addWidget(button(views, QString::fromUtf8(label), QString::fromLatin1(id),
                                    [this, m = QString::fromLatin1(mode)] { setViewMode(m); }),
                             viewIndex % 3, viewIndex / 3);
        ++viewIndex;
    }
    ribbon_->addGroup(QStringLiteral("View"), QStringLiteral("Views"), views);

    auto* show = new QWidget;
    auto* showGrid = new QGridLayout(show);
    showGrid->setContentsMargins(0, 0, 0, 0);
    showGrid->setVerticalSpacing(0);
    // An empty command id, as for Original Matter, keeps the box visible regardless of the
    // profile.
    const auto check = [this, &profile, show](const QString& label, const QString& id, std::function<bool()> state,
                                              std::function<void(bool)> set) {
        auto* c = new QCheckBox(label, show);
        c->setObjectName(QStringLiteral("view-") + id);
        c->setVisible(id.isEmpty() || profile.isCommandAvailable(id));
        c->setChecked(state());
        connect(c, &QCheckBox::toggled, this, [set = std::move(set)](bool on) { set(on); });
        // The box follows the setting however it was changed.
        connect(this, &WordEditor::viewSettingsChanged, c, [c, state = std::move(state)] {
            // Signals are blocked so that re-reading the state does not call the setter again.
            const QSignalBlocker block(c);
            c->setChecked(state());
        });
        return c;
    };
    showGrid->addWidget(check(QStringLiteral("Ruler"), QStringLiteral("ruler"), [this] { return view_.ruler; },
                              [this](bool on) { setRulerVisible(on); }), 0, 0);
    showGrid->addWidget(check(QStringLiteral("Gridlines"), QStringLiteral("gridlines"), [this] { return view_.gridlines; },
                              [this](bool on) { setGridlines(on); }), 1, 0);
    showGrid->addWidget(check(QStringLiteral("Navigation Pane"), QStringLiteral("documentMap"),
                              [this] { return view_.documentMap; }, [this](bool on) { setDocumentMap(on); }), 2, 0);
    showGrid->addWidget(check(QStringLiteral("Thumbnails"), QStringLiteral("thumbnails"), [this] { return view_.thumbnails; },
                              [this](bool on) { setThumbnails(on); }), 0, 1);
    // This box reads the panel's own visibility, because that state is not kept in view_ and is
    // not saved.
    showGrid->addWidget(check(QStringLiteral("Original Matter"), QString(),
                              [this] { return originalMatter_ && originalMatter_->isVisibleTo(this); },
                              [this](bool on) { setOriginalMatter(on); }), 1, 1);
    ribbon_->addGroup(QStringLiteral("View"), QStringLiteral("Show"), show);

    auto* zoom = new QWidget;
    auto* zoomGrid = new QGridLayout(zoom);
    zoomGrid->setContentsMargins(0, 0, 0, 0);
    zoomGrid->setSpacing(1);
    zoomGrid->addWidget(button(zoom, QStringLiteral("Zoom…"), QStringLiteral("zoom"), [this] { showZoomDialog(); }), 0, 0);
    zoomGrid->addWidget(button(zoom, QStringLiteral("100%"), QStringLiteral("zoom100"), [this] { setZoom(100); }), 1, 0);
    zoomGrid->addWidget(button(zoom, QStringLiteral("One Page"), QStringLiteral("onePage"),
                               [this] { setZoom(fitZoom(ZoomFit::OnePage)); }), 0, 1);
    zoomGrid->addWidget(button(zoom, QStringLiteral("Multiple Pages"), QStringLiteral("twoPages"),
                               [this] { setZoom(fitZoom(ZoomFit::MultiplePages)); }), 1, 1);
    zoomGrid->addWidget(button(zoom, QStringLiteral("Page Width"), QStringLiteral("pageWidth"),
                               [this] { setZoom(fitZoom(ZoomFit::PageWidth)); }), 2, 1);
    ribbon_->addGroup(QStringLiteral("View"), QStringLiteral("Zoom"), zoom);
}

int WordEditor::fitZoom(ZoomFit fit) const
{
    // Fit zooms are worked out from the viewport's current size and the sheet size, so they change
    // with the window.
    return zoomToFit(fit, QSizeF(page_->viewport()->size()), page_->layout().geometry().sheet);
}

void WordEditor::showZoomDialog()
{
    // The dialog is modal and can ask for the same fit zooms. Its percent is applied only when it
    // is accepted.
    ZoomDialog dialog(page_->zoom(), [this](ZoomFit fit) { return fitZoom(fit); }, this);
    if (dialog.exec() == QDialog::Accepted)
        setZoom(dialog.percent());
}

QWidget* WordEditor::buildStatusBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("wordStatusBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#wordStatusBar { background: #2b579a; } #wordStatusBar QLabel { color: white;"
                                      " padding: 0 6px; } #wordStatusBar QToolButton { color: white; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 1, 6, 1);
    row->setSpacing(4);
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pageCount"));
    wordsLabel_ = new QLabel(bar);
    wordsLabel_->setObjectName(QStringLiteral("wordCount"));
    auto* language = new QLabel(settings_.language.toUpper(), bar);
    statusLabel_ = new QLabel(bar);
    statusLabel_->setObjectName(QStringLiteral("autosaveStatus"));
    row->addWidget(pageLabel_);
    row->addWidget(wordsLabel_);
    row->addWidget(language);
    row->addWidget(statusLabel_);
    row->addStretch(1);
    const std::pair<const char*, const char*> modes[] = {
        {"Read Mode", "reading"}, {"Print Layout", "print"}, {"Web Layout", "web"}};
    for (const auto& [label, mode] : modes) {
        // The icon is picked by the label's first letter: R, P, or otherwise the web icon.
        auto* b = toolButton(QString::fromUtf8(label).left(1) == QLatin1String("R") ? QStringLiteral("📖")
                             : QString::fromUtf8(label).left(1) == QLatin1String("P") ? QStringLiteral("📄")
                                                                                       : QStringLiteral("🌐"),
                             QString::fromUtf8(label), bar);
        connect(b, &QToolButton::clicked, this, [this, m = QString::fromUtf8(mode)] { setViewMode(m); });
        row->addWidget(b);
    }
    auto* zoomOut = toolButton(QStringLiteral("−"), QStringLiteral("Zoom out"), bar);
    connect(zoomOut, &QToolButton::clicked, this, [this] {
        const int z = page_->zoom();
        // Zoom out goes down to the next multiple of 10, so 73 becomes 70 and 70 becomes 60. Zoom
        // in goes up to the next multiple, so 73 and 70 both become 80.
        setZoom(z % 10 ? z / 10 * 10 : z - 10);
    });
    zoomSlider_ = new QSlider(Qt::Horizontal, bar);
    zoomSlider_->setRange(0, 1000);
    zoomSlider_->setFixedWidth(110);
    zoomSlider_->setAccessibleName(QStringLiteral("Zoom"));
    // 500 is the slider position for 100 %.
    zoomSlider_->setValue(zoomToSlider(100));
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int v) { setZoom(sliderToZoom(v)); });
    auto* zoomIn = toolButton(QStringLiteral("+"), QStringLiteral("Zoom in"), bar);
    connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(page_->zoom() / 10 * 10 + 10); });
    zoomLabel_ = toolButton(QStringLiteral("100%"), QStringLiteral("Zoom to 100%"), bar);
    zoomLabel_->setObjectName(QStringLiteral("zoomPercent"));
    zoomLabel_->setMinimumWidth(44);
    connect(zoomLabel_, &QToolButton::clicked, this, [this] { setZoom(100); });
    row->addWidget(zoomOut);
    row->addWidget(zoomSlider_);
    row->addWidget(zoomIn);
    row->addWidget(zoomLabel_);

    if (!settings_.hideSubmit) {
        // The button is created without a parent and takes one from whichever layout receives it:
        // the caller's submitSlot when given, otherwise the status bar row.
        submit_ = new QPushButton(settings_.submitLabel);
        submit_->setObjectName(QStringLiteral("submitDocument"));
        submit_->setStyleSheet(QStringLiteral("QPushButton { background: #16a34a; color: white; font-weight: bold;"
                                              " padding: 4px 14px; border-radius: 4px; }"
                                              " QPushButton:disabled { background: #94a3b8; }"));
        connect(submit_, &QPushButton::clicked, this, &WordEditor::requestSubmit);
        if (settings_.submitSlot)
            settings_.submitSlot->addWidget(submit_);
        else
            row->addWidget(submit_);
    }
    return bar;
}

// Returns empty text while the strip is hidden, even if text was set.
QString WordEditor::message() const { return message_->isVisible() ? message_->text() : QString(); }

QString WordEditor::statusBarText() const
{
    return pageLabel_->text() + QLatin1Char(' ') + wordsLabel_->text() + QLatin1Char(' ') + statusLabel_->text();
}

void WordEditor::showMessage(const QString& text)
{
    message_->setText(text);
    // Empty text hides the strip.
    message_->setVisible(!text.isEmpty());
}

void WordEditor::refreshStatus()
{
    // Signals can arrive before the status bar is built or after the destructor cleared page_, so
    // both are tested.
    if (!page_ || !pageLabel_)
        return;
    // The current page is capped at the page count.
    pageLabel_->setText(QStringLiteral("PAGE %1 OF %2").arg(std::min(page_->currentPage(), page_->layout().pageCount()))
                            .arg(page_->layout().pageCount()));
    wordsLabel_->setText(QString::number(words_) + (words_ == 1 ? QStringLiteral(" WORD") : QStringLiteral(" WORDS")));
    const QString status = model_->status();
    const bool show = status != QLatin1String(kStatusReady) || settings_.submitSlot;
    // The status text is shown only when it differs from the ready status; otherwise the label is
    // emptied.
    statusLabel_->setText(show && status != QLatin1String(kStatusReady) ? status : QString());
    if (submit_)
        submit_->setEnabled(!model_->submitted() && !model_->submitting());
}

void WordEditor::scheduleAutosave()
{
    // The timer fires 5 ms after the due time, capped at one minute: a save due in 2000 ms starts
    // it for 2005 ms, one due in 120000 ms for 60000. The poll then reschedules if needed. No due
    // time starts nothing.
    if (const auto due = model_->msUntilAutosave())
        autosaveTimer_.start(int(std::min<qint64>(*due + 5, 60000)));
}

void WordEditor::flushAutosave()
{
    // Saves at once only when there are unsaved changes and the editor is not locked.
    if (model_->dirty() && !model_->locked())
        model_->saveNow();
}

void WordEditor::hideEvent(QHideEvent* event)
{
    // page_ is null during destruction, so no save is attempted then.
    if (page_)
        flushAutosave();
    QWidget::hideEvent(event);
}

void WordEditor::requestSubmit()
{
    if (model_->submitted() || model_->submitting())
        return;
    // With no confirmation text the submit goes straight ahead. Otherwise only "Yes, submit"
    // proceeds, and closing the box counts as "Not yet".
    if (!settings_.submitConfirmation.isEmpty()) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Submit your test?"), settings_.submitConfirmation,
                        QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(QStringLiteral("Yes, submit"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Not yet"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.exec();
        if (box.clickedButton() != yes)
            return;
    }
    submitNow(false);
}

void WordEditor::showOverlay(bool on)
{
    // The geometry is reset on each call so the overlay covers the editor at its current size.
    overlay_->setGeometry(rect());
    overlay_->raise();
    overlay_->setVisible(on);
}

bool WordEditor::submitNow(bool automatic)
{
    // The autosave timer is stopped first. The overlay is shown only for one-time submits, and
    // only while model_->submit() runs.
    autosaveTimer_.stop();
    if (settings_.oneTimeSubmit)
        showOverlay(true);
    const ActionOutcome outcome = model_->submit();
    showOverlay(false);
    refreshStatus();
    // On success, any automatic tries end, submitted() is emitted and the afterSubmit hook runs.
    // Errors are shown in a box only for a submit the user asked for; automatic tries fail without
    // a box and are handled by autoSubmitStep.
    if (outcome.ok) {
        autoSubmitTimer_.stop();
        autoPlan_.stop();
        Q_EMIT submitted();
        if (settings_.afterSubmit)
            settings_.afterSubmit();
        return true;
    }
    if (!automatic && !outcome.error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Could not submit"), outcome.error, QMessageBox::Ok);
    return false;
}

void WordEditor::setAutoSubmit(bool on)
{
    // Starts the automatic plan only once: an off request, a repeat call or an already submitted
    // test does nothing. The plan starts at the editor's steady time, and the first try waits
    // AutoSubmitPlan::kFirstDelayMs.
    if (!on || autoSubmit_ || model_->submitted())
        return;
    autoSubmit_ = true;
    autoPlan_.start(steady_.elapsed());
    autoSubmitTimer_.start(int(AutoSubmitPlan::kFirstDelayMs));
}

void WordEditor::autoSubmitStep()
{
    if (model_->submitted()) {
        autoPlan_.stop();
        return;
    }
    const bool ok = submitNow(true);
    // tried receives the outcome and the time. When it returns true, the editor is locked,
    // autoSubmitFailed is emitted, a warning is shown, and no further try is scheduled.
    if (autoPlan_.tried(ok, steady_.elapsed())) {
        // The deadline holds: no more editing; Submit stays available to try again.
        model_->setLocked(true);
        refreshStatus();
        Q_EMIT autoSubmitFailed();
        QMessageBox::warning(this, QStringLiteral("Could not submit"), QString::fromUtf8(kTimeUpNotSubmitted),
                             QMessageBox::Ok);
        return;
    }
    if (const auto next = autoPlan_.nextTryAt())
        autoSubmitTimer_.start(int(std::max<qint64>(0, *next - steady_.elapsed())));
}

int WordEditor::zoom() const { return page_->zoom(); }

void WordEditor::setZoom(int percent) { page_->setZoom(percent); }

void WordEditor::setViewMode(const QString& mode)
{
    static const QStringList modes{"print", "reading", "web", "outline", "draft"};
    // Unknown modes are ignored, so they never reach the page or the stored settings.
    if (!modes.contains(mode))
        return;
    const bool wasReading = readingView_;
    view_.mode = mode;
    applyView();
    writeViewSettings();
    // Entering Read Mode shows how to leave it, and leaving it clears the message strip.
    if (mode == QLatin1String("reading"))
        showMessage(QStringLiteral("Read Mode: the document cannot be edited. Press Esc or choose Print Layout to edit."));
    else if (wasReading)
        showMessage(QString());
}

void WordEditor::setRulerVisible(bool on)
{
    view_.ruler = on;
    applyView();
    writeViewSettings();
}

void WordEditor::setGridlines(bool on)
{
    view_.gridlines = on;
    applyView();
    writeViewSettings();
}

void WordEditor::setDocumentMap(bool on)
{
    view_.documentMap = on;
    applyView();
    writeViewSettings();
}

void WordEditor::setThumbnails(bool on)
{
    view_.thumbnails = on;
    applyView();
    writeViewSettings();
}

void WordEditor::setFormattingMarks(bool on)
{
    view_.formattingMarks = on;
    applyView();
    writeViewSettings();
}

void WordEditor::setStatusBarVisible(bool on)
{
    view_.statusBar = on;
    applyView();
    writeViewSettings();
}

void WordEditor::setOriginalMatter(bool on)
{
    // The Original Matter panel cannot be shown in Read Mode. The signal makes its check box
    // re-read the panel's visibility.
    originalMatter_->setVisible(on && !readingView_);
    Q_EMIT viewSettingsChanged();
}

void WordEditor::applyView()
{
    // Read Mode covers the editor's whole area with the page; it cannot be edited there.
    readingView_ = view_.mode == QLatin1String("reading");
    page_->setMode(view_.mode);
    page_->setGridlines(view_.gridlines);
    page_->setFormattingMarks(view_.formattingMarks);
    titleBar_->setVisible(!readingView_);
    ribbon_->setVisible(!readingView_);
    if (settings_.questionBar)
        settings_.questionBar->setVisible(!readingView_);
    // Rulers need the ruler flag and are hidden in Read Mode and Web Layout. The vertical ruler
    // shows only in Print Layout.
    const bool rulers = view_.ruler && !readingView_ && view_.mode != QLatin1String("web");
    hRulerRow_->setVisible(rulers);
    vRuler_->setVisible(rulers && view_.mode == QLatin1String("print"));
    documentMap_->setVisible(view_.documentMap && !readingView_);
    // When the thumbnails panel turns visible it is drawn at once, since the delayed refresh only
    // draws a visible panel and the content may have changed while it was hidden.
    const bool thumbnailsWereHidden = !thumbnails_->isVisibleTo(this);
    thumbnails_->setVisible(view_.thumbnails && !readingView_);
    if (view_.thumbnails && thumbnailsWereHidden)
        thumbnails_->refresh(model_->content(), page_->layout());
    // Read Mode hides the original matter, and leaving Read Mode does not bring it back.
    if (readingView_)
        originalMatter_->hide();
    // The status bar stays visible in Read Mode whatever its flag.
    statusBar_->setVisible(view_.statusBar || readingView_);
    // Every View check box re-reads its state on this signal.
    Q_EMIT viewSettingsChanged();
}

void WordEditor::readViewSettings()
{
    // Nothing is restored without a preferences store and an attempt id, since the key is
    // "word-editor-view:" plus the id. A missing, unparsable or non-object entry leaves the
    // defaults.
    if (!settings_.preferences || settings_.attemptId.isEmpty())
        return;
    const auto stored = settings_.preferences->getItem(QStringLiteral("word-editor-view:") + settings_.attemptId);
    if (!stored)
        return;
    const auto parsed = efficiency::parseJson(stored->toUtf8());
    if (!parsed || !parsed->is_object())
        return;
    const QString mode = efficiency::jsonString(parsed->value("mode", Json("print")));
    static const QStringList modes{"print", "reading", "web", "outline", "draft"};
    // Read Mode is not restored: the test always opens ready for editing.
    if (modes.contains(mode) && mode != QLatin1String("reading"))
        view_.mode = mode;
    // A flag is used only if it is stored as a boolean; otherwise the default given here applies.
    const auto flag = [&parsed](const char* key, bool fallback) {
        const auto it = parsed->find(key);
        return it != parsed->end() && it->is_boolean() ? it->get<bool>() : fallback;
    };
    view_.ruler = flag("ruler", true);
    view_.gridlines = flag("gridlines", false);
    view_.documentMap = flag("documentMap", false);
    view_.thumbnails = flag("thumbnails", false);
    view_.formattingMarks = flag("formattingMarks", false);
    view_.statusBar = flag("statusBar", true);
    // Last: a zoom change writes the settings back.
    if (const auto z = efficiency::numberOf(parsed->value("zoom", Json(100))))
        page_->setZoom(int(std::clamp(*z, 10.0, 500.0)));
    // view_.zoom is read back from the page, so an unusable stored zoom leaves the page's current
    // zoom.
    view_.zoom = page_->zoom();
}

void WordEditor::writeViewSettings()
{
    // Writes all view fields as one JSON object under the key readViewSettings reads. The zoom is
    // taken from the page rather than from view_.
    if (!settings_.preferences || settings_.attemptId.isEmpty())
        return;
    Json o = Json::object();
    o["zoom"] = page_->zoom();
    o["ruler"] = view_.ruler;
    o["gridlines"] = view_.gridlines;
    o["documentMap"] = view_.documentMap;
    o["thumbnails"] = view_.thumbnails;
    o["formattingMarks"] = view_.formattingMarks;
    o["statusBar"] = view_.statusBar;
    o["mode"] = view_.mode.toStdString();
    settings_.preferences->setItem(QStringLiteral("word-editor-view:") + settings_.attemptId,
                                   QString::fromUtf8(efficiency::toJsonText(o)));
}

} // namespace lekhora::word
