/*
 * Builds the port dialog. offeredPorts lists the serial devices found, sorted by path, with "sim"
 * last; PortChoice shows them in an editable box with the configured port selected, and askForPort
 * runs it modally and returns the trimmed text only when OK is pressed.
 */
#include "PortChoice.h"

#include "serial/PortFinder.h"

#include "widgets/WindowPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>

namespace {

const QString kSimulatedPort = QStringLiteral("sim");

} // namespace

QStringList offeredPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& found : QSerialPortInfo::availablePorts())
        ports << found.systemLocation();
    // Sorted before "sim" is appended, so the simulated port always stays last.
    ports.sort();
    ports << kSimulatedPort;
    return ports;
}

PortChoice::PortChoice(const QStringList& ports, const QString& configured, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Instrument port"));
    m_ports = new QComboBox;
    m_ports->setEditable(true);
    // Typed text becomes the current text without being added to the list, and port() reads that
    // text.
    m_ports->setInsertPolicy(QComboBox::NoInsert);
    m_ports->addItems(ports);
    m_ports->setMinimumContentsLength(24);
    if (!configured.isEmpty()) {
        // A configured port not among those found, such as a typed pseudo terminal, is put first
        // so that it can be selected.
        if (m_ports->findText(configured) < 0)
            m_ports->insertItem(0, configured);
        m_ports->setCurrentIndex(m_ports->findText(configured));
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("The instrument is on port:"), m_ports);
    layout->addRow(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK is enabled only while the trimmed text is not empty; run once at once, so that a dialog
    // given an empty list opens with OK disabled.
    const auto requirePort = [this] { m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!port().isEmpty()); };
    connect(m_ports, &QComboBox::currentTextChanged, this, requirePort);
    requirePort();
    widgets::placeWindow(*this, parent);
}

QString PortChoice::port() const
{
    return m_ports->currentText().trimmed();
}

std::optional<QString> askForPort(QWidget* parent)
{
    PortChoice choice(offeredPorts(), serial::configuredPort(), parent);
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    return choice.port();
}
