/*
 * Reads a test template file into a new test collection. readTestTemplate creates the collection
 * through the class registry and hands it to readEntries, which loads the XML file, finds the
 * root's "TemplateData" child and adds one test element per top-level "TestElement" child, with
 * one set of IDs shared across the whole template. Each reading step runs under ignoreError with
 * kPassedOverHostError; any other failure reaches readTestTemplate's failure branch, which clears
 * the partly filled collection and raises the plug-in's own error through raiseReadingError.
 */
#include "TestTemplate.h"

#include "PlugInErrors.h"
#include "TemplateEntry.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "RecordNames.h"
#include "Tests.h"
#include "Xml.h"

#include "com/ClassRegistry.h"
#include "com/Failure.h"
#include "com/Required.h"

#include <set>

namespace ZeltorPlugin {

namespace {

const QString kTemplateDataName = QStringLiteral("TemplateData");
constexpr QLatin1String kEntryName = Zeltor::RecordNames::kTestElement;

// The run-time numbers of file and path faults.
constexpr int32_t kFirstFileError = 52;
constexpr int32_t kLastFileError = 76;

// A step of the reading that raises the passed-over host error is skipped, and the reading goes
// on with the next.
void readEntries(Nelvar::ITestCollection& tests, const QString& path)
{
    std::shared_ptr<Nelvar::IXmlDocument> document;
    com::ignoreError(kPassedOverHostError, [&] { document = Nelvar::xmlService().CreateDocument(); });
    com::ignoreError(kPassedOverHostError,
                     [&] { com::required(std::dynamic_pointer_cast<Nelvar::IXmlFile>(document)).Load(path); });

    std::shared_ptr<Nelvar::IXmlElement> data;
    com::ignoreError(kPassedOverHostError, [&] {
        const auto root = com::required(document).DocumentElement();
        // A document without a root element is refused just as one without "TemplateData" is.
        data = root ? root->FindChildElement(kTemplateDataName, 0) : nullptr;
        if (!data)
            raiseTemplateInvalid(path, QStringLiteral("it has no \"TemplateData\""));
    });
    com::ignoreError(kPassedOverHostError, [&] {
        if (!com::required(data).HasChildNodes())
            raiseTemplateInvalid(path, QStringLiteral("its \"TemplateData\" is empty"));
    });

    std::shared_ptr<Nelvar::IXmlElementList> children;
    int32_t count = 0;
    com::ignoreError(kPassedOverHostError, [&] {
        children = com::required(data).ChildElements();
        count = children->Count();
    });
    // One set for the whole template, nested entries included, so an ID repeated anywhere in it is
    // refused.
    std::set<int32_t> listedIds;
    for (int32_t i = 0; i < count; ++i) {
        // An entry whose creation is passed over adds nothing.
        com::ignoreError(kPassedOverHostError, [&] {
            const auto child = children->Item(i);
            // Children with any other tag are passed over without a word.
            if (child->TagName() == kEntryName)
                tests.Add(createTestElement(*child, path, listedIds), nullptr, Nelvar::ITests::eapLast);
        });
    }
}

// Turns the current error into the plug-in's own: a missing file becomes eeTemplateNotFound, a
// number from 52 to 76 (both included) becomes an unreadable template carrying the host's
// description, and anything else goes to raiseListedOrWrapped with eeTemplateInvalid.
[[noreturn]] void raiseReadingError()
{
    const com::Error error = com::currentError();
    if (error.number() == com::errFileNotFound)
        Zeltor::raiseOwnError(eeTemplateNotFound, kPlugInSource, 4);
    if (error.number() >= kFirstFileError && error.number() <= kLastFileError)
        raiseTemplateUnreadable(error.description());
    raiseListedOrWrapped({eeTemplateInvalid}, kPlugInSource);
}

} // namespace

std::shared_ptr<Nelvar::ITestCollection> readTestTemplate(const QString& path)
{
    // Declared outside the reading so that the failure branch can reach the partly filled
    // collection; it stays null when its creation itself failed.
    std::shared_ptr<Nelvar::ITestCollection> tests;
    return com::passFailureOn(
        [&] {
            tests = com::ClassRegistry::instance().createAs<Nelvar::ITestCollection>(
                QString::fromLatin1(Nelvar::kTestCollectionProgId));
            readEntries(*tests, path);
            return tests;
        },
        [&] {
            if (tests)
                com::ignoreFailure([&] { tests->Clear(); });
            raiseReadingError();
        });
}

} // namespace ZeltorPlugin
