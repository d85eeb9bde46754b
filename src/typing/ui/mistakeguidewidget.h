#pragma once

// The folded error guide: whether pricing each word reconciles with the saved penalty, then every
// kind of mistake the test grades with a drawn example, its meaning and whether it is a full or a
// half mistake — as a table, or as cards on a narrow window.

#include "typing/mistakeguide.h"

#include <QFont>
#include <QWidget>

class QToolButton;

namespace lekhora::typing::ui {

class MistakeGuideWidget : public QWidget {
public:
    MistakeGuideWidget(const MistakeGuide& guide, const QFont& textFont, QWidget* parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseForm();

    QToolButton* toggle_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* table_ = nullptr;
    QWidget* cards_ = nullptr;
};

} // namespace lekhora::typing::ui
