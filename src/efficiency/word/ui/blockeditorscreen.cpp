/*
 * Edits a paper's structured document in place and marks it. Each row of cards shows the
 * instructions and questions, the page layout fields, one card per block, buttons that add blocks,
 * the panel of the selected run, the submit button and, after submission, the result. The document
 * lives in doc_, and every change goes through edit(), which swaps in the result of a pure
 * document function and usually schedules a redraw. A redraw rebuilds every card from doc_ and
 * swaps the new cards in. Inputs carry object names that stay the same across rebuilds, so the
 * keyboard focus can find its widget again afterwards.
 */
#include "efficiency/word/ui/blockeditorscreen.h"

#include "efficiency/word/blockedits.h"
#include "efficiency/word/wordtestflow.h"
#include "efficiency/word/workingmatter.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::word {

namespace {

using shell::Section;

// Each pair is the shown label and the stored block type. Their order sets the order of the add
// buttons and of the items in each block's type combo.
const std::pair<const char*, const char*> kTypes[] = {
    {"Paragraph", "paragraph"}, {"List item", "list-item"}, {"Table", "table"}, {"Header", "header"}, {"Footer", "footer"}};
// Each pair is the label and the stored alignment. The cell format panel uses the same list but
// leaves out "justify".
const std::pair<const char*, const char*> kAlignments[] = {
    {"Left", "left"}, {"Center", "center"}, {"Right", "right"}, {"Justify", "justify"}};

// Colours are stored as exactly six hex digits with no '#'. For example, "1A2B3C" passes and
// "#1A2B3C" fails. Only values that pass are put into stylesheets or shown on colour buttons.
bool isHex(const QString& value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(value).hasMatch();
}

// Turns one attribute into field text. A missing or null attribute gives an empty string, a string
// is shown as it is, and a number goes through numberText. Any other value, such as true or an
// object, shows as its JSON dump, so the field still shows something.
QString attrText(const Json& attrs, const char* key)
{
    const auto it = attrs.find(key);
    if (it == attrs.end() || it->is_null())
        return {};
    if (it->is_string())
        return efficiency::jsonString(*it);
    if (it->is_number())
        return efficiency::numberText(it->get<double>());
    return QString::fromStdString(it->dump());
}

// An unset value shows as an empty field, and the number fields below treat an empty entry as
// clearing the value.
QString optionalNumber(const std::optional<double>& value) { return value ? efficiency::numberText(*value) : QString(); }

// A text field that applies its value when it loses focus (or on Enter), only after an edit.
QLineEdit* field(const QString& name, const QString& value, QWidget* parent, std::function<void(const QString&)> apply)
{
    auto* edit = new QLineEdit(value, parent);
    edit->setObjectName(name);
    // editingFinished also fires on focus loss when nothing was typed. The isModified check skips
    // those cases. The flag is cleared before apply runs, so a second editingFinished for the same
    // edit does nothing. That second signal can come from Enter followed by focus loss, or from
    // the one submitForGrading emits.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, apply = std::move(apply)] {
        if (!edit->isModified())
            return;
        edit->setModified(false);
        apply(edit->text());
    });
    return edit;
}

// Moves the input into a row next to its label and makes the label its buddy. The accessible name
// is the label with its trailing space trimmed, so "Rows " becomes "Rows". This replaces any
// accessible name the input had before.
QWidget* labelled(const QString& label, QWidget* input, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* l = new QLabel(label, box);
    l->setBuddy(input);
    input->setParent(box);
    input->setAccessibleName(label.trimmed());
    row->addWidget(l);
    row->addWidget(input, 1);
    return box;
}

// A colour field: a button showing the colour that opens the colour chooser.
QPushButton* colourButton(const QString& name, const std::optional<QString>& hex, QWidget* parent,
                          std::function<void(const QString&)> apply)
{
    // The button shows "#RRGGBB" with a stripe in that colour on its left border. A missing or
    // malformed colour shows "(none)" and no stripe.
    auto* b = new QPushButton(hex && isHex(*hex) ? QLatin1Char('#') + hex->toUpper() : QStringLiteral("(none)"), parent);
    b->setObjectName(name);
    if (hex && isHex(*hex))
        b->setStyleSheet(QStringLiteral("QPushButton { border-left: 14px solid #%1; padding: 2px 8px; }").arg(*hex));
    QObject::connect(b, &QPushButton::clicked, b, [b, hex, apply = std::move(apply)] {
        // The chooser opens on the stored colour, or on black when there is none. Its title is the
        // button's accessible name, which labelled() sets. A cancelled dialog returns an invalid
        // colour, so nothing is applied. A chosen "#ff8000" is stored as "FF8000", which matches
        // isHex.
        const QColor chosen = QColorDialog::getColor(hex && isHex(*hex) ? QColor(QLatin1Char('#') + *hex) : QColor(Qt::black),
                                                     b->window(), b->accessibleName());
        if (chosen.isValid())
            apply(chosen.name().mid(1).toUpper());
    });
    return b;
}

QString typeLabel(const QString& type)
{
    // An unknown type falls back to the raw type string, so the type combo can still list and
    // select it.
    for (const auto& [label, value] : kTypes)
        if (type == QLatin1String(value))
            return QString::fromUtf8(label);
    return type;
}

} // namespace

BlockEditorScreen::BlockEditorScreen(const shell::ScreenContext& context, const efficiency::Paper& paper, QWidget* parent)
    : QWidget(parent), context_(context), paper_(paper)
{
    setObjectName(QStringLiteral("blockEditorScreen"));
    // newBlock reads this clock when the add buttons create blocks.
    wallClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // The document starts from the paper version's working matter snapshot, with defaults filled
    // in.
    doc_ = documentFromJson(workingMatterToDocumentWithDefaults(paper_.version.workingMatterSnapshot));

    auto* page = new QWidget;
    shell::theme::ScrollPage scroll = shell::theme::makeScrollPage(page, Section::Efficiency, 1040,
                                                                   QStringLiteral("Back to Efficiency"));
    scroll.back->setText(QStringLiteral("← Back"));
    // The back button only navigates. It does not save doc_.
    connect(scroll.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    scroll.column->addWidget(shell::theme::makeTitle(paper_.title, scroll.content));
    if (!paper_.version.description.isEmpty())
        scroll.column->addWidget(shell::theme::makeSubtitle(paper_.version.description, scroll.content));
    // Kept so that redraw() can place and later replace the cards below the title and subtitle.
    column_ = scroll.column;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);
    // The cell that last had the focus gets the cell format panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only widgets inside the current cards that carry the cellBlock property count. Only
        // table cell fields set that property, so focus on any other widget keeps the last cell.
        if (!now || !cards_ || !cards_->isAncestorOf(now) || !now->property("cellBlock").isValid())
            return;
        const CellFocus next{now->property("cellBlock").toInt(), now->property("cellRow").toInt(),
                             now->property("cellColumn").toInt()};
        // The cell format panel is built only for cell_, so a new cell needs a rebuild. The
        // rebuild is deferred through scheduleRedraw, and redraw() then hands the focus back to
        // the field with the same name.
        if (next.block != cell_.block || next.row != cell_.row || next.column != cell_.column) {
            cell_ = next;
            scheduleRedraw();
        }
    });
    redraw();
}

void BlockEditorScreen::edit(const std::function<StructuredDocument(const StructuredDocument&)>& change, bool again)
{
    // The change gets the current document and returns the new one. Nothing checks whether it
    // actually changed anything.
    doc_ = change(doc_);
    // A selection that points past the end is dropped, so buildRunPanel never indexes outside the
    // blocks or runs. For example, if run 3 of block 1 was selected and block 1 now has two runs,
    // the selection is reset.
    if (selectedRun_ && (selectedRun_->first >= int(doc_.blocks.size())
                         || selectedRun_->second >= int(doc_.blocks[size_t(selectedRun_->first)].runs.size())))
        selectedRun_.reset();
    // With again false the document changes but the widgets stay. Text fields pass false, because
    // they already show what was typed and a rebuild would only disturb typing.
    if (again)
        scheduleRedraw();
}

void BlockEditorScreen::selectRun(int block, int run)
{
    selectedRun_ = std::make_pair(block, run);
    scheduleRedraw();
}

void BlockEditorScreen::scheduleRedraw()
{
    // Calls that come before the queued redraw runs are merged into that one redraw. The flag is
    // cleared before redraw() runs, so a redraw can schedule the next one.
    if (redrawPending_)
        return;
    redrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        redrawPending_ = false;
        redraw();
    });
}

// A titled section whose body shows or hides with a toggle button. Whether it is open is kept in
// open_ under its key, so a section stays open across rebuilds.
QWidget* BlockEditorScreen::collapsible(const QString& key, const QString& title, QWidget* body, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new QToolButton(box);
    toggle->setObjectName(QStringLiteral("toggle-") + key);
    // A single '&' would be read as a mnemonic marker and vanish from "Instructions & questions",
    // so it is doubled. The accessible name keeps the plain title.
    toggle->setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    toggle->setAccessibleName(title);
    toggle->setCheckable(true);
    toggle->setChecked(open_.contains(key));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(toggle->isChecked() ? Qt::DownArrow : Qt::RightArrow);
    toggle->setAutoRaise(true);
    toggle->setFocusPolicy(Qt::StrongFocus);
    QFont f = toggle->font();
    f.setBold(true);
    toggle->setFont(f);
    col->addWidget(toggle);
    body->setParent(box);
    body->setVisible(toggle->isChecked());
    col->addWidget(body);
    // Toggling only changes open_ and the body's visibility. It does not rebuild the cards.
    connect(toggle, &QToolButton::toggled, this, [this, key, toggle, body](bool on) {
        if (on)
            open_.insert(key);
        else
            open_.remove(key);
        toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(on);
    });
    return box;
}

void BlockEditorScreen::redraw()
{
    // Keep the keyboard where it was: the widget of the same name in the new cards takes the focus.
    const QWidget* focused = QApplication::focusWidget();
    // Only focus inside the old cards is remembered. Focus elsewhere, such as on the back button,
    // is left alone.
    const QString focusName = focused && cards_ && cards_->isAncestorOf(focused) ? focused->objectName() : QString();

    // The whole card column is rebuilt from doc_ and the screen state, not patched.
    auto* cards = new QWidget;
    auto* col = new QVBoxLayout(cards);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    // Instructions and questions.
    {
        auto* body = new QWidget;
        auto* b = new QVBoxLayout(body);
        auto* instructions = new QLabel(instructionHtml(paper_.version.instructionsMarkdown), body);
        instructions->setTextFormat(Qt::RichText);
        instructions->setWordWrap(true);
        b->addWidget(instructions);
        QString list = QStringLiteral("<ol>");
        for (const efficiency::Question& q : paper_.questions)
            list += QStringLiteral("<li>") + q.instruction.toHtmlEscaped() + QStringLiteral(" <b>[")
                    + efficiency::numberText(q.marks) + QStringLiteral(" marks]</b></li>");
        list += QStringLiteral("</ol>");
        auto* questions = new QLabel(list, body);
        questions->setObjectName(QStringLiteral("questionList"));
        questions->setTextFormat(Qt::RichText);
        questions->setWordWrap(true);
        b->addWidget(questions);
        // The section title includes the question count, for example "Instructions & questions
        // (4)".
        col->addWidget(collapsible(QStringLiteral("instructions"),
                                   QStringLiteral("Instructions & questions (%1)").arg(paper_.questions.size()), body, cards));
    }

    // Page layout.
    {
        auto* body = new QWidget;
        auto* b = new QVBoxLayout(body);
        // Each page layout field writes one member of the page layout. A trimmed empty entry
        // writes null, which clears the member. Since again is false, typing does not trigger a
        // rebuild.
        const auto layoutField = [this, body](const QString& name, const QString& label, const std::optional<QString>& value,
                                              const char* member) {
            QLineEdit* e = field(name, value.value_or(QString()), body, [this, member](const QString& typed) {
                const QString text = typed.trimmed();
                edit([member, text](const StructuredDocument& d) {
                    return mergePageLayout(d, Json::object({{member, text.isEmpty() ? Json(nullptr) : Json(text.toStdString())}}));
                }, false);
            });
            return labelled(label, e, body);
        };
        b->addWidget(layoutField(QStringLiteral("layoutMaxWidth"), QStringLiteral("Max width "), doc_.pageLayout.maxWidth, "maxWidth"));
        b->addWidget(layoutField(QStringLiteral("layoutPadding"), QStringLiteral("Padding "), doc_.pageLayout.padding, "padding"));
        b->addWidget(layoutField(QStringLiteral("layoutBorder"), QStringLiteral("Border (e.g. \"1px solid #000000\") "),
                                 doc_.pageLayout.border, "border"));
        auto* sides = new QHBoxLayout;
        for (const char* side : {"top", "right", "bottom", "left"}) {
            auto* c = new QCheckBox(QString::fromLatin1(side), body);
            c->setChecked(true);
            sides->addWidget(c);
        }
        sides->addStretch(1);
        b->addLayout(sides);
        auto* hint = new QLabel(QStringLiteral("Border side toggles apply when you set a border string above; append \" "
                                               "sides:top,right\" etc. yourself for now."),
                                body);
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("color: #64748b;"));
        b->addWidget(hint);
        col->addWidget(collapsible(QStringLiteral("layout"), QStringLiteral("Page layout"), body, cards));
    }

    // One card per block, in document order. The index also goes into every widget name on that
    // card.
    for (int i = 0; i < int(doc_.blocks.size()); ++i)
        col->addWidget(buildBlockCard(i, cards));

    auto* adds = new QHBoxLayout;
    for (const auto& [label, type] : kTypes) {
        auto* b = new QPushButton(QStringLiteral("+ ") + QString::fromUtf8(label), cards);
        b->setObjectName(QStringLiteral("add-") + QString::fromLatin1(type));
        connect(b, &QPushButton::clicked, this, [this, t = QString::fromLatin1(type)] {
            // counter_ goes up on every click and is passed to newBlock with the clock reading.
            // The block is captured by reference, which is sound only because edit() calls the
            // change before this lambda returns.
            const Block block = newBlock(t, wallClock(), ++counter_);
            edit([&block](const StructuredDocument& d) { return insertBlock(d, block); });
        });
        adds->addWidget(b);
    }
    adds->addStretch(1);
    col->addLayout(adds);

    // edit() drops selections that go out of range, so the index is valid whenever the panel is
    // built.
    if (selectedRun_)
        col->addWidget(buildRunPanel(cards));

    auto* submit = shell::theme::makePrimaryButton(QStringLiteral("Submit for Grading"), Section::Efficiency, cards);
    submit->setObjectName(QStringLiteral("submitForGrading"));
    connect(submit, &QPushButton::clicked, this, &BlockEditorScreen::submitForGrading);
    auto* submitRow = new QHBoxLayout;
    submitRow->addWidget(submit);
    submitRow->addStretch(1);
    col->addLayout(submitRow);
    // result_ is set only by submitForGrading, so the result appears only after a submission.
    if (result_)
        col->addWidget(buildResult(cards));

    // The old cards are hidden and deleted later rather than at once, so none of their widgets is
    // destroyed while one of their own events is still being handled. replaceWidget keeps the new
    // cards in the same place in the column.
    if (cards_) {
        cards_->hide();
        cards_->setObjectName(QString());
        cards_->deleteLater();
        column_->replaceWidget(cards_, cards);
    } else {
        column_->addWidget(cards);
    }
    cards_ = cards;
    // Focus goes back by object name. A widget without a name, or whose name no longer exists, for
    // example because its block was deleted, gets no focus.
    if (!focusName.isEmpty())
        if (auto* w = cards_->findChild<QWidget*>(focusName))
            w->setFocus(Qt::OtherFocusReason);
}

QWidget* BlockEditorScreen::buildBlockCard(int index, QWidget* parent)
{
    const Block& block = doc_.blocks[size_t(index)];
    // The prefix, for example "block3-", keeps widget names unique across cards. Because names
    // depend on the index, moving a block changes the names of its widgets.
    const QString prefix = QStringLiteral("block%1-").arg(index);
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("blockCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#blockCard { background: white; border: 1px solid #e2e8f0; border-radius: 8px; }"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(10, 8, 10, 8);

    auto* top = new QHBoxLayout;
    auto* type = new QComboBox(card);
    type->setObjectName(prefix + QStringLiteral("type"));
    type->setAccessibleName(QStringLiteral("Block type"));
    for (const auto& [label, value] : kTypes)
        type->addItem(QString::fromUtf8(label), QString::fromLatin1(value));
    // A type outside kTypes is added as an extra item, so the combo shows it instead of no
    // selection.
    if (type->findData(block.type) < 0)
        type->addItem(typeLabel(block.type), block.type);
    type->setCurrentIndex(type->findData(block.type));
    // activated fires only on a user's choice, not on setCurrentIndex above, so building the combo
    // does not edit the document.
    connect(type, &QComboBox::activated, this, [this, index, type] {
        const QString t = type->currentData().toString();
        edit([index, t](const StructuredDocument& d) { return setBlockType(d, index, t); });
    });
    auto* align = new QComboBox(card);
    align->setObjectName(prefix + QStringLiteral("alignment"));
    align->setAccessibleName(QStringLiteral("Alignment"));
    for (const auto& [label, value] : kAlignments)
        align->addItem(QString::fromUtf8(label), QString::fromLatin1(value));
    // An unknown or missing alignment shows as Left. The document keeps its value until the user
    // picks one.
    align->setCurrentIndex(std::max(0, align->findData(block.alignment)));
    connect(align, &QComboBox::activated, this, [this, index, align] {
        const QString a = align->currentData().toString();
        edit([index, a](const StructuredDocument& d) { return setBlockAlignment(d, index, a); });
    });
    top->addWidget(type);
    top->addWidget(align);
    top->addStretch(1);
    // Adds a toolbar button whose click runs change through edit() with a redraw. Move up and move
    // down pass -1 and +1 to moveBlock.
    const auto action = [&](const QString& text, const QString& name, const QString& tip, auto change) {
        auto* b = new QPushButton(text, card);
        b->setObjectName(prefix + name);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        connect(b, &QPushButton::clicked, this, [this, change] { edit(change); });
        top->addWidget(b);
    };
    action(QStringLiteral("↑"), QStringLiteral("up"), QStringLiteral("Move up"),
           [index](const StructuredDocument& d) { return moveBlock(d, index, -1); });
    action(QStringLiteral("↓"), QStringLiteral("down"), QStringLiteral("Move down"),
           [index](const StructuredDocument& d) { return moveBlock(d, index, 1); });
    action(QStringLiteral("Delete block"), QStringLiteral("delete"), QStringLiteral("Delete block"),
           [index](const StructuredDocument& d) { return deleteBlock(d, index); });
    col->addLayout(top);

    // A table block shows the table editor in place of the runs and the paragraph formatting.
    if (block.type == QLatin1String("table")) {
        col->addWidget(buildTable(index, card));
        return card;
    }

    auto* chips = new QHBoxLayout;
    chips->setSpacing(4);
    for (int r = 0; r < int(block.runs.size()); ++r) {
        const Run& run = block.runs[size_t(r)];
        // A chip shows at most the first 80 characters of its run, and its tooltip shows the whole
        // text.
        auto* chip = new QPushButton(run.text.isEmpty() ? QStringLiteral("(empty)") : run.text.left(80), card);
        chip->setObjectName(prefix + QStringLiteral("run%1").arg(r));
        chip->setToolTip(run.text);
        QFont f = chip->font();
        f.setBold(run.bold);
        f.setItalic(run.italic);
        f.setUnderline(run.underline);
        // The chip shows double strike as a plain strike.
        f.setStrikeOut(run.strike || run.doubleStrike);
        if (run.fontFamily)
            f.setFamily(*run.fontFamily);
        chip->setFont(f);
        // The selected run's chip gets a 2px blue border, and the others get a 1px grey one.
        const bool selected = selectedRun_ && selectedRun_->first == index && selectedRun_->second == r;
        QString style = QStringLiteral("QPushButton { padding: 2px 6px; border: %1; border-radius: 4px;")
                            .arg(selected ? QStringLiteral("2px solid #2563eb") : QStringLiteral("1px solid #cbd5e1"));
        // Text colour and highlight colour reach the chip only when they are valid hex.
        if (run.color && isHex(*run.color))
            style += QStringLiteral(" color: #%1;").arg(*run.color);
        if (run.highlight && isHex(*run.highlight))
            style += QStringLiteral(" background: #%1;").arg(*run.highlight);
        chip->setStyleSheet(style + QStringLiteral(" }"));
        connect(chip, &QPushButton::clicked, this, [this, index, r] { selectRun(index, r); });
        chips->addWidget(chip);
    }
    auto* addRun = new QPushButton(QStringLiteral("+ Run"), card);
    addRun->setObjectName(prefix + QStringLiteral("addRun"));
    connect(addRun, &QPushButton::clicked, this, [this, index] {
        edit([index](const StructuredDocument& d) { return appendRun(d, index); });
    });
    chips->addWidget(addRun);
    chips->addStretch(1);
    col->addLayout(chips);

    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    // Seven text attributes are laid out two per grid row, at row cell/2 and column cell%2. For
    // example, Border is cell 6, so it goes to row 3, column 0. Shading then takes cell 7, which
    // is row 3, column 1.
    const std::pair<const char*, const char*> keys[] = {
        {"Line height ", "lineHeight"},  {"Margin left ", "marginLeft"},     {"Margin right ", "marginRight"},
        {"Margin top ", "marginTop"},    {"Margin bottom ", "marginBottom"}, {"List style ", "listStyle"},
        {"Border ", "border"}};
    int cell = 0;
    for (const auto& [label, key] : keys) {
        QLineEdit* e = field(prefix + QString::fromLatin1(key), attrText(block.attrs, key), body,
                             [this, index, key](const QString& typed) {
                                 const QString text = typed.trimmed();
                                 edit([index, key, text](const StructuredDocument& d) {
                                     // A trimmed empty entry writes null, which clears the
                                     // attribute. Without a redraw the field keeps what was typed.
                                     return mergeBlockAttrs(d, index, Json::object({{key, text.isEmpty() ? Json(nullptr)
                                                                                                         : Json(text.toStdString())}}));
                                 }, false);
                             });
        grid->addWidget(labelled(QString::fromUtf8(label), e, body), cell / 2, cell % 2);
        ++cell;
    }
    // Shading is written in the rgb() form paragraphs use.
    std::optional<QString> shading;
    // Only the exact form "rgb(r, g, b)" with single spaces is read. For example, "rgb(255, 0, 0)"
    // shows as FF0000. Any other form shows as "(none)".
    static const QRegularExpression rgb(QStringLiteral("^rgb\\((\\d+), (\\d+), (\\d+)\\)$"));
    if (const QRegularExpressionMatch m = rgb.match(attrText(block.attrs, "backgroundColor")); m.hasMatch())
        shading = QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).name().mid(1).toUpper();
    // The chosen hex is written back in rgb() form, so "FF8000" is stored as "rgb(255, 128, 0)".
    // The edit redraws, so the button shows the new colour.
    auto* shade = colourButton(prefix + QStringLiteral("shading"), shading, body, [this, index](const QString& hex) {
        const QColor c(QLatin1Char('#') + hex);
        const QString value = QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
        edit([index, value](const StructuredDocument& d) {
            return mergeBlockAttrs(d, index, Json::object({{"backgroundColor", value.toStdString()}}));
        });
    });
    grid->addWidget(labelled(QStringLiteral("Shading "), shade, body), cell / 2, cell % 2);
    col->addWidget(collapsible(prefix + QStringLiteral("paragraph"), QStringLiteral("Paragraph formatting"), body, card));
    return card;
}

QWidget* BlockEditorScreen::buildTable(int index, QWidget* parent)
{
    const Block& block = doc_.blocks[size_t(index)];
    const QString prefix = QStringLiteral("block%1-").arg(index);
    // The rows and formats are read from the block's attrs. The column count is the widest row and
    // is never below 1, even for an empty table.
    const Json rows = block.attrs.value("rows", Json::array());
    const Json formats = block.attrs.value("cellFormats", Json::array());
    int columns = 1;
    for (const Json& row : rows)
        columns = std::max(columns, int(row.size()));

    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* sizes = new QHBoxLayout;
    const auto spin = [&](const QString& name, const QString& label, int value, int maximum, bool isRows) {
        auto* s = new QSpinBox(box);
        s->setObjectName(prefix + name);
        // The limits of 50 rows and 20 columns are the table limits.
        s->setRange(1, maximum);
        s->setValue(std::max(1, value));
        // The handler reads the current rows from doc_, not the copy taken at build time. Cell
        // text may have changed since then without a rebuild. If neither count changes it does
        // nothing. Otherwise it resizes, and a 3×4 table with Rows set to 5 becomes resizeTable(d,
        // index, 5, 4).
        connect(s, &QSpinBox::editingFinished, this, [this, s, index, isRows] {
            const Block& b = doc_.blocks[size_t(index)];
            const Json r = b.attrs.value("rows", Json::array());
            int c = 1;
            for (const Json& row : r)
                c = std::max(c, int(row.size()));
            const int rowsWanted = isRows ? s->value() : std::max(1, int(r.size()));
            const int columnsWanted = isRows ? c : s->value();
            if (rowsWanted == int(r.size()) && columnsWanted == c)
                return;
            edit([=](const StructuredDocument& d) { return resizeTable(d, index, rowsWanted, columnsWanted); });
        });
        sizes->addWidget(labelled(label, s, box));
    };
    spin(QStringLiteral("rows"), QStringLiteral("Rows "), int(rows.size()), 50, true);
    spin(QStringLiteral("columns"), QStringLiteral("Columns "), columns, 20, false);
    sizes->addStretch(1);
    col->addLayout(sizes);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // One field is made for each stored cell, so uneven rows give an uneven grid. The fields are
    // named like "block2-cell0-1", and their accessible names count from 1.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            QLineEdit* e = field(prefix + QStringLiteral("cell%1-%2").arg(r).arg(c), efficiency::jsonString(rows[size_t(r)][size_t(c)]),
                                 box, [this, index, r, c](const QString& text) {
                                     // Cell text is stored without a redraw, so typing moves on
                                     // from cell to cell without a rebuild.
                                     edit([=](const StructuredDocument& d) { return setCellText(d, index, r, c, text); }, false);
                                 });
            e->setAccessibleName(QStringLiteral("Cell %1,%2").arg(r + 1).arg(c + 1));
            // These properties are what the focusChanged handler reads to set cell_.
            e->setProperty("cellBlock", index);
            e->setProperty("cellRow", r);
            e->setProperty("cellColumn", c);
            grid->addWidget(e, r, c);
        }
    col->addLayout(grid);

    // The format panel appears only under the table that holds cell_. It is left out when cell_
    // falls outside the rows, for example after the table shrank.
    if (cell_.block == index && cell_.row < int(rows.size()) && cell_.column < int(rows[size_t(cell_.row)].size())) {
        const int r = cell_.row;
        const int c = cell_.column;
        // A missing, short or non-object format counts as empty, so every control shows its
        // default.
        const Json format = size_t(r) < formats.size() && size_t(c) < formats[size_t(r)].size()
                                    && formats[size_t(r)][size_t(c)].is_object()
                                ? formats[size_t(r)][size_t(c)]
                                : Json::object();
        auto* panel = new QHBoxLayout;
        panel->addWidget(new QLabel(QStringLiteral("Cell %1,%2:").arg(r + 1).arg(c + 1), box));
        const auto check = [&](const QString& label, const char* key) {
            auto* b = new QCheckBox(label, box);
            b->setObjectName(prefix + QStringLiteral("cellformat-") + QString::fromLatin1(key));
            // A box is checked only when the value is exactly true. A missing value or any other
            // value leaves it unchecked.
            b->setChecked(format.value(key, Json(false)) == true);
            connect(b, &QCheckBox::toggled, this, [this, index, r, c, key](bool on) {
                // Each toggle merges one key into that cell's format and redraws.
                edit([=](const StructuredDocument& d) { return mergeCellFormat(d, index, r, c, Json::object({{key, on}})); });
            });
            panel->addWidget(b);
        };
        check(QStringLiteral("Bold"), "bold");
        check(QStringLiteral("Italic"), "italic");
        auto* cellAlign = new QComboBox(box);
        cellAlign->setObjectName(prefix + QStringLiteral("cellformat-align"));
        for (const auto& [label, value] : kAlignments)
            if (QLatin1String(value) != QLatin1String("justify"))
                cellAlign->addItem(QString::fromUtf8(label), QString::fromLatin1(value));
        // A missing align shows as "left", and an unknown value shows as the first item.
        cellAlign->setCurrentIndex(std::max(0, cellAlign->findData(efficiency::jsonString(format.value("align", Json("left"))))));
        connect(cellAlign, &QComboBox::activated, this, [this, index, r, c, cellAlign] {
            const std::string a = cellAlign->currentData().toString().toStdString();
            edit([=](const StructuredDocument& d) { return mergeCellFormat(d, index, r, c, Json::object({{"align", a}})); });
        });
        panel->addWidget(labelled(QStringLiteral("Align "), cellAlign, box));
        check(QStringLiteral("Merged (no own content)"), "merged");
        panel->addStretch(1);
        col->addLayout(panel);
    }
    return box;
}

QWidget* BlockEditorScreen::buildRunPanel(QWidget* parent)
{
    const int b = selectedRun_->first;
    const int r = selectedRun_->second;
    const Run& run = doc_.blocks[size_t(b)].runs[size_t(r)];
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("selectedRunPanel"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#selectedRunPanel { background: #f8fafc; border: 1px solid #cbd5e1; border-radius: 8px; }"));
    auto* col = new QVBoxLayout(box);
    auto* heading = new QLabel(QStringLiteral("Selected run"), box);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    col->addWidget(heading);

    // Merges members into the selected run. again defaults to true, so a redraw follows. The
    // underline style field passes false instead.
    const auto merge = [this, b, r](Json members, bool again = true) {
        edit([=](const StructuredDocument& d) { return mergeRun(d, b, r, members); }, again);
    };
    // Run text is applied with a redraw, so the chip above shows the new text.
    col->addWidget(labelled(QStringLiteral("Text "), field(QStringLiteral("runText"), run.text, box, [this, b, r](const QString& text) {
                                edit([=](const StructuredDocument& d) { return setRunText(d, b, r, text); });
                            }),
                            box));

    auto* marks = new QGridLayout;
    const struct {
        const char* label;
        const char* key;
        bool on;
    } checks[] = {{" Bold", "bold", run.bold},
                  {" Italic", "italic", run.italic},
                  {" Underline", "underline", run.underline},
                  {" Strike", "strike", run.strike},
                  {" Double strike", "doubleStrike", run.doubleStrike},
                  {" Superscript", "superscript", run.superscript},
                  {" Subscript", "subscript", run.subscript},
                  {" Outline", "outline", run.outline},
                  {" Kerning", "kerningEnabled", run.kerningEnabled}};
    int i = 0;
    for (const auto& c : checks) {
        auto* box2 = new QCheckBox(QString::fromUtf8(c.label), box);
        box2->setObjectName(QStringLiteral("run-") + QString::fromLatin1(c.key));
        box2->setChecked(c.on);
        const QString key = QString::fromLatin1(c.key);
        // One key is sent, plus the flags it turns off. Checking Subscript sends {"subscript":
        // true, "superscript": false}. Double strike turns strike off, but strike does not turn
        // double strike off. Underline also sets underlineStyle to "single", or to null when it is
        // unchecked.
        connect(box2, &QCheckBox::toggled, this, [merge, key](bool on) {
            Json m = Json::object({{key.toStdString(), on}});
            if (on && key == QLatin1String("superscript"))
                m["subscript"] = false;
            if (on && key == QLatin1String("subscript"))
                m["superscript"] = false;
            if (on && key == QLatin1String("doubleStrike"))
                m["strike"] = false;
            if (key == QLatin1String("underline"))
                m["underlineStyle"] = on ? Json("single") : Json(nullptr);
            merge(m);
        });
        // Five checks go on each row, so the nine checks fill rows 0 and 1.
        marks->addWidget(box2, i / 5, i % 5);
        ++i;
    }
    col->addLayout(marks);

    auto* grid = new QGridLayout;
    auto* font = new QComboBox(box);
    font->setObjectName(QStringLiteral("runFont"));
    font->addItem(QStringLiteral("(default)"));
    font->addItems({QStringLiteral("Calibri"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                    QStringLiteral("Georgia"), QStringLiteral("Courier New"), QStringLiteral("Verdana")});
    // A stored font that is not in the list is added to it, so the combo can show it instead of
    // "(default)".
    if (run.fontFamily && font->findText(*run.fontFamily) < 0)
        font->addItem(*run.fontFamily);
    font->setCurrentIndex(run.fontFamily ? font->findText(*run.fontFamily) : 0);
    connect(font, &QComboBox::activated, this, [merge, font](int index) {
        // Item 0 is "(default)" and writes null. Any other item writes its text.
        merge(Json::object({{"fontFamily", index == 0 ? Json(nullptr) : Json(font->currentText().toStdString())}}));
    });
    grid->addWidget(labelled(QStringLiteral("Font "), font, box), 0, 0);
    const auto number = [&](const QString& name, const QString& label, const std::optional<double>& value, const char* key,
                            double minimum, double maximum, int row, int column) {
        QLineEdit* e = field(name, optionalNumber(value), box, [this, merge, key, minimum, maximum](const QString& typed) {
            const QString text = typed.trimmed();
            // An empty entry clears the value. A value that is not a number or is outside
            // [minimum, maximum] is refused, for example a size of 2000 against the limit of 1638.
            if (text.isEmpty())
                return merge(Json::object({{key, nullptr}}));
            bool ok = false;
            const double v = text.toDouble(&ok);
            if (!ok || v < minimum || v > maximum) {
                scheduleRedraw();   // the stored value shows again
                return;
            }
            merge(Json::object({{key, v}}));
        });
        grid->addWidget(labelled(label, e, box), row, column);
    };
    // Font size accepts values from 1 to 1638.
    number(QStringLiteral("runSize"), QStringLiteral("Size "), run.fontSize, "fontSize", 1, 1638, 0, 1);
    grid->addWidget(labelled(QStringLiteral("Color "), colourButton(QStringLiteral("runColor"), run.color, box, [merge](const QString& hex) {
                                 merge(Json::object({{"color", hex.toStdString()}}));
                             }),
                             box),
                    1, 0);
    auto* highlight = new QWidget(box);
    auto* hrow = new QHBoxLayout(highlight);
    hrow->setContentsMargins(0, 0, 0, 0);
    hrow->addWidget(colourButton(QStringLiteral("runHighlight"), run.highlight, highlight, [merge](const QString& hex) {
        merge(Json::object({{"highlight", hex.toStdString()}}));
    }));
    auto* clear = new QPushButton(QStringLiteral("Clear"), highlight);
    clear->setObjectName(QStringLiteral("runHighlightClear"));
    // Clearing writes a null highlight, and the button then shows "(none)".
    connect(clear, &QPushButton::clicked, this, [merge] { merge(Json::object({{"highlight", nullptr}})); });
    hrow->addWidget(clear);
    grid->addWidget(labelled(QStringLiteral("Highlight "), highlight, box), 1, 1);
    grid->addWidget(labelled(QStringLiteral("Underline style "),
                             field(QStringLiteral("runUnderlineStyle"), run.underlineStyle.value_or(QString()), box,
                                   [merge](const QString& typed) {
                                       const QString text = typed.trimmed();
                                       // An empty style writes null. Because again is false, the
                                       // Underline checkbox does not change until the next
                                       // rebuild.
                                       merge(Json::object({{"underlineStyle", text.isEmpty() ? Json(nullptr)
                                                                                             : Json(text.toStdString())}}),
                                             false);
                                   }),
                             box),
                    2, 0);
    grid->addWidget(labelled(QStringLiteral("Underline color "),
                             colourButton(QStringLiteral("runUnderlineColor"), run.underlineColor, box,
                                          [merge](const QString& hex) {
                                              merge(Json::object({{"underlineColor", hex.toStdString()}}));
                                          }),
                             box),
                    2, 1);
    auto* wordsOnly = new QCheckBox(QStringLiteral(" Underline words only"), box);
    wordsOnly->setObjectName(QStringLiteral("runUnderlineWordsOnly"));
    wordsOnly->setChecked(run.underlineWordsOnly);
    connect(wordsOnly, &QCheckBox::toggled, this, [merge](bool on) { merge(Json::object({{"underlineWordsOnly", on}})); });
    grid->addWidget(wordsOnly, 3, 0);
    // Character spacing and position accept -100 to 100, and scale accepts 1 to 600 per cent.
    number(QStringLiteral("runCharSpacing"), QStringLiteral("Char spacing "), run.charSpacing, "charSpacing", -100, 100, 4, 0);
    number(QStringLiteral("runCharPosition"), QStringLiteral("Char position "), run.charPosition, "charPosition", -100, 100, 4, 1);
    number(QStringLiteral("runCharScale"), QStringLiteral("Char scale % "), run.charScale, "charScale", 1, 600, 5, 0);
    col->addLayout(grid);

    auto* actions = new QHBoxLayout;
    // Splitting is offered only for runs of two or more characters. The spin box then allows
    // positions 1 to length−1, so "Hello" allows 1 to 4.
    if (run.text.size() >= 2) {
        auto* at = new QSpinBox(box);
        at->setObjectName(QStringLiteral("runSplitAt"));
        at->setRange(1, int(run.text.size()) - 1);
        actions->addWidget(labelled(QStringLiteral("Split at character "), at, box));
        auto* split = new QPushButton(QStringLiteral("Split run"), box);
        split->setObjectName(QStringLiteral("runSplit"));
        connect(split, &QPushButton::clicked, this, [this, at, b, r] {
            const int position = at->value();
            edit([=](const StructuredDocument& d) { return splitRun(d, b, r, position); });
        });
        actions->addWidget(split);
    }
    auto* remove = new QPushButton(QStringLiteral("Delete run"), box);
    remove->setObjectName(QStringLiteral("runDelete"));
    connect(remove, &QPushButton::clicked, this, [this, b, r] {
        // The selection is reset before the run is deleted, so the next rebuild does not build the
        // panel for that run.
        selectedRun_.reset();
        edit([=](const StructuredDocument& d) { return deleteRun(d, b, r); });
    });
    actions->addWidget(remove);
    auto* close = new QPushButton(QStringLiteral("Close"), box);
    close->setObjectName(QStringLiteral("runClose"));
    // Closing only hides the panel. It does not change the document.
    connect(close, &QPushButton::clicked, this, [this] {
        selectedRun_.reset();
        scheduleRedraw();
    });
    actions->addWidget(close);
    actions->addStretch(1);
    col->addLayout(actions);
    return box;
}

void BlockEditorScreen::submitForGrading()
{
    // Fields being edited apply first.
    if (QWidget* w = QApplication::focusWidget(); w && cards_ && cards_->isAncestorOf(w))
        if (auto* e = qobject_cast<QLineEdit*>(w))
            Q_EMIT e->editingFinished();
    // The current document is marked as JSON, and result_ keeps the result for buildResult.
    result_ = markWithoutValidation(paper_, documentToJson(doc_));
    // The attempt is saved only when a results service is present. The marks stay on screen either
    // way.
    if (context_.services.results)
        context_.services.results->saveAttempt(wordAttempt(paper_, *result_, 0), nullptr, {});
    // The rebuild adds the result section under the submit button.
    scheduleRedraw();
}

QWidget* BlockEditorScreen::buildResult(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("gradingResult"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Result"), box);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    heading->setFont(f);
    col->addWidget(heading);
    // The total is shown against the version's maximum marks, as "Total: 7 / 10".
    auto* total = new QLabel(QStringLiteral("Total: ") + efficiency::numberText(result_->total) + QStringLiteral(" / ")
                                 + efficiency::numberText(paper_.version.maximumMarks),
                             box);
    total->setObjectName(QStringLiteral("gradingTotal"));
    col->addWidget(total);
    // The Passed line appears only when the version has passing marks.
    if (paper_.version.passingMarks) {
        auto* passed = new QLabel(QStringLiteral("Passed: ") + (result_->passed ? QStringLiteral("Yes") : QStringLiteral("No")), box);
        passed->setObjectName(QStringLiteral("gradingPassed"));
        col->addWidget(passed);
    }
    QString list = QStringLiteral("<ol>");
    // Each question's line is numbered from 1 and shows the marks it earned and its maximum, for
    // example "Q2: 3 / 5".
    for (size_t i = 0; i < result_->questions.size(); ++i)
        list += QStringLiteral("<li>Q%1: %2 / %3</li>")
                    .arg(i + 1)
                    .arg(efficiency::numberText(result_->questions[i].marks), efficiency::numberText(result_->questions[i].max));
    list += QStringLiteral("</ol>");
    auto* questions = new QLabel(list, box);
    questions->setObjectName(QStringLiteral("gradingQuestions"));
    questions->setTextFormat(Qt::RichText);
    col->addWidget(questions);
    return box;
}

} // namespace lekhora::word
