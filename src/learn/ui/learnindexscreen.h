#pragma once

#include "shell/ui/screencontext.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace lekhora::learn::ui {

class CourseCard;

// "/learn": the two course cards, each shown while the content feed leaves its rule key
// ("learn:krutidev", "learn:english") switched on.
class LearnIndexScreen : public QWidget {
    Q_OBJECT
public:
    explicit LearnIndexScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    QList<CourseCard*> cards() const { return cards_; }

private:
    void buildCards();
    QWidget* makeWeakSpotLinks(QWidget* parent);

    shell::ScreenContext context_;
    QWidget* cardArea_ = nullptr;
    QHBoxLayout* cardRow_ = nullptr;
    QList<CourseCard*> cards_;
};

} // namespace lekhora::learn::ui
