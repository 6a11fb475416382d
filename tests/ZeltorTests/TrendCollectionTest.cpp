/*
 * Tests CTrendCollection, a keyed set of trends built from the fixture's parameter list. Keys are
 * case-insensitive, and the empty key is a valid key. A lock makes Add return null until the next
 * Load. Trends can be removed by position or by key, and the collection saves to and loads from an
 * XML record. recorded() supplies a two-trend collection with samples for the save and load tests.
 * Errors are caught with caughtError and checked by number and by source.
 */
#include "data/CTrendCollection.h"
#include "data/DataErrors.h"

#include "CaughtError.h"
#include "TrendFixture.h"

using namespace ZeltorTests;

class TrendCollectionTest : public TrendFixture {
protected:
    // Keeps iteration order, so one comparison checks both which trends are held and in what
    // order.
    static QStringList keysOf(const CTrendCollection& trends)
    {
        QStringList keys;
        for (const auto& trend : trends)
            keys << trend->Key();
        return keys;
    }

    // A collection with the predefined trend (empty key) and one more, both with samples.
    CTrendCollection recorded()
    {
        CTrendCollection trends;
        // The empty key is the predefined trend's key and is added like any other key.
        const auto predefined = trends.Add(QString(), parameters);
        predefined->Initialize(QStringLiteral("Predefined trend"), 60, 0);
        const auto night = trends.Add(QStringLiteral("Night"), parameters);
        // Interval 15 and start 120; after the three samples below, the trend ends at 120 + 3 × 15
        // = 165.
        night->Initialize(QStringLiteral("Night"), 15, 120);
        night->setComment(QStringLiteral("PEEP 5"));
        // Three rounds, each adding one sample to every trend, so both trends hold three samples
        // built from BRRA measurements with values 12 + i and 14.5.
        for (int i = 0; i < 3; ++i)
            for (const auto& trend : trends)
                trend->AddSample(
                    std::vector{measurement(QStringLiteral("BRRA"), {12.0f + static_cast<float>(i), 14.5f})});
        return trends;
    }
};

TEST_F(TrendCollectionTest, TrendsAreHeldUnderTheirKeysTheEmptyKeyIncluded)
{
    CTrendCollection trends;
    // An empty collection has no last trend, and the call returns null rather than raising.
    EXPECT_EQ(trends.LastTrend(), nullptr);
    const auto predefined = trends.Add(QString(), parameters);
    const auto night = trends.Add(QStringLiteral("Night"), parameters);
    ASSERT_NE(predefined, nullptr);
    // Only the selected breath parameters become trend parameters. The channels FLOW and PRES and
    // the deselected OXLE are left out.
    EXPECT_EQ(parameterKeys(*predefined), (QStringList{"BRRA", "TIVO", "INPF", "ATPR"}));
    // A trend that was added but not yet initialized is inactive and has interval 0.
    EXPECT_FALSE(night->Active());
    EXPECT_EQ(night->Interval(), 0);

    EXPECT_EQ(trends.Count(), 2);
    EXPECT_EQ(keysOf(trends), (QStringList{"", "Night"}));
    EXPECT_EQ(trends.Item(QString()), predefined);
    // The lookup ignores case: "NIGHT" finds the trend added as "Night".
    EXPECT_EQ(trends.Item(QStringLiteral("NIGHT")), night);
    EXPECT_EQ(trends.Item(QStringLiteral("Day")), nullptr);
    // LastTrend is the most recently added trend.
    EXPECT_EQ(trends.LastTrend(), night);

    // Both the empty key and a key that differs only in case count as taken. Each raises
    // errDuplicateKey and adds nothing, as the count below shows.
    for (const QString& taken : {QString(), QStringLiteral("night")})
        EXPECT_EQ(caughtError([&] { trends.Add(taken, parameters); }).number(), com::errDuplicateKey);
    EXPECT_EQ(trends.Count(), 2);
}

TEST_F(TrendCollectionTest, LockedCollectionAddsNothingUntilLoaded)
{
    CTrendCollection trends;
    trends.Add(QString(), parameters);
    trends.setLocked(true);
    // While locked, Add refuses quietly by returning null; it does not raise an error.
    EXPECT_EQ(trends.Add(QStringLiteral("Night"), parameters), nullptr);
    EXPECT_EQ(trends.Count(), 1);
    trends.Clear();
    EXPECT_EQ(trends.Count(), 0);
    EXPECT_TRUE(trends.Locked()); // clearing keeps the lock

    // Loading even an empty Trends record removes the lock.
    trends.Load(parsed(document, QStringLiteral("<Trends/>")), parameters);
    EXPECT_FALSE(trends.Locked());
    EXPECT_NE(trends.Add(QStringLiteral("Night"), parameters), nullptr);
}

TEST_F(TrendCollectionTest, RemoveTakesAPositionOrAKeyAndIgnoresUnknownOnes)
{
    const struct {
        std::function<void(CTrendCollection&)> remove;
        QStringList left;
    } cases[] = {
        {[](CTrendCollection& t) { t.Remove(1); }, {"Night", "Day"}},
        {[](CTrendCollection& t) { t.Remove(3); }, {"", "Night"}},
        {[](CTrendCollection& t) { t.Remove(QString()); }, {"Night", "Day"}},
        {[](CTrendCollection& t) { t.Remove(QStringLiteral("night")); }, {"", "Day"}},
        {[](CTrendCollection& t) { t.Remove(0); }, {"", "Night", "Day"}},
        {[](CTrendCollection& t) { t.Remove(4); }, {"", "Night", "Day"}},
        {[](CTrendCollection& t) { t.Remove(QStringLiteral("Noon")); }, {"", "Night", "Day"}},
    };
    for (const auto& c : cases) {
        CTrendCollection trends;
        for (const QString& key : {QString(), QStringLiteral("Night"), QStringLiteral("Day")})
            trends.Add(key, parameters);
        c.remove(trends);
        EXPECT_EQ(keysOf(trends), c.left);
    }
}

TEST_F(TrendCollectionTest, SaveCountsEveryTrendButLeavesOutThoseWithoutParameters)
{
    // An empty collection saves no element at all.
    EXPECT_EQ(CTrendCollection().Save(document), nullptr);

    CTrendCollection trends;
    // A list holding only a channel gives a trend without trend parameters.
    CParameterList channelsOnly;
    channelsOnly.Add(QStringLiteral("FLOW"));
    trends.Add(QStringLiteral("Empty"), channelsOnly);
    trends.Add(QStringLiteral("Night"), parameters);
    const auto element = trends.Save(document);
    const auto children = element->ChildElements();
    // Two children: TrendCount counts both trends, but only "Night" gets a Trend element.
    ASSERT_EQ(children->Count(), 2);
    EXPECT_EQ(children->Item(0)->TagName(), QStringLiteral("TrendCount"));
    EXPECT_EQ(children->Item(0)->Text(), QStringLiteral("2"));
    EXPECT_EQ(children->Item(1)->GetAttribute(QStringLiteral("Key")), QStringLiteral("Night"));
}

TEST_F(TrendCollectionTest, SaveLoadAndSaveAgainGiveTheSameBytes)
{
    const QString first = savedXml(document, recorded());
    CTrendCollection loaded;
    // Locked first to show that a successful Load clears the lock, checked below.
    loaded.setLocked(true);
    loaded.Load(parsed(document, first), parameters);
    EXPECT_EQ(keysOf(loaded), (QStringList{"", "Night"}));
    // 165 is 120 + 3 × 15 from recorded(), so the record kept the start, the interval and the
    // samples.
    EXPECT_EQ(loaded.Item(QStringLiteral("Night"))->EndTime(), 165);
    EXPECT_EQ(loaded.Item(QString())->Title(), QStringLiteral("Predefined trend"));
    EXPECT_FALSE(loaded.Locked());
    const auto again = Nelvar::xmlService().CreateDocument();
    again->setDocumentElement(loaded.Save(again));
    EXPECT_EQ(again->Xml(), first);
}

TEST_F(TrendCollectionTest, LoadFailures)
{
    CTrendCollection trends = recorded();
    trends.setLocked(true);

    // Another element: nothing changes.
    const com::Error wrongElement
        = caughtError([&] { trends.Load(parsed(document, QStringLiteral("<Trend Key=\"X\"/>")), parameters); });
    EXPECT_EQ(wrongElement.number(), eeTrendsWrongElement);
    EXPECT_EQ(wrongElement.source(), QStringLiteral("ZeltorTests.CTrendCollection"));
    EXPECT_EQ(trends.Count(), 2);
    EXPECT_TRUE(trends.Locked());

    // The first failure ends the load, keeping the trends before it.
    const com::Error duplicate = caughtError([&] {
        // The recorded trends are gone and "A" is loaded. "a" then clashes with "A" in case and
        // raises, so "B" is never read. TrendCount 3 does not keep the partial result from
        // standing.
        trends.Load(parsed(document,
                           QStringLiteral("<Trends><TrendCount>3</TrendCount><Trend Key=\"A\"/><Trend Key=\"a\"/>"
                                          "<Trend Key=\"B\"/></Trends>")),
                    parameters);
    });
    EXPECT_EQ(duplicate.number(), com::errDuplicateKey);
    EXPECT_EQ(duplicate.source(), QStringLiteral("ZeltorTests.CTrendCollection"));
    EXPECT_EQ(keysOf(trends), QStringList{"A"});

    // A null element raises errObjectNotSet, with the same source as the other load errors.
    const com::Error none = caughtError([&] { trends.Load(nullptr, parameters); });
    EXPECT_EQ(none.number(), com::errObjectNotSet);
    EXPECT_EQ(none.source(), QStringLiteral("ZeltorTests.CTrendCollection"));
}
