/*
 * The plug-in object the host talks to. Initialize builds a fresh setup, loads it from the
 * registry, reads the test template it names and replaces the test catalogue with it. CreateTest
 * clones a prototype from that catalogue and loads its configuration defaults. Failures go through
 * com::passFailureOn to raiseListedOrWrapped, which passes the listed error numbers on unchanged
 * and wraps every other with kPlugInSource. Tests and CreateTest raise eePlugInNotInitialized
 * until Initialize has succeeded.
 */
#include "CZeltorPlugin.h"

#include "CZeltorControlPanel.h"
#include "CZeltorSetup.h"
#include "Version.h"
#include "PlugInErrors.h"
#include "PlugInIcons.h"
#include "TestTemplate.h"

#include "IZeltorConfiguration.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "Product.h"
#include "Tests.h"
#include "TestElement.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorPlugin {

namespace {

const QString kNameKey = QStringLiteral("20000::Zeltor Ventilator tester");

} // namespace

CZeltorPlugin::~CZeltorPlugin()
{
    releaseTests();
}

void CZeltorPlugin::releaseTests()
{
    // A failure while clearing is ignored; the pointer is dropped either way.
    if (m_tests)
        com::ignoreFailure([&] { m_tests->Clear(); });
    m_tests.reset();
}

QString CZeltorPlugin::ID() const
{
    return Zeltor::kProduct;
}

QImage CZeltorPlugin::Icon(int32_t lTestID, int32_t eisSize, int32_t) const
{
    QImage icon;
    // Returns an empty image when loading the icon fails.
    com::ignoreFailure([&] { icon = loadIcon(lTestID, eisSize); });
    return icon;
}

QString CZeltorPlugin::Name() const
{
    QString name;
    // Returns an empty name when the language service fails.
    com::ignoreFailure([&] { name = Nelvar::languageService().GetText(Zeltor::kProduct, kNameKey); });
    return name;
}

std::shared_ptr<Nelvar::ISetup> CZeltorPlugin::Setup() const
{
    return m_setup;
}

std::shared_ptr<Nelvar::ISetup> CZeltorPlugin::ControlPanel() const
{
    // Each call makes a new control panel; no error number is passed on unchanged.
    return com::passFailureOn([] { return std::make_shared<CZeltorControlPanel>(); },
                              [] { raiseListedOrWrapped({}, kPlugInSource); });
}

std::shared_ptr<Nelvar::ITests> CZeltorPlugin::Tests() const
{
    if (!m_tests || !m_initialized)
        Zeltor::raiseOwnError(eePlugInNotInitialized, kPlugInSource, 8);
    return m_tests;
}

QString CZeltorPlugin::Version() const
{
    return Zeltor::versionText();
}

void CZeltorPlugin::Initialize(const std::shared_ptr<com::Object>&)
{
    com::passFailureOn(
        [&] {
            m_setup = std::make_shared<CZeltorSetup>();
            m_setup->Load();
            // The new catalogue is read before the old one is released, so a template that fails
            // to read keeps the previous tests and m_initialized unchanged.
            auto tests = readTestTemplate(m_setup->TemplatePath());
            releaseTests();
            m_tests = std::move(tests);
            m_initialized = true;
        },
        [] { raiseListedOrWrapped({eeTemplateNotFound, eeTemplateInvalid, eeTemplateFileError}, kPlugInSource); });
}

std::shared_ptr<Nelvar::ITestElement> CZeltorPlugin::CreateTest(int32_t lTestID)
{
    return com::passFailureOn(
        [&] {
            if (!m_initialized || !m_tests)
                Zeltor::raiseOwnError(eePlugInNotInitialized, kPlugInSource, 8);
            const auto prototype = m_tests->ItemByTestID(lTestID);
            if (!prototype)
                Zeltor::raiseOwnError(eeTestNotFound, kPlugInSource, 1);
            // The clone, not the prototype, is configured and returned, so the catalogue entry is
            // not changed.
            const auto test = prototype->Clone();
            // A test with no configuration is returned as it is.
            if (const auto configuration = com::required(test).Configuration()) {
                const auto defaults = std::dynamic_pointer_cast<ZeltorTests::IZeltorConfiguration>(configuration);
                // A configuration that is not an IZeltorConfiguration raises a type mismatch,
                // which is not listed and so is wrapped.
                if (!defaults)
                    throw com::Error::typeMismatch();
                defaults->LoadDefaultSettings();
            }
            return test;
        },
        [] { raiseListedOrWrapped({eePlugInNotInitialized, eeTestNotFound}, kPlugInSource); });
}

} // namespace ZeltorPlugin
