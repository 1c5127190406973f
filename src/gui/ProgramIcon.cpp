#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace keyloom::gui {

QPixmap ProgramIcon::pixmap(int size)
{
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
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(pixmap(size));
    return icon;
}

} // namespace keyloom::gui
