#pragma once

#include <QString>

namespace lekhora::host {

// Paths of the compiled-in images and fonts (content/ is compiled in under ":/").
inline QString logoResource() { return QStringLiteral(":/images/logo-256.png"); }      // 256 × 256
inline QString logoVectorResource() { return QStringLiteral(":/images/logo.svg"); }     // same mark, any size
inline QString appIconResource() { return QStringLiteral(":/images/logo.svg"); }
inline QString iconResource(const QString& name) { return QStringLiteral(":/icons/") + name + QStringLiteral(".svg"); }
inline QString krutiDevFontResource() { return QStringLiteral(":/fonts/KrutiDev010.ttf"); }

} // namespace lekhora::host
