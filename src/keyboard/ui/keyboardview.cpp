/*
 * Draws the on-screen keyboard from a set of layout rows and lights the key to press next.
 * layoutKeys computes key rectangles and fonts on demand into `placed_`, which points into the
 * rows. Every path that reads geometry (painting, tooltips, repaint requests, keyRect) calls
 * ensureLayout first, and setRows, setFontFamilies and resizing mark the layout stale.
 * showNextCharacter turns a character into a key through findKey and passes it to setActiveKey.
 * setActiveKey stores the trimmed key name and repaints only the old and new keys.
 */
#include "keyboard/ui/keyboardview.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace lekhora::keyboard::ui {
namespace {

constexpr double kPadding = 10.0;
constexpr double kGap = 4.0;
constexpr double kRowUnits = 15.0; // every row spans fifteen standard key widths
constexpr int kRows = 5;

const QColor kPanel(0x1e, 0x29, 0x3b);
const QColor kDarkInk(0x0f, 0x17, 0x2a);

// Trimming makes "Shift " and "Shift" the same name, which is how both Shift keys are matched
// together.
QString trimmedKey(const QString& key)
{
    return key.trimmed();
}

QString fingerLabel(const QString& name)
{
    if (name == finger::thumb)
        return QStringLiteral("thumb");
    // "l-pinky" becomes "left little finger" and "r-index" becomes "right index finger"; any name
    // not starting with 'l' is taken as the right hand.
    const QString hand = name.startsWith(QLatin1Char('l')) ? QStringLiteral("left") : QStringLiteral("right");
    return hand + QLatin1Char(' ') + name.mid(2).replace(QLatin1String("pinky"), QLatin1String("little finger"))
                                           .replace(QLatin1String("index"), QLatin1String("index finger"))
                                           .replace(QLatin1String("middle"), QLatin1String("middle finger"))
                                           .replace(QLatin1String("ring"), QLatin1String("ring finger"));
}

} // namespace

KeyboardView::KeyboardView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // This widget-wide tip shows wherever the pointer is not over a key, since event() handles
    // tooltips over keys itself.
    setToolTip(tr("The next key is lit in the colour of the finger that presses it."));
    setAccessibleName(tr("On-screen keyboard"));
}

void KeyboardView::setRows(const KeyboardRows* rows)
{
    rows_ = rows;
    layoutDirty_ = true;
    update();
}

void KeyboardView::setFontFamilies(const QStringList& families)
{
    families_ = families;
    layoutDirty_ = true;
    update();
}

void KeyboardView::setActiveKey(const std::optional<QString>& key, bool shiftNeeded)
{
    std::optional<QString> normalised;
    if (key)
        normalised = trimmedKey(*key);
    // Comparing the trimmed name avoids a repaint when the same key is asked for again, with or
    // without a trailing space.
    if (normalised == active_ && shiftNeeded == shift_)
        return;
    const std::optional<QString> previous = active_;
    active_ = normalised;
    // Shift is never reported as needed while no key is lit.
    shift_ = normalised ? shiftNeeded : false;
    // Only the two keys that changed are repainted.
    updateKey(previous);
    updateKey(active_);
    // Reads, for example, "Next key: q with Shift", and is cleared when nothing is lit.
    setAccessibleDescription(active_ ? tr("Next key: %1%2").arg(*active_, shift_ ? tr(" with Shift") : QString())
                                     : QString());
}

void KeyboardView::showNextCharacter(const QString& character)
{
    // Without rows or a character nothing can be looked up, so the lit key is cleared. A character
    // that no key types, such as a line break, clears it as well.
    if (!rows_ || character.isEmpty()) {
        setActiveKey(std::nullopt, false);
        return;
    }
    const std::optional<KeyMatch> match = findKey(*rows_, character);
    if (match)
        setActiveKey(match->key, match->shift);
    else
        setActiveKey(std::nullopt, false);
}

QRectF KeyboardView::keyRect(const QString& key) const
{
    const PlacedKey* k = placedKey(key);
    return k ? k->rect : QRectF();
}

double KeyboardView::keyHeightFor(double width) const
{
    // One standard key width is the width minus padding and the fourteen gaps of a full row,
    // divided by fifteen. At 680 px that is (680 - 20 - 56) / 15 ≈ 40.3, giving keys about 37 px
    // tall. At 360 px the 17.4 px result is raised to 24.
    const double unit = (width - 2 * kPadding - (kRowUnits - 1) * kGap) / kRowUnits;
    return std::clamp(unit * 0.92, 24.0, 52.0);
}

int KeyboardView::heightForWidth(int width) const
{
    // Five rows with four gaps between them, plus padding. A width of 680 px gives ceil(221.2) =
    // 222 px.
    return static_cast<int>(std::ceil(2 * kPadding + kRows * keyHeightFor(width) + (kRows - 1) * kGap));
}

QSize KeyboardView::sizeHint() const
{
    return {680, heightForWidth(680)};
}

QSize KeyboardView::minimumSizeHint() const
{
    return {360, heightForWidth(360)};
}

void KeyboardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutDirty_ = true;
}

void KeyboardView::layoutKeys()
{
    layoutDirty_ = false;
    // Storing the size lets ensureLayout spot a resize even when the dirty flag was not set.
    layoutSize_ = size();
    placed_.clear();
    if (!rows_)
        return;
    const double width = this->width();
    const double keyHeight = keyHeightFor(width);
    const double inner = width - 2 * kPadding;
    // Rows are centred vertically in the widget, which may be taller than its height for width.
    const double used = kRows * keyHeight + (kRows - 1) * kGap;
    // When the widget is shorter than the rows need, they start at the top padding instead of
    // being centred.
    double y = std::max(kPadding, (height() - used) / 2.0);
    // A key of w units spans w unit widths plus the w - 1 gaps it covers, so that keys line up
    // from row to row whatever their number; a row narrower than fifteen units is centred.
    const double unit = (inner - (kRowUnits - 1) * kGap) / kRowUnits;
    for (const KeyboardRow& row : *rows_) {
        double units = 0;
        for (const KeyRecord& k : row)
            units += k.width;
        const double rowWidth = units * unit + (units - 1) * kGap;
        double x = kPadding + std::max(0.0, (inner - rowWidth) / 2.0);
        for (const KeyRecord& k : row) {
            // A 2-unit Backspace is two units plus one gap wide, so it ends exactly where two
            // 1-unit keys would.
            const double w = k.width * unit + (k.width - 1) * kGap;
            // Points into *rows_, so the rows must outlive this layout or be replaced through
            // setRows, which marks it stale.
            placed_.push_back({&k, QRectF(x, y, w, keyHeight)});
            x += w + kGap;
        }
        y += keyHeight + kGap;
    }

    QFont base = font();
    if (!families_.isEmpty())
        base.setFamilies(families_);
    mainFont_ = base;
    // Key characters use the layout's font families, while the key names below use the widget's
    // own font in bold.
    mainFont_.setPixelSize(std::max(11, static_cast<int>(keyHeight * 0.42)));
    cornerFont_ = base;
    cornerFont_.setPixelSize(std::max(8, static_cast<int>(keyHeight * 0.26)));
    nameFont_ = font();
    nameFont_.setBold(true);
    nameFont_.setPixelSize(std::max(8, static_cast<int>(keyHeight * 0.26)));
}

const KeyboardView::PlacedKey* KeyboardView::placedKey(const QString& key) const
{
    // The cast lets this const lookup rebuild the cached layout on demand.
    const_cast<KeyboardView*>(this)->ensureLayout();
    // An exact match comes first so that "Shift " finds the right Shift and "Shift" the left one.
    // The trimmed pass then accepts names given with stray spaces.
    for (const PlacedKey& k : placed_)
        if (k.record->key == key)
            return &k;
    const QString wanted = trimmedKey(key);
    for (const PlacedKey& k : placed_)
        if (trimmedKey(k.record->key) == wanted)
            return &k;
    return nullptr;
}

void KeyboardView::ensureLayout()
{
    if (layoutSize_ != size() || layoutDirty_)
        layoutKeys();
}

void KeyboardView::updateKey(const std::optional<QString>& key)
{
    if (!key)
        return;
    // The two pixels of margin cover the 2-pixel outline drawn around a lit key and its
    // antialiased edge.
    ensureLayout();
    // Both Shift keys trim to the same name; repaint every key that matches.
    for (const PlacedKey& k : placed_)
        if (trimmedKey(k.record->key) == *key)
            update(k.rect.adjusted(-2, -2, 2, 2).toAlignedRect());
}

bool KeyboardView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        ensureLayout();
        auto* help = static_cast<QHelpEvent*>(event);
        for (const PlacedKey& k : placed_)
            if (k.rect.contains(help->pos())) {
                // Shows, for example, "q: left little finger". Passing the key's rectangle hides
                // the tip once the pointer leaves that key.
                QToolTip::showText(help->globalPos(), tr("%1: %2").arg(trimmedKey(k.record->key), fingerLabel(k.record->finger)),
                                   this, k.rect.toAlignedRect());
                // Returning true consumes the event, so the widget-wide tooltip does not appear
                // over a key.
                return true;
            }
    }
    return QWidget::event(event);
}

void KeyboardView::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the exposed region is drawn, and keys outside it are skipped below, so a single-key
    // update repaints little.
    p.setClipRegion(event->region());

    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(panel, kPanel);

    const QColor white(Qt::white);
    for (const PlacedKey& placed : placed_) {
        if (!event->region().intersects(placed.rect.toAlignedRect().adjusted(-2, -2, 2, 2)))
            continue;
        const KeyRecord& k = *placed.record;
        const bool character = k.isCharacterKey();
        // Shift keys are left out, so the need for Shift shows only through the darkened corner
        // character of the lit key.
        const bool active = active_ && trimmedKey(k.key) == *active_ && !k.key.startsWith(QLatin1String("Shift"));
        const QColor fingerColor(fingerColour(k.finger));

        // Unlit character keys get a faint tint of their finger's colour (alpha 0x2e of 255), and
        // named keys a faint white.
        QColor background;
        if (active)
            background = fingerColor;
        else if (character)
            background = QColor(fingerColor.red(), fingerColor.green(), fingerColor.blue(), 0x2e);
        else
            background = QColor(255, 255, 255, 15);

        QPainterPath keyPath;
        keyPath.addRoundedRect(placed.rect, 5, 5);
        p.fillPath(keyPath, background);
        if (active) {
            p.setPen(QPen(white, 2));
            p.drawPath(keyPath);
        }

        if (character) {
            const bool isSpace = k.normal == QLatin1String(" ");
            if (!isSpace) {
                p.setFont(mainFont_);
                p.setPen(active ? kDarkInk : white);
                p.drawText(placed.rect, Qt::AlignCenter, k.normal);
            }
            // The shifted character sits in the key's upper right, from 45% of the width in and
            // down to half the height.
            if (k.shift != k.normal) {
                const QRectF corner = placed.rect.adjusted(placed.rect.width() * 0.45, 2, -4, -placed.rect.height() * 0.5);
                p.setFont(cornerFont_);
                p.setPen(active && shift_ ? kDarkInk : QColor(255, 255, 255, 128));
                p.drawText(corner, Qt::AlignRight | Qt::AlignTop, k.shift);
            }
        } else {
            p.setFont(nameFont_);
            p.setPen(active ? kDarkInk : QColor(255, 255, 255, 200));
            p.drawText(placed.rect, Qt::AlignCenter, trimmedKey(k.key));
        }

        // Resting keys get a short bar near the bottom edge, drawn dark on a lit key so it stays
        // visible.
        if (k.home) {
            const double barWidth = std::min(14.0, placed.rect.width() * 0.3);
            const QRectF bar(placed.rect.center().x() - barWidth / 2, placed.rect.bottom() - 6, barWidth, 2.5);
            p.fillRect(bar, active ? kDarkInk : QColor(255, 255, 255, 150));
        }
    }
}

} // namespace lekhora::keyboard::ui
