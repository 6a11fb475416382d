/*
 * Exercises the fixture's plug-in object: identity queries, control panels and icons that answer
 * before any Initialize, then Initialize reading a test template into a catalogue of prototype
 * tests, and CreateTest cloning those prototypes. SetUp registers fake element classes by name in
 * the shared class registry, each with its own behaviour, so a template can name them. TearDown
 * releases the plug-in before it unregisters them. Templates are built as strings by templateWith
 * and entry and handed to the fixture through useTemplate or setTemplatePath before Initialize
 * runs. FakeTestElement::alive counts live fakes, so a case can check that a failed Initialize
 * released everything it had built.
 */
#include "FakeTestElements.h"
#include "PlugInFixture.h"

#include "CaughtError.h"

#include "elements/CConfigVentilator.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "IZeltorConfiguration.h"
#include "TestTemplate.h"

#include "HostErrors.h"
#include "testmodel/TestInfo.h"

#include "Standards.h"
#include "TestElement.h"
#include "Tests.h"

#include "com/ClassRegistry.h"

#include <QFile>
#include <QImage>
#include <QWidget>

#include <sys/stat.h>

namespace {

// Every error the plug-in raises is expected to carry this text as its source.
const QString kPlugInSource = QStringLiteral("DravikZeltor.CZeltorPlugIn");

// The plug-in's own error numbers, named by the condition each test triggers; the host's and com's
// numbers come from their headers.
constexpr int32_t eePlugInNotInitialized = static_cast<int32_t>(0x8004A229);
constexpr int32_t eeTemplateNotFound = static_cast<int32_t>(0x8004A22A);
constexpr int32_t eeTemplateInvalid = static_cast<int32_t>(0x8004A22C);
constexpr int32_t eeTestNotFound = static_cast<int32_t>(0x8004A233);
constexpr int32_t eeTemplateFileError = static_cast<int32_t>(0x8004A28F);

// TearDown removes exactly these names, so each class SetUp registers must also be listed here.
const QStringList kFakeClasses{"Fake.Element", "Fake.PassedOver", "Fake.NoClone", "Fake.PlainConfig", "Fake.Group"};

// A template document whose "TemplateData" holds `entries`.
QString templateWith(const QString& entries)
{
    // The <Other/> before TemplateData means a reader that simply took the first child would miss
    // the entries. The entries are substituted verbatim, so they must already be well-formed XML.
    return QStringLiteral("<Catalogue><Other/><TemplateData>%1</TemplateData></Catalogue>").arg(entries);
}

// The multi-argument arg substitutes all three placeholders in one pass, so a class name
// containing "%2" is not substituted again. An empty id gives ID="", which the "empty ID" case
// relies on.
QString entry(const QString& className, const QString& id, const QString& children = {})
{
    return QStringLiteral("<TestElement ClassName=\"%1\" ID=\"%2\">%3</TestElement>").arg(className, id, children);
}

// Adds the fake classes to PlugInFixture, plus helpers that reach a prototype and its information
// object.
class PlugInTest : public PlugInFixture {
protected:
    void SetUp() override
    {
        PlugInFixture::SetUp();
        FakeBehaviour passedOver;
        // Fake.PassedOver fails its initialize with the plug-in's pass-over error, which
        // Initialize treats as a reason to skip the entry rather than fail.
        passedOver.initializeError = ZeltorPlugin::kPassedOverHostError;
        FakeBehaviour noClone;
        // Fake.NoClone makes CreateTest fail with errObjectNotSet.
        noClone.noClone = true;
        FakeBehaviour plainConfiguration;
        // Fake.PlainConfig carries a configuration that CreateTest cannot load defaults into, so
        // it fails with errTypeMismatch.
        plainConfiguration.configuration = std::make_shared<PlainConfiguration>();
        // Default behaviour: the element initializes, clones, and has no configuration.
        addFake(QStringLiteral("Fake.Element"), {});
        addFake(QStringLiteral("Fake.PassedOver"), passedOver);
        addFake(QStringLiteral("Fake.NoClone"), noClone);
        addFake(QStringLiteral("Fake.PlainConfig"), plainConfiguration);
        // Fake.Group is registered directly because it makes a FakeTestGroup, which the
        // nested-entry tests need to collect members.
        com::ClassRegistry::instance().add(
            {QStringLiteral("Fake.Group"), {}, [] { return std::make_shared<FakeTestGroup>(); }});
    }

    void TearDown() override
    {
        // The plug-in goes first, so the prototypes made from the fake classes are released before
        // those classes leave the registry.
        plugIn.reset();
        for (const QString& name : kFakeClasses)
            com::ClassRegistry::instance().remove(name);
        PlugInFixture::TearDown();
    }

    // The lambda captures behaviour by value, so every object the registry makes for progId starts
    // from the same copy.
    static void addFake(const QString& progId, FakeBehaviour behaviour)
    {
        com::ClassRegistry::instance().add(
            {progId, {}, [behaviour] { return std::make_shared<FakeTestElement>(behaviour); }});
    }

    // Looks a prototype up by test ID in the catalogue. Tests() must be an ITestCollection, and it
    // throws eePlugInNotInitialized until an Initialize succeeds.
    std::shared_ptr<Nelvar::ITestElement> prototype(int32_t testID) const
    {
        return std::dynamic_pointer_cast<Nelvar::ITestCollection>(plugIn->Tests())->ItemByTestID(testID);
    }

    // The cast is dereferenced, so Info() must return a host::TestInfo.
    static const host::TestInfo& infoOf(const Nelvar::ITestElement& element)
    {
        return *std::dynamic_pointer_cast<host::TestInfo>(element.Info());
    }
};

// The fixed identity answers need no template. Tests and CreateTest both throw
// eePlugInNotInitialized with flags 8 and the plug-in as source.
TEST_F(PlugInTest, IdentityAnswersAtOnceAndTheCatalogueOnlyAfterInitialize)
{
    EXPECT_EQ(plugIn->ID(), QStringLiteral("Zeltor"));
    EXPECT_EQ(plugIn->Name(), QStringLiteral("Zeltor Ventilator tester"));
    EXPECT_EQ(plugIn->Flags(), 0);
    EXPECT_EQ(plugIn->Version(), QStringLiteral("1.0.0"));
    EXPECT_EQ(plugIn->PlugInMenu(), nullptr);
    EXPECT_EQ(plugIn->CreateDUTData(), nullptr);
    EXPECT_EQ(plugIn->Setup(), nullptr);

    // Both calls are collected first, so the same three checks run on each error.
    for (const com::Error& error : {caughtError([&] { plugIn->Tests(); }), caughtError([&] { plugIn->CreateTest(100); })}) {
        EXPECT_EQ(error.number(), eePlugInNotInitialized);
        EXPECT_EQ(error.flags(), 8);
        EXPECT_EQ(error.source(), kPlugInSource);
    }
}

// Each ControlPanel call makes a new object, and its settings setter keeps nothing: reading back
// gives an empty string.
TEST_F(PlugInTest, EveryControlPanelCallGivesANewPanelThatHasADialogAndStoresNothing)
{
    const auto first = plugIn->ControlPanel();
    const auto second = plugIn->ControlPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->HasDialog());
    first->setSettings(QStringLiteral("kept?"));
    EXPECT_EQ(first->Settings(), QString());
}

TEST_F(PlugInTest, IconsAreTheLibrarysBitmapsInTheSizesTheyAreMadeFor)
{
    // An empty pixels value means Icon must return a null image. palette says whether the bitmap
    // is 8-bit indexed.
    struct Case {
        int32_t test;
        int32_t size;
        QSize pixels; // empty: no picture
        bool palette;
    };
    // Tests 0 and 100–500 have bitmaps only in some sizes. Test 600 has none, and neither does the
    // raw size value 3 for test 100; each of these gives a null image.
    const Case cases[] = {
        {0, Nelvar::eisSize16x16, {16, 16}, true},   {0, Nelvar::eisSize32x16, {}, false},
        {0, Nelvar::eisSize32x32, {32, 32}, false},  {100, Nelvar::eisSize16x16, {16, 16}, false},
        {100, Nelvar::eisSize32x16, {32, 16}, false}, {100, Nelvar::eisSize32x32, {}, false},
        {200, Nelvar::eisSize32x16, {32, 16}, false}, {300, Nelvar::eisSize16x16, {16, 16}, false},
        {400, Nelvar::eisSize32x16, {32, 16}, false}, {500, Nelvar::eisSize16x16, {16, 16}, false},
        {500, Nelvar::eisSize32x16, {32, 16}, false}, {600, Nelvar::eisSize16x16, {}, false},
        {100, 3, {}, false},
    };
    for (const Case& c : cases) {
        const QImage icon = plugIn->Icon(c.test, c.size, 0);
        // Null must match an empty expectation in both directions. For null icons the size and
        // format checks are skipped.
        EXPECT_EQ(icon.isNull(), c.pixels.isEmpty()) << c.test << " size " << c.size;
        if (icon.isNull())
            continue;
        EXPECT_EQ(icon.size(), c.pixels) << c.test << " size " << c.size;
        EXPECT_EQ(icon.format() == QImage::Format_Indexed8, c.palette) << c.test << " size " << c.size;
        // No icon has an alpha channel, whatever its format.
        EXPECT_FALSE(icon.hasAlphaChannel());
    }
    // The colour argument changes nothing.
    EXPECT_EQ(plugIn->Icon(0, Nelvar::eisSize16x16, 7), plugIn->Icon(0, Nelvar::eisSize16x16, 0));
    // Test 400 at 16x16, a size the table leaves out, must differ from test 500's 16x16 bitmap.
    EXPECT_NE(plugIn->Icon(400, Nelvar::eisSize16x16, 0), plugIn->Icon(500, Nelvar::eisSize16x16, 0));
}

// A template with two entries, and a comment plus a stray element between them, shows how
// Initialize reads each entry's texts and expected results.
TEST_F(PlugInTest, InitializeMakesAPrototypePerTemplateEntryWithItsTextsAndExpectedResults)
{
    // The class name is written in lower case, so creation by name must not depend on case. The
    // checks show that the info receives the text after "::" in each LID, that the element's own
    // text is ignored, and that a later Name overrides an earlier one.
    useTemplate(templateWith(
        entry(QStringLiteral("zeltortests.ctestventilator"), QStringLiteral("100.5"),
              QStringLiteral("<Type LID=\"20040::Ventilator performance test\"/>"
                             "<Parameter LID=\"20041::Breath parameters\"/>"
                             "<Name LID=\"20011::Ventilator test\"/><Name LID=\"20099::Renamed\"/>"
                             "<Description LID=\"20046::Runs the ventilator\">Not this text</Description>"
                             "<ExpectedResult><Standard Name=\"Default\" Key2=\"Defaults\" Kind=\"1\">"
                             "<Limit Name=\"BRRA\" Unit=\"BPM\" BaseUnit=\"BPM\" Upper=\"60\" UpperEnabled=\"True\"/>"
                             "</Standard></ExpectedResult>"))
        + QStringLiteral("<!-- notes --><Notes/>")
        + entry(QStringLiteral("Fake.Element"), QStringLiteral("300"),
                QStringLiteral("<Name/><Description LID=\"\"/><Unknown LID=\"1::x\"/>"))));
    plugIn->Initialize(nullptr);

    // After Initialize, Setup() exists and Tests() returns the same collection on every call.
    EXPECT_NE(plugIn->Setup(), nullptr);
    EXPECT_EQ(plugIn->Tests(), plugIn->Tests());
    // Catalogue order follows template order; the comment and <Notes/> between the entries add
    // nothing.
    EXPECT_EQ(catalogue(), (std::vector<int32_t>{100, 300}));

    const auto ventilator = prototype(100);
    EXPECT_EQ(ventilator->PlugInID(), QStringLiteral("Zeltor"));
    EXPECT_EQ(ventilator->ID(), 100); // 100.5 rounds to even
    const host::TestInfo& info = infoOf(*ventilator);
    EXPECT_EQ(info.TypeName(), QStringLiteral("Ventilator performance test"));
    EXPECT_EQ(info.TypeText(), QStringLiteral("Breath parameters"));
    EXPECT_EQ(info.Name(), QStringLiteral("Renamed"));
    EXPECT_EQ(info.Description(), QStringLiteral("Runs the ventilator"));
    const auto standards = ventilator->Limits()->Standards();
    ASSERT_NE(standards, nullptr);
    EXPECT_EQ(standards->Count(), 1);

    // The empty <Name/>, the empty LID and the unknown element all leave the fake's texts empty
    // without failing Initialize.
    const auto fake = std::dynamic_pointer_cast<FakeTestElement>(prototype(300));
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->ID(), 300);
    EXPECT_EQ(fake->info().Name(), QString());
    EXPECT_EQ(fake->info().Description(), QString());
}

// Each fault must fail Initialize with the expected number and source, release every fake built
// for earlier entries, and leave Tests() unavailable while Setup() still exists.
TEST_F(PlugInTest, TemplateFaultsFailInitializeAndLeaveNoPrototypeAlive)
{
    const QString good = entry(QStringLiteral("Fake.Element"), QStringLiteral("200"));
    const QString templatePath = files.filePath(QStringLiteral("template.mpc"));
    // A pipe without a writer: opening it to read would wait for ever.
    const QString pipe = files.filePath(QStringLiteral("pipe.mpc"));
    // Mode 0600 makes a pipe only this user can open; the test stops if the platform refuses to
    // create one.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Beyond the largest file a document reads; sparse, so it takes no room.
    QFile oversize(files.filePath(QStringLiteral("oversize.mpc")));
    ASSERT_TRUE(oversize.open(QIODevice::WriteOnly));
    // One byte past 512 MiB, the limit named in the expected description below.
    ASSERT_TRUE(oversize.resize(qint64{512} * 1024 * 1024 + 1));
    oversize.close();
    // Cases with content write it to template.mpc at templatePath; cases without content point
    // Initialize at path directly.
    struct Case {
        const char* fault;
        QString content; // empty: the path below is the template
        QString path;
        int32_t number;
        QString described; // a part of the description
    };
    // The five file cases match on the description alone; the rest expect the template path in it.
    // Most entry faults follow the good entry with ID 200, whose fake must be released again.
    // 99999999999 exceeds 2147483647, the int32 maximum, so it gives errOverflow. "2e2" parses as
    // 200 and clashes with the good entry, as does a nested 200. A group's nested entry needs an
    // ID too. Neither a non-test class nor the plug-in class is accepted as a test element.
    const Case cases[] = {
        {"missing file", {}, files.filePath(QStringLiteral("missing.mpc")), eeTemplateNotFound, {}},
        {"folder", {}, files.path(), eeTemplateFileError, files.path() + QStringLiteral(": is a folder")},
        {"endless device",
         {},
         QStringLiteral("/dev/zero"),
         eeTemplateFileError,
         QStringLiteral("/dev/zero: is not a regular file")},
        {"pipe", {}, pipe, eeTemplateFileError, pipe + QStringLiteral(": is not a regular file")},
        {"beyond the largest file",
         {},
         oversize.fileName(),
         eeTemplateFileError,
         oversize.fileName() + QStringLiteral(": is larger than 512 MiB")},
        {"not XML", QStringLiteral("<Catalogue><TemplateData>"), {}, host::errors::kXmlMalformed, templatePath},
        {"no TemplateData", QStringLiteral("<Catalogue><Other/></Catalogue>"), {}, eeTemplateInvalid, templatePath},
        {"empty TemplateData",
         QStringLiteral("<Catalogue><TemplateData/></Catalogue>"),
         {},
         eeTemplateInvalid,
         templatePath},
        {"no class name",
         templateWith(good + QStringLiteral("<TestElement ID=\"300\"/>")),
         {},
         eeTemplateInvalid,
         templatePath},
        {"empty ID",
         templateWith(good + entry(QStringLiteral("Fake.Element"), {})),
         {},
         eeTemplateInvalid,
         templatePath},
        {"nested entry without ID",
         templateWith(good
                      + entry(QStringLiteral("Fake.Group"), QStringLiteral("600"),
                              QStringLiteral("<TestElement ClassName=\"Fake.Element\"/>"))),
         {},
         eeTemplateInvalid,
         templatePath},
        {"ID beyond 32 bits",
         templateWith(good + entry(QStringLiteral("Fake.Element"), QStringLiteral("99999999999"))),
         {},
         com::errOverflow,
         QStringLiteral("The test template \"%1\": ID of \"TestElement\" is \"99999999999\", out of range")
             .arg(templatePath)},
        {"unknown class",
         templateWith(good + entry(QStringLiteral("Fake.Unknown"), QStringLiteral("300"))),
         {},
         com::errCannotCreateObject,
         QStringLiteral("Fake.Unknown")},
        {"no test element",
         templateWith(good + entry(QStringLiteral("Nelvar.Standard"), QStringLiteral("300"))),
         {},
         com::errTypeMismatch,
         QStringLiteral("The test template \"%1\": ClassName of \"TestElement\" is \"Nelvar.Standard\", not a test "
                        "element")
             .arg(templatePath)},
        {"the plug-in itself",
         templateWith(good + entry(QStringLiteral("ZeltorPlugin.CZeltorPlugin"), QStringLiteral("300"))),
         {},
         com::errTypeMismatch,
         QStringLiteral("ClassName of \"TestElement\" is \"ZeltorPlugin.CZeltorPlugin\", not a test element")},
        {"one ID twice",
         templateWith(good + entry(QStringLiteral("Fake.Element"), QStringLiteral("2e2"))),
         {},
         com::errDuplicateKey,
         QStringLiteral("The test template \"%1\": ID of \"TestElement\" is \"2e2\", listed twice").arg(templatePath)},
        {"one ID twice, nested in a group",
         templateWith(good
                      + entry(QStringLiteral("Fake.Group"), QStringLiteral("600"),
                              entry(QStringLiteral("Fake.Element"), QStringLiteral("200")))),
         {},
         com::errDuplicateKey,
         QStringLiteral("The test template \"%1\": ID of \"TestElement\" is \"200\", listed twice").arg(templatePath)},
    };
    for (const Case& c : cases) {
        // An empty content selects the path case; every other case rewrites template.mpc and uses
        // it.
        if (c.content.isEmpty())
            setTemplatePath(c.path);
        else
            useTemplate(c.content);
        const com::Error error = caughtError([&] { plugIn->Initialize(nullptr); });
        EXPECT_EQ(error.number(), c.number) << c.fault;
        EXPECT_EQ(error.source(), kPlugInSource) << c.fault;
        EXPECT_TRUE(error.description().contains(c.described)) << c.fault << ": " << error.description().toStdString();
        // Zero proves that the good entry's fake, made before the fault, was released.
        EXPECT_EQ(FakeTestElement::alive, 0) << c.fault;
        // A failed Initialize still leaves a Setup object, yet Tests() stays unavailable because
        // no catalogue was ever built in this test.
        EXPECT_NE(plugIn->Setup(), nullptr) << c.fault;
        EXPECT_EQ(caughtError([&] { plugIn->Tests(); }).number(), eePlugInNotInitialized) << c.fault;
    }
}

// A first Initialize builds a catalogue holding test 400. Each later template with unreadable
// expected results must fail with eeTemplateInvalid, naming the file and "test 200", and leave
// that catalogue and its prototype untouched.
TEST_F(PlugInTest, ExpectedResultsThatCannotBeReadMakeTheTemplateInvalidAndKeepTheCatalogue)
{
    // Builds one Default standard with one ACPR limit. The two arguments add extra attributes to
    // the standard and to the limit, so a case can damage just one of them.
    const auto expectedResult = [](const QString& standard, const QString& limit) {
        return QStringLiteral("<ExpectedResult><Standard Name=\"Default\" Key2=\"Defaults\" %1>"
                              "<Limit Name=\"ACPR\" Unit=\"cmH2O\" BaseUnit=\"cmH2O\" %2/>"
                              "</Standard></ExpectedResult>")
            .arg(standard, limit);
    };
    // Upper 5 without UpperEnabled reads cleanly, so this Initialize succeeds.
    useTemplate(templateWith(entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("400"),
                                   expectedResult(QStringLiteral("Kind=\"1\""), QStringLiteral("Upper=\"5\"")))));
    plugIn->Initialize(nullptr);
    const auto kept = prototype(400);
    ASSERT_EQ(kept->Limits()->Standards()->Count(), 1);

    // 1e39 exceeds the largest single-precision float, about 3.4e38. A Fake.Element has no limit
    // data to hold an ExpectedResult. A damaged test nested in a group fails the same way as a
    // top-level one.
    const struct {
        const char* fault;
        QString entries;
    } cases[] = {
        {"upper not a number",
         entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("200"),
               expectedResult(QStringLiteral("Kind=\"1\""), QStringLiteral("Upper=\"NaN\" UpperEnabled=\"True\"")))},
        {"lower not a number",
         entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("200"),
               expectedResult(QStringLiteral("Kind=\"1\""), QStringLiteral("Lower=\"low\"")))},
        {"upper beyond a Single",
         entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("200"),
               expectedResult(QStringLiteral("Kind=\"1\""), QStringLiteral("Upper=\"1e39\"")))},
        {"enabled flag not a flag",
         entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("200"),
               expectedResult(QStringLiteral("Kind=\"1\""), QStringLiteral("UpperEnabled=\"Yes\"")))},
        {"standard kind not a number",
         entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("200"),
               expectedResult(QStringLiteral("Kind=\"first\""), {}))},
        {"test without limit data",
         entry(QStringLiteral("Fake.Element"), QStringLiteral("200"),
               expectedResult(QStringLiteral("Kind=\"1\""), {}))},
        {"nested test",
         entry(QStringLiteral("Fake.Group"), QStringLiteral("600"),
               entry(QStringLiteral("ZeltorTests.CTestZeltor"), QStringLiteral("200"),
                     expectedResult(QStringLiteral("Kind=\"1\""), QStringLiteral("Upper=\"NaN\""))))},
    };
    for (const auto& c : cases) {
        // The damaged test stands after a good one, which must not survive either.
        useTemplate(templateWith(entry(QStringLiteral("Fake.Element"), QStringLiteral("300")) + c.entries));
        const com::Error error = caughtError([&] { plugIn->Initialize(nullptr); });
        EXPECT_EQ(error.number(), eeTemplateInvalid) << c.fault;
        EXPECT_EQ(error.source(), kPlugInSource) << c.fault;
        const std::string description = error.description().toStdString();
        EXPECT_TRUE(error.description().contains(files.filePath(QStringLiteral("template.mpc")))) << description;
        EXPECT_TRUE(error.description().contains(QStringLiteral("test 200"))) << description;
        EXPECT_EQ(FakeTestElement::alive, 0) << c.fault;
        EXPECT_EQ(catalogue(), (std::vector<int32_t>{400})) << c.fault;
        // The surviving prototype is the same object, not a rebuilt one.
        EXPECT_EQ(prototype(400), kept) << c.fault;
        EXPECT_EQ(kept->Limits()->Standards()->Count(), 1) << c.fault;
    }
}

// A TemplateData with only a non-entry child is valid and gives an empty catalogue, unlike an
// empty TemplateData. CreateTest then reports eeTestNotFound with flags 1.
TEST_F(PlugInTest, ATemplateDataWithoutEntriesGivesAnEmptyCatalogue)
{
    useTemplate(templateWith(QStringLiteral("<Other/>")));
    plugIn->Initialize(nullptr);
    EXPECT_TRUE(catalogue().empty());
    const com::Error error = caughtError([&] { plugIn->CreateTest(100); });
    EXPECT_EQ(error.number(), eeTestNotFound);
    EXPECT_EQ(error.flags(), 1);
}

// The passed-over entry neither fails Initialize nor stays alive; only the fakes for 200 and 400
// remain.
TEST_F(PlugInTest, AnEntryWhoseCreationIsPassedOverAddsNothing)
{
    useTemplate(templateWith(entry(QStringLiteral("Fake.Element"), QStringLiteral("200"))
                             + entry(QStringLiteral("Fake.PassedOver"), QStringLiteral("300"))
                             + entry(QStringLiteral("Fake.Element"), QStringLiteral("400"))));
    plugIn->Initialize(nullptr);
    EXPECT_EQ(catalogue(), (std::vector<int32_t>{200, 400}));
    EXPECT_EQ(FakeTestElement::alive, 2);
}

// Entries inside a group become its members, in template order and skipping other elements, and
// they stay out of the catalogue.
TEST_F(PlugInTest, NestedEntriesBecomeMembersOfTheirGroupOnly)
{
    useTemplate(templateWith(
        entry(QStringLiteral("Fake.Group"), QStringLiteral("600"),
              entry(QStringLiteral("Fake.Element"), QStringLiteral("601")) + QStringLiteral("<Other/>")
                  + entry(QStringLiteral("Fake.Element"), QStringLiteral("602")))
        + entry(QStringLiteral("Fake.Element"), QStringLiteral("700"),
                entry(QStringLiteral("Fake.Element"), QStringLiteral("701")))));
    plugIn->Initialize(nullptr);
    EXPECT_EQ(catalogue(), (std::vector<int32_t>{600, 700}));
    const auto group = std::dynamic_pointer_cast<FakeTestGroup>(prototype(600));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->members.size(), 2u);
    EXPECT_EQ(group->members[0]->TestID(), 601);
    EXPECT_EQ(group->members[1]->TestID(), 602);
    EXPECT_EQ(FakeTestElement::alive, 4); // an entry nested in an element that is no group is not made
}

// A failed Initialize keeps the old catalogue but not its Setup object. A later successful one
// replaces the catalogue and releases the old prototypes, and resetting the plug-in releases the
// rest.
TEST_F(PlugInTest, AFailedInitializeKeepsTheCatalogueAndASuccessfulOneReplacesIt)
{
    useTemplate(templateWith(entry(QStringLiteral("Fake.Element"), QStringLiteral("200"))));
    plugIn->Initialize(nullptr);
    const std::weak_ptr<Nelvar::ITestElement> first = prototype(200);
    const auto firstSetup = plugIn->Setup();

    useTemplate(QStringLiteral("<Catalogue/>"));
    EXPECT_EQ(caughtError([&] { plugIn->Initialize(nullptr); }).number(), eeTemplateInvalid);
    // Setup() is replaced even though this Initialize failed.
    EXPECT_NE(plugIn->Setup(), firstSetup);
    EXPECT_EQ(catalogue(), (std::vector<int32_t>{200}));

    useTemplate(templateWith(entry(QStringLiteral("Fake.Element"), QStringLiteral("300"))));
    plugIn->Initialize(nullptr);
    EXPECT_EQ(catalogue(), (std::vector<int32_t>{300}));
    EXPECT_TRUE(first.expired());

    const std::weak_ptr<Nelvar::ITestElement> second = prototype(300);
    plugIn.reset();
    EXPECT_TRUE(second.expired());
}

TEST_F(PlugInTest, CreateTestClonesThePrototypeAndResetsTheCloneToTheDefaultSettings)
{
    useTemplate(templateWith(entry(QStringLiteral("ZeltorTests.CTestVentilator"), QStringLiteral("100"),
                                   QStringLiteral("<Name LID=\"20011::Ventilator test\"/>"))));
    plugIn->Initialize(nullptr);
    // The stored Duration of 7 lets the clone's configuration be told apart from the prototype's.
    setSetting(QStringLiteral("Duration"), 7);

    const auto test = plugIn->CreateTest(100);
    ASSERT_NE(test, nullptr);
    EXPECT_NE(test, prototype(100));
    EXPECT_EQ(test->TestID(), 100);
    EXPECT_EQ(infoOf(*test).Name(), QStringLiteral("Ventilator test"));
    const auto configuration = std::dynamic_pointer_cast<ZeltorTests::CConfigVentilator>(test->Configuration());
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->Duration(), 7);
    // The prototype keeps its own Duration: the defaults are loaded into the clone only.
    EXPECT_NE(std::dynamic_pointer_cast<ZeltorTests::CConfigVentilator>(prototype(100)->Configuration())->Duration(), 7);

    const com::Error unknown = caughtError([&] { plugIn->CreateTest(600); });
    EXPECT_EQ(unknown.number(), eeTestNotFound);
    EXPECT_EQ(unknown.flags(), 1);
    EXPECT_EQ(unknown.source(), kPlugInSource);
}

// A prototype with no clone gives errObjectNotSet, and one with an unsuitable configuration gives
// errTypeMismatch. Both errors carry the plug-in as their source.
TEST_F(PlugInTest, CreateTestFailsWithAnErrorWhenThePrototypeGivesNoCloneOrNoDefaults)
{
    useTemplate(templateWith(entry(QStringLiteral("Fake.NoClone"), QStringLiteral("200"))
                             + entry(QStringLiteral("Fake.PlainConfig"), QStringLiteral("300"))
                             + entry(QStringLiteral("Fake.Element"), QStringLiteral("400"))));
    plugIn->Initialize(nullptr);

    const com::Error noClone = caughtError([&] { plugIn->CreateTest(200); });
    EXPECT_EQ(noClone.number(), com::errObjectNotSet);
    EXPECT_EQ(noClone.source(), kPlugInSource);
    const com::Error noDefaults = caughtError([&] { plugIn->CreateTest(300); });
    EXPECT_EQ(noDefaults.number(), com::errTypeMismatch);
    EXPECT_EQ(noDefaults.source(), kPlugInSource);
    // Without a configuration there are no defaults to load.
    EXPECT_EQ(plugIn->CreateTest(400)->TestID(), 400);
}

// Without useTemplate, Initialize reads the template the plug-in ships with. Every test must
// create a test with a Zeltor configuration, and the single-reading tests must hold the listed
// parameter keys in order.
TEST_F(PlugInTest, TheShippedTemplateListsTheFiveTestsAndCreatesEachWithItsParameters)
{
    plugIn->Initialize(nullptr);
    EXPECT_EQ(catalogue(), (std::vector<int32_t>{100, 200, 300, 400, 500}));

    struct Case {
        int32_t test;
        const char* name;
        QStringList parameters; // of a single-reading test
    };
    const Case cases[] = {
        {100, "Ventilator test", {}},
        {200, "Leakage test", {"ACPR", "LERA"}},
        {300, "Flow test", {"ACFL"}},
        {400, "Pressure test", {"ACPR"}},
        {500, "High-pressure test", {"HIPR"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(infoOf(*prototype(c.test)).Name(), QString::fromLatin1(c.name));
        EXPECT_FALSE(infoOf(*prototype(c.test)).Description().isEmpty()) << c.test;
        EXPECT_NE(prototype(c.test)->Limits()->Standards(), nullptr) << c.test;
        const auto test = plugIn->CreateTest(c.test);
        EXPECT_EQ(test->TestID(), c.test);
        const auto configuration = std::dynamic_pointer_cast<ZeltorTests::IZeltorConfiguration>(test->Configuration());
        ASSERT_NE(configuration, nullptr) << c.test;
        if (c.parameters.isEmpty())
            continue;
        const auto parameters = configuration->Parameters();
        QStringList keys;
        // Parameter items are indexed from 1 through Count(false).
        for (int32_t i = 1; i <= parameters->Count(false); ++i)
            keys << parameters->Item(i)->Key();
        EXPECT_EQ(keys, c.parameters) << c.test;
    }
}

} // namespace

// Each page and window the two libraries make by class name is placed in a window of its
// creator's; it goes once, whether that window or its last holder goes first.
TEST_F(PlugInTest, EveryWidgetMadeByClassNameIsDeletedOnceWhicheverGoesFirst)
{
    // Pages and windows from both libraries, created by class name through the registry.
    const char* const classNames[] = {
        "ZeltorPlugin.XZeltorSettings",        "ZeltorPlugin.XZeltorControlPanel", "ZeltorTests.XConfigDialog",
        "ZeltorTests.XConfigVentilatorDialog", "ZeltorTests.XDetailedResultView",  "ZeltorTests.XDetailedResultZeltor",
        "ZeltorTests.FZeltorTestGuide",
    };
    const auto widgetOf = [](const char* className) {
        return std::dynamic_pointer_cast<QWidget>(
            com::ClassRegistry::instance().create(QString::fromLatin1(className)));
    };
    // Each class is tried twice. First the parent window is destroyed while the shared pointer
    // still holds the widget. Then the pointer is released while the window lives. Either way the
    // widget must be deleted exactly once.
    for (const char* className : classNames) {
        SCOPED_TRACE(className);
        auto outlived = widgetOf(className);
        ASSERT_NE(outlived, nullptr);
        {
            QWidget window;
            outlived->setParent(&window);
        }
        // Releasing the pointer after its window is gone must not delete the widget a second time.
        outlived.reset();

        QWidget window;
        auto released = widgetOf(className);
        released->setParent(&window);
        released.reset();
        // Releasing the last holder also removes the widget from the live window.
        EXPECT_TRUE(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    }
}
