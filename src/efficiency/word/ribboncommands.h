#pragma once

// The word-processor editor's command catalogue: tabs, their groups and the commands in each, with
// the identifiers that capability profiles switch and that a document's `operations` list records.

#include <QString>
#include <QStringList>

#include <vector>

namespace lekhora::word {

enum class CommandKind { Button, Font, Size, Color };

struct RibbonCommand {
    QString id;
    QString label;
    CommandKind kind = CommandKind::Button;
    bool menu = false;   // opens a menu or gallery (a split button's arrow)
};

struct RibbonGroup {
    QString id;
    QString label;
    std::vector<RibbonCommand> commands;
};

struct RibbonTab {
    QString id;          // "File", "Home", "Insert", "Design", "Page Layout", "View"
    std::vector<RibbonGroup> groups;
};

const std::vector<RibbonTab>& ribbonTabs();

// Every command identifier of the catalogue, in catalogue order.
const QStringList& commandIds();
bool isKnownCommand(const QString& id);

// Commands that only change the view or the selection; they are never recorded in `operations`.
bool isViewOrSelectionCommand(const QString& id);

// The catalogue entry of an identifier (nullptr when unknown), with its tab and group.
const RibbonCommand* findCommand(const QString& id, QString* tab = nullptr, QString* group = nullptr);

// What a ribbon action records in `operations`: the identifier itself, or for an alias the command
// that governs it ("thumbnails" → "documentMap", "zoom" → "zoom100", "pageWidth" → "twoPages",
// "formatPainterSticky" → "formatPainter", line-spacing menu actions → "lineSpacing", …); nothing
// for "clearCharacterFormatting", for view and selection commands and for unknown names.
QString recordedOperation(const QString& action);

} // namespace lekhora::word
