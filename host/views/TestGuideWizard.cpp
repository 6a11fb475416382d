/*
 * Shows a test's title, a row of two controls handed in from outside, and an editable comment line
 * tied to the test element's result. Initialize holds the element weakly and fills in the title
 * and comment. Operator edits go straight to the result and raise Change, and refreshComment pulls
 * the result's comment back into the box.
 */
#include "TestGuideWizard.h"

#include "TestGuideTitle.h"

#include "TestElement.h"

#include "com/Failure.h"

namespace host {

TestGuideWizard::TestGuideWizard(QWidget* parent) : Nelvar::XTestGuideWizard(parent)
{
    m_title.setObjectName(QStringLiteral("title"));
    m_comment.setObjectName(QStringLiteral("comment"));
    QFont titleFont = m_title.font();
    titleFont.setBold(true);
    // The title is 1.3 times the default size, so a 9 pt font becomes 11.7 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title.setFont(titleFont);
    m_commentRow.addWidget(&m_commentLabel);
    m_commentRow.addWidget(&m_comment, 1);
    m_layout.addWidget(&m_title);
    m_layout.addLayout(&m_controls, 1);
    m_layout.addLayout(&m_commentRow);
    // textEdited fires only for the operator's typing, never for setText, so refreshComment
    // filling the box does not write the comment back to the result.
    connect(&m_comment, &QLineEdit::textEdited, this, [this](const QString& comment) { commentEdited(comment); });
}

TestGuideWizard::~TestGuideWizard()
{
    Release();
}

void TestGuideWizard::Initialize(const std::shared_ptr<Nelvar::ITestElement>& element,
                                 const std::shared_ptr<Nelvar::ITestSequence>&)
{
    m_element = element;
    m_title.setText(testTitle(element));
    refreshComment();
}

void TestGuideWizard::refreshComment()
{
    const auto element = m_element.lock();
    const auto result = element ? element->Result() : nullptr;
    const QString comment = result ? result->Comment() : QString();
    if (m_comment.text() != comment)
        m_comment.setText(comment);
}

void TestGuideWizard::setResultControl(QWidget* control)
{
    // Stretch 3 against the panel's 1 gives the result control three quarters of the spare width:
    // 400 spare pixels split 300 to 100.
    host(m_resultControl, control, 3);
}

void TestGuideWizard::setPanelControl(QWidget* control)
{
    host(m_panelControl, control, 1);
}

void TestGuideWizard::host(QPointer<QWidget>& slot, QWidget* control, int stretch)
{
    // Hosting the control already in the slot does nothing, so it keeps its place in the row.
    if (slot == control)
        return;
    // The QPointer is null once the old control has been deleted elsewhere, so only a live control
    // is removed and unparented, which keeps it from dying with this widget.
    if (slot) {
        m_controls.removeWidget(slot);
        slot->setParent(nullptr);
    }
    slot = control;
    // A replacement goes to the end of the row, so the controls' order follows the order they were
    // set in.
    if (control)
        m_controls.addWidget(control, stretch);
}

void TestGuideWizard::ReleaseOwner(QWidget* owner)
{
    if (m_owner == owner)
        m_owner = nullptr;
}

void TestGuideWizard::Release()
{
    // The hosted controls go back to their creator.
    host(m_resultControl, nullptr, 0);
    host(m_panelControl, nullptr, 0);
    // Once the element is dropped, later edits find no result and change nothing.
    m_element.reset();
}

void TestGuideWizard::commentEdited(const QString& comment)
{
    const auto element = m_element.lock();
    const auto result = element ? element->Result() : nullptr;
    if (!result)
        return;
    result->setComment(comment);
    com::ignoreFailure([this] { emit Change(); });
}

} // namespace host
