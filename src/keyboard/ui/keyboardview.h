#pragma once

#include "keyboard/keyboardlayout.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace lekhora::keyboard::ui {

// The on-screen keyboard: five rows of keys tinted in the colour of the finger that presses
// them, with the next key to press lit in full colour. When Shift is needed the small corner
// character of the lit key turns dark; the Shift keys themselves are never lit.
class KeyboardView : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardView(QWidget* parent = nullptr);

    void setRows(const KeyboardRows* rows);
    // Font families for the key characters (the Kruti Dev font on the Hindi layout, so that the
    // key caps show the signs that font draws).
    void setFontFamilies(const QStringList& families);
    // Lights `key` (a key record's `key`, spaces ignored), or nothing.
    void setActiveKey(const std::optional<QString>& key, bool shiftNeeded);
    // Lights the key that types `character`, or nothing when no key does.
    void showNextCharacter(const QString& character);

    std::optional<QString> activeKey() const { return active_; }
    bool shiftNeeded() const { return shift_; }
    // The drawn rectangle of a key, for tests and tooltips; empty when absent.
    QRectF keyRect(const QString& key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct PlacedKey {
        const KeyRecord* record;
        QRectF rect;
    };

    void layoutKeys();
    void ensureLayout();
    void updateKey(const std::optional<QString>& key);
    const PlacedKey* placedKey(const QString& key) const;
    double keyHeightFor(double width) const;

    const KeyboardRows* rows_ = nullptr;
    std::vector<PlacedKey> placed_;
    QStringList families_;
    QFont mainFont_;
    QFont cornerFont_;
    QFont nameFont_;
    std::optional<QString> active_;
    bool shift_ = false;
    bool layoutDirty_ = true;
    QSize layoutSize_;
};

} // namespace lekhora::keyboard::ui
