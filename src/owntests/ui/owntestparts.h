#pragma once

// Pieces the own-tests screen's form and list share: the section whose colours they wear, the
// white card they sit on and a plain-text label.

#include "owntests/owntestform.h"
#include "shell/section.h"

#include <QString>

class QLabel;
class QWidget;

namespace lekhora::owntests::ui {

// Said when a chosen or stored audio file does not start like a recording.
inline const QString kNotAudioMessage =
    QStringLiteral("That file is not a recording this program can play. Choose an MP3, M4A, WAV, OGG or WEBM recording.");

shell::Section accentSection(OwnTestKind kind);
// The style sheet of a white rounded card whose object name is `name`.
QString cardStyleSheet(const QString& name);
// A label that shows `text` as it is (never as rich text).
QLabel* plainLabel(const QString& text, QWidget* parent);
// A bold heading a fifth larger than the text around it.
QLabel* cardHeading(const QString& text, QWidget* parent);

} // namespace lekhora::owntests::ui
