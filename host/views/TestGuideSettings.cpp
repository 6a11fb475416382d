/*
 * Shows a test-guide config's two flags as check boxes. A click is written back only when the
 * config is the host's TestGuideConfig and the page is not locked. Every change of config, lock or
 * flag ends in showConfig, which reads the flags again and sets both the boxes and whether they
 * can be clicked.
 */
#include "TestGuideSettings.h"

#include "testmodel/TestGuideConfig.h"

#include "com/Failure.h"

namespace host {

TestGuideSettings::TestGuideSettings(QWidget* parent) : Nelvar::XTestGuideSettings(parent)
{
    m_allowSkip.setObjectName(QStringLiteral("allowSkip"));
    m_allowSkip.setText(QStringLiteral("Allow the operator to skip this test"));
    m_allowNotApplicable.setObjectName(QStringLiteral("allowNotApplicable"));
    m_allowNotApplicable.setText(QStringLiteral("Allow the operator to mark this test not applicable"));
    m_layout.addWidget(&m_allowSkip);
    m_layout.addWidget(&m_allowNotApplicable);
    m_layout.addStretch(1);
    // Only the user's clicks are edits: showing settings sets the boxes without a click.
    connect(&m_allowSkip, &QCheckBox::clicked, this,
            [this](bool set) { flagClicked(Nelvar::ITestGuideConfig::etgAllowSkip, set); });
    connect(&m_allowNotApplicable, &QCheckBox::clicked, this,
            [this](bool set) { flagClicked(Nelvar::ITestGuideConfig::etgAllowNotApplicable, set); });
    showConfig();
}

void TestGuideSettings::SetTestGuideConfig(const std::shared_ptr<Nelvar::ITestGuideConfig>& config)
{
    m_config = config;
    // Any other config leaves m_editable null, so both boxes stay disabled and only show the
    // flags.
    m_editable = std::dynamic_pointer_cast<TestGuideConfig>(config);
    showConfig();
}

void TestGuideSettings::setLocked(bool locked)
{
    m_locked = locked;
    showConfig();
}

void TestGuideSettings::showConfig()
{
    int32_t flags = 0;
    // Settings that cannot tell their flags show none set.
    if (m_config)
        com::ignoreFailure([&] { flags = m_config->Flags(); });
    m_allowSkip.setChecked((flags & Nelvar::ITestGuideConfig::etgAllowSkip) != 0);
    m_allowNotApplicable.setChecked((flags & Nelvar::ITestGuideConfig::etgAllowNotApplicable) != 0);
    const bool editable = m_editable && !m_locked;
    m_allowSkip.setEnabled(editable);
    m_allowNotApplicable.setEnabled(editable);
}

void TestGuideSettings::flagClicked(int32_t flag, bool set)
{
    if (!m_editable || m_locked) {
        // The click has already toggled the box, and showing the config again sets it back.
        showConfig();
        return;
    }
    const int32_t flags = m_editable->Flags();
    // Only the clicked bit changes. For example, with both bits set, clearing skip keeps only not
    // applicable.
    m_editable->setFlags(set ? (flags | flag) : (flags & ~flag));
    showConfig();
    // Change comes last, after the boxes show the new flags, and a failure in a receiver is
    // ignored.
    com::ignoreFailure([this] { emit Change(); });
}

} // namespace host
