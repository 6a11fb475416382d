/*
 * Wraps an element base object made through the class registry and forwards most of the test
 * element interface to it. On top of that it loads results, converts limits, keeps the limits'
 * standards in step with the configuration's parameters, and lists measurements. It routes the
 * guide window's commands to its TestGuideSession. Perform hands the session this element both as
 * the element and as the window's event handler.
 */
#include "elements/ZeltorTestElement.h"

#include "elements/CZeltorLimitData.h"
#include "elements/ConfigurationRecord.h"
#include "IZeltorConfiguration.h"
#include "elements/ResultRecord.h"

#include "data/CParameterDef.h"
#include "data/CParameterList.h"

#include "HostServices.h"
#include "RecordNames.h"
#include "Standards.h"
#include "Xml.h"

#include "com/ClassRegistry.h"
#include "com/Error.h"
#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

// The base is made at construction by its class name; every forwarding member below goes through
// elementBase.
ZeltorTestElement::ZeltorTestElement()
    : m_base(com::ClassRegistry::instance().createAs<Nelvar::ITestElementBase>(
          QString::fromLatin1(Nelvar::kTestElementBaseProgId)))
{
}

Nelvar::ITestElementBase& ZeltorTestElement::elementBase() const { return com::required(m_base); }


std::shared_ptr<CZeltorLimitData> ZeltorTestElement::limitData() const
{
    // Gives none when the base has no limits or their type is not CZeltorLimitData, since
    // dynamic_pointer_cast then gives a null pointer.
    return std::dynamic_pointer_cast<CZeltorLimitData>(elementBase().Limits());
}

QString ZeltorTestElement::PlugInID() const { return elementBase().PlugInID(); }
int32_t ZeltorTestElement::TestID() const { return elementBase().TestID(); }
int32_t ZeltorTestElement::ID() const { return elementBase().ID(); }
void ZeltorTestElement::setID(int32_t id) { elementBase().setID(id); }
std::shared_ptr<com::Object> ZeltorTestElement::Parent() const { return elementBase().Parent(); }
void ZeltorTestElement::setParent(const std::shared_ptr<com::Object>& parent) { elementBase().setParent(parent); }
std::shared_ptr<Nelvar::ITestInfo> ZeltorTestElement::Info() const { return elementBase().Info(); }
std::shared_ptr<Nelvar::ITestFilter> ZeltorTestElement::Filter() const { return elementBase().Filter(); }
std::shared_ptr<Nelvar::IResultData> ZeltorTestElement::Result() const { return elementBase().Result(); }
std::shared_ptr<Nelvar::ILimitData> ZeltorTestElement::Limits() const { return elementBase().Limits(); }
std::shared_ptr<Nelvar::IConfigData> ZeltorTestElement::Configuration() const { return elementBase().Configuration(); }

void ZeltorTestElement::Perform(const std::shared_ptr<Nelvar::ITestSequence>& sequence)
{
    // shared_from_this requires that the element is owned by a shared_ptr. The pointer also keeps
    // the element alive while the modal window runs.
    const auto self = shared_from_this();
    // The result is prepared only after the run context allows the run, and then with false.
    m_session.perform(self, *this, elementBase(), sequence, [this] { PrepareResult(false); });
}

void ZeltorTestElement::Load(const std::shared_ptr<Nelvar::IXmlElement>& element,
                             const std::shared_ptr<com::Object>& owner)
{
    // For a result item, PrepareResult(true) runs before the base loads the element.
    if (com::required(element).TagName() == Zeltor::RecordNames::kResultItem)
        PrepareResult(true);
    elementBase().Load(element, owner);
    // Conversions are applied after loading, using the configuration the base now holds.
    com::required(limitData()).ApplyConversions(configurationAs<IZeltorConfiguration>());
}

std::shared_ptr<Nelvar::IXmlElement> ZeltorTestElement::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document,
                                                            int32_t flag)
{
    return elementBase().Save(document, flag);
}

void ZeltorTestElement::PrintReport(const std::shared_ptr<Nelvar::IReport>& report,
                                    const std::shared_ptr<Nelvar::ITestSequence>& sequence)
{
    elementBase().PrintReport(report, sequence);
}

// The answer is always yes, whatever parent is proposed.
void ZeltorTestElement::QuerySetParent(const std::shared_ptr<com::Object>&, bool& answer) { answer = true; }

void ZeltorTestElement::Terminate() { elementBase().Terminate(); }

void ZeltorTestElement::UpdateReferences()
{
    com::ignoreFailure([&] {
        // When there are no limits, nothing is updated.
        if (const auto limits = elementBase().Limits())
            com::required(limits->Standards()).UpdateReferences(shared_from_this());
    });
}

void ZeltorTestElement::Initialize(const QString& plugInID, int32_t testID, int32_t id)
{
    // identified() runs even when the base's Initialize fails, since that failure is ignored.
    com::ignoreFailure([&] { elementBase().Initialize(plugInID, testID, id); });
    identified();
}

std::shared_ptr<Nelvar::ITestElement> ZeltorTestElement::Clone()
{
    // The copy is made as a new element, and then the base and bindings of this element are copied
    // into it by CopyFrom.
    const auto copyOfThis = [this]() -> std::shared_ptr<Nelvar::ITestElement> {
        const auto copy = newElement();
        com::required(copy).CopyFrom(*this);
        return copy;
    };
    // When a failure source is given, a failed copy is reported to the error service under that
    // source and passed on. Without a source, com::madeOrNone decides the result.
    const QString failureSource = cloneFailureSource();
    if (!failureSource.isEmpty()) {
        return com::passFailureOn(copyOfThis, [&failureSource] {
            Nelvar::errorService().ReportError(com::currentError(), failureSource);
        });
    }
    return com::madeOrNone(copyOfThis);
}

void ZeltorTestElement::CopyFrom(const ZeltorTestElement& source)
{
    // The old base is terminated before it is replaced by a clone of the source's base. bindParts
    // then ties the configuration to the new base's limits.
    elementBase().Terminate();
    m_base = source.elementBase().Clone();
    bindParts();
}

void ZeltorTestElement::bindParts()
{
    bindToBase();
    const auto configuration = configurationAs<ConfigurationRecord>();
    if (!configuration)
        return;
    // The callback holds only a weak reference, so it does not keep the element alive, and it does
    // nothing once the element is gone.
    const std::weak_ptr<ZeltorTestElement> self = weak_from_this();
    configuration->onParametersReplaced([self] {
        if (const auto element = self.lock())
            com::required(element->limitData()).SyncStandards();
    });
    // The callback fires only when the parameters are replaced, so standards are synced at once
    // when parameters already exist.
    if (configuration->Parameters())
        com::required(limitData()).SyncStandards();
}

com::Value ZeltorTestElement::GetMeasurementList()
{
    // The list starts as 0 rows by 2 columns, so a failure in the steps below still returns an
    // empty list.
    com::Value list = com::Value::make2D(0, 2);
    com::untilFirstFailure([&] {
        const auto configuration = configurationAs<IZeltorConfiguration>();
        const CParameterList& parameters = com::required(com::required(configuration).Parameters());
        list = com::Value::make2D(parameters.Count(true), 2);
        int32_t row = 0;
        for (const auto& definition : parameters) {
            if (!listsParameter(*definition))
                continue;
            // Each cell is filled on its own, so a failing key still leaves the caption set and
            // the row counter still moves on.
            com::ignoreFailure([&] { list.at2D(row, 0) = definition->Key(); });
            com::ignoreFailure([&] { list.at2D(row, 1) = definition->Caption(true); });
            ++row;
        }
    });
    return list;
}

void ZeltorTestElement::AbortTest()
{
    // The run is stopped before the session aborts, because the session's abort leaves a running
    // run going.
    StopTestRun();
    m_session.abort();
}

void ZeltorTestElement::NA()
{
    std::shared_ptr<ResultRecord> result;
    // result stays null when the base's result is missing or is not a ResultRecord; notApplicable
    // then receives a null pointer.
    com::ignoreFailure([&] { result = std::dynamic_pointer_cast<ResultRecord>(elementBase().Result()); });
    m_session.notApplicable(result.get());
}

void ZeltorTestElement::NextTest() { m_session.next(); }

void ZeltorTestElement::Previous() { m_session.previous(); }

void ZeltorTestElement::Skip() { m_session.skip(); }

} // namespace ZeltorTests
