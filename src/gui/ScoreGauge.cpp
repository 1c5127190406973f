/*
 * Paints a half-circle gauge from the state that showScore and showNoScore leave in the members.
 * Both replace score, fill, colour, tone and band together and then ask for a repaint, so
 * paintEvent never sees a mixture of two scores. An empty m_score means there is none, which is
 * how the constructor starts.
 */
#include "ScoreGauge.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace keyloom::gui {

namespace {

// The colours the window's other gauges use for good, short and long.
QColor toneColour(readability::BandTone tone)
{
    // Without a default label the compiler can warn when a tone is added and not handled here.
    switch (tone) {
    case readability::BandTone::Easy:
        return QColor(0x1b, 0x7a, 0x2e);
    case readability::BandTone::Standard:
        return QColor(0xa3, 0x5c, 0x00);
    case readability::BandTone::Difficult:
        break;
    }
    return QColor(0xc0, 0x26, 0x1d);
}

QString toneName(readability::BandTone tone)
{
    return tone == readability::BandTone::Easy       ? QStringLiteral("easy")
           : tone == readability::BandTone::Standard ? QStringLiteral("standard")
                                                     : QStringLiteral("difficult");
}

} // namespace

ScoreGauge::ScoreGauge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Readability_Gauge"));
    showNoScore();
}

void ScoreGauge::showScore(double score, double ease, readability::BandTone tone, const QString& band)
{
    m_score = score;
    // Keeps the arc within the half circle: an ease of 1.2 fills it fully, while the score keeps
    // its own value.
    m_ease = std::clamp(ease, 0.0, 1.0);
    m_colour = toneColour(tone);
    m_tone = toneName(tone);
    m_band = band;
    setToolTip(QStringLiteral("%1 (%2)").arg(score, 0, 'f', 1).arg(band));
    update();
}

void ScoreGauge::showNoScore()
{
    m_score.reset();
    m_ease = 0;
    m_colour = palette().color(QPalette::Mid);
    m_tone.clear();
    m_band.clear();
    setToolTip(QStringLiteral("No score"));
    update();
}

void ScoreGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 180x110 the pen is 12 and the diameter min(168, 196) - 6 = 162. The circle then starts at
    // (9, 12) with its centre at y 93, leaving 17 pixels below for the band.
    const int pen = std::max(8, width() / 14);
    const int diameter = std::min(width() - pen, 2 * (height() - pen)) - pen / 2;
    const QRectF circle((width() - diameter) / 2.0, pen, diameter, diameter);

    // Angles in sixteenths of a degree, from the left end (hardest) clockwise.
    constexpr int kHalf = 180 * 16;
    painter.setPen(QPen(palette().color(QPalette::Midlight), pen, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(circle, 0, kHalf);
    if (m_score) {
        painter.setPen(QPen(m_colour, pen, Qt::SolidLine, Qt::FlatCap));
        // A negative span runs clockwise in Qt. An ease of 0.25 gives -720 sixteenths, 45 degrees
        // from the left end.
        painter.drawArc(circle, kHalf, -static_cast<int>(m_ease * kHalf));
    }

    const QRectF middle(circle.left(), circle.center().y() - diameter / 4.0, circle.width(), diameter / 4.0);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(m_score ? m_colour : palette().color(QPalette::Mid));
    painter.drawText(middle, Qt::AlignHCenter | Qt::AlignBottom,
                     m_score ? QString::number(*m_score, 'f', 0) : QStringLiteral("-"));
    painter.setFont(font());
    painter.drawText(QRectF(0, circle.center().y(), width(), height() - circle.center().y()),
                     Qt::AlignHCenter | Qt::AlignTop, m_band);
}

} // namespace keyloom::gui
