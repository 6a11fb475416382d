/*
 * Shows the configured instrument port in a selectable label beside a Choose… button. The button
 * calls choose, which asks with askForPort, makes any chosen port the configured one and refreshes
 * the label.
 */
#include "PortStatus.h"

#include "PortChoice.h"

#include "serial/PortFinder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

PortStatus::PortStatus(QWidget* parent) : QWidget(parent)
{
    m_port = new QLabel;
    m_port->setObjectName(QStringLiteral("instrumentPort"));
    m_port->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_choose = new QPushButton(tr("Choose…"));
    m_choose->setToolTip(tr("Choose the port the instrument is on"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_port);
    layout->addWidget(m_choose);
    connect(m_choose, &QPushButton::clicked, this, [this] { choose(); });
    showConfiguredPort();
}

bool PortStatus::choose()
{
    const std::optional<QString> port = askForPort(window());
    if (port)
        serial::setConfiguredPort(*port);
    // Refreshed on cancel too, so the label catches up with a port configured elsewhere.
    showConfiguredPort();
    return port.has_value();
}

void PortStatus::showConfiguredPort()
{
    const QString port = serial::configuredPort();
    // An empty configured port reads "none chosen".
    m_port->setText(tr("Instrument port: %1").arg(port.isEmpty() ? tr("none chosen") : port));
}
