/*
 * Keeps three pieces of process-wide state in function-local statics: the configured port name,
 * the registry of virtual port factories and the installed link manager. FindInstrument and
 * OpenPort each read the configured port again when called. A registered virtual name is looked up
 * before any device, so it shadows a device of the same name. The manager is built on first use
 * unless one was installed.
 */
#include "PortFinder.h"

#include "SerialPortLink.h"
#include "com/Error.h"

#include <QSerialPort>

#include <map>

namespace serial {

namespace {

// The only id a port ever gets: FindInstrument hands it out and OpenPort accepts nothing else.
constexpr int32_t kConfiguredPortId = 1;

QString& configuredPortSetting()
{
    static QString port;
    return port;
}

std::map<QString, VirtualPortFactory>& virtualPorts()
{
    static std::map<QString, VirtualPortFactory> ports;
    return ports;
}

std::shared_ptr<IDataLinkManager>& installedManager()
{
    static std::shared_ptr<IDataLinkManager> manager;
    return manager;
}

com::Error openFailure(const QString& port, const QString& why)
{
    return com::Error(kErrPortOpenFailed, QString::fromLatin1(kErrorSource),
                      QStringLiteral("Cannot open port %1: %2").arg(port, why));
}

} // namespace

void setConfiguredPort(const QString& port)
{
    configuredPortSetting() = port;
}

QString configuredPort()
{
    // A port set explicitly wins; setting an empty string falls back to the environment variable.
    if (!configuredPortSetting().isEmpty())
        return configuredPortSetting();
    return qEnvironmentVariable("ZELTOR_PORT");
}

void registerVirtualPort(const QString& name, VirtualPortFactory factory)
{
    // Registering a name again replaces its factory.
    virtualPorts()[name] = std::move(factory);
}

void unregisterVirtualPort(const QString& name)
{
    virtualPorts().erase(name);
}

void PortFinder::FindInstrument(const QString&, const QString&, int32_t& id)
{
    // Stays 0 when no port is configured or the device cannot be opened; name and detail are
    // ignored.
    id = 0;
    const QString port = configuredPort();
    if (port.isEmpty())
        return;
    if (virtualPorts().contains(port)) {
        id = kConfiguredPortId;
        return;
    }
    // The device is opened only to see that it can be, then closed again.
    QSerialPort probe(port);
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        id = kConfiguredPortId;
    }
}

std::shared_ptr<IDataLink> PortFinder::OpenPort(int32_t id, const QString& settings)
{
    const QString port = configuredPort();
    if (id != kConfiguredPortId || port.isEmpty())
        throw openFailure(port, QStringLiteral("no such port"));
    if (const auto it = virtualPorts().find(port); it != virtualPorts().end()) {
        auto link = it->second();
        if (!link)
            throw openFailure(port, QStringLiteral("the virtual port refused"));
        return link;
    }
    // Only real devices use the settings text; bad text throws here before the device is touched.
    const LineSettings line = parseLineSettings(settings);
    QString why;
    auto link = SerialPortLink::open(port, line, why);
    if (!link)
        throw openFailure(port, why);
    return link;
}

QString PortFinder::InstrumentPort() const
{
    return configuredPort();
}

std::shared_ptr<IPortFinder> DataLinkManager::Ports()
{
    return std::make_shared<PortFinder>();
}

std::shared_ptr<IDataLinkManager> dataLinkManager()
{
    auto& manager = installedManager();
    // Installing a null manager makes the next call build a default one again.
    if (!manager)
        manager = std::make_shared<DataLinkManager>();
    return manager;
}

void installDataLinkManager(std::shared_ptr<IDataLinkManager> manager)
{
    installedManager() = std::move(manager);
}

} // namespace serial
