/*
 * Fills a group box of title, comment, time, interval and sample fields for one trend or snapshot,
 * and keeps that item while it is shown. Show picks showTrend or showSnapshot by type; a trend
 * fills its times and sample count through fillSampleFields and shows the interval and sample
 * rows, while a snapshot fills start and creation times and hides them. The Edit box and BeginEdit
 * switch title and comment between a read-only and an editing look; an event filter stores an
 * edited text into the item when its box loses focus, and a stored title is sent out with Show's
 * bookmark.
 */
#include "ui/XFullScreenMenuInfo.h"

#include "data/CTrend.h"
#include "data/CWaveformData.h"
#include "NamedControls.h"
#include "ui/SelectOnFocusBox.h"
#include "TranslateControls.h"

#include "GMiscConverters.h"
#include "GraphInterfaces.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "widgets/Colors.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ZeltorTests {

using Zeltor::label;
using Zeltor::named;

namespace {

using ZeltorConverter::GMiscConverters::SecondsToTimeString;

// RGB values handed to widgets::colorOf for the editing look.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// The frame caption: the type word then the word for details, or that word alone for any type but
// trend and snapshot.
QString typeCaption(ZeltorGraph::EZeltorGraphType type)
{
    const QString details = Zeltor::translated(QStringLiteral("20384::Details"));
    switch (type) {
    case ZeltorGraph::egtTrendGraph:
        return Zeltor::translated(QStringLiteral("20510::Trend")) + QLatin1Char(' ') + details;
    case ZeltorGraph::egtSnapshotGraph:
        return Zeltor::translated(QStringLiteral("20555::Snapshot")) + QLatin1Char(' ') + details;
    default: return details;
    }
}

// Only the Base and Text roles change, so the box keeps its other colours.
void setLook(QLineEdit& box, const QColor& background, const QColor& text)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    box.setPalette(palette);
}

} // namespace

// Every field is a child of the frame, so enabling or disabling the frame reaches them all.
XFullScreenMenuInfo::XFullScreenMenuInfo(QWidget* parent)
    : QWidget(parent), m_fraInformation(named<QGroupBox>("fraInformation", this)),
      m_txtTitle(named<QLineEdit>("txtTitle", m_fraInformation)),
      m_txtComment(named<SelectOnFocusBox>("txtComment", m_fraInformation)),
      m_txtStartTime(label("00:00:00", "txtStartTime", m_fraInformation)),
      m_txtEndTime(label("00:00:00", "txtEndTime", m_fraInformation)),
      m_lblInterval(label("20389::Interval:", "lblInterval", m_fraInformation)),
      m_txtInterval(label("15 seconds", "txtInterval", m_fraInformation)),
      m_lblSamples(label("20148::Samples:", "lblSamples", m_fraInformation)),
      m_txtSamples(label("", "txtSamples", m_fraInformation)),
      m_chkEdit(named<QCheckBox>("chkEdit", QStringLiteral("20390::&Edit"), m_fraInformation))
{
    setObjectName(QStringLiteral("XFullScreenMenuInfo"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_fraInformation);

    auto* grid = new QGridLayout(m_fraInformation);
    grid->addWidget(label("20385::Title:", "lblTitle", m_fraInformation), 0, 0);
    grid->addWidget(m_txtTitle, 0, 1);
    grid->addWidget(label("20386::Comment:", "lblComment", m_fraInformation), 1, 0);
    grid->addWidget(m_txtComment, 1, 1);
    grid->addWidget(label("20387::Start time:", "lblStartTime", m_fraInformation), 2, 0);
    grid->addWidget(m_txtStartTime, 2, 1);
    grid->addWidget(label("20545::Last sampling:", "lblEndTime", m_fraInformation), 3, 0);
    grid->addWidget(m_txtEndTime, 3, 1);
    grid->addWidget(m_lblInterval, 4, 0);
    grid->addWidget(m_txtInterval, 4, 1);
    grid->addWidget(m_lblSamples, 5, 0);
    grid->addWidget(m_txtSamples, 5, 1);
    // The Edit box spans both columns of row 6, and the empty row 7 takes the spare height so the
    // rows stay at the top.
    grid->addWidget(m_chkEdit, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);

    // The panel watches both editable boxes for focus loss in eventFilter, where leaving a box
    // stores its text.
    for (QLineEdit* box : {m_txtTitle, m_txtComment})
        box->installEventFilter(this);
    connect(m_chkEdit, &QCheckBox::toggled, this,
            [this](bool ticked) { com::ignoreFailure([&] { editSwitched(ticked); }); });

    Zeltor::translateControls(*this);
    // The panel starts read-only.
    setEditingLook(false);
}

void XFullScreenMenuInfo::SetEnabled(bool enabled)
{
    m_fraInformation->setEnabled(enabled);
}

void XFullScreenMenuInfo::UpdateLastSample()
{
    fillSampleFields();
}

void XFullScreenMenuInfo::RefreshTimes()
{
    fillSampleFields();
    fillSnapshotTimes();
}

void XFullScreenMenuInfo::BeginEdit()
{
    // A hidden panel does not open for editing, and the Edit box stays as it is.
    if (!isVisible())
        return;
    setEditingLook(true);
    m_txtTitle->setFocus();
    m_txtTitle->selectAll();
    // Checking last fires toggled, whose editSwitched runs BeginEdit once more; that inner
    // setChecked finds the box already checked and emits nothing, so the nesting ends there.
    m_chkEdit->setChecked(true);
}

void XFullScreenMenuInfo::Clear()
{
    // Let go of the item too: a record deleted meanwhile is neither refreshed nor edited.
    m_item.reset();
    setEditingLook(false);
    m_chkEdit->setChecked(false);
    // setText, unlike clear, leaves the boxes unedited, so leaving one stores nothing.
    for (QLineEdit* box : {m_txtTitle, m_txtComment})
        box->setText(QString());
    for (QLabel* field : {m_txtStartTime, m_txtEndTime, m_txtInterval})
        field->clear();
    // The interval row stays hidden until a trend is shown again.
    m_txtInterval->hide();
    m_lblInterval->hide();
}

void XFullScreenMenuInfo::Show(const std::shared_ptr<ZeltorGraph::IGraphDataParent>& item, int32_t bookmark)
{
    // A null item leaves the panel showing what it had.
    if (!item)
        return;
    // Kept before the filling starts, so the boxes edit this item even if the filling stops at a
    // failure.
    m_item = item;
    com::untilFirstFailure([&] {
        const ZeltorGraph::EZeltorGraphType type = m_item->ParentType();
        m_fraInformation->setTitle(typeCaption(type));
        // Unchecking Edit, when it was checked, goes through editSwitched back to the read-only
        // look.
        m_chkEdit->setChecked(false);
        m_bookmark = bookmark;
        // Any other type leaves the fields as they were, with only the caption changed.
        if (type == ZeltorGraph::egtTrendGraph)
            showTrend();
        else if (type == ZeltorGraph::egtSnapshotGraph)
            showSnapshot();
        m_fraInformation->setEnabled(true);
    });
}

void XFullScreenMenuInfo::showTrend()
{
    // The item must be a CTrend here; otherwise this fails and Show stops before enabling the
    // frame.
    const CTrend& trend = com::required(std::dynamic_pointer_cast<CTrend>(m_item));
    fillSampleFields();
    // Writing the texts from code leaves them unedited.
    m_txtTitle->setText(trend.Title());
    m_txtComment->setText(trend.Comment());
    const int32_t interval = trend.Interval();
    // An interval of 15 gives the number followed by the plural word, an interval of 1 the
    // singular one.
    m_txtInterval->setText(
        QString::number(interval) + QLatin1Char(' ')
        + Zeltor::translated(interval == 1 ? QStringLiteral("20542::Second") : QStringLiteral("20146::Seconds")));
    setSampleFieldsShown(true);
}

void XFullScreenMenuInfo::showSnapshot()
{
    const CWaveformData& snapshot = com::required(std::dynamic_pointer_cast<CWaveformData>(m_item));
    m_txtTitle->setText(snapshot.Title());
    m_txtComment->setText(snapshot.Comment());
    fillSnapshotTimes();
    setSampleFieldsShown(false);
}

void XFullScreenMenuInfo::fillSnapshotTimes()
{
    // Does nothing unless the kept item is a snapshot, so RefreshTimes may call it for any item.
    const auto snapshot = std::dynamic_pointer_cast<CWaveformData>(m_item);
    if (!snapshot)
        return;
    m_txtStartTime->setText(SecondsToTimeString(snapshot->StartTime()));
    m_txtEndTime->setText(SecondsToTimeString(snapshot->CreationTime()));
}

void XFullScreenMenuInfo::fillSampleFields()
{
    const auto trend = std::dynamic_pointer_cast<CTrend>(m_item);
    if (!trend)
        return;
    // Until BPMHasChanged reports true, the start, last sampling and sample count all read as not
    // available.
    if (!trend->BPMHasChanged()) {
        const QString notAvailable = Zeltor::translated(QStringLiteral("00000::NA"));
        for (QLabel* field : {m_txtStartTime, m_txtEndTime, m_txtSamples})
            field->setText(notAvailable);
        return;
    }
    // Each field on its own: an end time beyond the 32-bit range leaves the other two right.
    com::ignoreFailure([&] { m_txtStartTime->setText(SecondsToTimeString(trend->StartTime())); });
    com::ignoreFailure([&] { m_txtEndTime->setText(SecondsToTimeString(trend->EndTime())); });
    com::ignoreFailure([&] { m_txtSamples->setText(QString::number(trend->SampleCount())); });
}

void XFullScreenMenuInfo::setSampleFieldsShown(bool shown)
{
    for (QLabel* field : {m_txtInterval, m_lblInterval, m_lblSamples, m_txtSamples})
        field->setVisible(shown);
}

// Editing gives white boxes with black text; read-only boxes take the panel's background with
// white text and refuse typing.
void XFullScreenMenuInfo::setEditingLook(bool editing)
{
    const QColor background = editing ? widgets::colorOf(kWhite) : palette().color(backgroundRole());
    const QColor text = widgets::colorOf(editing ? kBlack : kWhite);
    for (QLineEdit* box : {m_txtTitle, m_txtComment}) {
        box->setReadOnly(!editing);
        setLook(*box, background, text);
    }
}

// Unticking only restores the read-only look; texts already stored stay in the item.
void XFullScreenMenuInfo::editSwitched(bool ticked)
{
    if (ticked)
        BeginEdit();
    else
        setEditingLook(false);
}

bool XFullScreenMenuInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus loss is acted on, and every event still goes on to the base class, so the box
    // loses focus as usual.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_txtTitle)
            com::ignoreFailure([&] { titleLeft(); });
        else if (watched == m_txtComment)
            com::ignoreFailure([&] { commentLeft(); });
    }
    return QWidget::eventFilter(watched, event);
}

// A box counts as edited from the user's first change after the panel last wrote it, until its
// text is stored, so leaving it again stores nothing more.
void XFullScreenMenuInfo::titleLeft()
{
    // Nothing to store if the text was not changed since the panel last wrote it, or if Clear let
    // the item go.
    if (!m_txtTitle->isModified() || !m_item)
        return;
    // The flag is cleared before storing, so a failure in setTitle is not retried the next time
    // the box is left.
    m_txtTitle->setModified(false);
    const QString title = m_txtTitle->text();
    // A trend takes the title directly; any other item must be a snapshot, or this fails before
    // the signal.
    if (const auto trend = std::dynamic_pointer_cast<CTrend>(m_item))
        trend->setTitle(title);
    else
        com::required(std::dynamic_pointer_cast<CWaveformData>(m_item)).setTitle(title);
    // Sent only after the item holds the new title.
    emit TitleChanged(m_bookmark, title);
}

void XFullScreenMenuInfo::commentLeft()
{
    if (!m_txtComment->isModified() || !m_item)
        return;
    m_txtComment->setModified(false);
    const QString comment = m_txtComment->text();
    // Same dispatch as titleLeft, but nothing is sent out for a comment.
    if (const auto trend = std::dynamic_pointer_cast<CTrend>(m_item))
        trend->setComment(comment);
    else
        com::required(std::dynamic_pointer_cast<CWaveformData>(m_item)).setComment(comment);
}

} // namespace ZeltorTests
