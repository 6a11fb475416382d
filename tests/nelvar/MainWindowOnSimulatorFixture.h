#pragma once

// The host's main window on the plug-in and the simulated instrument, with the operator at the
// tests' windows and the results saved and printed as the user does it.

#include "HostPlugIn.h"
#include "MainWindow.h"
#include "MainWindowUser.h"
#include "PageInput.h"
#include "PlugInOnSimulatorFixture.h"
#include "ReportCommand.h"
#include "views/DialogDock.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MainWindowOnSimulatorFixture : public PlugInOnSimulatorFixture {
protected:
    void SetUp() override
    {
        PlugInOnSimulatorFixture::SetUp();
        window = std::make_unique<MainWindow>(startPlugIn());
    }
    void TearDown() override
    {
        window.reset();
        PlugInOnSimulatorFixture::TearDown();
    }

    // The operator at the tests' windows, every half second of the virtual clock until `until`:
    // "play" once a window offers it, "next" once its run has stopped; `beforeNext` sees the
    // window as it is left.
    void operateTestWindowsUntil(int64_t until, std::function<void(QWidget&)> beforeNext = {})
    {
        m_beforeNext = std::move(beforeNext);
        operateFrom(500, until);
    }

    // A test of the catalogue appended to the sequence, where it is selected, to run for one
    // minute as typed on its page.
    void addOneMinuteTest(int32_t testID = 100)
    {
        window->addTest(testID);
        QWidget& page = window->configurationPage();
        typeInto(child<QLineEdit>(page, "txtTestDuration(1)"), QStringLiteral("1"));
        typeInto(child<QLineEdit>(page, "txtTestDuration(0)"), QStringLiteral("0"));
    }

    // The result at that position saved into `folder` as File > Save result writes it, and that
    // file printed as `nelvar report` prints it.
    struct SavedResult {
        QString record;
        QString report;
    };
    SavedResult saveAndPrintResult(int position, const QTemporaryDir& folder)
    {
        const QString name = QStringLiteral("result%1").arg(position);
        const SavedResult saved{folder.filePath(name + QStringLiteral(".xml")),
                                folder.filePath(name + QStringLiteral(".pdf"))};
        window->saveResult(position, saved.record);
        QString out;
        QTextStream stream(&out);
        EXPECT_EQ(runReportCommand(saved.record, saved.report, stream), 0) << out.toStdString();
        return saved;
    }

    std::unique_ptr<MainWindow> window;

private:
    void operateFrom(int64_t time, int64_t until)
    {
        loop->at(time, [this, until, time] {
            for (QWidget* widget : shownTestGuideWindows()) {
                const bool started = m_startedWindows.contains(widget);
                if (QAction* play = enabledCommand(*widget, "play"); play && !started) {
                    m_startedWindows << widget;
                    play->trigger();
                } else if (QAction* next = enabledCommand(*widget, "next"); next && started) {
                    m_startedWindows.removeAll(widget);
                    if (m_beforeNext)
                        m_beforeNext(*widget);
                    next->trigger();
                }
            }
            if (time < until)
                operateFrom(time + 500, until);
        });
    }

    QList<QWidget*> m_startedWindows;
    std::function<void(QWidget&)> m_beforeNext;
};
