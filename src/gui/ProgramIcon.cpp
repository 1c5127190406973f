#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// The window's resources live in a static library: they must be registered by hand.
static void initialiseKeyloomResources() { Q_INIT_RESOURCE(keyloom); }

namespace keyloom::gui {

namespace {

QIcon svgIcon()
{
    static const bool registered = (initialiseKeyloomResources(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/keyloom.svg"));
}

} // namespace

QPixmap ProgramIcon::pixmap(int size)
{
    const QPixmap fromIcon = svgIcon().pixmap(size);
    if (!fromIcon.isNull())
        return fromIcon;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;

    // A page with a folded corner ...
    QPainterPath page;
    page.moveTo(2 * unit, 1 * unit);
    page.lineTo(10 * unit, 1 * unit);
    page.lineTo(14 * unit, 5 * unit);
    page.lineTo(14 * unit, 15 * unit);
    page.lineTo(2 * unit, 15 * unit);
    page.closeSubpath();
    painter.setPen(QPen(QColor(40, 60, 110), unit * 0.8));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawPath(page);

    // ... woven with the threads of its tags.
    const QColor threads[] = {QColor(200, 70, 40), QColor(40, 120, 200), QColor(60, 160, 80)};
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QPen(threads[i], unit * 1.4, Qt::SolidLine, Qt::RoundCap));
        const qreal y = (6 + 3 * i) * unit;
        painter.drawLine(QPointF(4 * unit, y), QPointF(12 * unit, y));
    }
    return pixmap;
}

QIcon ProgramIcon::icon()
{
    // The installed icon's own drawing, when Qt's SVG support is there.
    const QIcon drawn = svgIcon();
    if (!drawn.pixmap(32).isNull())
        return drawn;
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(pixmap(size));
    return icon;
}

} // namespace keyloom::gui
