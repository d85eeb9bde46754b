#pragma once

// The stenography hub (/stenography): quick practice, the student's own dictations and the
// exam simulator, each as a card.

#include "shell/ui/screencontext.h"
#include "typing/ui/boardcard.h"

#include <QList>
#include <QWidget>

namespace lekhora::steno::ui {

// One hub card: a sign, a heading, a line of text and "Open →"; the whole card is the link.
class HubCard : public shell::LinkCard {
    Q_OBJECT
public:
    HubCard(const QString& sign, const QString& title, const QString& text, const QString& address,
            QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString text() const { return text_; }
    QString address() const { return address_; }

protected:
    void applyStyle() override;

private:
    QString title_;
    QString text_;
    QString address_;
};

class StenoHubScreen : public QWidget {
    Q_OBJECT
public:
    explicit StenoHubScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    const QList<HubCard*>& cards() const { return cards_; }

private:
    shell::ScreenContext context_;
    QList<HubCard*> cards_;
};

} // namespace lekhora::steno::ui
