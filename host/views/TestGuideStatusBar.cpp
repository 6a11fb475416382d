/*
 * Shows a result's status as bold coloured text, a comment marker and the standard's name in one
 * strip. setStatus handles plain statuses. showResult adds the aborted case, with its own colour
 * and the comment as tool tip. Both end in showStatus, which stores the value that Status returns.
 */
#include "TestGuideStatusBar.h"

#include "testmodel/ResultStatus.h"

#include "TestElement.h"

namespace host {

namespace {

// The status's colour; empty for the palette's.
const char* colorOf(int32_t status)
{
    switch (status) {
    case rstPassed: return "#1a7f37";
    case rstFailed: return "#cf222e";
    case rstNotApplicable: return "#57606a";
    // An empty string makes showStatus clear the style sheet, so the palette's colour applies.
    default: return "";
    }
}

constexpr const char* kAbortedColor = "#9a6700";

// The status as the strip shows it: "Passed", "Failed", "Not applicable"; nothing for any other.
QString shownText(int32_t status)
{
    // A status outside this range shows no text, but it is still stored and returned by Status.
    if (status < rstPassed || status > rstNotApplicable)
        return {};
    return capitalised(resultStatusText(status));
}

} // namespace

TestGuideStatusBar::TestGuideStatusBar(QWidget* parent) : Nelvar::XTestGuideStatusBar(parent)
{
    m_statusText.setObjectName(QStringLiteral("status"));
    m_commentText.setObjectName(QStringLiteral("comment"));
    m_standardText.setObjectName(QStringLiteral("standard"));
    m_layout.setContentsMargins(4, 0, 4, 0);
    m_layout.addWidget(&m_statusText);
    m_layout.addWidget(&m_commentText);
    m_layout.addStretch(1);
    m_layout.addWidget(&m_standardText);
    QFont bold = m_statusText.font();
    bold.setBold(true);
    m_statusText.setFont(bold);
}

void TestGuideStatusBar::setStatus(int32_t status)
{
    showStatus(status, shownText(status), colorOf(status));
    // A plain status clears a tool tip left by an earlier aborted result.
    m_statusText.setToolTip(QString());
}

void TestGuideStatusBar::showResult(const Nelvar::IResultData& result)
{
    if (result.Aborted()) {
        // An aborted result keeps its status value but shows the outcome text in the aborted
        // colour.
        showStatus(result.Status(), capitalised(resultOutcomeText(result)), kAbortedColor);
        m_statusText.setToolTip(result.Comment());
    } else {
        setStatus(result.Status());
    }
    setCommentFlag(!result.Comment().isEmpty());
}

void TestGuideStatusBar::showStatus(int32_t status, const QString& text, const char* color)
{
    m_status = status;
    m_statusText.setText(text);
    // An empty colour string removes any colour set before.
    m_statusText.setStyleSheet(*color ? QStringLiteral("color: %1").arg(QLatin1String(color)) : QString());
}

void TestGuideStatusBar::setCommentFlag(bool hasComment)
{
    m_commentFlag = hasComment;
    m_commentText.setText(hasComment ? QStringLiteral("Commented") : QString());
}

void TestGuideStatusBar::SetStandard(const QString& name, const QString& completeName)
{
    // For example, name "A" with complete name "B" shows "B (A)"; with no complete name, only "A"
    // is shown.
    m_standardText.setText(completeName.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(completeName, name));
}

} // namespace host
