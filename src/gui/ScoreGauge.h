#pragma once

#include "readability/ScoreView.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace keyloom::gui {

// A half-circle gauge of a readability score: the arc filled as far as the
// score is easy to read, in its band's colour (green easy, amber standard,
// red difficult), the score and its band in the middle. Without a score the
// arc is empty and grey.
class ScoreGauge : public QWidget {
    Q_OBJECT

public:
    explicit ScoreGauge(QWidget* parent = nullptr);

    // `ease` from 0 (hardest) to 1 (easiest).
    void showScore(double score, double ease, readability::BandTone tone, const QString& band);
    void showNoScore();

    std::optional<double> score() const { return m_score; }
    double ease() const { return m_ease; }
    QColor colour() const { return m_colour; }
    // "easy", "standard", "difficult", or "" without a score.
    QString tone() const { return m_tone; }

    QSize sizeHint() const override { return {180, 110}; }
    QSize minimumSizeHint() const override { return {120, 76}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> m_score;
    double m_ease = 0;
    QColor m_colour;
    QString m_tone;
    QString m_band;
};

} // namespace keyloom::gui
