#include "efficiency/word/ui/wordeditor.h"

#include "efficiency/word/fontlist.h"
#include "efficiency/word/ui/hometab.h"
#include "efficiency/word/ui/pageview.h"
#include "efficiency/word/ui/ribbonhost.h"
#include "storage/keyvaluestore.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::word {

namespace {

int sliderToZoom(int v)
{
    return v <= 500 ? 10 + int(std::lround(v * 90.0 / 500)) : 100 + int(std::lround((v - 500) * 400.0 / 500));
}

int zoomToSlider(int z)
{
    return z <= 100 ? int(std::lround((z - 10) * 500.0 / 90)) : 500 + int(std::lround((z - 100) * 500.0 / 400));
}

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
    if (!model_->open(settings_.initialDocument.value_or(settings_.original), &error))
        openError_ = error.isEmpty() ? QStringLiteral("The document could not be opened.") : error;
    model_->setLocked(settings_.locked);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleBar());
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
    column->addWidget(page_, 1);
    statusBar_ = buildStatusBar();
    column->addWidget(statusBar_);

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
        words_ = documentWordCount(model_->content());
        refreshStatus();
    });
    connect(model_.get(), &EditorModel::statusChanged, this, [this] { refreshStatus(); });
    connect(model_.get(), &EditorModel::lockedChanged, this, [this] { refreshStatus(); });
    connect(model_.get(), &EditorModel::autosaveScheduled, this, &WordEditor::scheduleAutosave);
    connect(page_, &PageView::messageRequested, this, &WordEditor::showMessage);
    connect(page_, &PageView::pageChanged, this, &WordEditor::refreshStatus);
    connect(page_, &PageView::zoomChanged, this, [this](int z) {
        zoomLabel_->setText(QString::number(z) + QLatin1Char('%'));
        const QSignalBlocker block(zoomSlider_);
        zoomSlider_->setValue(zoomToSlider(z));
        writeViewSettings();
    });
    autosaveTimer_.setSingleShot(true);
    connect(&autosaveTimer_, &QTimer::timeout, this, [this] {
        if (!model_->pollAutosave())
            scheduleAutosave();
    });
    autoSubmitTimer_.setSingleShot(true);
    connect(&autoSubmitTimer_, &QTimer::timeout, this, &WordEditor::autoSubmitStep);

    words_ = documentWordCount(model_->content());
    readViewSettings();
    refreshStatus();
    setFocusProxy(page_);
}

WordEditor::~WordEditor()
{
    // The page draws the model: it goes first.
    delete page_;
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
    home.page = [this] { return page_; };
    auto* tab = new HomeTab(*ribbon_, *model_, std::move(home), this);
    connect(tab, &HomeTab::message, this, &WordEditor::showMessage);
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
        setZoom(z % 10 ? z / 10 * 10 : z - 10);
    });
    zoomSlider_ = new QSlider(Qt::Horizontal, bar);
    zoomSlider_->setRange(0, 1000);
    zoomSlider_->setFixedWidth(110);
    zoomSlider_->setAccessibleName(QStringLiteral("Zoom"));
    zoomSlider_->setValue(zoomToSlider(100));
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int v) { setZoom(sliderToZoom(v)); });
    auto* zoomIn = toolButton(QStringLiteral("+"), QStringLiteral("Zoom in"), bar);
    connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(page_->zoom() / 10 * 10 + 10); });
    zoomLabel_ = new QLabel(QStringLiteral("100%"), bar);
    auto* zoom100 = toolButton(QStringLiteral("100%"), QStringLiteral("Zoom to 100%"), bar);
    zoom100->hide();
    connect(zoom100, &QToolButton::clicked, this, [this] { setZoom(100); });
    row->addWidget(zoomOut);
    row->addWidget(zoomSlider_);
    row->addWidget(zoomIn);
    row->addWidget(zoomLabel_);

    if (!settings_.hideSubmit) {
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

QString WordEditor::message() const { return message_->isVisible() ? message_->text() : QString(); }

QString WordEditor::statusBarText() const
{
    return pageLabel_->text() + QLatin1Char(' ') + wordsLabel_->text() + QLatin1Char(' ') + statusLabel_->text();
}

void WordEditor::showMessage(const QString& text)
{
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void WordEditor::refreshStatus()
{
    if (!page_ || !pageLabel_)
        return;
    pageLabel_->setText(QStringLiteral("PAGE %1 OF %2").arg(std::min(page_->currentPage(), page_->layout().pageCount()))
                            .arg(page_->layout().pageCount()));
    wordsLabel_->setText(QString::number(words_) + (words_ == 1 ? QStringLiteral(" WORD") : QStringLiteral(" WORDS")));
    const QString status = model_->status();
    const bool show = status != QLatin1String(kStatusReady) || settings_.submitSlot;
    statusLabel_->setText(show && status != QLatin1String(kStatusReady) ? status : QString());
    if (submit_)
        submit_->setEnabled(!model_->submitted() && !model_->submitting());
}

void WordEditor::scheduleAutosave()
{
    if (const auto due = model_->msUntilAutosave())
        autosaveTimer_.start(int(std::min<qint64>(*due + 5, 60000)));
}

void WordEditor::flushAutosave()
{
    if (model_->dirty() && !model_->locked())
        model_->saveNow();
}

void WordEditor::hideEvent(QHideEvent* event)
{
    if (page_)
        flushAutosave();
    QWidget::hideEvent(event);
}

void WordEditor::requestSubmit()
{
    if (model_->submitted() || model_->submitting())
        return;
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
    overlay_->setGeometry(rect());
    overlay_->raise();
    overlay_->setVisible(on);
}

bool WordEditor::submitNow(bool automatic)
{
    autosaveTimer_.stop();
    if (settings_.oneTimeSubmit)
        showOverlay(true);
    const ActionOutcome outcome = model_->submit();
    showOverlay(false);
    refreshStatus();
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
    page_->setMode(mode);
    ribbon_->setVisible(mode != QLatin1String("reading"));
    writeViewSettings();
}

void WordEditor::readViewSettings()
{
    if (!settings_.preferences || settings_.attemptId.isEmpty())
        return;
    const auto stored = settings_.preferences->getItem(QStringLiteral("word-editor-view:") + settings_.attemptId);
    if (!stored)
        return;
    const auto parsed = efficiency::parseJson(stored->toUtf8());
    if (!parsed || !parsed->is_object())
        return;
    if (const auto z = efficiency::numberOf(parsed->value("zoom", Json(100))))
        page_->setZoom(int(std::clamp(*z, 10.0, 500.0)));
    const QString mode = efficiency::jsonString(parsed->value("mode", Json("print")));
    static const QStringList modes{"print", "reading", "web", "outline", "draft"};
    if (modes.contains(mode) && mode != QLatin1String("reading"))
        page_->setMode(mode);
    page_->setFormattingMarks(parsed->value("formattingMarks", Json(false)) == true);
    page_->setGridlines(parsed->value("gridlines", Json(false)) == true);
}

void WordEditor::writeViewSettings()
{
    if (!settings_.preferences || settings_.attemptId.isEmpty())
        return;
    Json o = Json::object();
    o["zoom"] = page_->zoom();
    o["ruler"] = true;
    o["gridlines"] = false;
    o["documentMap"] = false;
    o["thumbnails"] = false;
    o["formattingMarks"] = false;
    o["statusBar"] = true;
    o["mode"] = page_->mode().toStdString();
    settings_.preferences->setItem(QStringLiteral("word-editor-view:") + settings_.attemptId,
                                   QString::fromUtf8(efficiency::toJsonText(o)));
}

} // namespace lekhora::word
