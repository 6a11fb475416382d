/*
 * Implements the ICustomControl members of the page base on top of QWidget, together with the
 * flags its edit handlers check. A view-only page keeps no callback, a fixed lock ignores the
 * host's setLocked, and LoadingScope sets the loading flag that both takesEdit and raiseChange
 * test, so values that code writes into controls report no Change.
 */
#include "PageBase.h"

#include "HostControl.h"
#include "HostViews.h"
#include "TranslateControls.h"

namespace Zeltor {

PageBase::PageBase(QWidget* parent) : QWidget(parent) {}

PageBase::~PageBase() = default;

std::shared_ptr<Nelvar::ICallBack> PageBase::CallBack() const
{
    return m_callBack;
}

void PageBase::setCallBack(const std::shared_ptr<Nelvar::ICallBack>& callBack)
{
    // A view-only page drops every callback the host hands it, so it never raises Change.
    if (!m_viewOnly)
        m_callBack = callBack;
}

QWidget* PageBase::hWnd() const
{
    // The handle of the page's own window; handing it out changes nothing in the page.
    return const_cast<PageBase*>(this);
}

bool PageBase::Visible() const
{
    return !isHidden();
}

void PageBase::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

bool PageBase::Locked() const
{
    return m_locked;
}

void PageBase::setLocked(bool locked)
{
    // Returns on an equal value so that lockChanged runs only on a real change.
    if (m_lockFixed || locked == m_locked)
        return;
    m_locked = locked;
    lockChanged(locked);
}

void PageBase::Refresh()
{
    update();
}

void PageBase::SetFocus()
{
    // Walks the focus chain until it comes back round to the page, taking the first descendant
    // that takes tab focus, is enabled and is visible with the page.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && next->isVisibleTo(this)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void PageBase::raiseChange()
{
    if (m_callBack && !m_loading)
        m_callBack->RaiseEvent(QStringLiteral("Change"), {});
}

void PageBase::lockChanged(bool) {}

bool PageBase::takesEdit(const EditOptions& options) const
{
    // Each state blocks the edit unless its option allows it; with the defaults, the page must not
    // be loading and must be bound, in any lock state.
    return (options.whileLoading || !m_loading) && (options.whileLocked || !m_locked)
        && (options.whileUnbound || isBound());
}

void PageBase::setViewOnly(bool locked)
{
    m_viewOnly = true;
    // Drops any callback already held, since setCallBack will no longer replace it.
    m_callBack.reset();
    fixLock(locked);
}

void PageBase::fixLock(bool locked)
{
    m_locked = locked;
    m_lockFixed = true;
}

void PageBase::createHelpText()
{
    m_helpText = hostControl<Nelvar::XHelpText>(Nelvar::kHelpTextProgId);
    if (!m_helpText)
        return;
    m_helpText->setParent(this);
    m_helpText->setObjectName(QStringLiteral("xhtHelpText"));
}

void PageBase::setHelpText(const QString& key)
{
    if (m_helpText)
        com::ignoreFailure([&] { m_helpText->setText(translated(key)); });
}

PageBase::LoadingScope::LoadingScope(PageBase& page) : m_page(page), m_wasLoading(page.m_loading)
{
    m_page.m_loading = true;
}

PageBase::LoadingScope::~LoadingScope()
{
    // Restores the flag it found rather than clearing it, so when an inner scope ends, an outer
    // scope is still loading.
    m_page.m_loading = m_wasLoading;
}

} // namespace Zeltor
