#pragma once

// Buttons left to right that wrap onto further rows when the width runs out, so a bar of tools
// shows every button whole in any window width (down to the widest single button). Each row's
// items are centred vertically; rows grow as tall as their tallest item.

#include <QLayout>
#include <QList>

namespace lekhora::typing::ui {

class ToolFlowLayout : public QLayout {
public:
    explicit ToolFlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~ToolFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the visible items out in `rect` (placing them when `place`) and returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

} // namespace lekhora::typing::ui
