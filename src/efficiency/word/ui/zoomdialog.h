#pragma once

// The "Zoom" dialog (200, 150, 100, 75 and 50 percent, Page width, Whole page, Many pages and a
// percentage from 10 to 500) and the zoom that fits the page into the visible area.

#include <QDialog>
#include <QSizeF>

#include <functional>

class QSpinBox;

namespace lekhora::word {

enum class ZoomFit { OnePage, MultiplePages, PageWidth };

// One Page fits the sheet's height, Multiple Pages two sheet widths, Page Width one sheet width,
// into the visible area (less the 24-pixel margin around the sheets); 10 to 500 percent.
int zoomToFit(ZoomFit fit, const QSizeF& visible, const QSizeF& sheet);

class ZoomDialog : public QDialog {
    Q_OBJECT

public:
    // `fit` turns a fit into a percentage for the visible area.
    ZoomDialog(int current, std::function<int(ZoomFit)> fit, QWidget* parent = nullptr);
    int percent() const;

private:
    QSpinBox* percent_ = nullptr;
};

} // namespace lekhora::word
