#pragma once

// Test elements of every kind run on the simulated instrument: in-process on the virtual clock, or
// on zeltor-sim.

#include "TestRunFixture.h"
#include "ZeltorSimFixture.h"

#include "elements/CTestVentilator.h"
#include "elements/CTestZeltor.h"
#include "elements/ResultRecord.h"

#include "IZeltorConfiguration.h"
#include "Product.h"
#include "SettingsValueNames.h"

#include <QStringList>

#include <memory>

inline const QString kNotePrefix = QStringLiteral("Frames from the Zeltor lost to line noise: ");

// A test element of any kind run on the simulated instrument.
class LineRunFixture : public TestRunFixture {
protected:
    // A fresh element of `test`, its default configuration, run on the simulator with `settings`
    // from its start until the operator stops it `runMs` later.
    void run(int32_t test, const simulator::SimulatorSettings& settings, int64_t runMs)
    {
        using Events = ZeltorTests::ITestGuideEvents;
        serial::unregisterVirtualPort(QStringLiteral("sim"));
        useSimulator(settings);
        create(test);
        boxes->clear();
        const int64_t start = loop->now() + 10;
        raiseAt(start, &Events::StartTest);
        raiseAt(start + runMs, &Events::StopTest);
        raiseAt(start + runMs + 1000, &Events::NextTest);
        element->Perform(sequence);
    }

    // A fresh element of `test` with its default configuration, and a fresh run context.
    void create(int32_t test)
    {
        if (test == 100) {
            element = ZeltorTests::CTestVentilator::create();
        } else {
            const auto readings = ZeltorTests::CTestZeltor::create();
            readings->Initialize(Zeltor::kProduct, test, test);
            element = readings;
        }
        std::dynamic_pointer_cast<ZeltorTests::IZeltorConfiguration>(element->Configuration())->LoadDefaultSettings();
        sequence = std::make_shared<host::TestSequence>();
    }

    std::shared_ptr<ZeltorTests::ResultRecord> result() const
    {
        return std::dynamic_pointer_cast<ZeltorTests::ResultRecord>(element->Result());
    }

    // The frames the comment says the line cost; 0 when it says none.
    int framesLost() const
    {
        const QString comment = result()->Comment();
        if (comment.isEmpty())
            return 0;
        EXPECT_TRUE(comment.startsWith(kNotePrefix)) << comment.toStdString();
        return comment.mid(kNotePrefix.size()).toInt();
    }

    std::shared_ptr<Nelvar::ITestElement> element;
};

// Runs read every millisecond (TimerInterval 1) on zeltor-sim.
class PtyRunFixture : public OnZeltorSim<LineRunFixture> {
protected:
    // A fresh element of `test` run on zeltor-sim with `options` from its start until the operator
    // stops it `runMs` later.
    void runOnSim(int32_t test, const QStringList& options, int32_t runMs)
    {
        ASSERT_NO_FATAL_FAILURE(startSim(options));
        setSetting(Zeltor::SettingsValues::kTimerInterval, 1);
        create(test);
        using Events = ZeltorTests::ITestGuideEvents;
        raiseAfter(10, &Events::StartTest);
        raiseAfter(runMs, &Events::StopTest);
        raiseAfter(runMs + 500, &Events::NextTest);
        element->Perform(sequence);
    }

private:
    // Raises a window event `delayMs` from now, on the window open then.
    void raiseAfter(int32_t delayMs, void (ZeltorTests::ITestGuideEvents::*event)())
    {
        events::EventLoop::current().callLater(delayMs, [this, event] {
            ASSERT_NE(windows.current(), nullptr) << "no window is open";
            (windows.current()->events().*event)();
        });
    }
};
