/*
 * Builds the run context for a single test, and reads and writes a test's duration and its saved
 * record through XML documents. The duration is changed by saving the configuration into a fresh
 * document, editing the duration element and loading that record back. It is read by the same
 * save, with no load afterwards. The element's record becomes a document of its own, which
 * saveRecord writes out only through the document's XML-file interface.
 */
#include "TestRuns.h"

#include "HostErrors.h"
#include "instruments/InstrumentList.h"
#include "testmodel/TestSequence.h"

#include "HostServices.h"
#include "SettingsValueNames.h"
#include "Standards.h"
#include "TestDuration.h"
#include "TestElement.h"
#include "Xml.h"

#include "com/Required.h"

std::shared_ptr<host::TestSequence> oneTestSequence(const Nelvar::ITestElement& element)
{
    // The sequence starts with an empty instrument list, and limits are set only when the element
    // has them; without limits no limit context is set.
    auto sequence = std::make_shared<host::TestSequence>();
    if (const auto limits = element.Limits())
        sequence->setLimitContext(limits->Standards());
    sequence->setInstruments(std::make_shared<host::Instruments>());
    return sequence;
}

namespace {

// The record of the test's configuration, which holds its duration.
struct SavedConfiguration {
    std::shared_ptr<Nelvar::IXmlElement> record;
    std::shared_ptr<Nelvar::IXmlElement> duration;
};

// Each call saves into a new document, so the record and its duration element show the
// configuration as it is at that moment.
SavedConfiguration savedConfiguration(Nelvar::IConfigData& configuration)
{
    const auto document = Nelvar::xmlService().CreateDocument();
    const auto record = configuration.Save(document);
    const auto duration = com::required(record).FindChildElement(Zeltor::SettingsValues::kDuration);
    if (!duration)
        host::errors::raise(com::errInvalidCall, QStringLiteral("nelvar"),
                            QStringLiteral("the test's settings have no duration"));
    return {record, duration};
}

} // namespace

void setTestDuration(Nelvar::ITestElement& element, int32_t minutes)
{
    Nelvar::IConfigData& configuration = com::required(element.Configuration());
    const SavedConfiguration saved = savedConfiguration(configuration);
    saved.duration->setText(QString::number(minutes));
    // Loading the edited record back is what changes the test: editing the saved copy alone would
    // leave the configuration as it was.
    configuration.Load(saved.record, nullptr);
}

int32_t testDuration(const Nelvar::ITestElement& element)
{
    const auto duration = savedConfiguration(com::required(element.Configuration())).duration;
    // No load is needed here: the record just saved already holds the current duration text.
    return Zeltor::durationMinutes(QString(Zeltor::SettingsValues::kDuration), duration->Text());
}

std::shared_ptr<Nelvar::IXmlDocument> testElementRecord(Nelvar::ITestElement& element)
{
    const auto document = Nelvar::xmlService().CreateDocument();
    document->setDocumentElement(element.Save(document, 0));
    return document;
}

void saveRecord(const std::shared_ptr<Nelvar::IXmlDocument>& record, const QString& path)
{
    // A record can be written only when the document is also an XML file; otherwise the cast gives
    // null.
    com::required(std::dynamic_pointer_cast<Nelvar::IXmlFile>(record)).Save(path);
}
