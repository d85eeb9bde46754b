#pragma once

#include "shell/section.h"
#include "typing/inputsystem.h"
#include "typing/preset.h"
#include "typing/runnerrules.h"
#include "typing/scoring.h"

#include <QString>

#include <functional>

class QWidget;

namespace lekhora::typing::ui {

// A finished typing test as the result report receives it.
struct RunnerReportRequest {
    Preset preset;
    InputSystem inputSystem;
    QString passageShown;  // Kruti Dev for the Kruti Dev input system
    QString typed;         // as typed
    Score score;
    int backspaces = 0;
    RunMode mode = RunMode::Exam;
    shell::Section section = shell::Section::Exam;
};

// The result report of a typing test, with "Try Again" calling `tryAgain` and the return link
// ("Return to Tests" to /exams in exam mode, "Back" to /learn in practice mode) handed to
// `openAddress`.
QWidget* makeRunnerReport(const RunnerReportRequest& request, std::function<void()> tryAgain,
                          std::function<void(const QString& address)> openAddress, QWidget* parent);

} // namespace lekhora::typing::ui
