#pragma once

// Lays words out like running text: left to right, wrapping at word boundaries, with the white
// space that follows each word kept as it stands — spaces and tabs as gaps, line feeds as line
// breaks (two of them leave an empty line between paragraphs).

#include <QLayout>
#include <QList>
#include <QStringList>

namespace lekhora::typing::ui {

class WordFlowLayout : public QLayout {
public:
    explicit WordFlowLayout(QWidget* parent = nullptr);
    ~WordFlowLayout() override;

    // Adds a word and the white space after it.
    void addWord(QWidget* word, const QString& separator);
    // The width of one space and the height of an empty line, from the passage's font.
    void setTextMetrics(int spaceWidth, int lineHeight);

    void addItem(QLayoutItem* item) override;
    void invalidate() override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    QStringList separators_;
    // Words keep their size; the sizes and the last height asked for are kept between passes.
    mutable QList<QSize> sizes_;
    mutable int cachedWidth_ = -1;
    mutable int cachedHeight_ = 0;
    int spaceWidth_ = 4;
    int lineHeight_ = 16;
};

} // namespace lekhora::typing::ui
