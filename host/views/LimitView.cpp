/*
 * Shows a choice of the limit data's standards above a LimitTable of the chosen standard's limits,
 * and passes each row's edit to the host as a "Change" event. Rows given through AddRow take
 * effect only at the next Initialize, which builds a new table in place of the old one. Initialize
 * and Refresh fill the page under a LoadingScope, and while it lasts the rows take no edit. The
 * limit data is held weakly; once it is gone, no standards are shown.
 */
#include "LimitView.h"

#include "Standards.h"
#include "TestElement.h"

#include "com/Failure.h"
#include "com/FlagGuard.h"
#include "com/Value.h"

namespace host {

namespace {

QString standardTitle(const Nelvar::IStandard& standard)
{
    // For example, Name "EN 1" with Key2 "B" gives "EN 1 (B)".
    const QString key2 = standard.Key2();
    return key2.isEmpty() ? standard.Name() : QStringLiteral("%1 (%2)").arg(standard.Name(), key2);
}

} // namespace

LimitView::LimitView(QWidget* parent) : PageBase(parent)
{
    m_standards.setObjectName(QStringLiteral("standards"));
    m_standardRow.addWidget(&m_standardLabel);
    m_standardRow.addWidget(&m_standards, 1);
    m_layout.addLayout(&m_standardRow);
    // Choosing a standard to look at is no edit.
    connectEdit(&m_standards, &QComboBox::activated,
                [this] {
                    showChosenStandard();
                    return false;
                },
                {.whileLoading = true});
    // The constructor builds a table with no rows, so m_table is set before lockChanged, SetFocus
    // or showChosenStandard can use it.
    takeNextRows();
}

LimitView::~LimitView()
{
    // Editors that lose the focus while they go make no edit.
    const LoadingScope closing(*this);
    // Tables are destroyed inside the scope, so an editingFinished fired as they go finds edits
    // not taken.
    m_table.reset();
    m_replacedTables.clear();
}

void LimitView::lockChanged(bool locked)
{
    m_table->setLocked(locked);
}

void LimitView::Initialize(const com::Value& limitDataValue)
{
    const LoadingScope filling(*this);
    std::shared_ptr<Nelvar::ILimitData> limitData;
    if (limitDataValue.isObject())
        limitData = limitDataValue.objectAs<Nelvar::ILimitData>();
    m_limitData = limitData;
    // The table is replaced only when AddRow was called since the last initialisation; otherwise
    // the current rows stay.
    if (m_nextRowsBegun)
        takeNextRows();
    showStandards();
}

void LimitView::Refresh()
{
    const LoadingScope filling(*this);
    showStandards();
}

void LimitView::SetFocus()
{
    m_table->focusFirstEditor();
}

void LimitView::AddRow(const QString& key, const QString& caption, const QString& unitList, const QString&)
{
    if (!m_nextRowsBegun) {
        m_nextRows.clear();
        m_nextRowsBegun = true;
    }
    m_nextRows.push_back({key, caption, unitList.split(QLatin1Char(';'), Qt::SkipEmptyParts)});
}

void LimitView::takeNextRows()
{
    // Rows ask this at each input, and input made while filling is undone on screen.
    const auto editsTaken = [this] { return !isLoading(); };
    auto table = std::make_unique<LimitTable>(m_nextRows, editsTaken, this);
    for (const auto& row : table->rows())
        connectEdit(row.get(), &LimitRow::edited, [this](const std::shared_ptr<Nelvar::ILimit>& limit) {
            raiseLimitChange(limit);
            return false;
        });
    table->setLocked(Locked());
    m_layout.addWidget(table.get(), 1);
    // Host answers to an edit can reach here while the old table's row is still sending its
    // signal, so that table is kept in m_replacedTables and not destroyed. Older ones are freed
    // only outside an edit.
    if (!m_handlingEdit)
        m_replacedTables.clear();
    if (m_table) {
        m_layout.removeWidget(m_table.get());
        m_table->hide();
        m_replacedTables.push_back(std::move(m_table));
    }
    m_table = std::move(table);
    m_nextRows.clear();
    m_nextRowsBegun = false;
}

void LimitView::showStandards()
{
    // The chosen standard is taken before the list is rebuilt and found again by Name and Key2,
    // since the refreshed list may hold other objects.
    const auto chosen = m_standards.currentIndex() >= 0 ? m_shownStandards[static_cast<size_t>(m_standards.currentIndex())]
                                                       : nullptr;
    m_shownStandards.clear();
    m_standards.clear();
    const auto limitData = m_limitData.lock();
    // A failure partway keeps the standards listed before it.
    com::untilFirstFailure([&] {
        const auto standards = limitData ? limitData->Standards() : nullptr;
        if (!standards)
            return;
        for (const auto& standard : *standards) {
            if (!standard)
                continue;
            m_shownStandards.push_back(standard);
            m_standards.addItem(standardTitle(*standard));
        }
    });
    // For example, chosen A with a new list [B, A] gives 1, and a chosen standard no longer listed
    // gives 0; an empty list gives -1.
    int chosenPosition = m_shownStandards.empty() ? -1 : 0;
    for (size_t position = 0; chosen && position < m_shownStandards.size(); ++position) {
        const auto& standard = *m_shownStandards[position];
        if (standard.Name() == chosen->Name() && standard.Key2() == chosen->Key2())
            chosenPosition = static_cast<int>(position);
    }
    m_standards.setCurrentIndex(chosenPosition);
    showChosenStandard();
}

void LimitView::showChosenStandard()
{
    const int position = m_standards.currentIndex();
    // Position -1 shows every row empty.
    m_table->show(position >= 0 ? m_shownStandards[static_cast<size_t>(position)] : nullptr);
}

void LimitView::raiseLimitChange(const std::shared_ptr<Nelvar::ILimit>& limit)
{
    const auto callBack = CallBack();
    // Without a callback the limit is still edited, but nothing is reported.
    if (!callBack)
        return;
    // The host may fill the page anew in answer, replacing the row that made the edit.
    const com::FlagGuard handling(m_handlingEdit);
    callBack->RaiseEvent(QStringLiteral("Change"), {com::Value(limit)});
}

} // namespace host
