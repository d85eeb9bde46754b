/*
 * A non-modal Find and Replace dialog whose tab bar switches between one shared search page (the
 * Find and Replace tabs, the Replace tab also showing the replacement field and buttons) and a Go
 * To page. Each search action packs the field texts and the checked options into Json and
 * dispatches a "find" or "replace" command to the EditorModel, then relabels Cancel as Close.
 * open() has to be called to show the dialog: it records whether replacing is allowed, seeds Find
 * what from a short selection or makes the selection the search scope, and picks the tab. Go To
 * works directly on the model's content and caret, and model messages appear in the status line
 * while the dialog is visible.
 */
#include "efficiency/word/ui/finddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace lekhora::word {

using efficiency::jsonString;

namespace {

// kBoxes and kMembers are parallel: entry i is both a checkbox label and the Json key that
// options() writes for it, and optionRules() relies on the first seven entries staying in this
// order (match case, whole words, wildcards, sounds like, word forms, prefix, suffix).
const char* const kBoxes[] = {"Match case", "Find whole words only", "Use wildcards", "Sounds like (English)",
                              "Find all word forms (English)", "Match prefix", "Match suffix",
                              "Ignore punctuation characters", "Ignore white-space characters"};
const char* const kMembers[] = {"matchCase", "wholeWord", "wildcards", "soundsLike", "allWordForms",
                                "matchPrefix", "matchSuffix", "ignorePunctuation", "ignoreWhitespace"};

} // namespace

FindReplaceDialog::FindReplaceDialog(EditorModel& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setWindowTitle(QStringLiteral("Find and Replace"));
    setModal(false);
    auto* column = new QVBoxLayout(this);
    // The tab index drives showTab(): 0 is Find, 1 is Replace, 2 is Go To.
    tabs_ = new QTabBar(this);
    tabs_->addTab(QStringLiteral("Find"));
    tabs_->addTab(QStringLiteral("Replace"));
    tabs_->addTab(QStringLiteral("Go To"));
    column->addWidget(tabs_);
    connect(tabs_, &QTabBar::currentChanged, this, &FindReplaceDialog::showTab);

    searchPage_ = new QWidget(this);
    auto* form = new QGridLayout(searchPage_);
    form->setContentsMargins(0, 6, 0, 0);
    auto* whatLabel = new QLabel(QStringLiteral("Fi&nd what:"));
    form->addWidget(whatLabel, 0, 0);
    what_ = new QLineEdit;
    whatLabel->setBuddy(what_);
    what_->setAccessibleName(QStringLiteral("Find what"));
    // The 255 limit matches open(), which copies a selection into this field only when it is at
    // most 255 characters.
    what_->setMaxLength(255);
    form->addWidget(what_, 0, 1);
    findFormatLine_ = new QLabel;
    form->addWidget(findFormatLine_, 1, 1);
    withLabel_ = new QLabel(QStringLiteral("Replace w&ith:"));
    form->addWidget(withLabel_, 2, 0);
    with_ = new QLineEdit;
    withLabel_->setBuddy(with_);
    with_->setAccessibleName(QStringLiteral("Replace with"));
    with_->setMaxLength(255);
    form->addWidget(with_, 2, 1);
    replaceFormatLine_ = new QLabel;
    form->addWidget(replaceFormatLine_, 3, 1);
    // Format, Special and No Formatting act on whichever of the two fields last had focus; the
    // focusChanged handler records only these two line edits, so clicking a button never moves the
    // target away from the field.
    lastFocus_ = what_;
    connect(what_, &QLineEdit::returnPressed, this, &FindReplaceDialog::findNext);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == what_ || now == with_)
            lastFocus_ = static_cast<QLineEdit*>(now);
    });
    connect(with_, &QLineEdit::returnPressed, this, &FindReplaceDialog::replaceOne);

    auto* buttons = new QHBoxLayout;
    more_ = new QPushButton(QStringLiteral("More >>"));
    findInButton_ = new QPushButton(QStringLiteral("Find In"));
    auto* findInMenu = new QMenu(findInButton_);
    connect(findInMenu->addAction(QStringLiteral("Current Selection")), &QAction::triggered, this, [this] { findIn(true); });
    connect(findInMenu->addAction(QStringLiteral("Main Document")), &QAction::triggered, this, [this] { findIn(false); });
    // The first action, Current Selection, is enabled only when open() turned a multi-paragraph or
    // unusable selection into the search scope.
    connect(findInMenu, &QMenu::aboutToShow, this, [this, findInMenu] {
        findInMenu->actions().first()->setEnabled(selectionScope_);
    });
    findInButton_->setMenu(findInMenu);
    replaceButton_ = new QPushButton(QStringLiteral("&Replace"));
    replaceAllButton_ = new QPushButton(QStringLiteral("Replace &All"));
    auto* next = new QPushButton(QStringLiteral("&Find Next"));

    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    buttons->addWidget(more_);
    buttons->addStretch(1);
    buttons->addWidget(findInButton_);
    buttons->addWidget(replaceButton_);
    buttons->addWidget(replaceAllButton_);
    buttons->addWidget(next);
    buttons->addWidget(cancel_);
    form->addLayout(buttons, 4, 0, 1, 2);
    connect(next, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(replaceButton_, &QPushButton::clicked, this, &FindReplaceDialog::replaceOne);
    connect(replaceAllButton_, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::close);

    optionsBox_ = new QWidget;
    auto* options = new QGridLayout(optionsBox_);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(new QLabel(QStringLiteral("Search Options")), 0, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:")));
    direction_ = new QComboBox;
    direction_->addItem(QStringLiteral("All"), QStringLiteral("all"));
    direction_->addItem(QStringLiteral("Down"), QStringLiteral("down"));
    direction_->addItem(QStringLiteral("Up"), QStringLiteral("up"));
    searchRow->addWidget(direction_);
    searchRow->addStretch(1);
    options->addLayout(searchRow, 1, 0);
    // The first five boxes fill column 0 in rows 2 to 6 and the other four fill column 1 in rows 2
    // to 5; for example i = 7 lands in row 4, column 1. The format buttons therefore go in row 7,
    // below both columns.
    for (int i = 0; i < 9; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kBoxes[i]));
        boxes_ += box;
        options->addWidget(box, 2 + (i < 5 ? i : i - 5), i < 5 ? 0 : 1);
        connect(box, &QCheckBox::toggled, this, &FindReplaceDialog::optionRules);
    }
    auto* formatButton = new QPushButton(QStringLiteral("F&ormat ▾"));
    auto* formatMenu = new QMenu(formatButton);
    formatMenu->setToolTipsVisible(true);
    // With Replace with focused, this sets a highlight for the replacement text; otherwise it adds
    // highlight to the find format while keeping any bold or italic already in it, and shows the
    // summary under Find what.
    connect(formatMenu->addAction(QStringLiteral("Highlight")), &QAction::triggered, this, [this] {
        if (lastFocus_ == with_) {
            replaceHighlight_ = QStringLiteral("FFFF00");
            replaceFormatLine_->setText(QStringLiteral("Format: Highlight"));
        } else {
            FindFormat f = findFormat_.value_or(FindFormat{});
            f.highlight = true;
            findFormat_ = f;
            findFormatLine_->setText(QStringLiteral("Format: ") + describeFindFormat(f));
        }
    });
    const std::pair<const char*, const char*> greyed[] = {
        {"Tabs…", "Tab stops are not used in this exam editor."},
        {"Language…", "Per-text language is not used in this exam editor."},
        {"Frame…", "Frames are not used in this exam editor."},
        {"Style…", "Named styles are not used in this exam editor."}};
    // These entries are shown disabled, with a tooltip explaining why they are unavailable.
    for (const auto& [label, tip] : greyed) {
        QAction* a = formatMenu->addAction(QString::fromUtf8(label));
        a->setEnabled(false);
        a->setToolTip(QString::fromUtf8(tip));
    }
    formatButton->setMenu(formatMenu);
    auto* specialButton = new QPushButton(QStringLiteral("Sp&ecial ▾"));
    auto* specialMenu = new QMenu(specialButton);
    for (const SpecialCode& code : specialCodes())
        connect(specialMenu->addAction(code.label), &QAction::triggered, this, [this, code] { insertSpecial(code); });
    specialButton->setMenu(specialMenu);
    auto* noFormatting = new QPushButton(QStringLiteral("No Formatting"));
    connect(noFormatting, &QPushButton::clicked, this, [this] {
        // Clears only the format of the field that last had focus; the other field's format is
        // kept.
        if (lastFocus_ == with_) {
            replaceHighlight_.reset();
            replaceFormatLine_->clear();
        } else {
            findFormat_.reset();
            findFormatLine_->clear();
        }
    });
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(formatButton);
    formatRow->addWidget(specialButton);
    formatRow->addWidget(noFormatting);
    formatRow->addStretch(1);
    options->addLayout(formatRow, 7, 0, 1, 2);
    optionsBox_->hide();
    form->addWidget(optionsBox_, 5, 0, 1, 2);
    connect(more_, &QPushButton::clicked, this, [this] {
        // The button text follows the new visibility, and adjustSize() grows or shrinks the dialog
        // to fit the options panel.
        optionsBox_->setVisible(!optionsBox_->isVisible());
        more_->setText(optionsBox_->isVisible() ? QStringLiteral("<< Less") : QStringLiteral("More >>"));
        adjustSize();
    });
    column->addWidget(searchPage_);

    // Go To.
    goToPage_ = new QWidget(this);
    auto* goToGrid = new QGridLayout(goToPage_);
    goToGrid->addWidget(new QLabel(QStringLiteral("Go to what:")), 0, 0);
    goToWhat_ = new QListWidget;
    for (const char* item : {"Page", "Section", "Line", "Bookmark", "Comment", "Footnote", "Endnote", "Field", "Table",
                             "Graphic", "Equation", "Object", "Heading"})
        goToWhat_->addItem(QString::fromLatin1(item));
    goToGrid->addWidget(goToWhat_, 1, 0, 3, 1);
    goToLabel_ = new QLabel(QStringLiteral("Enter page number:"));
    goToGrid->addWidget(goToLabel_, 0, 1);
    goToTarget_ = new QLineEdit;
    goToGrid->addWidget(goToTarget_, 1, 1);
    auto* goRow = new QHBoxLayout;
    auto* previous = new QPushButton(QStringLiteral("Previous"));
    auto* nextItem = new QPushButton(QStringLiteral("Next"));
    auto* go = new QPushButton(QStringLiteral("Go To"));
    goRow->addWidget(previous);
    goRow->addWidget(nextItem);
    goRow->addWidget(go);
    goToGrid->addLayout(goRow, 2, 1);
    // Steps the number in the target field by one and goes there at once, never below 1;
    // non-numeric text counts as 0, so Next or Previous on an empty field both give 1.
    const auto step = [this](int by) {
        const int n = std::max(1, goToTarget_->text().toInt() + by);
        goToTarget_->setText(QString::number(n));
        setStatus(goTo(goToWhat_->currentItem()->text(), goToTarget_->text()));
    };
    connect(previous, &QPushButton::clicked, this, [step] { step(-1); });
    connect(nextItem, &QPushButton::clicked, this, [step] { step(1); });
    connect(go, &QPushButton::clicked, this,
            [this] { setStatus(goTo(goToWhat_->currentItem()->text(), goToTarget_->text())); });
    // Only Bookmark, Page and Table change the prompt; for any other item the status line explains
    // it and the previous prompt stays.
    connect(goToWhat_, &QListWidget::currentTextChanged, this, [this](const QString& item) {
        if (item == QLatin1String("Bookmark")) {
            goToLabel_->setText(QStringLiteral("Enter bookmark name:"));
        } else if (item == QLatin1String("Page") || item == QLatin1String("Table")) {
            goToLabel_->setText(QStringLiteral("Enter ") + item.toLower() + QStringLiteral(" number:"));
        } else {
            setStatus(item + QStringLiteral(" isn't applicable to this exam tool's document model. Choose Page,"
                                            " Bookmark or Table."));
        }
    });
    // Selecting row 0 after the connection fires currentTextChanged, which sets the page prompt,
    // and it gives the Go To buttons a current item to read.
    goToWhat_->setCurrentRow(0);
    column->addWidget(goToPage_);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("findStatus"));
    status_->setWordWrap(true);
    column->addWidget(status_);
    // Enter acts through the fields (Find what: Find Next; Replace with: Replace), never twice.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Model messages are taken only while the dialog is visible, so a hidden dialog's status line
    // is left as it was.
    connect(&model_, &EditorModel::messageChanged, this, [this](const QString& m) {
        if (isVisible())
            setStatus(m);
    });
    // showTab() runs last because it touches widgets from every part built above.
    showTab(0);
}

// Exact match against the kBoxes labels; nullptr when no box carries that text.
QCheckBox* FindReplaceDialog::option(const QString& label) const
{
    for (QCheckBox* b : boxes_)
        if (b->text() == label)
            return b;
    return nullptr;
}

QString FindReplaceDialog::status() const { return status_->text(); }

void FindReplaceDialog::setStatus(const QString& text)
{
    status_->setText(text);
    // The colour comes from the wording alone: red for "not found" or "only be" (as in the Special
    // code rejection), green for every other message, including "no tables" replies.
    const bool bad = text.contains(QLatin1String("not found")) || text.contains(QLatin1String("only be"));
    status_->setStyleSheet(bad ? QStringLiteral("color: #b91c1c;") : QStringLiteral("color: #15803d;"));
}

// Re-derives every box's enabled state on each toggle, so unchecking Whole words or Use wildcards
// enables the boxes they had disabled again.
void FindReplaceDialog::optionRules()
{
    QCheckBox* matchCase = boxes_[0];
    QCheckBox* whole = boxes_[1];
    QCheckBox* wildcards = boxes_[2];
    QCheckBox* sounds = boxes_[3];
    QCheckBox* forms = boxes_[4];
    QCheckBox* prefix = boxes_[5];
    QCheckBox* suffix = boxes_[6];
    // Every box except wildcards is signal-blocked so the setChecked calls below do not re-enter
    // this slot; the wildcards box needs no blocker because nothing here changes it.
    const QSignalBlocker b0(matchCase), b1(whole), b3(sounds), b4(forms), b5(prefix), b6(suffix);
    const bool wild = wildcards->isChecked();
    for (QCheckBox* b : {whole, sounds, forms, prefix, suffix}) {
        if (wild)
            b->setChecked(false);
        b->setEnabled(!wild);
    }
    matchCase->setEnabled(!wild);
    // Wildcards force Match case on and lock it.
    if (wild)
        matchCase->setChecked(true);
    if (whole->isChecked()) {
        prefix->setChecked(false);
        suffix->setChecked(false);
        prefix->setEnabled(false);
        suffix->setEnabled(false);
    }
    // sender() tells which of Sounds like and Find all word forms was just checked, so that one
    // stays checked and the other is cleared.
    if (sender() == sounds && sounds->isChecked())
        forms->setChecked(false);
    if (sender() == forms && forms->isChecked())
        sounds->setChecked(false);
}

Json FindReplaceDialog::options() const
{
    Json o = Json::object();
    const bool wild = boxes_[2]->isChecked();
    for (int i = 0; i < 9; ++i)
        o[kMembers[i]] = boxes_[i]->isChecked() && (!wild || i == 2);
    // Sends the item data ("all", "down" or "up"), not the shown label.
    o["direction"] = direction_->currentData().toString().toStdString();
    // The format object is added only when a find format is set, and it holds only the fields that
    // are set.
    if (findFormat_) {
        Json f = Json::object();
        if (findFormat_->highlight)
            f["highlight"] = true;
        if (findFormat_->bold)
            f["bold"] = *findFormat_->bold;
        if (findFormat_->italic)
            f["italic"] = *findFormat_->italic;
        o["format"] = f;
    }
    return o;
}

void FindReplaceDialog::showTab(int tab)
{
    // Blocking the tab bar's signals keeps setCurrentIndex from calling showTab() again through
    // currentChanged.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(tab);
    searchPage_->setVisible(tab != 2);
    goToPage_->setVisible(tab == 2);
    const bool replace = tab == 1;
    withLabel_->setVisible(replace);
    with_->setVisible(replace);
    replaceFormatLine_->setVisible(replace);
    replaceButton_->setVisible(replace);
    replaceAllButton_->setVisible(replace);
    // Replace buttons follow replaceAllowed_ from the last open() call.
    replaceButton_->setEnabled(replaceAllowed_);
    replaceAllButton_->setEnabled(replaceAllowed_);
    // Find In appears only on the Find tab.
    findInButton_->setVisible(tab == 0);
    adjustSize();
}

void FindReplaceDialog::open(int tab, bool replaceAllowed)
{
    replaceAllowed_ = replaceAllowed;
    // Find what from a short selection within one paragraph; otherwise the last search, and the
    // selection becomes the scope.
    const TextRange range = model_.selection().range;
    selectionScope_ = false;
    if (!range.collapsed()) {
        const TextPosition s = range.start();
        const TextPosition e = range.end();
        QString text;
        // Text is taken only when both ends lie in the same block, row and column, that is within
        // one paragraph or one table cell; the search-text indices must be in order, giving a
        // non-empty slice.
        if (s.block == e.block && s.row == e.row && s.column == e.column) {
            const SearchText searchable = buildSearchText(model_.content());
            const int a = searchable.indexOf(s);
            const int b = searchable.indexOf(e);
            if (a >= 0 && b > a)
                text = searchable.text.mid(a, b - a);
        }
        // Selections that are empty once sliced, longer than the field's 255 limit, or holding a
        // 0x0B or '\r' character become the search scope instead; a collapsed selection leaves the
        // last search text and no scope.
        if (!text.isEmpty() && text.size() <= 255 && !text.contains(QChar(0x0B)) && !text.contains(QLatin1Char('\r')))
            what_->setText(text);
        else
            selectionScope_ = true;
    }
    status_->clear();
    // Each opening starts with Cancel; done() changes it to Close after the first action.
    cancel_->setText(QStringLiteral("Cancel"));
    showTab(tab);
    show();
    raise();
    activateWindow();
    (tab == 2 ? goToTarget_ : what_)->setFocus();
    what_->selectAll();
}

// Relabels Cancel once an action has run.
void FindReplaceDialog::done() { cancel_->setText(QStringLiteral("Close")); }

void FindReplaceDialog::findNext()
{
    // A single find; direction and options come from options().
    model_.dispatch(QStringLiteral("find"), Json::object({{"what", what_->text().toStdString()}, {"options", options()}}));
    done();
}

void FindReplaceDialog::replaceOne()
{
    Json args = Json::object({{"what", what_->text().toStdString()}, {"with", with_->text().toStdString()},
                              {"options", options()}});
    if (replaceHighlight_)
        args["replaceHighlight"] = replaceHighlight_->toStdString();
    model_.dispatch(QStringLiteral("replace"), args);
    done();
}

void FindReplaceDialog::replaceAll()
{
    // Unlike replaceOne(), Replace All passes the selection scope recorded by open().
    Json args = Json::object({{"what", what_->text().toStdString()}, {"with", with_->text().toStdString()},
                              {"options", options()}, {"all", true}, {"inSelection", selectionScope_}});
    if (replaceHighlight_)
        args["replaceHighlight"] = replaceHighlight_->toStdString();
    model_.dispatch(QStringLiteral("replace"), args);
    done();
}

void FindReplaceDialog::findIn(bool selectionOnly)
{
    // selectAll asks for every match at once, limited to the selection when Current Selection was
    // chosen.
    model_.dispatch(QStringLiteral("find"), Json::object({{"what", what_->text().toStdString()},
                                                          {"options", options()},
                                                          {"selectAll", true},
                                                          {"inSelection", selectionOnly}}));
    done();
}

void FindReplaceDialog::insertSpecial(const SpecialCode& code)
{
    // Codes not allowed in a replacement are rejected with a status message when Replace with has
    // focus.
    if (lastFocus_ == with_ && !code.replaceAllowed) {
        setStatus(code.label + QStringLiteral(" can only be used in Find what."));
        return;
    }
    // The code goes in at the field's cursor, replacing any selected text, and focus returns to
    // that field.
    lastFocus_->insert(code.code);
    lastFocus_->setFocus();
}

QString FindReplaceDialog::goTo(const QString& what, const QString& target)
{
    const EditorContent& c = model_.content();
    if (what == QLatin1String("Page")) {
        // Page n starts just after the (n-1)th manual page break. With breaks at blocks 3 and 7, n
        // = 3 uses breaks[1] = 7 and puts the caret at block 8, clamped to the last block; n = 4
        // gives "only has 3 pages".
        const int n = std::max(1, target.toInt());
        std::vector<int> breaks;
        for (int i = 0; i < c.blockCount(); ++i)
            if (c.block(i).type == QLatin1String("page-break"))
                breaks.push_back(i);
        // Page 1 works with or without page breaks; the target is clamped to at least 1.
        if (n == 1) {
            model_.setCaret({0, 0});
            return QStringLiteral("Moved to page 1.");
        }
        if (breaks.empty())
            return QStringLiteral("This document has no manual page breaks.");
        if (size_t(n - 1) > breaks.size())
            return QStringLiteral("This document only has %1 pages.").arg(breaks.size() + 1);
        model_.setCaret({std::min(breaks[size_t(n - 2)] + 1, c.blockCount() - 1), 0});
        return QStringLiteral("Moved to page %1.").arg(n);
    }
    if (what == QLatin1String("Table")) {
        const int n = std::max(1, target.toInt());
        std::vector<int> tables;
        for (int i = 0; i < c.blockCount(); ++i)
            if (c.block(i).type == QLatin1String("table"))
                tables.push_back(i);
        if (tables.empty())
            return QStringLiteral("This document has no tables.");
        // The nth table's block gets a caret in its first cell, row 0 and column 0, at offset 0.
        if (size_t(n) > tables.size())
            return QStringLiteral("This document only has %1 %2").arg(tables.size()).arg(tables.size() == 1 ? "table." : "tables.");
        model_.setCaret({tables[size_t(n - 1)], 0, 0, 0});
        return QStringLiteral("Moved to table %1.").arg(n);
    }
    if (what == QLatin1String("Bookmark")) {
        const QString name = target.trimmed();
        if (name.isEmpty())
            return QStringLiteral("Choose a bookmark.");
        // Block offsets are summed run by run, so the caret lands at the start of the first run
        // carrying that bookmark name; with a first run "Hello " the offset is 6.
        for (int i = 0; i < c.blockCount(); ++i) {
            int offset = 0;
            for (const Run& r : c.block(i).runs) {
                if (r.bookmark && *r.bookmark == name) {
                    model_.setCaret({i, offset});
                    return QStringLiteral("Moved to bookmark \"%1\".").arg(name);
                }
                offset += int(r.text.size());
            }
        }
        return QStringLiteral("Bookmark \"%1\" was not found.").arg(name);
    }
    return what + QStringLiteral(" isn't applicable to this exam tool's document model. Choose Page, Bookmark or Table.");
}

// Closing only runs the default QDialog handling; the search state and fields are kept for the
// next open().
void FindReplaceDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

} // namespace lekhora::word
