#pragma once

#include "PlugIn.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ZeltorPlugin {

inline const QString kControlPanelProgId = QStringLiteral("ZeltorPlugin.CZeltorControlPanel");
inline const QString kControlPanelPageProgId = QStringLiteral("ZeltorPlugin.XZeltorControlPanel");

// What the instrument holds of its own settings.
struct InstrumentSettings {
    QString operatorName;
    QString establishment;
    QString serialNumber;
};

// A parameter view stored in one of the instrument's slots: its description and the keys of its
// view parameters (Zeltor::kViewParameters), in the order the instrument gave them.
struct StoredView {
    QString description;
    QStringList keys;
};

// The instrument's control panel. As the host sees it, a settings object that stores nothing and
// whose dialog is the control panel page (page class "ZeltorPlugin.XZeltorControlPanel"). For the
// page it makes the calls to the instrument, with plain values in and out: the instrument's
// operator, establishment and serial number, read and sent back, and the parameter views in its
// slots, listed, read, uploaded and deleted.
// Each call goes over the shared connection: when no test holds it, it is opened for the call and
// closed after. A call waits for the instrument with the window messages flowing. A call that
// fails has had the connection tell the user why; it answers with nothing and raises nothing.
class CZeltorControlPanel final : public Nelvar::ISetup, public std::enable_shared_from_this<CZeltorControlPanel> {
public:
    // ISetup
    bool HasDialog() const override { return true; }
    QString Settings() const override { return {}; }
    void setSettings(const QString&) override {}
    // The page in the plug-in's dialog host form, initialised with this object; none, and no
    // error, when any step fails or this object is not held by a shared pointer.
    std::shared_ptr<Nelvar::IDialog> CreateDialog() override;
    void RegLoad(int32_t, const QString&) override {}
    void RegSave(int32_t, const QString&) override {}

    std::shared_ptr<Nelvar::IDialog> GetSetup() { return CreateDialog(); }

    // The instrument's settings, its firmware version kept with them; none when no instrument
    // answers, or when the one on the connection a test holds is measuring and answers no commands.
    std::optional<InstrumentSettings> readSettings();
    // Sends the three texts as the instrument's settings; whether it took them.
    bool applySettings(const QString& operatorName, const QString& establishment, const QString& serialNumber);
    // The descriptions of the instrument's slots, slot 1 first, an empty one for a slot without a
    // view; an empty list when the instrument lists none (it lists none while it measures); none
    // when the listing failed.
    std::optional<QStringList> listViews();
    // The view stored in the slot (1-based); none when the instrument gave none. Keys that are no
    // view parameter are left out.
    std::optional<StoredView> readView(int slot);
    // Whether the answer of a call is still wanted after a step that waited for the instrument (the
    // page that asked is still there); the call takes no further step when it is not.
    using StillWanted = std::function<bool()>;

    // Stores a new view of the parameters of those keys under the description in the instrument's
    // lowest empty slot, then lists the slots anew (as listViews), also after a refused upload.
    std::optional<QStringList> uploadView(const QString& description, const QStringList& keys,
                                          const StillWanted& stillWanted);
    // Empties the slot (1-based), then lists the slots anew (as listViews).
    std::optional<QStringList> deleteView(int slot, const StillWanted& stillWanted);

    // The firmware version of the instrument this object last reached; before that, of the
    // instrument on a connection a test holds; empty when none is known.
    QString firmwareVersion() const;

private:
    template <typename Call>
    void overSession(Call&& call);

    QString m_firmwareVersion;
};

} // namespace ZeltorPlugin
