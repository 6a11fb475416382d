#include "SettingsWindow.h"

#include "ScratchRegistry.h"
#include "SetupPage.h"

#include "registry/HostRegistry.h"

#include "views/DialogDock.h"
#include "views/HostCallBack.h"

#include "Dialogs.h"
#include "PlugIn.h"

#include "com/Error.h"
#include "events/MessageBoxes.h"

#include "widgets/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <utility>

SettingsWindow::SettingsWindow(std::shared_ptr<Nelvar::ISetup> setup, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup))
{
    setWindowTitle(tr("Settings[*]"));
    m_page = new host::DialogDock;
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page, 1);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    std::shared_ptr<Nelvar::IDialog> dialog = setupPage(m_setup.get());
    if (dialog)
        dialog->setCallBack(std::make_shared<host::HostCallBack>([this](const QString& eventName, const auto&) {
            if (eventName == QLatin1String("Change"))
                setWindowModified(true);
        }));
    m_page->setDialog(std::move(dialog));
    // The page has loaded the settings object: what it holds now is what Cancel brings back.
    if (m_setup)
        m_opened = savedBy(*m_setup, *host::hostRegistry()->read());
    m_page->setMinimumSize(m_page->dialog() ? QSize(500, 380) : QSize(300, 80));
    widgets::placeWindow(*this, parent);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::accept()
{
    try {
        // A change of the registry as every writer makes one: over the registry file as it is
        // now, not as the command read it when the window opened, so that what other programs
        // wrote meanwhile is kept; made through the command's registry, so that what the command
        // reads afterwards holds the settings.
        if (m_setup)
            host::hostRegistry()->change([this](host::RegistryData& registry) {
                registry = savedBy(*m_setup, std::move(registry));
                return true;
            });
    } catch (const com::Error& error) {
        events::MessageBoxes::current().show(tr("The settings could not be saved: %1").arg(error.description()),
                                             events::mbOKOnly | events::mbCritical, QString());
        return;
    }
    QDialog::accept();
}

void SettingsWindow::reject()
{
    try {
        if (m_setup)
            loadFrom(*m_setup, m_opened);
    } catch (const com::Error& error) {
        events::MessageBoxes::current().show(
            tr("The settings could not be brought back as the window opened with them: %1").arg(error.description()),
            events::mbOKOnly | events::mbCritical, QString());
    }
    QDialog::reject();
}
