/*
 * Renders the bundled SVG icons and the logo to pixmaps and caches each one in QPixmapCache under
 * a key built from every input. Icons are tinted by painting the colour over the shape in SourceIn
 * mode, so only drawn pixels take it. tintedIconSet bundles the 1x and 2x renders into one QIcon.
 */
#include "shell/ui/icons.h"

#include "host/resources.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace lekhora::shell {

namespace {

QPixmap renderSvg(const QString& path, int size, qreal dpr)
{
    // Device pixels are rounded up. Size 32 at ratio 1.5 gives 48; at ratio 1.25 it gives 40.
    const int px = int(std::ceil(size * dpr));
    QPixmap pm(px, px);
    pm.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    // A missing or unreadable SVG leaves a fully transparent pixmap instead of failing.
    if (renderer.isValid()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    }
    pm.setDevicePixelRatio(dpr);
    return pm;
}

} // namespace

QPixmap tintedIcon(const QString& name, const QColor& color, int size, qreal dpr)
{
    // The key holds the colour with alpha, the size and the ratio, so each combination is cached
    // separately.
    const QString key = QStringLiteral("lekhora-icon:%1:%2:%3:%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap pm = renderSvg(host::iconResource(name), size, dpr);
    {
        QPainter p(&pm);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The painter works in logical units once the ratio is set, so dividing by dpr covers the
        // whole pixmap.
        p.fillRect(QRectF(0, 0, pm.width() / dpr, pm.height() / dpr), color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon tintedIconSet(const QString& name, const QColor& color, int size)
{
    QIcon icon;
    icon.addPixmap(tintedIcon(name, color, size, 1.0));
    // Both densities are added so the icon picks whichever matches the screen.
    icon.addPixmap(tintedIcon(name, color, size, 2.0));
    return icon;
}

QPixmap sectionIcon(Section section, int size, qreal dpr)
{
    return sectionIcon(section, size, QColor(sectionInfo(section).accent), dpr);
}

QPixmap sectionIcon(Section section, int size, const QColor& color, qreal dpr)
{
    return tintedIcon(sectionInfo(section).iconName, color, size, dpr);
}

QPixmap logoPixmap(int size, qreal dpr)
{
    const QString key = QStringLiteral("lekhora-logo:%1:%2").arg(size).arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap pm = renderSvg(host::logoVectorResource(), size, dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

} // namespace lekhora::shell
