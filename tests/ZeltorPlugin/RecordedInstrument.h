#pragma once

#include "CZeltorVTI.h"
#include "GMTI.h"
#include "VtiTypes.h"

#include "InstrumentMemory.h"
#include "InstrumentSimulator.h"

#include "serial/MemoryLink.h"
#include "serial/PortFinder.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// The simulated instrument behind the virtual port. Each open makes a fresh link to a simulator
// with the current settings, on the one memory of this object; the frames the system sends are
// recorded in order before the simulator sees them.
class RecordedInstrument {
public:
    explicit RecordedInstrument(const QString& portName) : m_portName(portName)
    {
        serial::registerVirtualPort(m_portName, [this]() -> std::shared_ptr<serial::IDataLink> {
            return refuseOpens ? nullptr : openLink();
        });
    }
    ~RecordedInstrument() { serial::unregisterVirtualPort(m_portName); }
    RecordedInstrument(const RecordedInstrument&) = delete;
    RecordedInstrument& operator=(const RecordedInstrument&) = delete;

    // The frames received since the last call, without their carriage return.
    QStringList takeReceived() { return std::exchange(m_received, {}); }
    int opens() const { return static_cast<int>(m_ends.size()); }
    bool anyLinkOpen() const
    {
        for (const auto& weakEnd : m_ends)
            if (const auto end = weakEnd.lock(); end && end->linkOpen())
                return true;
        return false;
    }

    // For the links opened from now on.
    simulator::SimulatorSettings settings;
    bool refuseOpens = false;
    const std::shared_ptr<simulator::InstrumentMemory> memory = simulator::InstrumentMemory::startingFrom(settings);

private:
    struct Companion {
        std::shared_ptr<serial::MemoryInstrumentEnd> end;
        std::shared_ptr<simulator::InstrumentSimulator> simulator;
    };

    std::shared_ptr<serial::IDataLink> openLink()
    {
        auto [link, end] = serial::MemoryLink::createPair();
        std::weak_ptr<serial::MemoryInstrumentEnd> toSystem = end;
        auto peer = std::make_shared<simulator::InstrumentSimulator>(
            settings,
            [toSystem](const QByteArray& bytes) {
                if (const auto target = toSystem.lock())
                    target->write(bytes);
            },
            memory);
        std::weak_ptr<simulator::InstrumentSimulator> weakPeer = peer;
        end->setReader([this, weakPeer](const QByteArray& frame) {
            m_received << QString::fromLatin1(frame.endsWith('\r') ? frame.chopped(1) : frame);
            if (const auto simulator = weakPeer.lock())
                simulator->receive(frame);
        });
        m_ends.push_back(end);
        link->keepAlive(std::make_shared<Companion>(Companion{end, std::move(peer)}));
        return link;
    }

    QString m_portName;
    QStringList m_received;
    std::vector<std::weak_ptr<serial::MemoryInstrumentEnd>> m_ends;
};

// Opens the shared connection and starts a ventilator test on it, as a running test holds it.
inline std::shared_ptr<ZeltorVTI::CZeltorVTI> startMeasuringOnTheSharedConnection()
{
    const auto held = ZeltorVTI::GMTI.VTI();
    held->StartRemote();
    held->SetDataLinkMode(serial::edlmStreaming, ZeltorVTI::eds32Bit);
    held->StartTest({com::Value(std::vector<com::Value>{QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"),
                                                        QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0"),
                                                        QStringLiteral("0"), QStringLiteral("0")})});
    return held;
}
