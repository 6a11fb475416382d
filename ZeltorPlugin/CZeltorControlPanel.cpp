/*
 * Makes the control panel page's calls to the instrument and returns plain values. Each call runs
 * inside overSession, which opens an InstrumentSession for that one call and then keeps the
 * firmware version the session reached. A result is set only when the block run under
 * com::untilFirstFailure completes; otherwise the optional stays empty. Uploading and deleting
 * both go through uploadAndList, which uploads with its failure ignored and then lists the slots
 * again, but only if the caller's StillWanted still answers true.
 */
#include "CZeltorControlPanel.h"

#include "InstrumentSession.h"
#include "PlugInDialogWrapper.h"

#include "CParameterView.h"
#include "CZeltorVTI.h"

#include "ViewParameters.h"

#include "com/Failure.h"
#include "com/Value.h"

#include <utility>
#include <vector>

namespace ZeltorPlugin {

namespace {

// The slots' descriptions as the instrument lists them; none when the listing failed.
std::optional<QStringList> slotDescriptions(InstrumentSession& session)
{
    // Stays empty unless the whole block completes. An empty com::Value gives a present but empty
    // list, which keeps "the instrument lists none" apart from a failure.
    std::optional<QStringList> listed;
    com::untilFirstFailure([&] {
        const com::Value list = session.vti().GetParameterViewList();
        QStringList descriptions;
        if (!list.isEmpty())
            for (const com::Value& description : list.array().items)
                descriptions << description.toString();
        listed = std::move(descriptions);
    });
    return listed;
}

// Uploads the view, whose failure the connection has told the user, and lists the slots anew
// while the listing is wanted.
std::optional<QStringList> uploadAndList(InstrumentSession& session, const std::shared_ptr<ZeltorVTI::CParameterView>& view,
                                         bool deleting, const CZeltorControlPanel::StillWanted& stillWanted)
{
    // The failure is ignored so that the slots are still listed after a refused upload.
    com::ignoreFailure([&] { session.vti().UploadParameterView(view, deleting); });
    // Checked only after the upload, because the upload waited for the instrument; when it answers
    // false, nothing further is sent.
    return stillWanted() ? slotDescriptions(session) : std::nullopt;
}

} // namespace

std::shared_ptr<Nelvar::IDialog> CZeltorControlPanel::CreateDialog()
{
    // The lock yields null when no shared pointer owns this object, and then no page is made.
    const std::shared_ptr<CZeltorControlPanel> self = weak_from_this().lock();
    return self ? createPageDialog(kControlPanelPageProgId, com::Value(self)) : nullptr;
}

// Runs the call over one session of the shared connection and keeps the firmware version of the
// instrument it reached.
template <typename Call>
void CZeltorControlPanel::overSession(Call&& call)
{
    // Lives for this one call only; its destructor ends remote mode if it was the one that started
    // it.
    InstrumentSession session;
    call(session);
    // Read after the call. An empty version or a failed read leaves the previously kept version in
    // place.
    com::ignoreFailure([&] {
        if (const QString version = session.firmwareVersion(); !version.isEmpty())
            m_firmwareVersion = version;
    });
}

std::optional<InstrumentSettings> CZeltorControlPanel::readSettings()
{
    std::optional<InstrumentSettings> read;
    overSession([&](InstrumentSession& session) {
        com::untilFirstFailure([&] {
            ZeltorVTI::CZeltorVTI& vti = session.vti();
            // In any state other than idle, the block returns without setting read, so the caller
            // gets none.
            if (vti.ConnectionState() != ZeltorVTI::evtiIdle)
                return;
            const com::Value settings = vti.GetMTISettings();
            // The three settings are taken by position: element 0 is the operator, 1 the
            // establishment, 2 the serial number.
            read = InstrumentSettings{settings.at(0).toString(), settings.at(1).toString(), settings.at(2).toString()};
        });
    });
    return read;
}

bool CZeltorControlPanel::applySettings(const QString& operatorName, const QString& establishment,
                                        const QString& serialNumber)
{
    bool applied = false;
    overSession([&](InstrumentSession& session) {
        // True only if ApplyMTISettings returns without a failure.
        applied = com::untilFirstFailure(
            [&] { session.vti().ApplyMTISettings(operatorName, establishment, serialNumber); });
    });
    return applied;
}

std::optional<QStringList> CZeltorControlPanel::listViews()
{
    std::optional<QStringList> listed;
    overSession([&](InstrumentSession& session) { listed = slotDescriptions(session); });
    return listed;
}

std::optional<StoredView> CZeltorControlPanel::readView(int slot)
{
    std::optional<StoredView> read;
    overSession([&](InstrumentSession& session) {
        com::untilFirstFailure([&] {
            // Element 0 is the slot, 1 the description, the keys follow.
            const com::Value view = session.vti().GetParameterView(slot);
            // A non-array answer or one shorter than two elements gives none; [3, "Flow"] gives
            // the description "Flow" with no keys.
            if (!view.isArray() || view.array().items.size() < 2)
                return;
            const std::vector<com::Value>& fields = view.array().items;
            StoredView stored{fields[1].toString(), {}};
            // Keys whose viewParameterPosition is false are dropped, and the order of the rest is
            // kept.
            for (size_t index = 2; index < fields.size(); ++index)
                if (const QString key = fields[index].toString(); Zeltor::viewParameterPosition(key))
                    stored.keys << key;
            read = std::move(stored);
        });
    });
    return read;
}

std::optional<QStringList> CZeltorControlPanel::uploadView(const QString& description, const QStringList& keys,
                                                          const StillWanted& stillWanted)
{
    const auto view = std::make_shared<ZeltorVTI::CParameterView>();
    for (const QString& key : keys)
        view->setSelected(key, true);
    view->setDescription(description);
    std::optional<QStringList> listed;
    // Passes deleting as false, so this upload stores a view rather than emptying a slot.
    overSession([&](InstrumentSession& session) { listed = uploadAndList(session, view, false, stillWanted); });
    return listed;
}

std::optional<QStringList> CZeltorControlPanel::deleteView(int slot, const StillWanted& stillWanted)
{
    // An empty view (no parameter, no description) uploaded into the slot empties it.
    const auto emptyView = std::make_shared<ZeltorVTI::CParameterView>();
    // Only the slot number is set, so this view carries no parameters and no description.
    emptyView->setSlotNumber(slot);
    std::optional<QStringList> listed;
    overSession([&](InstrumentSession& session) { listed = uploadAndList(session, emptyView, true, stillWanted); });
    return listed;
}

QString CZeltorControlPanel::firmwareVersion() const
{
    // The version kept from the last session wins; without one, the connection is asked without
    // opening it.
    if (!m_firmwareVersion.isEmpty())
        return m_firmwareVersion;
    QString held;
    com::ignoreFailure([&] { held = InstrumentSession::connectedFirmwareVersion(); });
    return held;
}

} // namespace ZeltorPlugin
