#pragma once

// The on-screen keyboard as a heat map: each key tinted from white (no mistakes) to deep red by
// the share of its presses that went wrong, with the rate written on keys pressed often enough
// to judge; keys never pressed stay grey.

#include "keyboard/keyboardlayout.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace lekhora::keyboard::ui {

struct KeyHeat {
    int presses = 0;
    int errors = 0;
};

class KeyHeatMap : public QWidget {
    Q_OBJECT
public:
    explicit KeyHeatMap(QWidget* parent = nullptr);

    void setRows(const KeyboardRows* rows);
    void setFontFamilies(const QStringList& families);
    // By key record `key`.
    void setHeat(const QHash<QString, KeyHeat>& heat);
    const QHash<QString, KeyHeat>& heat() const { return heat_; }

    // Presses a key needs before its rate is written on it.
    static constexpr int kMinPressesShown = 3;
    // The tint of an error rate (0..1).
    static QColor heatColour(double rate);
    static void paintHeatMap(QPainter& painter, const QRectF& area, const KeyboardRows& rows,
                             const QHash<QString, KeyHeat>& heat, const QStringList& families);

    QSize sizeHint() const override { return {640, 230}; }
    QSize minimumSizeHint() const override { return {300, 120}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return std::max(110, width * 36 / 100); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const KeyboardRows* rows_ = nullptr;
    QStringList families_;
    QHash<QString, KeyHeat> heat_;
};

} // namespace lekhora::keyboard::ui
