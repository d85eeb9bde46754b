/*
 * Builds a small report widget for a finished test. It shows the score's net WPM as a label above
 * a "Try Again" button, which calls tryAgain when clicked.
 */
#include "typing/ui/runnerreport.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

QWidget* makeRunnerReport(const RunnerReportRequest& request, std::function<void()> tryAgain,
                          std::function<void(const QString& address)>, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* c = new QVBoxLayout(w);
    c->addWidget(new QLabel(QString::number(request.score.netWpm), w));
    auto* b = new QPushButton(QStringLiteral("Try Again"), w);
    QObject::connect(b, &QPushButton::clicked, w, tryAgain);
    c->addWidget(b);
    return w;
}

} // namespace lekhora::typing::ui
