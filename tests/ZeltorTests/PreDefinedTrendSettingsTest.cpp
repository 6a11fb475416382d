/*
 * Checks how CPreDefinedTrendSettings writes and reads its Active flag and Interval as XML and
 * copies them with Clone. Save always writes Interval but writes Active only when set, so a
 * default object saves just an Interval of 15. Load sets Active from whether an Active child
 * exists, rounds Interval to a whole number and reads only the first child of each name.
 */
#include "elements/CPreDefinedTrendSettings.h"

#include "CompactXml.h"
#include "HostFixture.h"
#include "XmlRecords.h"

using namespace ZeltorTests;

class PreDefinedTrendSettingsTest : public HostFixture {};

TEST_F(PreDefinedTrendSettingsTest, SaveWritesActiveOnlyWhenSetAndLoadsBackToTheSameBytes)
{
    EXPECT_EQ(compactXml(savedXml(CPreDefinedTrendSettings())),
              QStringLiteral("<TrendSettings><Interval>15</Interval></TrendSettings>"));

    CPreDefinedTrendSettings active;
    active.setActive(true);
    active.setInterval(30);
    const QString first = compactXml(savedXml(active));
    EXPECT_EQ(first, QStringLiteral("<TrendSettings><Active>True</Active><Interval>30</Interval></TrendSettings>"));

    CPreDefinedTrendSettings reloaded;
    reloaded.Load(parsed(first));
    EXPECT_TRUE(reloaded.Active());
    EXPECT_EQ(reloaded.Interval(), 30);
    EXPECT_EQ(compactXml(savedXml(reloaded)), first);
}

// Active is set by its child being there, whatever the child holds; the first child of a name
// is the one read.
TEST_F(PreDefinedTrendSettingsTest, LoadTakesActiveFromThePresenceOfItsChildAndRoundsTheInterval)
{
    // The cases show that 2.5 gives 2 and 3.5 gives 4, so halves round to the even neighbour; the
    // root's name is not checked, and 1E+1 shows that exponent notation is read.
    const struct {
        const char* xml;
        bool active;
        int32_t interval;
    } cases[] = {
        {"<TrendSettings/>", false, 60}, // the interval keeps its value
        {"<Other><Active/></Other>", true, 60},
        {"<TrendSettings><Active>False</Active></TrendSettings>", true, 60},
        {"<TrendSettings><Active>yes</Active><Active>False</Active></TrendSettings>", true, 60},
        {"<TrendSettings><Interval>2.5</Interval></TrendSettings>", false, 2},
        {"<TrendSettings><Interval>2.5</Interval><Interval>7</Interval></TrendSettings>", false, 2},
        {"<TrendSettings><Interval>3.5</Interval></TrendSettings>", false, 4},
        {"<TrendSettings><Interval>1E+1</Interval></TrendSettings>", false, 10},
    };
    for (const auto& c : cases) {
        CPreDefinedTrendSettings settings;
        // Active starts opposite to the expected value, so each case shows Load setting it,
        // including clearing it when the child is absent; Interval starts at 60 and keeps that
        // value when no Interval child exists.
        settings.setActive(!c.active);
        settings.setInterval(60);
        settings.Load(parsed(QString::fromLatin1(c.xml)));
        EXPECT_EQ(settings.Active(), c.active) << c.xml;
        EXPECT_EQ(settings.Interval(), c.interval) << c.xml;
    }
}

TEST_F(PreDefinedTrendSettingsTest, ClonesAreIndependent)
{
    CPreDefinedTrendSettings source;
    source.setActive(true);
    source.setInterval(5);
    const auto clone = source.Clone();
    EXPECT_TRUE(clone->Active());
    EXPECT_EQ(clone->Interval(), 5);
    // A change made after cloning, one on each side, does not reach the other object.
    clone->setActive(false);
    source.setInterval(10);
    EXPECT_TRUE(source.Active());
    EXPECT_EQ(clone->Interval(), 5);
}
