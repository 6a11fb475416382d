/*
 * Shows the plug-in's instrument control panel as a dialog: the page that setupPage returns sits
 * in a DialogDock above a Close button, or a centred notice takes its place when no page comes
 * back. selectTab switches that page's tab strip by index.
 */
#include "ControlPanelWindow.h"

#include "SetupPage.h"

#include "views/DialogDock.h"

#include "Dialogs.h"
#include "PlugIn.h"

#include "widgets/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

ControlPanelWindow::ControlPanelWindow(std::shared_ptr<Nelvar::ISetup> controlPanel, QWidget* parent)
    : QDialog(parent), m_controlPanel(std::move(controlPanel))
{
    setWindowTitle(tr("Instrument control panel"));
    m_page = new host::DialogDock;
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page, 1);
    // Close emits rejected, so closing the window goes through reject().
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The pointer may be null; when no page comes back, the notice tells a missing panel apart
    // from a panel that has no page.
    m_page->setDialog(setupPage(m_controlPanel.get()));
    if (m_page->dialog()) {
        // Wide enough for both frames of the views tab to show their texts whole.
        m_page->setMinimumSize(620, 400);
    } else {
        m_page->hide();
        auto* notice = new QLabel(m_controlPanel ? tr("The plug-in's instrument control panel has no page to show.")
                                                 : tr("The plug-in has no instrument control panel."));
        notice->setAlignment(Qt::AlignCenter);
        notice->setMinimumSize(300, 80);
        layout->addWidget(notice, 1);
    }
    layout->addWidget(m_buttons);
    widgets::placeWindow(*this, parent);
}

ControlPanelWindow::~ControlPanelWindow() = default;

bool ControlPanelWindow::selectTab(int index)
{
    // The strip is found by its object name inside the docked page; the call returns false when
    // there is none or the index is outside it, e.g. index 2 with two tabs.
    auto* const tabStrip = m_page->findChild<QTabBar*>(QStringLiteral("tbsTabStrip"));
    if (!tabStrip || index < 0 || index >= tabStrip->count())
        return false;
    tabStrip->setCurrentIndex(index);
    return true;
}
