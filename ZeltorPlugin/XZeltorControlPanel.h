#pragma once

#include "TabbedPages.h"

#include "PageBase.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace ZeltorPlugin {

class CZeltorControlPanel;
struct InstrumentSettings;
struct StoredView;

// The instrument control panel page (page class "ZeltorPlugin.XZeltorControlPanel"). On its first
// tab the instrument's operator, establishment and serial number are shown as the instrument holds
// them, edited and sent back; on the second the parameter views stored in the instrument's slots
// are listed, shown, uploaded and deleted.
// The page asks the control panel object it was given (a new one until then) for every call to the
// instrument and shows the answer. While a call waits for the instrument the page takes no input.
// The page edits no host data and reports nothing to the host: it keeps no callback and takes no
// lock.
class XZeltorControlPanel final : public Zeltor::PageBase {
public:
    XZeltorControlPanel();
    ~XZeltorControlPanel() override;

    // Takes the control panel object the value holds for the page's calls; a value of another kind
    // is ignored.
    void Initialize(const com::Value& inData) override;
    // Gives the focus to the operator box.
    void SetFocus() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The page's edits go to the instrument: while a call waits for it, the page takes none.
    bool isBound() const override { return !m_busy; }

private:
    // How the page was before a call made it busy.
    struct BusyState {
        bool wasDisabled;
        QWidget* focus; // the page's control that had the focus, if any
    };

    void buildSettingsTab(QWidget& container);
    void buildViewsTab(QWidget& container);
    void connectControls();

    // Makes the call to the control panel object, unless another one waits for the instrument,
    // with the page locked against input meanwhile, and then shows its answer. The call takes the
    // object and whether the page is still there, and only values read from the page before: the
    // host may release the page while the call waits, and a released page is left alone.
    template <typename Call, typename Show>
    void askInstrument(Call&& call, Show&& show);
    BusyState becomeBusy();
    void endBusy(const BusyState& before);

    // Runs `step` from the message pump once the control that took the user's input has finished
    // handling it, unless the page is gone by then: a step that waits for the instrument keeps the
    // messages flowing, and the host may release the page meanwhile, which a list or tab strip
    // does not survive inside its own mouse handling.
    template <typename Step>
    void afterInput(Step&& step);

    // The label shows the version once an instrument has told it, for the page's life.
    void showFirmwareVersion();
    // Reads what the tab shows from the instrument when the tab is first shown, and on later shows
    // until a reading has succeeded.
    void readInstrumentFor(int tab);
    // Shows the instrument's settings in their boxes, or, when they could not be read, a notice in
    // the boxes' place: the boxes are never offered for sending without what the instrument holds.
    void showSettings(const std::optional<InstrumentSettings>& settings);
    void toggleAllParameters();
    // Lists the slots of a listing; a failed listing is shown and keeps what was listed.
    void showSlots(const std::optional<QStringList>& descriptions);
    // Asks for the choice of the slot at that row of the list once the list has handled the
    // user's input; several asks before then make one choice, of the last row asked for.
    void requestSlotChoice(int row);
    // The user chose the slot, listed with that description.
    void slotChosen(int slot, const QString& listed);
    void showView(const StoredView& view);
    // The keys of the ticked parameters, in list order.
    QStringList tickedKeys() const;
    void upload();
    void deleteChosenSlot();
    void applySettings();

    bool m_busy = false;
    bool m_settingsRead = false;
    bool m_slotsListed = false;
    int m_requestedSlotRow = -1; // the row whose choice waits for the message pump
    std::shared_ptr<CZeltorControlPanel> m_panel;

    TabbedPages m_tabs;
    QLineEdit* m_operator = nullptr;
    QLineEdit* m_establishment = nullptr;
    QLineEdit* m_serialNumber = nullptr;
    QLabel* m_firmwareRevision = nullptr;
    QGroupBox* m_settingsFrame = nullptr;
    QLabel* m_settingsNotice = nullptr;
    QPushButton* m_apply = nullptr;
    QListWidget* m_includedItems = nullptr;
    QPushButton* m_all = nullptr;
    QTreeWidget* m_slots = nullptr;
    QLineEdit* m_description = nullptr;
    QPushButton* m_upload = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace ZeltorPlugin
