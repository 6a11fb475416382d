/*
 * Configuration page for a test configured by a duration and, for one test kind, a noise level.
 * The constructor builds the settings frame with duration controls and a hidden noise-level row,
 * then wires each edit through connectEdit into m_configuration. Initialize binds the page to a
 * CConfigZeltor taken from the given value and hides the page when there is none. It then loads
 * the duration, noise level and test guide settings, and shows the noise row only for kFlowTest.
 * Edit handlers write straight into m_configuration, so they rely on Initialize having set it.
 */
#include "ui/XConfigDialog.h"

#include "ui/DigitBox.h"
#include "NamedControls.h"
#include "ui/DurationControls.h"
#include "elements/CConfigZeltor.h"

#include "com/Failure.h"
#include "format/Format.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <initializer_list>

namespace ZeltorTests {

using Zeltor::label;
using Zeltor::named;

namespace {

// The TestKind value for which the noise-level row is loaded and shown.
constexpr int32_t kFlowTest = 300;

constexpr ConfigurationPageLayout kLayout{0, 2000, 3165, 2240, -1};

} // namespace

XConfigDialog::XConfigDialog() : ConfigurationPage("XConfigDialog", kLayout)
{
    QGroupBox& settings = addFrame("20100::Test settings", "fraTestSettings");
    auto* grid = new QGridLayout(&settings);
    grid->addWidget(label("20103::Test duration: ", "lblTestDuration", &settings), 0, 0);
    m_duration = new DurationControls(settings, *grid, 0, Zeltor::Rounding::Down);
    connectEdit(m_duration, &DurationControls::edited,
                [this](int32_t minutes) { m_configuration->setDuration(minutes); });
    m_noiseLabel = label("20110::Noise Level:", "lblNoiseLevel", &settings);
    m_noiseLevel = named<DigitBox>("txtNoiseLevel", &settings);
    m_noiseLevel->setMaxLength(4);
    m_noiseUnit = label("ml/min", "lblNoiseLevelUnit", &settings);
    grid->addWidget(m_noiseLabel, 3, 0);
    grid->addWidget(m_noiseLevel, 3, 1);
    grid->addWidget(m_noiseUnit, 3, 2);
    // The stretch in row 4 keeps the rows above it at the top of the frame.
    grid->setRowStretch(4, 1);
    for (QWidget* noise : std::initializer_list<QWidget*>{m_noiseLabel, m_noiseLevel, m_noiseUnit})
        noise->hide();
    // The handler reports whether the typed text was accepted.
    connectEdit(m_noiseLevel, &QLineEdit::textChanged, [this] { return noiseLevelEdited(); });

    addTestGuideFrame();
    setHelpText(QStringLiteral("20116::Please select a duration for this test."));
    finishCreation();
}

XConfigDialog::~XConfigDialog() = default;

void XConfigDialog::Initialize(const com::Value& inData)
{
    // The scope spans the whole load, so filling the controls below is not taken as user edits.
    const LoadingScope loading(*this);
    m_configuration.reset();
    // A value that is not a CConfigZeltor, or whose conversion fails, leaves m_configuration empty
    // and hides the page.
    com::ignoreFailure([&] { m_configuration = inData.objectAs<CConfigZeltor>(); });
    if (!m_configuration) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const bool flowTest = m_configuration->TestKind() == kFlowTest;
    com::ignoreFailure([&] { m_duration->show(m_configuration->Duration()); });
    // Other test kinds leave the box's text as it was, but the row is hidden below.
    if (flowTest)
        m_noiseLevel->setText(QString::number(m_configuration->NoiseLevel()));
    handOverTestGuideConfig(m_configuration->TestGuideConfig());
    for (QWidget* noise : std::initializer_list<QWidget*>{m_noiseLabel, m_noiseLevel, m_noiseUnit})
        noise->setVisible(flowTest);
}

bool XConfigDialog::noiseLevelEdited()
{
    // Text that is not numeric is not stored; selecting it lets the user type over it.
    if (!format::isNumeric(m_noiseLevel->text())) {
        m_noiseLevel->selectAll();
        return false;
    }
    m_configuration->setNoiseLevel(m_noiseLevel->wholeNumber());
    return true;
}

void XConfigDialog::lockChanged(bool locked)
{
    // When locking the duration fails, the noise box's read-only state is left unchanged, but the
    // test guide settings are still locked.
    com::untilFirstFailure([&] {
        m_duration->setLocked(locked);
        m_noiseLevel->setReadOnly(locked);
    });
    lockTestGuideSettings(locked);
}

// Focus goes to the hours box of the duration controls.
void XConfigDialog::SetFocus() { m_duration->hoursBox().setFocus(Qt::OtherFocusReason); }

} // namespace ZeltorTests
