#pragma once

// A test fixture on the real serial path: zeltor-sim on a pty at the instrument's 38400 baud, on
// the wall clock.

#include "SimulatorProgram.h"

#include "GMTI.h"

#include "events/QtEventLoop.h"
#include "serial/PortFinder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

template <typename Fixture>
class OnZeltorSim : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        events::EventLoop::install(std::make_shared<events::QtEventLoop>());
    }
    void TearDown() override
    {
        ZeltorVTI::GMTI.ResetVTI();
        m_sim.reset();
        Fixture::TearDown();
    }

    // Starts zeltor-sim with `options` and makes its pty the instrument's port.
    void startSim(const QStringList& options)
    {
        m_sim = std::make_unique<SimulatorProgram>(QStringLiteral(ZELTOR_SIM_PATH),
                                                   QStringList{QStringLiteral("--baud"), QStringLiteral("38400")} + options);
        ASSERT_TRUE(m_sim->devicePath().startsWith(QStringLiteral("/dev/"))) << m_sim->devicePath().toStdString();
        serial::setConfiguredPort(m_sim->devicePath());
    }

private:
    std::unique_ptr<SimulatorProgram> m_sim;
};
