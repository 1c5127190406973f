/*
 * Shows the progress of a longer task beside a button to cancel it. begin prepares the widget
 * while it is still hidden, reveal shows it, and end hides it again and drops the callback.
 */
#include "WorkIndicator.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace keyloom::gui {

namespace {

constexpr int kBarSteps = 1000;

} // namespace

WorkIndicator::WorkIndicator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("WorkIndicator"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("WorkProgress"));
    m_bar->setRange(0, kBarSteps);
    m_bar->setMinimumWidth(160);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("WorkCancel"));
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Disabled first, so one task cannot be cancelled twice; begin enables it again.
        m_cancel->setEnabled(false);
        if (m_onCancel)
            m_onCancel();
    });
    setVisible(false);
}

void WorkIndicator::begin(std::function<void()> cancel)
{
    m_onCancel = std::move(cancel);
    m_bar->setValue(0);
    m_cancel->setEnabled(true);
}

void WorkIndicator::reveal()
{
    setVisible(true);
    emit shownChanged(true);
}

void WorkIndicator::showProgress(std::int64_t done, std::int64_t total)
{
    if (total <= 0) {
        m_bar->setRange(0, 0); // busy, length unknown
        return;
    }
    m_bar->setRange(0, kBarSteps);
    // Multiplies before dividing, as integer division would otherwise give 0 until the end: 50 of
    // 200 becomes 50 * 1000 / 200 = 250.
    m_bar->setValue(static_cast<int>(std::clamp<std::int64_t>(done, 0, total) * kBarSteps / total));
}

void WorkIndicator::end()
{
    m_onCancel = nullptr;
    // A task that ends before reveal was never shown, so no signal is sent.
    if (isVisible()) {
        setVisible(false);
        emit shownChanged(false);
    }
}

} // namespace keyloom::gui
