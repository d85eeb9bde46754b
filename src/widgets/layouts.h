#pragma once

// Emptying a layout whose rows are rebuilt (lists, instruction lines, card grids).

class QLayout;
class QWidget;

namespace lekhora::widgets {

// Removes every item of the layout and deletes its widget at once.
void clearLayout(QLayout* layout);

// Removes every item of the layout; each widget leaves the screen at once and is deleted later,
// back in the event loop. For lists whose own button may be the one being clicked.
void retireLayoutItems(QLayout* layout);

// Takes one widget off the screen now and deletes it back in the event loop.
void retireWidget(QWidget* widget);

} // namespace lekhora::widgets
