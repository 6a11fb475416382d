/*
 * Tests for how CGraphSettings writes its six display flags and four axis ranges to XML and reads
 * them back. Each test builds settings and either saves them into the fixture's fresh document or
 * loads them from parsed text, then checks the getters or the written text. Between them the tests
 * pin down the defaults, the fixed order of written children, that Load first restores every
 * default, that a flag is set only by the exact text "True", and that a range that cannot be read
 * raises an error naming its child.
 */
#include "data/CGraphSettings.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "HostFixture.h"
#include "XmlRecords.h"

#include "HostServices.h"
#include "Xml.h"

using namespace ZeltorTests;

class GraphSettingsTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; only then is a fresh document made for each test, so
        // no test sees elements written by another.
        HostFixture::SetUp();
        document = Nelvar::xmlService().CreateDocument();
    }

    // Written by Save and savedXml and parsed from text by parsed; savedXml makes the saved
    // element the document element, which the round trip below loads from.
    std::shared_ptr<Nelvar::IXmlDocument> document;
};

TEST_F(GraphSettingsTest, DefaultsWriteOnlyTheFourRanges)
{
    CGraphSettings settings;
    EXPECT_TRUE(settings.AutoScaleX());
    EXPECT_TRUE(settings.AutoScaleY());
    EXPECT_TRUE(settings.ShowMax());
    EXPECT_TRUE(settings.ShowMin());
    EXPECT_FALSE(settings.ShowDetectLevel());
    EXPECT_FALSE(settings.ShowLimits());
    // Every flag is at its default here, so none is written; the four ranges are written even at
    // their default of 0.
    const auto element = settings.Save(document);
    const auto children = element->ChildElements();
    ASSERT_EQ(children->Count(), 4);
    const char* names[] = {"XMin", "XMax", "YMin", "YMax"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(children->Item(i)->TagName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(children->Item(i)->Text(), QStringLiteral("0"));
    }
}

TEST_F(GraphSettingsTest, FlagsThatDifferFromTheirDefaultsComeFirstInFixedOrder)
{
    CGraphSettings settings;
    settings.setShowMin(false);
    settings.setShowLimits(true);
    settings.setAutoScaleY(false);
    settings.setAutoScaleX(false);
    settings.setShowDetectLevel(true);
    settings.setShowMax(false);
    settings.setXmin(-2.5f);
    settings.setXmax(0.1f);
    settings.setYmin(-1000.25f);
    settings.setYmax(3e-5f);
    // The setters run in a shuffled order, yet the flags come out in one fixed order ahead of the
    // ranges, so written order does not follow call order.
    const QString xml = savedXml(document, settings);
    EXPECT_TRUE(compactXml(xml).contains(QStringLiteral(
        "<AutoScaleX>False</AutoScaleX><AutoScaleY>False</AutoScaleY><ShowDetectLevel>True</ShowDetectLevel>"
        "<ShowLimits>True</ShowLimits><ShowMax>False</ShowMax><ShowMin>False</ShowMin><XMin>-2.5</XMin>")))
        << xml.toStdString();

    // Read back exactly, and written again to the same bytes.
    CGraphSettings loaded;
    loaded.Load(document->DocumentElement());
    EXPECT_FALSE(loaded.AutoScaleX());
    EXPECT_FALSE(loaded.AutoScaleY());
    EXPECT_TRUE(loaded.ShowDetectLevel());
    EXPECT_TRUE(loaded.ShowLimits());
    EXPECT_FALSE(loaded.ShowMax());
    EXPECT_FALSE(loaded.ShowMin());
    EXPECT_EQ(loaded.Xmin(), -2.5f);
    EXPECT_EQ(loaded.Xmax(), 0.1f);
    EXPECT_EQ(loaded.Ymin(), -1000.25f);
    EXPECT_EQ(loaded.Ymax(), 3e-5f);
    // A second document, so that the bytes compared come from a fresh write of what was loaded and
    // not from the first write.
    const auto again = Nelvar::xmlService().CreateDocument();
    again->setDocumentElement(loaded.Save(again));
    EXPECT_EQ(again->Xml(), xml);
}

// A flag is set only by the text "True", case and all: any other text leaves it not set and is
// never refused; a later child of a name overwrites an earlier one.
TEST_F(GraphSettingsTest, LoadRestoresDefaultsAndSetsAFlagOnlyByTheTextTrue)
{
    CGraphSettings settings;
    settings.setAutoScaleX(false);
    settings.setShowLimits(true);
    settings.setYmax(9.0f);
    // ShowMax "false", ShowDetectLevel "TRUE" and an empty ShowMin all fail the exact "True" test;
    // the unknown Other child is skipped; ".25" with no leading digit still reads as a number.
    settings.Load(parsed(document, QStringLiteral("<GraphSettings><ShowMax>false</ShowMax><ShowDetectLevel>TRUE</ShowDetectLevel>"
                                                  "<ShowMin></ShowMin><YMin>-.25</YMin><Other>True</Other>"
                                                  "<XMin>1</XMin><XMin>2</XMin></GraphSettings>")));
    EXPECT_TRUE(settings.AutoScaleX());  // default restored
    EXPECT_FALSE(settings.ShowLimits()); // default restored
    EXPECT_EQ(settings.Ymax(), 0.0f);    // default restored
    EXPECT_FALSE(settings.ShowMax());    // "false" is not "True"
    EXPECT_FALSE(settings.ShowDetectLevel());
    EXPECT_FALSE(settings.ShowMin());
    EXPECT_EQ(settings.Ymin(), -0.25f);
    EXPECT_EQ(settings.Xmin(), 2.0f); // the later child wins

    // One settings object serves every row, which works only because each Load restores the
    // defaults first: in the first row ShowMax is true only because it is the default. Row four
    // gives false for "yes" and true for the later ShowMax; row five gives false for " True" with
    // its leading space and for an empty ShowMax.
    const struct {
        const char* children;
        bool showLimits;
        bool showMax;
    } flags[] = {
        {"<ShowLimits>True</ShowLimits>", true, true},
        {"<ShowLimits>true</ShowLimits><ShowMax>1</ShowMax>", false, false},
        {"<ShowLimits>True</ShowLimits><ShowLimits>False</ShowLimits>", false, true},
        {"<ShowMax>False</ShowMax><ShowLimits>yes</ShowLimits><ShowMax>True</ShowMax>", false, true},
        {"<ShowLimits> True</ShowLimits><ShowMax/>", false, false},
    };
    for (const auto& f : flags) {
        settings.Load(parsed(document, QStringLiteral("<GraphSettings>%1</GraphSettings>").arg(QString::fromLatin1(f.children))));
        EXPECT_EQ(settings.ShowLimits(), f.showLimits) << f.children;
        EXPECT_EQ(settings.ShowMax(), f.showMax) << f.children;
    }
}

// Unlike a flag, a range whose text is empty or not a number is refused. 1e39 is past the float
// range and -1e309 is past even the double range; both are reported as overflow.
TEST_F(GraphSettingsTest, ANumberThatDoesNotFitRaisesNamingItAndKeepsWhatCameBefore)
{
    const struct {
        const char* text;
        int32_t number;
        const char* reason;
    } cases[] = {
        {"1e39", com::errOverflow, "out of range"}, {"-1e309", com::errOverflow, "out of range"},
        {"abc", com::errTypeMismatch, "not a number"}, {"12.5kg", com::errTypeMismatch, "not a number"},
        {"NaN", com::errTypeMismatch, "not a number"}, {"", com::errTypeMismatch, "not a number"},
    };
    for (const auto& [text, number, reason] : cases) {
        CGraphSettings settings;
        // caughtError runs the lambda and returns the error it raised, so the checks below see the
        // error and the settings as Load left them.
        const com::Error error = caughtError([&] {
            settings.Load(
                parsed(document,
                       QStringLiteral("<GraphSettings><XMin>3</XMin><YMax>%1</YMax><XMax>4</XMax></GraphSettings>")
                           .arg(QString::fromLatin1(text))));
        });
        EXPECT_EQ(error.number(), number) << text;
        EXPECT_EQ(error.description(),
                  QStringLiteral("YMax is \"%1\", %2").arg(QString::fromLatin1(text), QString::fromLatin1(reason)));
        // Children are read in document order and reading stops at the bad one: XMin, before YMax,
        // keeps 3, while XMax, after it, is never read and stays at its default of 0.
        EXPECT_EQ(settings.Xmin(), 3.0f) << text;
        EXPECT_EQ(settings.Xmax(), 0.0f) << text;
    }
}

TEST_F(GraphSettingsTest, AnElementOfAnotherNameLeavesTheDefaults)
{
    CGraphSettings settings;
    settings.setShowMin(false);
    // The element name is compared case and all; the lowercase name is not taken as settings, so
    // its children are ignored while the defaults are still restored, which turns ShowMin back on.
    settings.Load(
        parsed(document, QStringLiteral("<graphsettings><ShowMax>False</ShowMax><XMin>5</XMin></graphsettings>")));
    EXPECT_TRUE(settings.ShowMin());
    EXPECT_TRUE(settings.ShowMax());
    EXPECT_EQ(settings.Xmin(), 0.0f);
}
