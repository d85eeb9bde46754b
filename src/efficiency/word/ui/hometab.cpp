/*
 * Builds the Home ribbon's Clipboard, Font, Paragraph and Editing groups and turns their buttons
 * and menus into EditorModel commands named by string ids. Each button is made by button(), which
 * checks available(id) on every click. place() disables or hides a command that is not offered.
 * Dispatches go through run(), which does nothing while the model is locked and then gives focus
 * back to the page. refresh() runs on every selection or content change and copies the run at the
 * selection into the family, size and toggle controls. A resize of the ribbon leads to fitWidth,
 * which calls applyScale to shrink the groups to fit.
 */
#include "efficiency/word/ui/hometab.h"

#include "efficiency/word/fontlist.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/ui/colourmenu.h"
#include "efficiency/word/ui/finddialog.h"
#include "efficiency/word/ui/fontdialog.h"
#include "efficiency/word/ui/pageview.h"
#include "efficiency/word/ui/paragraphdialog.h"
#include "efficiency/word/ui/ribbonhost.h"
#include "storage/keyvaluestore.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lekhora::word {

using efficiency::jsonString;

namespace {

// Tooltip for the effect rows that are shown but disabled.
const char* const kNotInEditor = "Not available in this exam editor.";

// Returns the run holding the character just before offset, so runs "ab" and "cd" give the first
// run for offset 2 and the second for offset 3. Offset 0 or a past-the-end offset falls back to
// the first run. A block index out of range or a block with no runs gives nullRun().
Run runAt(const EditorContent& content, const TextPosition& at)
{
    if (at.block < 0 || at.block >= content.blockCount())
        return nullRun();
    const Block& b = content.block(at.block);
    if (b.runs.empty())
        return nullRun();
    int start = 0;
    for (const Run& run : b.runs) {
        const int end = start + int(run.text.size());
        if (at.offset > start && at.offset <= end)
            return run;
        start = end;
    }
    return b.runs.front();
}

QString sizeText(double size) { return sixDecimals(roundFontSize(size)); }

// One gallery preset: its label, its colour as hex, and whether it outlines the text instead of
// filling it.
struct TextEffect {
    const char* label;
    const char* colour;
    bool outline;
};

// The gallery's fifteen presets: a fill only sets the text colour; an outline outlines the text in
// that colour.
const TextEffect kTextEffects[] = {
    {"Fill - Black, Text 1, Shadow", "000000", false},
    {"Fill - Blue, Accent 1, Shadow", "5B9BD5", false},
    {"Fill - Orange, Accent 2, Outline - Accent 2", "ED7D31", true},
    {"Fill - White, Outline - Accent 1, Shadow", "5B9BD5", true},
    {"Fill - Gold, Accent 4, Soft Bevel", "FFC000", false},
    {"Gradient Fill - Gray", "7F7F7F", false},
    {"Gradient Fill - Blue, Accent 1, Reflection", "5B9BD5", false},
    {"Fill - Gray-50%, Accent 3, Sharp Bevel", "A5A5A5", false},
    {"Fill - Blue, Accent 5, Outline - Background 1, Hard Shadow - Accent 5", "4472C4", true},
    {"Fill - White, Outline - Accent 2, Hard Shadow - Accent 2", "ED7D31", true},
    {"Fill - Green, Accent 6, Outline - Background 1, Hard Shadow - Accent 6", "70AD47", true},
    {"Fill - Blue-Gray, Text 2, Outline - Background 2", "44546A", true},
    {"Fill - Gold, Accent 4, Outline - Accent 4", "FFC000", true},
    {"Fill - Gray-25%, Background 2, Inner Shadow", "E7E6E6", false},
    {"Fill - Black, Text 1, Outline - Background 1, Hard Shadow - Background 1", "000000", true},
};

} // namespace

// The groups are built first because refresh() and the shortcuts use family_, size_ and toggles_.
// The event filter on the ribbon feeds its resizes to fitWidth.
HomeTab::HomeTab(RibbonHost& ribbon, EditorModel& model, HomeTabSettings settings, QObject* parent)
    : QObject(parent), ribbon_(ribbon), model_(model), settings_(std::move(settings))
{
    buildClipboard();
    buildFont();
    buildParagraph();
    buildEditing();
    connect(&model_, &EditorModel::selectionChanged, this, &HomeTab::refresh);
    connect(&model_, &EditorModel::contentChanged, this, &HomeTab::refresh);
    ribbon_.installEventFilter(this);
    // Ctrl+F and Ctrl+H open Find and Replace from anywhere in the editor window.
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_F), 0},
                                                 {QKeySequence(Qt::CTRL | Qt::Key_H), 1}};
    // A window-wide context lets the keys work while focus is in the page. Tab 0 checks "find" and
    // tab 1 checks "replace".
    for (const auto& [key, tab] : keys) {
        auto* shortcut = new QShortcut(key, &ribbon_);
        shortcut->setContext(Qt::WindowShortcut);
        // The tab is copied into the capture, because a lambda cannot capture a structured binding
        // directly before C++20.
        connect(shortcut, &QShortcut::activated, this, [this, tab = tab] {
            if (available(tab ? QStringLiteral("replace") : QStringLiteral("find")))
                openFindReplace(tab);
        });
    }
    refresh();
}

HomeTab::~HomeTab() = default;

FindReplaceDialog* HomeTab::findDialog() const { return find_.data(); }

// Null when the settings give no page callback, or when the callback returns null.
PageView* HomeTab::page() const { return settings_.page ? settings_.page() : nullptr; }

void HomeTab::refocus()
{
    if (PageView* p = page())
        p->setFocus(Qt::OtherFocusReason);
}

// Nothing is sent while the model is locked. With record false, the args get "record": false
// before dispatch.
void HomeTab::run(const QString& id, Json args, bool record)
{
    if (model_.locked())
        return;
    if (!record)
        args["record"] = false;
    model_.dispatch(id, args);
    refocus();
}

// An available command is left as it is. Otherwise settings_.showUnavailable picks between a
// disabled widget with a tooltip and a hidden one.
void HomeTab::place(QWidget* w, const QString& id)
{
    if (available(id))
        return;
    if (settings_.showUnavailable) {
        w->setEnabled(false);
        w->setToolTip(QString::fromUtf8(kUnavailableTip));
    } else {
        w->hide();
    }
}

// NoFocus keeps keyboard focus in the page when a button is clicked. The ribbonCommand property
// carries the id. A click checks availability again, then runs the given action, or dispatches the
// id with empty args when there is none.
QToolButton* HomeTab::button(QWidget* parent, const QString& text, const QString& tip, const QString& id,
                             std::function<void()> action)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("ribbonCommand", id);
    connect(b, &QToolButton::clicked, this, [this, id, action] {
        if (!available(id))
            return;
        if (action)
            action();
        else
            run(id);
    });
    place(b, id);
    return b;
}

// --- Clipboard ----------------------------------------------------------------------------------

void HomeTab::buildClipboard()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // Paste spans the three rows beside Cut, Copy and Format Painter.
    auto* paste = button(group, QStringLiteral("📋\nPaste"), QStringLiteral("Paste"), QStringLiteral("paste"), [this] {
        if (PageView* p = page())
            p->paste();
        refocus();
    });
    paste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    grid->addWidget(paste, 0, 0, 3, 1);
    grid->addWidget(button(group, QStringLiteral("✂ Cut"), QStringLiteral("Cut"), QStringLiteral("cut"), [this] {
        if (PageView* p = page())
            p->cut();
        refocus();
    }), 0, 1);
    grid->addWidget(button(group, QStringLiteral("❏ Copy"), QStringLiteral("Copy"), QStringLiteral("copy"), [this] {
        if (PageView* p = page())
            p->copy();
        refocus();
    }), 1, 1);
    // Format Painter: a click paints once; a double click keeps it on until it is chosen again.
    auto lastClick = std::make_shared<QElapsedTimer>();
    // Two clicks within the system double-click interval, with the painter already active, send a
    // plain formatPainter and then one with sticky set. Invalidating the timer makes a third quick
    // click count as a new first click.
    auto* painter = button(group, QStringLiteral("🖌 Format Painter"), QStringLiteral("Format Painter"),
                           QStringLiteral("formatPainter"), [this, lastClick] {
        if (model_.locked())
            return;
        // The timer lives in a shared_ptr held by the lambda, so it keeps its value from one click
        // to the next.
        const bool second = lastClick->isValid() && lastClick->elapsed() < QApplication::doubleClickInterval();
        lastClick->start();
        if (second && model_.formatPainterActive()) {
            // The first click of a double click turned it on for once: now it stays on.
            model_.dispatch(QStringLiteral("formatPainter"));
            model_.dispatch(QStringLiteral("formatPainter"), Json::object({{"sticky", true}}));
            lastClick->invalidate();
        } else {
            model_.dispatch(QStringLiteral("formatPainter"));
        }
        refocus();
    });
    painter->setObjectName(QStringLiteral("formatPainter"));
    grid->addWidget(painter, 2, 1);
    // groups_ is what applyScale and fitWidth resize.
    groups_ += group;
    ribbon_.addGroup(QStringLiteral("Home"), QStringLiteral("Clipboard"), group);
}

// --- Font ---------------------------------------------------------------------------------------

QStringList HomeTab::recentFonts() const
{
    // Reads a JSON array of names from preferences. It keeps only listed fonts, each once, and at
    // most eight. It returns an empty list when there is no store or key, or when the value is not
    // valid JSON or not an array.
    QStringList out;
    if (!settings_.preferences)
        return out;
    const auto stored = settings_.preferences->getItem(QString::fromLatin1(kRecentFontsKey));
    if (!stored)
        return out;
    const auto parsed = efficiency::parseJson(stored->toUtf8());
    if (!parsed || !parsed->is_array())
        return out;
    for (const Json& f : *parsed) {
        const QString name = jsonString(f);
        if (isListedFont(name) && !out.contains(name) && out.size() < 8)
            out += name;
    }
    return out;
}

void HomeTab::fillFontList(const QString& filter)
{
    // The new model is parented to the combo box. Header rows cannot be selected and carry true in
    // Qt::UserRole + 1, which the activated handler uses to skip them.
    auto* model = new QStandardItemModel(family_);
    const auto header = [model](const QString& text) {
        auto* item = new QStandardItem(text);
        item->setFlags(Qt::NoItemFlags);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setData(true, Qt::UserRole + 1);
        model->appendRow(item);
    };
    // The profile's font list, when it has one, limits every section to approved fonts.
    const QStringList fonts = settings_.profile.fonts.isEmpty() ? fontList() : settings_.profile.fonts;
    const auto matches = [&filter](const QString& f) { return filter.isEmpty() || f.contains(filter, Qt::CaseInsensitive); };
    QStringList theme, recent, all;
    // The theme section holds the fonts equal to fontList()'s first two entries.
    for (const QString& f : fonts)
        if (matches(f) && (f == fontList().at(0) || f == fontList().at(1)))
            theme += f;
    // Recent fonts appear only if the current list allows them.
    for (const QString& f : recentFonts())
        if (matches(f) && fonts.contains(f))
            recent += f;
    // All Fonts leaves out theme fonts but keeps recent ones, so a recent font appears in both
    // sections.
    for (const QString& f : fonts)
        if (matches(f) && !theme.contains(f))
            all += f;
    // Each name is drawn in its own face, and an empty section gets no header.
    const auto section = [&](const QString& title, const QStringList& names) {
        if (names.isEmpty())
            return;
        header(title);
        for (const QString& n : names) {
            auto* item = new QStandardItem(n);
            item->setFont(QFont(themeFontFamily(n)));
            model->appendRow(item);
        }
    };
    section(QStringLiteral("Theme Fonts"), theme);
    section(QStringLiteral("Recently Used Fonts"), recent);
    section(QStringLiteral("All Fonts"), all);
    // When the filter matches nothing, a single row that cannot be selected says so.
    if (model->rowCount() == 0) {
        auto* none = new QStandardItem(QStringLiteral("No approved fonts found."));
        none->setFlags(Qt::NoItemFlags);
        none->setData(true, Qt::UserRole + 1);
        model->appendRow(none);
    }
    // The typed text is saved before the swap and put back afterwards, with no row current, so
    // refiltering never replaces what the user is typing.
    const QString text = family_->currentText();
    const QSignalBlocker block(family_);
    family_->setModel(model);   // the combo box deletes the model it owned before
    family_->setCurrentIndex(-1);
    family_->setEditText(text);
}

// Accepts only an exact case-insensitive match from the allowed fonts and uses the list's
// spelling. Anything else shows a message and applies nothing.
void HomeTab::chooseFont(const QString& typed)
{
    const QStringList fonts = settings_.profile.fonts.isEmpty() ? fontList() : settings_.profile.fonts;
    QString name;
    for (const QString& f : fonts)
        if (f.compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            name = f;
    if (name.isEmpty()) {
        Q_EMIT message(QStringLiteral("No approved fonts found."));
        return;
    }
    // The chosen font moves to the front of the recent list, which is capped at eight and saved as
    // a JSON array.
    if (settings_.preferences) {
        QStringList recent = recentFonts();
        recent.removeAll(name);
        recent.prepend(name);
        while (recent.size() > 8)
            recent.removeLast();
        Json list = Json::array();
        for (const QString& f : recent)
            list.push_back(f.toStdString());
        settings_.preferences->setItem(QString::fromLatin1(kRecentFontsKey), QString::fromStdString(list.dump()));
    }
    // After dispatching, the list is rebuilt without a filter and the field shows the matched
    // spelling.
    run(QStringLiteral("fontName"), Json::object({{"family", name.toStdString()}}), false);
    fillFontList(QString());
    const QSignalBlocker block(family_);
    family_->setEditText(name);
}

void HomeTab::applySizeBox()
{
    // A comma is read as a decimal point. Text that does not parse resets to "11", and nothing is
    // dispatched.
    QString text = size_->currentText().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        // Reset once the box has finished with this Enter, so "11" is not taken as a choice.
        QTimer::singleShot(0, size_, [box = size_] {
            const QSignalBlocker block(box);
            box->setEditText(QStringLiteral("11"));
        });
        return;
    }
    // Valid sizes are clamped to the profile range, then rounded. For example, with a range of
    // 8–72, "100" becomes 72.
    const double size = roundFontSize(std::clamp(value, double(settings_.profile.fontSizeMin),
                                                 double(settings_.profile.fontSizeMax)));
    {
        // Blocked so that writing the normalised text does not count as another edit.
        const QSignalBlocker block(size_);
        size_->setEditText(sizeText(size));
    }
    run(QStringLiteral("fontSize"), Json::object({{"size", size}}), false);
}

void HomeTab::buildFont()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(2);

    family_ = new QComboBox(group);
    family_->setEditable(true);
    // NoInsert keeps typed names out of the list, which is rebuilt only by fillFontList.
    family_->setInsertPolicy(QComboBox::NoInsert);
    family_->setAccessibleName(QStringLiteral("Font"));
    family_->setToolTip(QStringLiteral("Font"));
    family_->setMinimumWidth(150);
    family_->setMaxVisibleItems(20);
    fillFontList(QString());
    // Every keystroke refilters the list with the typed text.
    connect(family_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { fillFontList(text); });
    connect(family_->lineEdit(), &QLineEdit::returnPressed, this, [this] { chooseFont(family_->currentText()); });
    // Header and placeholder rows carry the UserRole + 1 flag and are ignored.
    connect(family_, &QComboBox::activated, this, [this](int index) {
        const QModelIndex i = family_->model()->index(index, 0);
        if (!i.data(Qt::UserRole + 1).toBool())
            chooseFont(i.data().toString());
    });
    place(family_, QStringLiteral("fontName"));

    size_ = new QComboBox(group);
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert);
    size_->setAccessibleName(QStringLiteral("Font Size"));
    size_->setToolTip(QStringLiteral("Font Size"));
    // Only presets inside the profile's size range are offered.
    for (double s : {8.0, 9.0, 10.0, 10.5, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0, 22.0, 24.0, 26.0, 28.0, 36.0, 48.0, 72.0})
        if (s >= settings_.profile.fontSizeMin && s <= settings_.profile.fontSizeMax)
            size_->addItem(sizeText(s));
    size_->setEditText(QStringLiteral("11"));
    size_->setMinimumWidth(56);
    // The size applies on a list pick, on Enter, or when focus leaves the box. editingFinished
    // also fires on Enter while focus stays, and the hasFocus test stops that second apply.
    connect(size_, &QComboBox::activated, this, [this] { applySizeBox(); });
    connect(size_->lineEdit(), &QLineEdit::returnPressed, this, [this] { applySizeBox(); });
    connect(size_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!size_->lineEdit()->hasFocus())
            applySizeBox();
    });
    place(size_, QStringLiteral("fontSize"));

    grid->addWidget(family_, 0, 0, 1, 6);
    grid->addWidget(size_, 0, 6, 1, 2);
    grid->addWidget(button(group, QStringLiteral("A▴"), QStringLiteral("Increase font size"), QStringLiteral("increaseFontSize")), 0, 8);
    grid->addWidget(button(group, QStringLiteral("A▾"), QStringLiteral("Decrease font size"), QStringLiteral("decreaseFontSize")), 0, 9);

    auto* caseButton = button(group, QStringLiteral("Aa"), QStringLiteral("Change case"), QStringLiteral("changeCase"));
    auto* caseMenu = new QMenu(caseButton);
    const std::pair<const char*, const char*> modes[] = {{"Sentence case.", "sentence"}, {"lowercase", "lower"},
                                                         {"UPPERCASE", "upper"}, {"Capitalize Each Word", "title"},
                                                         {"tOGGLE cASE", "toggle"}};
    for (const auto& [label, mode] : modes)
        connect(caseMenu->addAction(QString::fromUtf8(label)), &QAction::triggered, this,
                [this, m = QString::fromLatin1(mode)] { run(QStringLiteral("changeCase"), Json::object({{"mode", m.toStdString()}})); });
    caseButton->setMenu(caseMenu);
    caseButton->setPopupMode(QToolButton::InstantPopup);
    grid->addWidget(caseButton, 0, 10);

    // Clear all formatting when every character command is offered.
    bool allCharacter = true;
    // The Clear all formatting button appears only when all eleven character commands are offered.
    // Its availability and placement then follow the fontName id.
    for (const char* id : {"fontName", "fontSize", "bold", "italic", "underline", "strikeThrough", "subscript",
                           "superscript", "textEffects", "highlightColor", "fontColor"})
        allCharacter = allCharacter && available(QString::fromLatin1(id));
    if (allCharacter) {
        auto* clear = button(group, QStringLiteral("A⌫"), QStringLiteral("Clear all formatting"), QStringLiteral("fontName"),
                             [this] { run(QStringLiteral("clearCharacterFormatting"), Json::object(), false); });
        grid->addWidget(clear, 0, 11);
    }

    // Toggle buttons are stored in toggles_ by id, so refresh() can set their checked state from
    // the run.
    const auto toggle = [&](const QString& text, const QString& tip, const QString& id, const QString& style) {
        auto* b = button(group, text, tip, id);
        b->setCheckable(true);
        b->setStyleSheet(style);
        toggles_.insert(id, b);
        return b;
    };
    grid->addWidget(toggle(QStringLiteral("B"), QStringLiteral("Bold"), QStringLiteral("bold"), QStringLiteral("font-weight: bold;")), 1, 0);
    grid->addWidget(toggle(QStringLiteral("I"), QStringLiteral("Italic"), QStringLiteral("italic"), QStringLiteral("font-style: italic;")), 1, 1);

    // Underline: the main part toggles the last kind; the gallery chooses one.
    auto* underline = toggle(QStringLiteral("U"), QStringLiteral("Underline"), QStringLiteral("underline"),
                             QStringLiteral("text-decoration: underline;"));
    // Removes the plain click handler that button() connected, so the main part instead toggles
    // the underline kind used last.
    disconnect(underline, &QToolButton::clicked, this, nullptr);
    connect(underline, &QToolButton::clicked, this, [this] {
        if (available(QStringLiteral("underline")))
            run(QStringLiteral("underline"), Json::object({{"style", underlineKind_.toStdString()}, {"toggle", true}}));
    });
    auto* underlineMenu = new QMenu(underline);
    const std::pair<const char*, const char*> kinds[] = {{"Single", "single"}, {"Double", "double"}, {"Thick", "thick"},
                                                         {"Dotted", "dotted"}, {"Dashed", "dashed"},
                                                         {"Dot-dash", "dot-dash"}, {"Dot-dot-dash", "dot-dot-dash"},
                                                         {"Wavy", "wavy"}};
    for (const auto& [label, kind] : kinds) {
        QAction* a = underlineMenu->addAction(QString::fromLatin1(label));
        a->setToolTip(QString::fromLatin1(label) + QStringLiteral(" underline"));
        // The chosen kind becomes underlineKind_, which the main part uses for later toggles.
        connect(a, &QAction::triggered, this, [this, k = QString::fromLatin1(kind)] {
            underlineKind_ = k;
            run(QStringLiteral("underline"), Json::object({{"style", k.toStdString()}}), false);
        });
    }
    underlineMenu->setToolTipsVisible(true);
    connect(underlineMenu->addAction(QStringLiteral("None")), &QAction::triggered, this,
            [this] { run(QStringLiteral("underline"), Json::object({{"style", "none"}}), false); });
    // Automatic passes no value and is sent as a null colour.
    QMenu* underlineColour = makeColourMenu(underlineMenu, PaletteKind::Full, QStringLiteral("Automatic"),
                                            [this](std::optional<QString> hex) {
                                                run(QStringLiteral("underline"),
                                                    Json::object({{"color", hex ? Json(hex->toStdString()) : Json(nullptr)}}),
                                                    false);
                                            });
    underlineColour->setTitle(QStringLiteral("Underline Color ›"));
    underlineMenu->addMenu(underlineColour);
    underline->setMenu(underlineMenu);
    underline->setPopupMode(QToolButton::MenuButtonPopup);
    grid->addWidget(underline, 1, 2);

    grid->addWidget(toggle(QStringLiteral("abc"), QStringLiteral("Strikethrough"), QStringLiteral("strikeThrough"),
                           QStringLiteral("text-decoration: line-through;")), 1, 3);
    grid->addWidget(toggle(QStringLiteral("x₂"), QStringLiteral("Subscript"), QStringLiteral("subscript"), QString()), 1, 4);
    grid->addWidget(toggle(QStringLiteral("x²"), QStringLiteral("Superscript"), QStringLiteral("superscript"), QString()), 1, 5);

    // Text effects.
    auto* effects = button(group, QStringLiteral("A✦"), QStringLiteral("Text effects"), QStringLiteral("textEffects"));
    auto* effectsMenu = new QMenu(effects);
    effectsMenu->setToolTipsVisible(true);
    effectsMenu->addSection(QStringLiteral("Text Effects and Typography"));
    // Fill presets remember their colour in rememberedFill_, and outline presets do not.
    for (const TextEffect& e : kTextEffects)
        connect(effectsMenu->addAction(colourIcon(QStringLiteral("A"), QString::fromLatin1(e.colour)), QString::fromUtf8(e.label)),
                &QAction::triggered, this, [this, e] {
                    if (!e.outline)
                        rememberedFill_ = QString::fromLatin1(e.colour);
                    run(QStringLiteral("textEffects"),
                        Json::object({{"color", e.colour}, {"outline", e.outline}}));
                });
    // An empty colour does nothing here. Only a real colour applies an outline.
    QMenu* outline = makeColourMenu(effectsMenu, PaletteKind::Full, QString(), [this](std::optional<QString> hex) {
        if (hex)
            run(QStringLiteral("textEffects"), Json::object({{"color", hex->toStdString()}, {"outline", true}}));
    });
    outline->setTitle(QStringLiteral("Outline"));
    // If a fill was remembered, removing the outline sends that fill colour too.
    connect(outline->addAction(QStringLiteral("No Outline")), &QAction::triggered, this, [this] {
        Json args = Json::object({{"outline", false}});
        if (!rememberedFill_.isEmpty())
            args["color"] = rememberedFill_.toStdString();
        run(QStringLiteral("textEffects"), args);
    });
    effectsMenu->addMenu(outline);
    // These rows are shown but stay disabled.
    for (const char* row : {"Shadow", "Reflection", "Glow", "Number Styles", "Ligatures", "Stylistic Sets"}) {
        QAction* a = effectsMenu->addAction(QString::fromLatin1(row));
        a->setEnabled(false);
        a->setToolTip(QString::fromUtf8(kNotInEditor));
    }
    effects->setMenu(effectsMenu);
    effects->setPopupMode(QToolButton::InstantPopup);
    grid->addWidget(effects, 1, 6);

    // Highlight and font colour: split buttons with their palettes.
    auto* highlight = button(group, QString(), QStringLiteral("Text highlight color"), QStringLiteral("highlightColor"), [this] {
        run(QStringLiteral("highlightColor"), Json::object({{"color", highlightColour_.toStdString()}}));
    });
    highlight->setIcon(colourIcon(QStringLiteral("ab"), highlightColour_));
    highlight->setMenu(makeColourMenu(highlight, PaletteKind::Highlight, QStringLiteral("No Color"),
                                      [this, highlight](std::optional<QString> hex) {
                                          if (hex) {
                                              highlightColour_ = *hex;
                                              highlight->setIcon(colourIcon(QStringLiteral("ab"), *hex));
                                          }
                                          run(QStringLiteral("highlightColor"),
                                              Json::object({{"color", hex ? Json(hex->toStdString()) : Json(nullptr)}}), false);
                                      }));
    highlight->setPopupMode(QToolButton::MenuButtonPopup);
    grid->addWidget(highlight, 1, 7);
    // Automatic is stored and sent as "000000", so the main part also applies black afterwards.
    auto* colour = button(group, QString(), QStringLiteral("Font color"), QStringLiteral("fontColor"), [this] {
        run(QStringLiteral("fontColor"), Json::object({{"color", fontColour_.toStdString()}}));
    });
    colour->setIcon(colourIcon(QStringLiteral("A"), fontColour_));
    colour->setMenu(makeColourMenu(colour, PaletteKind::Full, QStringLiteral("Automatic"),
                                   [this, colour](std::optional<QString> hex) {
                                       const QString value = hex.value_or(QStringLiteral("000000"));
                                       fontColour_ = value;
                                       colour->setIcon(colourIcon(QStringLiteral("A"), value));
                                       run(QStringLiteral("fontColor"), Json::object({{"color", value.toStdString()}}), false);
                                   }));
    colour->setPopupMode(QToolButton::MenuButtonPopup);
    grid->addWidget(colour, 1, 8);

    auto* launcher = button(group, QStringLiteral("↘"), QStringLiteral("Font Settings…"), QStringLiteral("fontDialog"),
                            [this] { openFontDialog(); });
    grid->addWidget(launcher, 1, 11, Qt::AlignRight | Qt::AlignBottom);
    groups_ += group;
    ribbon_.addGroup(QStringLiteral("Home"), QStringLiteral("Font"), group);
}

// --- Paragraph ----------------------------------------------------------------------------------

void HomeTab::buildParagraph()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(2);

    // Builds a gallery menu where each entry dispatches the given id with its style value. The
    // button's main part, wired by button(), dispatches the id with no style.
    const auto library = [this](QToolButton* b, const QString& id,
                                std::initializer_list<std::pair<const char*, const char*>> items) {
        auto* menu = new QMenu(b);
        for (const auto& [label, style] : items)
            connect(menu->addAction(QString::fromUtf8(label)), &QAction::triggered, this,
                    [this, id, s = QString::fromLatin1(style)] { run(id, Json::object({{"style", s.toStdString()}})); });
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        return menu;
    };
    auto* bullets = button(group, QStringLiteral("•≡"), QStringLiteral("Bullets"), QStringLiteral("bullets"));
    library(bullets, QStringLiteral("bullets"),
            {{"None", "none"}, {"Filled round bullets", "bullet-disc"}, {"Hollow round bullets", "bullet-circle"},
             {"Filled square bullets", "bullet-square"}, {"Diamond bullets", "bullet-diamond"},
             {"Arrow bullets", "bullet-arrow"}, {"Checkmark bullets", "bullet-check"}});
    auto* numbering = button(group, QStringLiteral("1≡"), QStringLiteral("Numbering"), QStringLiteral("numbering"));
    library(numbering, QStringLiteral("numbering"),
            {{"None", "none"}, {"1. 2. 3.", "decimal"}, {"1) 2) 3)", "decimal-paren"}, {"I. II. III.", "upper-roman"},
             {"A. B. C.", "upper-alpha"}, {"a) b) c)", "lower-alpha-paren"}, {"a. b. c.", "lower-alpha"},
             {"i. ii. iii.", "lower-roman"}});
    auto* multilevel = button(group, QStringLiteral("1a≡"), QStringLiteral("Multilevel list"), QStringLiteral("multilevelList"));
    QMenu* levels = library(multilevel, QStringLiteral("multilevelList"),
                            {{"None", "none"}, {"1. 1.1. 1.1.1.", "multilevel-decimal"}, {"1) a) i)", "multilevel-paren"},
                             {"I. A. 1.", "multilevel-outline"}, {"• o ▪", "multilevel-bullet"}});
    levels->addSeparator();
    levels->addAction(QStringLiteral("Press Tab (or Increase Indent) to move an item a level down, Shift+Tab to move it up."))
        ->setEnabled(false);
    // InstantPopup replaces the split mode set by library, so the whole button opens the menu.
    multilevel->setPopupMode(QToolButton::InstantPopup);
    grid->addWidget(bullets, 0, 0);
    grid->addWidget(numbering, 0, 1);
    grid->addWidget(multilevel, 0, 2);
    grid->addWidget(button(group, QStringLiteral("⇤"), QStringLiteral("Decrease indent"), QStringLiteral("decreaseIndent")), 0, 3);
    grid->addWidget(button(group, QStringLiteral("⇥"), QStringLiteral("Increase indent"), QStringLiteral("increaseIndent")), 0, 4);
    grid->addWidget(button(group, QStringLiteral("A↓Z"), QStringLiteral("Sort"), QStringLiteral("sort")), 0, 5);
    // Formatting marks are a view setting held in formattingMarks_ and passed to the page. No
    // model command is dispatched.
    auto* marks = button(group, QStringLiteral("¶"), QStringLiteral("Show/hide formatting marks"), QStringLiteral("formattingMarks"),
                         [this] {
                             formattingMarks_ = !formattingMarks_;
                             if (PageView* p = page())
                                 p->setFormattingMarks(formattingMarks_);
                             refocus();
                         });
    marks->setCheckable(true);
    grid->addWidget(marks, 0, 6);

    grid->addWidget(button(group, QStringLiteral("≡◧"), QStringLiteral("Align left"), QStringLiteral("alignLeft")), 1, 0);
    grid->addWidget(button(group, QStringLiteral("≡"), QStringLiteral("Center"), QStringLiteral("alignCenter")), 1, 1);
    grid->addWidget(button(group, QStringLiteral("◨≡"), QStringLiteral("Align right"), QStringLiteral("alignRight")), 1, 2);
    grid->addWidget(button(group, QStringLiteral("☰"), QStringLiteral("Justify"), QStringLiteral("justify")), 1, 3);

    auto* spacing = button(group, QStringLiteral("↕≡"), QStringLiteral("Line spacing"), QStringLiteral("lineSpacing"));
    auto* spacingMenu = new QMenu(spacing);
    // Spacing values are sent as strings, for example "1.15".
    const std::pair<const char*, const char*> values[] = {{"1.0", "1"}, {"1.15", "1.15"}, {"1.5", "1.5"},
                                                          {"2.0", "2"}, {"2.5", "2.5"}, {"3.0", "3"}};
    for (const auto& [label, value] : values)
        connect(spacingMenu->addAction(QString::fromLatin1(label)), &QAction::triggered, this,
                [this, v = QString::fromLatin1(value)] { run(QStringLiteral("lineSpacing"), Json::object({{"value", v.toStdString()}})); });
    spacingMenu->addSeparator();
    connect(spacingMenu->addAction(QStringLiteral("Line Spacing Options…")), &QAction::triggered, this,
            [this] { openParagraphDialog(); });
    connect(spacingMenu->addAction(QStringLiteral("Add Space Before Paragraph")), &QAction::triggered, this,
            [this] { run(QStringLiteral("lineSpacing"), Json::object({{"action", "addSpaceBefore"}})); });
    connect(spacingMenu->addAction(QStringLiteral("Remove Space After Paragraph")), &QAction::triggered, this,
            [this] { run(QStringLiteral("lineSpacing"), Json::object({{"action", "removeSpaceAfter"}})); });
    spacing->setMenu(spacingMenu);
    spacing->setPopupMode(QToolButton::InstantPopup);
    grid->addWidget(spacing, 1, 4);

    // Works like highlight: the main part applies shadingColour_ again, and "No Fill" sends null
    // while keeping the stored colour.
    auto* shading = button(group, QString(), QStringLiteral("Shading"), QStringLiteral("shading"), [this] {
        run(QStringLiteral("shading"), Json::object({{"color", shadingColour_.toStdString()}}));
    });
    shading->setIcon(colourIcon(QStringLiteral("◈"), shadingColour_));
    shading->setMenu(makeColourMenu(shading, PaletteKind::Full, QStringLiteral("No Fill"),
                                    [this, shading](std::optional<QString> hex) {
                                        if (hex) {
                                            shadingColour_ = *hex;
                                            shading->setIcon(colourIcon(QStringLiteral("◈"), *hex));
                                        }
                                        run(QStringLiteral("shading"),
                                            Json::object({{"color", hex ? Json(hex->toStdString()) : Json(nullptr)}}), false);
                                    }));
    shading->setPopupMode(QToolButton::MenuButtonPopup);
    grid->addWidget(shading, 1, 5);

    auto* borders = button(group, QStringLiteral("▦"), QStringLiteral("Borders"), QStringLiteral("borders"));
    auto* bordersMenu = new QMenu(borders);
    const std::pair<const char*, const char*> sides[] = {
        {"Bottom Border", "bottom"}, {"Top Border", "top"}, {"Left Border", "left"}, {"Right Border", "right"},
        {"No Border", "none"}, {"All Borders", "all"}, {"Outside Borders", "outside"}, {"Inside Borders", "inside"},
        {"Inside Horizontal Border", "insideHorizontal"}, {"Inside Vertical Border", "insideVertical"},
        {"Diagonal Down Border", "diagonalDown"}, {"Diagonal Up Border", "diagonalUp"}, {"Horizontal Line", "horizontalLine"}};
    for (const auto& [label, side] : sides)
        connect(bordersMenu->addAction(QString::fromLatin1(label)), &QAction::triggered, this,
                [this, s = QString::fromLatin1(side)] { run(QStringLiteral("borders"), Json::object({{"border", s.toStdString()}})); });
    // Draw Table only shows a message pointing to the Insert tab.
    connect(bordersMenu->addAction(QStringLiteral("Draw Table")), &QAction::triggered, this,
            [this] { Q_EMIT message(QStringLiteral("Insert a table from the Insert tab.")); });
    connect(bordersMenu->addAction(QStringLiteral("View Gridlines")), &QAction::triggered, this, [this] {
        if (PageView* p = page())
            p->setGridlines(true);
        refocus();
    });
    connect(bordersMenu->addAction(QStringLiteral("Borders and Shading...")), &QAction::triggered, this,
            [this] { Q_EMIT message(QStringLiteral("Borders and Shading is not available in this editor yet.")); });
    borders->setMenu(bordersMenu);
    borders->setPopupMode(QToolButton::InstantPopup);
    grid->addWidget(borders, 1, 6);

    grid->addWidget(button(group, QStringLiteral("↘"), QStringLiteral("Paragraph Settings…"), QStringLiteral("paragraphDialog"),
                           [this] { openParagraphDialog(); }),
                    1, 7, Qt::AlignRight | Qt::AlignBottom);
    groups_ += group;
    ribbon_.addGroup(QStringLiteral("Home"), QStringLiteral("Paragraph"), group);
}

// --- Editing ------------------------------------------------------------------------------------

void HomeTab::buildEditing()
{
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(button(group, QStringLiteral("🔍 Find"), QStringLiteral("Find"), QStringLiteral("find"),
                             [this] { openFindReplace(0); }));
    column->addWidget(button(group, QStringLiteral("⇄ Replace"), QStringLiteral("Replace"), QStringLiteral("replace"),
                             [this] { openFindReplace(1); }));
    column->addWidget(button(group, QStringLiteral("⬚ Select"), QStringLiteral("Select"), QStringLiteral("selectAll")));
    groups_ += group;
    ribbon_.addGroup(QStringLiteral("Home"), QStringLiteral("Editing"), group);
}

void HomeTab::openFindReplace(int tab)
{
    if (model_.locked())
        return;
    // The dialog is created on first use, owned by the ribbon's window, and reused. Each open
    // passes whether replace is currently offered.
    if (!find_) {
        QWidget* owner = ribbon_.window();
        find_ = new FindReplaceDialog(model_, owner);
    }
    find_->open(tab, available(QStringLiteral("replace")));
}

void HomeTab::openFontDialog()
{
    if (model_.locked())
        return;
    const TextPosition at = model_.selection().range.start();
    // Offset + 1 makes runAt return the run of the first selected character. A selection starting
    // at offset 0 reads the character at index 0.
    FontDialog dialog(runAt(model_.content(), TextPosition{at.block, at.offset + 1}), ribbon_.window());
    if (dialog.exec() != QDialog::Accepted) {
        refocus();
        return;
    }
    const Json changes = dialog.changes();
    // A cancelled dialog, or one with no changes, dispatches nothing and only gives focus back.
    if (changes.empty()) {
        refocus();
        return;
    }
    // The dialog's members are wrapped under "members".
    run(QStringLiteral("fontDialog"), Json::object({{"members", changes}}));
}

void HomeTab::openParagraphDialog()
{
    if (model_.locked())
        return;
    const int b = model_.selection().range.start().block;
    // The selection's block is clamped into the content's block range before its paragraph is
    // passed to the dialog.
    ParagraphDialog dialog(model_.content().block(std::clamp(b, 0, model_.content().blockCount() - 1)), ribbon_.window());
    if (dialog.exec() != QDialog::Accepted) {
        refocus();
        return;
    }
    const Json changes = dialog.changes();
    if (changes.empty()) {
        refocus();
        return;
    }
    run(QStringLiteral("paragraphDialog"), changes);
}

// --- state and scaling --------------------------------------------------------------------------

void HomeTab::refresh()
{
    const Selection& sel = model_.selection();
    const TextPosition at = sel.range.start();
    // A caret takes the formatting of the character before it. A selection takes the formatting of
    // its first character.
    const Run run = runAt(model_.content(), sel.range.collapsed() ? at : TextPosition{at.block, at.offset + 1});
    // A field that has focus is skipped, so refresh does not overwrite text being typed.
    if (family_ && !family_->hasFocus()) {
        const QSignalBlocker block(family_);
        family_->setEditText(run.fontFamily ? *run.fontFamily : QStringLiteral("Calibri (Body)"));
    }
    if (size_ && !size_->hasFocus()) {
        const QSignalBlocker block(size_);
        size_->setEditText(sizeText(run.fontSize.value_or(11)));
    }
    const std::pair<const char*, bool> marks[] = {{"bold", run.bold},           {"italic", run.italic},
                                                  {"underline", run.underline}, {"strikeThrough", run.strike},
                                                  {"subscript", run.subscript}, {"superscript", run.superscript}};
    for (const auto& [id, on] : marks)
        if (QToolButton* b = toggles_.value(QString::fromLatin1(id)))
            b->setChecked(on);
}

void HomeTab::applyScale(double scale)
{
    scale_ = scale;
    // px scales a base size, rounds it and never goes below 1. At 0.62, the 13 px font becomes
    // lround(8.06) = 8.
    const auto px = [scale](double v) { return std::max(1, int(std::lround(v * scale))); };
    const QString style = QStringLiteral("QToolButton { font-size: %1px; padding: %2px; min-width: %3px; min-height: %3px; }"
                                         " QToolButton::menu-button { width: %4px; }"
                                         " QComboBox { font-size: %1px; min-height: %3px; }")
                              .arg(px(13))
                              .arg(px(2))
                              .arg(px(22))
                              .arg(px(12));
    for (QWidget* g : groups_) {
        g->setStyleSheet(style);
        for (QToolButton* b : g->findChildren<QToolButton*>())
            b->setIconSize(QSize(px(20), px(20)));
        // Group captions are the direct QLabel children of each group's parent frame.
        if (QWidget* frame = g->parentWidget())
            for (QLabel* caption : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                caption->setStyleSheet(QStringLiteral("color: #666; font-size: %1px;").arg(px(11)));
    }
    family_->setMinimumWidth(px(150));
    family_->setMaximumWidth(px(190));
    size_->setMinimumWidth(px(56));
    size_->setMaximumWidth(px(64));
    // The band shrinks with the panel, but never below what the groups need.
    int needed = 0;
    for (QWidget* g : groups_)
        if (QWidget* frame = g->parentWidget())
            needed = std::max(needed, frame->sizeHint().height());
    // The band is at least 92 px scaled, or the tallest frame plus 10, whichever is larger.
    if (auto* band = ribbon_.findChild<QStackedWidget*>(QStringLiteral("ribbonBand")))
        band->setFixedHeight(std::max(px(92), needed + 10));
}

void HomeTab::fitWidth(int width)
{
    // fittingNow_ stops re-entry from resizes that applyScale itself causes.
    if (fittingNow_ || groups_.isEmpty())
        return;
    fittingNow_ = true;
    const auto needed = [this] {
        // Needed width is 12 plus each frame's width and 4 px of spacing.
        int w = 12;
        for (QWidget* g : groups_)
            if (QWidget* frame = g->parentWidget())
                w += frame->sizeHint().width() + 4;
        return w;
    };
    applyScale(1.0);
    int natural = needed();
    double s = 1.0;
    if (natural > width) {
        // The first guess is width / natural floored to hundredths, never below 0.62. For example,
        // 900 / 1200 gives 0.75. The scale then steps down by 0.01 until the groups fit or reach
        // 0.62.
        s = std::max(0.62, std::floor(double(width) / natural * 100) / 100);
        applyScale(s);
        while (needed() > width && s > 0.62 + 1e-9) {
            s = std::max(0.62, s - 0.01);
            applyScale(s);
        }
    }
    fittingNow_ = false;
}

bool HomeTab::eventFilter(QObject* watched, QEvent* event)
{
    // Every ribbon resize refits, and the event still goes on to the ribbon.
    if (watched == &ribbon_ && event->type() == QEvent::Resize)
        fitWidth(ribbon_.width());
    return QObject::eventFilter(watched, event);
}

} // namespace lekhora::word
