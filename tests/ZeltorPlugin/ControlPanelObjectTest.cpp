// The control panel object's calls to the instrument, without its page: plain values in and out,
// against a simulated instrument behind a virtual port that records every frame sent to it.

#include "CZeltorControlPanel.h"

#include "HostFixture.h"
#include "RecordedInstrument.h"

#include "CZeltorVTI.h"
#include "GMTI.h"
#include "VtiTypes.h"

#include "serial/PortFinder.h"

#include <gtest/gtest.h>

#include <memory>

using ZeltorPlugin::CZeltorControlPanel;
using ZeltorVTI::GMTI;

namespace {

const QString kPortName = QStringLiteral("panel-object");

QStringList withEmptySlots(QStringList descriptions)
{
    while (descriptions.size() < 9)
        descriptions << QString();
    return descriptions;
}

} // namespace

class ControlPanelObjectTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        serial::setConfiguredPort(kPortName);
        GMTI.ResetVTI();
    }
    void TearDown() override
    {
        GMTI.ResetVTI();
        serial::setConfiguredPort(QString());
        HostFixture::TearDown();
    }

    // The frames the panel sent since the last call, once those on their way have arrived.
    QStringList sent()
    {
        loop->advance(10);
        return instrument.takeReceived();
    }
    // The connection each call opened is closed again.
    void expectConnectionClosed() const
    {
        EXPECT_EQ(GMTI.VTI()->ConnectionState(), ZeltorVTI::evtiNotConnected);
        EXPECT_FALSE(instrument.anyLinkOpen());
    }

    RecordedInstrument instrument{kPortName};
    const std::shared_ptr<CZeltorControlPanel> panel = std::make_shared<CZeltorControlPanel>();
    const CZeltorControlPanel::StillWanted always = [] { return true; };
};

// Reading the settings connects to the instrument for the call and tells its firmware version;
// the settings sent back are what the instrument then holds.
TEST_F(ControlPanelObjectTest, ReadsAndSendsTheInstrumentsSettingsEachOverAConnectionOfItsOwn)
{
    instrument.memory->operatorName = QStringLiteral("Ann Smith");
    instrument.memory->establishment = QStringLiteral("Ward 4");
    instrument.memory->serialNumber = QStringLiteral("ZT-4711");
    instrument.settings.identity.firmwareVersion = QStringLiteral("3.07");
    EXPECT_EQ(panel->firmwareVersion(), QString()) << "no instrument reached yet";

    const auto settings = panel->readSettings();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->operatorName, QStringLiteral("Ann Smith"));
    EXPECT_EQ(settings->establishment, QStringLiteral("Ward 4"));
    EXPECT_EQ(settings->serialNumber, QStringLiteral("ZT-4711"));
    EXPECT_EQ(panel->firmwareVersion(), QStringLiteral("3.07"));
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$GMTD", "$EREM"}));
    expectConnectionClosed();

    EXPECT_TRUE(panel->applySettings(QStringLiteral("Bo"), QStringLiteral("Ward 5"), QStringLiteral("ZT-1")));
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$PMTD,Bo,Ward 5,ZT-1", "$EREM"}));
    EXPECT_EQ(instrument.memory->operatorName, QStringLiteral("Bo"));
    EXPECT_EQ(instrument.memory->establishment, QStringLiteral("Ward 5"));
    EXPECT_EQ(instrument.memory->serialNumber, QStringLiteral("ZT-1"));
    expectConnectionClosed();
    EXPECT_EQ(instrument.opens(), 2);
    EXPECT_TRUE(boxes->shown().empty());
}

// The slots are listed with an empty description for an empty slot; a view is read with its
// description and the keys of its view parameters only; an upload and a deletion each end with
// the listing that follows them, in the same connection.
TEST_F(ControlPanelObjectTest, ListsReadsUploadsAndDeletesTheViewsInTheSlots)
{
    instrument.memory->views.store(1, {QStringLiteral("Rate"), {"TIVO", "BRRA"}});
    // Written into the memory directly: no upload would store a key that is no parameter.
    instrument.memory->views.store(4, {QStringLiteral("Odd"), {"BRRA", "XXXX"}});

    EXPECT_EQ(panel->listViews(), withEmptySlots({"Rate", "", "", "Odd"}));
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$#GPL", "$EREM"}));

    const struct {
        int slot;
        QString description;
        QStringList keys;
    } views[] = {{1, "Rate", {"TIVO", "BRRA"}}, {4, "Odd", {"BRRA"}}, {2, "", {}}};
    for (const auto& [slot, description, keys] : views) {
        SCOPED_TRACE(slot);
        const auto view = panel->readView(slot);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->description, description);
        EXPECT_EQ(view->keys, keys);
        EXPECT_EQ(sent(), (QStringList{"$IREM", QStringLiteral("$#GPD,%1").arg(slot), "$EREM"}));
    }

    EXPECT_EQ(panel->uploadView(QStringLiteral("Mine, too"), {"TEMP", "INHO", "BRRA", "INPE"}, always),
              withEmptySlots({"Rate", "Mine, too", "", "Odd"}));
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$#PPD,0,Mine\\, too,BRRA,INPE,INHO,TEMP", "$#GPL", "$EREM"}));

    EXPECT_EQ(panel->deleteView(1, always), withEmptySlots({"", "Mine, too", "", "Odd"}));
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$#PPD,1,", "$#GPL", "$EREM"}));
    EXPECT_FALSE(instrument.memory->views.view(1).has_value());
    expectConnectionClosed();
    EXPECT_TRUE(boxes->shown().empty());
}

// When the one who asked is gone after the upload or deletion, the slots are not listed anew.
TEST_F(ControlPanelObjectTest, NoListingFollowsAnUploadOrDeletionNoLongerWanted)
{
    instrument.memory->views.store(1, {QStringLiteral("Rate"), {"BRRA"}});
    const CZeltorControlPanel::StillWanted never = [] { return false; };

    EXPECT_EQ(panel->uploadView(QStringLiteral("Mine"), {"TEMP"}, never), std::nullopt);
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$#PPD,0,Mine,TEMP", "$EREM"}));
    EXPECT_EQ(panel->deleteView(1, never), std::nullopt);
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$#PPD,1,", "$EREM"}));
    EXPECT_FALSE(instrument.memory->views.view(1).has_value());
    expectConnectionClosed();
}

// An upload the instrument refuses (all its slots hold a view) is told by the connection; the
// slots are listed all the same.
TEST_F(ControlPanelObjectTest, AnUploadTheInstrumentRefusesIsToldAndTheSlotsListedAllTheSame)
{
    QStringList stored;
    for (int slot = 1; slot <= 9; ++slot) {
        stored << QStringLiteral("View %1").arg(slot);
        instrument.memory->views.store(slot, {stored.last(), {"BRRA"}});
    }

    EXPECT_EQ(panel->uploadView(QStringLiteral("Tenth"), {}, always), stored);
    EXPECT_EQ(sent(), (QStringList{"$IREM", "$#PPD,0,Tenth", "$#GPL", "$EREM"}));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].text.startsWith(QStringLiteral("Error received from MTI:1003")))
        << boxes->shown()[0].text.toStdString();
}

// Without an instrument each call answers with nothing after the connection has told the user why,
// once per call; nothing is left open.
TEST_F(ControlPanelObjectTest, WithoutAnInstrumentEachCallAnswersWithNothingAfterTheConnectionsMessage)
{
    const struct {
        const char* what;
        bool portConfigured;
        bool portOpens;
        QString withheld;
        QString messageStart;
    } cases[] = {
        {"no port configured", false, true, "", "No Zeltor connected."},
        {"a port that does not open", true, false, "", "Communication error with the Zeltor unit."},
        {"an instrument that does not answer", true, true, "IREM", "No Zeltor connected."},
    };
    for (const auto& [what, portConfigured, portOpens, withheld, messageStart] : cases) {
        SCOPED_TRACE(what);
        serial::setConfiguredPort(portConfigured ? kPortName : QString());
        instrument.refuseOpens = !portOpens;
        instrument.settings.faults.withholdReplyTo = withheld;

        EXPECT_EQ(panel->readSettings(), std::nullopt);
        EXPECT_EQ(panel->listViews(), std::nullopt);
        EXPECT_EQ(panel->readView(1), std::nullopt);
        EXPECT_FALSE(panel->applySettings(QStringLiteral("Ann"), QString(), QString()));
        EXPECT_EQ(panel->uploadView(QStringLiteral("V"), {"BRRA"}, always), std::nullopt);
        EXPECT_EQ(panel->firmwareVersion(), QString());

        ASSERT_EQ(boxes->shown().size(), 5u);
        for (const auto& box : boxes->shown()) {
            EXPECT_EQ(box.title, QStringLiteral("Communication error"));
            EXPECT_TRUE(box.text.startsWith(messageStart)) << box.text.toStdString();
        }
        boxes->clear();
        EXPECT_EQ(sent(), withheld.isEmpty() ? QStringList() : QStringList(5, QStringLiteral("$IREM")));
        expectConnectionClosed();
    }
}

// On the connection a test holds, measuring, the instrument answers no commands: no settings, no
// views, no message and nothing sent; the connection is left as it is.
TEST_F(ControlPanelObjectTest, WhileATestMeasuresOnTheHeldConnectionNothingIsAsked)
{
    instrument.settings.identity.firmwareVersion = QStringLiteral("3.12");
    const auto held = startMeasuringOnTheSharedConnection();
    sent();
    EXPECT_EQ(panel->firmwareVersion(), QStringLiteral("3.12")) << "the held connection's instrument";

    EXPECT_EQ(panel->readSettings(), std::nullopt);
    EXPECT_EQ(panel->listViews(), QStringList());
    EXPECT_EQ(sent(), QStringList());
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(GMTI.VTI(), held);
    EXPECT_EQ(held->ConnectionState(), ZeltorVTI::evtiPerformingTest);
    held->StopTest();
}
