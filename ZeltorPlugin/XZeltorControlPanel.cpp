/*
 * A two-tab property page for the instrument. The first tab shows and edits the operator,
 * establishment and serial number; the second lists the stored parameter views by slot, ticks the
 * parameters of a chosen view, and uploads or deletes views. Every call to the instrument goes
 * through the CZeltorControlPanel in m_panel, which the constructor makes and Initialize may
 * replace. Each call runs through askInstrument, which locks the page and shows the answer only
 * while the page still exists. Reads wait in afterInput until their tab is shown, and each tab is
 * read again on every showing until one read succeeds (m_settingsRead, m_slotsListed).
 */
#include "XZeltorControlPanel.h"

#include "CZeltorControlPanel.h"

#include "NamedControls.h"
#include "TranslateControls.h"
#include "ViewParameters.h"

#include "com/Failure.h"
#include "events/EventLoop.h"
#include "events/MessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace ZeltorPlugin {

namespace {

using Zeltor::named;

const QString kTitle = QStringLiteral("Nelvar Zeltor Plug-in");
// Shown for a slot whose description is empty; slotChosen takes any row showing this text as an
// empty slot.
const QString kEmptySlot = QStringLiteral("[Empty]");
// toggleAllParameters tells the button's state by comparing its text with this one, so any other
// text, the starting caption included, means the next click ticks every row.
const QString kClearAll = QStringLiteral("Clear all");
const QString kSelectAll = QStringLiteral("Select all");
const QString kFirmwareCaption = QStringLiteral("Firmware revision:   ");
// What the firmware label shows until an instrument has told its version.
const QString kDefaultFirmware = QStringLiteral("2.01");
const QString kSettingsUnread = QStringLiteral(
    "The instrument's operator, establishment and serial number could not be read. Check that the Zeltor is "
    "connected and turned on, then show this tab again.");

// Indexes of the tabs in the order the constructor passes their captions to m_tabs.
constexpr int kSettingsTab = 0;
constexpr int kViewsTab = 1;

constexpr int kOperatorLength = 20;
constexpr int kEstablishmentLength = 20;
constexpr int kSerialNumberLength = 12;
constexpr int kDescriptionLength = 39;

// A named box that accepts at most maxLength characters.
QLineEdit* textBox(const char* name, int maxLength, QWidget* parent)
{
    auto* box = named<QLineEdit>(name, parent);
    box->setMaxLength(maxLength);
    return box;
}

void setAllChecks(QListWidget& list, Qt::CheckState state)
{
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setCheckState(state);
}

} // namespace

XZeltorControlPanel::XZeltorControlPanel()
    : m_tabs(*this, {"20150::&MTI Settings", "20153::&Parameter views"}, QStringLiteral("pboTab(%1)"))
{
    const LoadingScope loading(*this);
    setObjectName(QStringLiteral("XZeltorControlPanel"));
    setViewOnly(false);
    buildSettingsTab(m_tabs.container(kSettingsTab));
    buildViewsTab(m_tabs.container(kViewsTab));

    Zeltor::translateControls(*this);
    // One row per entry of kViewParameters, in that order: tickedKeys and showView take a row
    // index as a position in kViewParameters.
    for (const Zeltor::ParameterInfo& parameter : Zeltor::kViewParameters) {
        auto* item = new QListWidgetItem(Zeltor::translated(QString::fromLatin1(parameter.caption)), m_includedItems);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The parameter list keeps room for its longest caption beside a vertical scroll bar.
    m_includedItems->setMinimumWidth(m_includedItems->sizeHintForColumn(0) + 2 * m_includedItems->frameWidth()
                                     + m_includedItems->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Made before showFirmwareVersion, which reads it; Initialize may later replace it with the
    // host's panel.
    m_panel = std::make_shared<CZeltorControlPanel>();
    // A test may hold the connection already: its instrument's version is known from the start.
    showFirmwareVersion();
    connectControls();
    resize(460, 400);
}

XZeltorControlPanel::~XZeltorControlPanel() = default;

void XZeltorControlPanel::buildSettingsTab(QWidget& container)
{
    auto* layout = new QVBoxLayout(&container);
    auto* frame = named<QGroupBox>("Frame1", &container);
    // Kept so that showSettings can show or hide the frame once the read is answered.
    m_settingsFrame = frame;
    // Nothing is edited before the boxes show what the instrument holds.
    frame->setEnabled(false);
    auto* grid = new QGridLayout(frame);
    m_operator = textBox("txtOperator", kOperatorLength, frame);
    m_establishment = textBox("txtEstablishment", kEstablishmentLength, frame);
    m_serialNumber = textBox("txtSerialNumber", kSerialNumberLength, frame);
    const struct {
        const char* labelName;
        const char* caption;
        QLineEdit* box;
    } rows[] = {{"Label16", "20159::Operator:", m_operator},
                {"Label15", "20160::Establishment:", m_establishment},
                {"Label14", "20161::Serial number:", m_serialNumber}};
    // Each row goes below the rows filled so far, since rowCount grows with every widget added to
    // a new row; the firmware label and Apply follow the same way.
    for (const auto& [labelName, caption, box] : rows) {
        const int row = grid->rowCount();
        grid->addWidget(Zeltor::label(caption, labelName, frame), row, 0);
        grid->addWidget(box, row, 1);
    }
    m_firmwareRevision = named<QLabel>("lblFirmwareRevision", kFirmwareCaption + kDefaultFirmware, frame);
    grid->addWidget(m_firmwareRevision, grid->rowCount(), 0, 1, 2);
    m_apply = named<QPushButton>("cmdApplySettings", QStringLiteral("&Apply"), frame);
    // Offered only once one of the three boxes has been edited.
    m_apply->setEnabled(false);
    grid->addWidget(m_apply, grid->rowCount(), 1, Qt::AlignRight);
    layout->addWidget(frame);
    m_settingsNotice = named<QLabel>("lblSettingsNotice", kSettingsUnread, &container);
    m_settingsNotice->setWordWrap(true);
    // Shown by showSettings in the frame's place when the instrument's settings cannot be read.
    m_settingsNotice->hide();
    layout->addWidget(m_settingsNotice);
    layout->addStretch(1);
}

void XZeltorControlPanel::buildViewsTab(QWidget& container)
{
    auto* layout = new QHBoxLayout(&container);

    auto* current = named<QGroupBox>("Frame3", QStringLiteral("20154::Configure current view"), &container);
    auto* currentLayout = new QVBoxLayout(current);
    m_includedItems = named<QListWidget>("lvwIncludedItems", current);
    m_all = named<QPushButton>("cmdAll", QStringLiteral("20158::&Select all"), current);
    currentLayout->addWidget(m_includedItems, 1);
    currentLayout->addWidget(m_all, 0, Qt::AlignLeft);

    auto* views = named<QGroupBox>("Frame2", QStringLiteral("20153::Upload/Download views"), &container);
    auto* viewsLayout = new QGridLayout(views);
    m_slots = named<QTreeWidget>("lvwSlotInfo", views);
    m_slots->setColumnCount(2);
    m_slots->setHeaderLabels({QStringLiteral("Slot #"), QStringLiteral("Description")});
    m_slots->setRootIsDecorated(false);
    m_slots->setSelectionMode(QAbstractItemView::SingleSelection);
    m_slots->setAllColumnsShowFocus(true);
    m_slots->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_description = textBox("txtDescription", kDescriptionLength, views);
    m_upload = named<QPushButton>("cmdUploadParameterView", QStringLiteral("20156::&Upload"), views);
    // Upload follows the description box, Delete the choice of a slot that is not empty.
    m_upload->setEnabled(false);
    m_delete = named<QPushButton>("cmdDeleteParameterView", QStringLiteral("20157::Delete"), views);
    m_delete->setEnabled(false);
    viewsLayout->addWidget(m_slots, 0, 0, 1, 3);
    viewsLayout->addWidget(Zeltor::label("20155::Description:", "Label2", views), 1, 0);
    viewsLayout->addWidget(m_description, 1, 1, 1, 2);
    viewsLayout->addWidget(m_upload, 2, 1);
    viewsLayout->addWidget(m_delete, 2, 2);

    // The view list gets three fifths of the width, the parameter list two.
    layout->addWidget(current, 2);
    layout->addWidget(views, 3);
}

void XZeltorControlPanel::connectControls()
{
    // Leaving for a tab that has not been read yet schedules its read.
    connectEdit(&m_tabs.strip(), &QTabBar::currentChanged, [this](int tab) { readInstrumentFor(tab); });
    connectEdit(m_all, &QPushButton::clicked, [this] { toggleAllParameters(); });
    // A slot is chosen by a click on it, the one chosen before included, and by a selection the
    // keyboard makes; the focus alone chooses none.
    connectEdit(m_slots, &QTreeWidget::itemSelectionChanged, [this] {
        // Only a selection of exactly one row chooses a slot.
        if (const QList<QTreeWidgetItem*> selected = m_slots->selectedItems(); selected.size() == 1)
            requestSlotChoice(m_slots->indexOfTopLevelItem(selected.front()));
    });
    connectEdit(m_slots, &QTreeWidget::itemClicked,
                [this](QTreeWidgetItem* item) { requestSlotChoice(m_slots->indexOfTopLevelItem(item)); });
    // Upload is offered exactly while there is a description, whoever wrote it.
    connectEdit(
        m_description, &QLineEdit::textChanged, [this](const QString& text) { m_upload->setEnabled(!text.isEmpty()); },
        {.whileLoading = true});
    // A call to the instrument keeps the window messages flowing, and the host may release the page
    // meanwhile. The handlers that call report no edit (the page reports none to the host), so
    // that the base does not touch the page after them.
    connectEdit(m_upload, &QPushButton::clicked, [this] {
        upload();
        return false;
    });
    connectEdit(m_delete, &QPushButton::clicked, [this] {
        deleteChosenSlot();
        return false;
    });
    for (QLineEdit* box : {m_operator, m_establishment, m_serialNumber})
        connectEdit(box, &QLineEdit::textChanged, [this] { m_apply->setEnabled(true); });
    connectEdit(m_apply, &QPushButton::clicked, [this] {
        applySettings();
        return false;
    });
}

// The host may pass its own panel in inData; anything else, or a failure reading it, keeps the
// panel the constructor made.
void XZeltorControlPanel::Initialize(const com::Value& inData)
{
    com::ignoreFailure([&] {
        if (auto panel = inData.objectAs<CZeltorControlPanel>())
            m_panel = std::move(panel);
    });
}

void XZeltorControlPanel::SetFocus()
{
    m_operator->setFocus(Qt::OtherFocusReason);
}

// Runs one call to the instrument and shows its answer; a call requested while another waits is
// dropped, not queued.
template <typename Call, typename Show>
void XZeltorControlPanel::askInstrument(Call&& call, Show&& show)
{
    if (m_busy)
        return;
    // The panel stays for the call even when the host releases the page meanwhile.
    const std::shared_ptr<CZeltorControlPanel> panel = m_panel;
    const QPointer<XZeltorControlPanel> page(this);
    // Passed to the call so that it can ask, while it waits, whether the page still exists; upload
    // and delete hand it on to the panel.
    const CZeltorControlPanel::StillWanted pageKept = [&page] { return !page.isNull(); };
    const BusyState before = becomeBusy();
    std::optional<std::invoke_result_t<Call&, CZeltorControlPanel&, const CZeltorControlPanel::StillWanted&>> answer;
    // A failing call leaves answer empty, so show is skipped while the page is still unlocked and
    // the firmware label refreshed.
    com::untilFirstFailure([&] { answer.emplace(call(*panel, pageKept)); });
    // The page was destroyed during the call: none of its members may be touched, endBusy
    // included.
    if (!page)
        return;
    endBusy(before);
    if (answer)
        show(*answer);
    // A call may have been the first to learn the instrument's version.
    showFirmwareVersion();
}

// Locks the page against input while a call waits: the connection keeps the window messages
// flowing meanwhile, and a second command sent then would take the first one's reply.
XZeltorControlPanel::BusyState XZeltorControlPanel::becomeBusy()
{
    // WA_ForceDisabled records whether the page was disabled on its own before, so endBusy does
    // not enable a page that was disabled already; a focus outside the page is not restored.
    QWidget* const focus = QApplication::focusWidget();
    const BusyState before{testAttribute(Qt::WA_ForceDisabled), focus && isAncestorOf(focus) ? focus : nullptr};
    m_busy = true;
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    return before;
}

void XZeltorControlPanel::endBusy(const BusyState& before)
{
    unsetCursor();
    setEnabled(!before.wasDisabled);
    m_busy = false;
    // Disabling the page took the focus away; the control that had it gets it back.
    if (before.focus && before.focus->isEnabled() && before.focus->isVisible())
        before.focus->setFocus(Qt::OtherFocusReason);
}

void XZeltorControlPanel::showFirmwareVersion()
{
    // An empty version leaves the label with whatever it showed before, the default version at
    // first.
    if (const QString version = m_panel->firmwareVersion(); !version.isEmpty())
        m_firmwareRevision->setText(kFirmwareCaption + version);
}

// Chooses the slot of a row once the current input is over, and merges the requests of one input:
// a click on row 2 fires both itemSelectionChanged and itemClicked, the first schedules the step,
// the second only sets row 2 again, so slotChosen runs once.
void XZeltorControlPanel::requestSlotChoice(int row)
{
    if (row < 0)
        return;
    const bool scheduled = m_requestedSlotRow >= 0;
    m_requestedSlotRow = row;
    if (scheduled)
        return;
    afterInput([this] {
        // Reset before anything else, so that the next input schedules a new step.
        const int requested = std::exchange(m_requestedSlotRow, -1);
        const QTreeWidgetItem* const chosen = m_slots->topLevelItem(requested);
        // A choice overtaken by a refill of the list, or made while a call waits, is dropped.
        if (!m_busy && chosen && chosen->isSelected())
            slotChosen(requested + 1, chosen->text(1));
    });
}

template <typename Step>
void XZeltorControlPanel::afterInput(Step&& step)
{
    // Runs after the input being handled; a step whose page has been destroyed meanwhile is
    // dropped.
    events::EventLoop::current().callLater(0, [page = QPointer<XZeltorControlPanel>(this),
                                               step = std::forward<Step>(step)]() mutable {
        if (page)
            step();
    });
}

void XZeltorControlPanel::showEvent(QShowEvent* event)
{
    PageBase::showEvent(event);
    // Spontaneous show events come from the window system; only a showing made by the application
    // reads the instrument.
    if (!event->spontaneous())
        readInstrumentFor(m_tabs.strip().currentIndex());
}

void XZeltorControlPanel::readInstrumentFor(int tab)
{
    // Repeated on every showing of the tab until a read succeeds.
    if (tab == kSettingsTab && !m_settingsRead)
        afterInput([this] {
            // Not read for a tab the user has left meanwhile.
            if (!m_settingsRead && m_tabs.container(kSettingsTab).isVisible())
                askInstrument([](CZeltorControlPanel& panel, auto&&) { return panel.readSettings(); },
                              [this](const std::optional<InstrumentSettings>& settings) { showSettings(settings); });
        });
    if (tab == kViewsTab && !m_slotsListed)
        afterInput([this] {
            // Checked again because a step scheduled earlier may have listed the slots meanwhile.
            if (!m_slotsListed)
                askInstrument([](CZeltorControlPanel& panel, auto&&) { return panel.listViews(); },
                              [this](const std::optional<QStringList>& descriptions) { showSlots(descriptions); });
        });
}

void XZeltorControlPanel::showSettings(const std::optional<InstrumentSettings>& settings)
{
    // A failed read hides the frame and shows the notice in its place; a successful one does the
    // reverse.
    m_settingsRead = settings.has_value();
    m_settingsFrame->setVisible(m_settingsRead);
    m_settingsFrame->setEnabled(m_settingsRead);
    m_settingsNotice->setVisible(!m_settingsRead);
    if (!settings)
        return;
    const LoadingScope loading(*this);
    m_operator->setText(settings->operatorName);
    m_establishment->setText(settings->establishment);
    m_serialNumber->setText(settings->serialNumber);
}

void XZeltorControlPanel::toggleAllParameters()
{
    const bool tick = m_all->text() != kClearAll;
    m_all->setText(tick ? kClearAll : kSelectAll);
    setAllChecks(*m_includedItems, tick ? Qt::Checked : Qt::Unchecked);
}

void XZeltorControlPanel::showSlots(const std::optional<QStringList>& descriptions)
{
    // The list stays as it was and m_slotsListed unset, so the next showing of the tab reads
    // again.
    if (!descriptions) {
        events::MessageBoxes::current().show(QStringLiteral("An error occured in cmdUpdateParameterViewList !"),
                                             events::mbCritical, kTitle);
        return;
    }
    m_slotsListed = true;
    const LoadingScope loading(*this);
    // Clearing drops the chosen slot, so Delete is withdrawn until another slot is chosen.
    m_slots->clear();
    m_delete->setEnabled(false);
    for (qsizetype index = 0; index < descriptions->size(); ++index) {
        const QString& description = descriptions->at(index);
        new QTreeWidgetItem(m_slots, {QString::number(index + 1), description.isEmpty() ? kEmptySlot : description});
    }
}

void XZeltorControlPanel::slotChosen(int slot, const QString& listed)
{
    // Cleared first so that only the keys of the chosen view are ticked, and nothing stays ticked
    // when its read fails.
    setAllChecks(*m_includedItems, Qt::Unchecked);
    if (listed == kEmptySlot) {
        m_delete->setEnabled(false);
        m_description->clear();
        return;
    }
    m_delete->setEnabled(true);
    // Shows the listed description at once; a successful read replaces it with the stored one.
    m_description->setText(listed);
    askInstrument([slot](CZeltorControlPanel& panel, auto&&) { return panel.readView(slot); },
                  [this](const std::optional<StoredView>& view) {
                      if (view)
                          showView(*view);
                  });
}

void XZeltorControlPanel::showView(const StoredView& view)
{
    // A key that viewParameterPosition does not know ticks no row.
    for (const QString& key : view.keys)
        if (const auto position = Zeltor::viewParameterPosition(key))
            m_includedItems->item(static_cast<int>(*position))->setCheckState(Qt::Checked);
    m_description->setText(view.description);
}

QStringList XZeltorControlPanel::tickedKeys() const
{
    QStringList keys;
    for (size_t position = 0; position < Zeltor::kViewParameters.size(); ++position)
        if (m_includedItems->item(static_cast<int>(position))->checkState() == Qt::Checked)
            keys << QString::fromLatin1(Zeltor::kViewParameters[position].key);
    return keys;
}

void XZeltorControlPanel::upload()
{
    if (m_description->text().isEmpty()) {
        events::MessageBoxes::current().show(QStringLiteral("Please provide a description for this parameter view"),
                                             events::mbExclamation, kTitle);
        return;
    }
    // Description and keys are taken before the call, while the page still exists; the answer is
    // the new slot list, shown as after a fresh read.
    askInstrument([description = m_description->text(), keys = tickedKeys()](
                      CZeltorControlPanel& panel, const auto& stillWanted) { return panel.uploadView(description, keys, stillWanted); },
                  [this](const std::optional<QStringList>& descriptions) { showSlots(descriptions); });
}

void XZeltorControlPanel::deleteChosenSlot()
{
    const QList<QTreeWidgetItem*> selected = m_slots->selectedItems();
    if (selected.size() != 1)
        return;
    // The chosen row as slot number, counted from 1.
    const int slot = m_slots->indexOfTopLevelItem(selected.front()) + 1;
    const QString question =
        QStringLiteral("Are you sure you wish to delete the parameter view named '%1'?").arg(selected.front()->text(1));
    // Any answer but Yes leaves the slot as it is.
    if (events::MessageBoxes::current().show(question, events::mbYesNo, kTitle) != events::mbrYes)
        return;
    askInstrument([slot](CZeltorControlPanel& panel, const auto& stillWanted) { return panel.deleteView(slot, stillWanted); },
                  [this](const std::optional<QStringList>& descriptions) {
                      // The description of the deleted view no longer belongs to any chosen slot.
                      m_description->clear();
                      showSlots(descriptions);
                  });
}

void XZeltorControlPanel::applySettings()
{
    askInstrument(
        [operatorName = m_operator->text(), establishment = m_establishment->text(),
         serialNumber = m_serialNumber->text()](CZeltorControlPanel& panel, auto&&) {
            return panel.applySettings(operatorName, establishment, serialNumber);
        },
        // Apply stays offered; the connection has told the user of a failure.
        [](bool) {});
}

void XZeltorControlPanel::resizeEvent(QResizeEvent* event)
{
    PageBase::resizeEvent(event);
    com::untilFirstFailure([&] {
        // The strip is placed for the new size, and every tab's container gets the area it leaves;
        // a failure doing so is passed over.
        const QRect client = m_tabs.placeStrip(event->size());
        for (int tab = 0; tab < m_tabs.count(); ++tab)
            m_tabs.container(tab).setGeometry(client);
    });
}

} // namespace ZeltorPlugin
