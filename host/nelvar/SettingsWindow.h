#pragma once

#include "registry/RegistryData.h"

#include <QDialog>

#include <memory>

class QDialogButtonBox;

namespace host {
class DialogDock;
}

namespace Nelvar {
class ISetup;
}

// The host's settings window (Tools > Settings…): the plug-in's settings page docked above OK and
// Cancel. The page edits the settings object in place; OK stores it through ISetup.RegSave and
// closes, Cancel and the close box drop the edits: the settings object loads back what it held
// when the window opened, whatever the registry holds (no settings stored yet, or a save that
// failed). A save is whole or nothing: as a change of the registry file (under its lock, over the
// file as it is then), the object stores itself into a copy of the registry, which then replaces
// the file at once; a save that fails changes nothing, is shown and leaves the window open.
// Raises the registry file's errors when the file cannot be read.
class SettingsWindow final : public QDialog {
public:
    explicit SettingsWindow(std::shared_ptr<Nelvar::ISetup> setup, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    host::DialogDock& page() const { return *m_page; }
    QDialogButtonBox& buttons() const { return *m_buttons; }

    void accept() override;
    void reject() override;

private:
    std::shared_ptr<Nelvar::ISetup> m_setup;
    // The registry with the settings as the window opened with them.
    host::RegistryData m_opened;
    host::DialogDock* m_page = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
