/*
 * Empties a layout item by item. It either deletes each widget at once or, through retireWidget,
 * hides and unparents it now and deletes it from the event loop.
 */
#include "widgets/layouts.h"

#include <QLayout>
#include <QWidget>

namespace lekhora::widgets {

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void retireLayoutItems(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            retireWidget(w);
        delete item;
    }
}

void retireWidget(QWidget* widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace lekhora::widgets
