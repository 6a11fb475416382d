/*
 * Gives one call access to the shared GMTI connection. vti() starts remote mode only when the
 * connection is not connected, and the destructor ends it only in that case, leaving a connection
 * opened elsewhere as it was. A failure while opening is remembered and thrown again.
 */
#include "InstrumentSession.h"

#include "CZeltorVTI.h"
#include "GMTI.h"

#include "com/Failure.h"

namespace ZeltorPlugin {

using ZeltorVTI::GMTI;

InstrumentSession::~InstrumentSession()
{
    // A session that found the connection already open leaves it alone.
    if (!m_opened)
        return;
    com::ignoreFailure([&] { m_vti->EndRemote(); });
    m_vti.reset();
    com::ignoreFailure([&] { GMTI.ResetVTI(); });
}

ZeltorVTI::CZeltorVTI& InstrumentSession::vti()
{
    // Later calls throw the same failure again without trying to reopen.
    if (m_openingFailure)
        throw *m_openingFailure;
    if (m_vti)
        return *m_vti;
    auto vti = GMTI.VTI();
    if (vti->ConnectionState() == ZeltorVTI::evtiNotConnected) {
        com::passFailureOn([&] { vti->StartRemote(); },
                           [this] {
                               m_openingFailure = com::currentError();
                               com::ignoreFailure([&] { GMTI.ResetVTI(); });
                           });
        m_opened = true;
    }
    m_vti = std::move(vti);
    return *m_vti;
}

QString InstrumentSession::connectedFirmwareVersion()
{
    const auto vti = GMTI.VTI();
    // Reads the version without opening a connection; it is empty when none is connected.
    return vti->ConnectionState() == ZeltorVTI::evtiNotConnected ? QString() : vti->FWVersion();
}

QString InstrumentSession::firmwareVersion() const
{
    return m_vti ? m_vti->FWVersion() : QString();
}

} // namespace ZeltorPlugin
