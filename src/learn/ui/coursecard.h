#pragma once

#include "shell/ui/linkcard.h"

namespace lekhora::learn::ui {

// A course card of the learn index: a heading, a line of text and "Start →". The whole card is the
// link: click, Enter or Space opens it.
class CourseCard : public shell::LinkCard {
    Q_OBJECT
public:
    CourseCard(const QString& course, const QString& heading, const QString& text, QWidget* parent = nullptr);
    const QString& course() const { return course_; }

protected:
    void applyStyle() override;

private:
    QString course_;
};

} // namespace lekhora::learn::ui
