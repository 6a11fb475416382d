/*
 * Drives XParameterView, a selector made of a list of check entries and a combo of predefined
 * views, which Initialize binds to a shared CParameterList. Initialize makes one entry per
 * definition whose Kind is 1, in list order and checked as the definition is selected, without
 * raising Change. Each later user edit, by click, space bar or combo choice, writes the list and
 * raises Change once. The fixture builds the view after the host, counts Change in changes, finds
 * the child widgets by their object names and sends real mouse and key events through QTest.
 * Further tests cover a second Initialize, locking, a null list and a throwing Change handler.
 */
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "ui/XParameterView.h"

#include "HostFixture.h"
#include "VentilatorKeys.h"

#include "com/Error.h"
#include "widgets/Colors.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTest>

using namespace ZeltorTests;

class ParameterViewTest : public HostFixture {
protected:
    // Made once the host is there: the selector translates its captions when it is created.
    void SetUp() override
    {
        HostFixture::SetUp();
        view = std::make_unique<XParameterView>();
        // Every Change the view raises adds one to changes; the tests compare that count before
        // and after each action.
        QObject::connect(view.get(), &XParameterView::Change, [this] { ++changes; });
        view->resize(400, 360);
        view->show();
        // The template view selects the three channels and nine breath parameters, twelve keys in
        // all, which later tests count on.
        list = listOf(kVentilatorKeys);
        list->SetPredefinedView(epvTemplate);
    }
    void TearDown() override
    {
        // The view is destroyed before the host fixture tears down, the reverse of the order in
        // which SetUp built them.
        view.reset();
        HostFixture::TearDown();
    }

    // Returns a shared pointer because Initialize takes the list that way; the view then edits
    // this same object, which the tests read back.
    static std::shared_ptr<CParameterList> listOf(const QStringList& keys)
    {
        auto result = std::make_shared<CParameterList>();
        for (const QString& key : keys)
            result->Add(key);
        return result;
    }

    // Both lookups go by object name and dereference the result, so the view must hold children
    // with exactly these names.
    QListWidget& entries() const { return *view->findChild<QListWidget*>(QStringLiteral("lstParameterView")); }
    QComboBox& views() const { return *view->findChild<QComboBox*>(QStringLiteral("cboPredefinedViews")); }
    QStringList entryTexts() const
    {
        QStringList texts;
        for (int row = 0; row < entries().count(); ++row)
            texts << entries().item(row)->text();
        return texts;
    }
    // Collects the texts of the checked rows only, in row order, for comparison with
    // selectedCaptions.
    QStringList checkedTexts() const
    {
        QStringList texts;
        for (int row = 0; row < entries().count(); ++row)
            if (entries().item(row)->checkState() == Qt::Checked)
                texts << entries().item(row)->text();
        return texts;
    }
    // The captions of a list's selected breath parameters, as the entries show them.
    static QStringList selectedCaptions(const CParameterList& parameters)
    {
        QStringList captions;
        // Walks the list in its own order, the order the entries follow, so the result can be
        // compared entry by entry with checkedTexts.
        for (const auto& definition : parameters)
            if (definition->Kind() == 1 && definition->Selected())
                captions << definition->Caption(true);
        return captions;
    }

    // A click on the check box of an entry, as the user makes it.
    void clickCheckOf(int row) const
    {
        QListWidget& widget = entries();
        // The click lands at the row's vertical centre, 3 pixels plus half the style's indicator
        // width in from the row's left edge, which aims at the middle of the check indicator; with
        // a 13-pixel indicator the x offset is 9.
        const QRect rect = widget.visualItemRect(widget.item(row));
        const int indicator = widget.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget);
        QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 3 + indicator / 2, rect.center().y()));
    }
    // The space bar on an entry.
    void pressSpaceOn(int row) const
    {
        // Setting the current row first makes the space bar toggle that row's check.
        entries().setCurrentRow(row);
        QTest::keyClick(&entries(), Qt::Key_Space);
    }
    // The user picks a view with the arrow keys, as from the keyboard.
    void choose(int32_t predefinedView) const
    {
        QComboBox& combo = views();
        // The combo is first set next to the target without a user event, then one arrow key moves
        // it onto the target, so the choice arrives as keyboard input. For epvAll, index 0, it
        // starts at 1 and goes up; for any other view v it starts at v − 1 and goes down. The
        // tests expect one Change per call, so the programmatic step must raise none.
        combo.setCurrentIndex(predefinedView == 0 ? 1 : predefinedView - 1);
        QTest::keyClick(&combo, predefinedView == 0 ? Qt::Key_Up : Qt::Key_Down);
    }

    std::unique_ptr<XParameterView> view;
    std::shared_ptr<CParameterList> list;
    int changes = 0;
};

TEST_F(ParameterViewTest, InitializeShowsOneEntryPerBreathParameterWithItsSelectionAndRaisesNoChange)
{
    // ACPR is added after the template view was set and gets no entry, since its Kind is not 1:
    // the entries stay at sixteen, the ventilator keys without the three channels.
    list->Add(QStringLiteral("ACPR"));
    view->Initialize(list);

    QStringList breathCaptions;
    for (const auto& definition : *list)
        if (definition->Kind() == 1)
            breathCaptions << definition->Caption(true);
    ASSERT_EQ(breathCaptions.size(), 16);
    EXPECT_EQ(entryTexts(), breathCaptions);
    EXPECT_EQ(entryTexts().first(), QStringLiteral("Breath rate"));
    EXPECT_EQ(entryTexts().last(), QStringLiteral("Atmospheric pressure"));
    EXPECT_EQ(checkedTexts(), selectedCaptions(*list));
    // The nine checked entries are the template's breath keys.
    EXPECT_EQ(checkedTexts().size(), 9);
    // Row 0 is current after Initialize, and filling the entries raised no Change.
    EXPECT_EQ(entries().currentRow(), 0);
    EXPECT_EQ(changes, 0);

    // The predefined views in their order, translated, none chosen yet.
    ASSERT_EQ(views().count(), 8);
    EXPECT_EQ(views().itemText(0), QStringLiteral("(all)"));
    EXPECT_EQ(views().itemText(6), QStringLiteral("CPAP Measurements"));
    EXPECT_EQ(views().itemText(7), QStringLiteral("Environment"));
    EXPECT_EQ(views().currentIndex(), -1);
    EXPECT_FALSE(view->findChild<QLabel*>(QStringLiteral("lblPredefView"))->text().isEmpty());
}

TEST_F(ParameterViewTest, EachUserCheckToggleChangesTheSelectionAndRaisesOneChange)
{
    view->Initialize(list);
    ASSERT_EQ(entries().item(0)->text(), QStringLiteral("Breath rate"));
    ASSERT_TRUE(list->Item(QStringLiteral("BRRA"))->Selected());

    // A click on the indicator turns BRRA off, unchecks the entry and raises one Change; a second
    // click turns it back on.
    clickCheckOf(0);
    EXPECT_FALSE(list->Item(QStringLiteral("BRRA"))->Selected());
    EXPECT_EQ(entries().item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(changes, 1);

    clickCheckOf(0);
    EXPECT_TRUE(list->Item(QStringLiteral("BRRA"))->Selected());
    EXPECT_EQ(changes, 2);

    // "MEIP" (unselected in the template) is the sixth entry.
    ASSERT_EQ(entries().item(5)->text(), list->Item(QStringLiteral("MEIP"))->Caption(true));
    // The space bar toggles MEIP on, just as a click would.
    pressSpaceOn(5);
    EXPECT_TRUE(list->Item(QStringLiteral("MEIP"))->Selected());
    EXPECT_EQ(changes, 3);

    // The waveform channels have no entry and keep their selection.
    for (const char* channel : {"FLOW", "PRES", "VOLU"})
        EXPECT_TRUE(list->Item(QString::fromLatin1(channel))->Selected()) << channel;
    // After the edits, the checked entries still equal the list's selected breath captions.
    EXPECT_EQ(checkedTexts(), selectedCaptions(*list));
}

TEST_F(ParameterViewTest, EachPredefinedViewSetsItsSelectionAndRaisesOneChange)
{
    // ACPR has no entry and is selected only by "(all)", so each case expects the channels plus
    // its breath keys, with ACPR only in the last case.
    list->Add(QStringLiteral("ACPR"));
    view->Initialize(list);
    const QStringList channels{"FLOW", "PRES", "VOLU"};
    struct Case {
        int32_t view;
        QStringList breathKeys;
    };
    const Case cases[] = {
        {epvRate, {"BRRA", "IERA"}},
        {epvTime, {"IERA", "INPE", "EXPE"}},
        {epvVolume, {"TIVO", "MIVO"}},
        {epvFlow, {"INPF", "EXPF"}},
        {epvPressure, {"INPP", "PEPR"}},
        {epvCPAPMeasurements, {"MEIP", "MEEP"}},
        {epvEnvironment, {"TEMP", "OXLE", "ATPR"}},
        // "(all)" selects every definition, the single reading among them.
        {epvAll, QStringList(kVentilatorKeys.begin() + 3, kVentilatorKeys.end()) << "ACPR"},
    };
    for (const Case& test : cases) {
        const int before = changes;
        // Each view replaces the previous view's selection, so no reset is needed between cases.
        choose(test.view);
        EXPECT_EQ(changes, before + 1) << test.view;
        EXPECT_EQ(views().currentIndex(), test.view);
        EXPECT_EQ(selectedKeys(*list), channels + test.breathKeys) << test.view;
        EXPECT_EQ(checkedTexts(), selectedCaptions(*list)) << test.view;
        EXPECT_FALSE(entries().isHidden()) << test.view;
        EXPECT_EQ(entries().currentRow(), 0) << test.view;
    }
    // After "(all)", all sixteen entries are checked.
    EXPECT_EQ(checkedTexts().size(), 16);
}

TEST_F(ParameterViewTest, ASecondInitializeShowsOnlyTheNewList)
{
    view->Initialize(list);
    // FLOW has no entry, so the new list shows two entries: TIVO checked and OXLE unchecked.
    const auto other = listOf({"FLOW", "TIVO", "OXLE"});
    other->Item(QStringLiteral("OXLE"))->setSelected(false);
    view->Initialize(other);

    EXPECT_EQ(entryTexts(), (QStringList{other->Item(QStringLiteral("TIVO"))->Caption(true),
                                         other->Item(QStringLiteral("OXLE"))->Caption(true)}));
    EXPECT_EQ(checkedTexts(), QStringList{other->Item(QStringLiteral("TIVO"))->Caption(true)});
    EXPECT_EQ(changes, 0);

    // The entries edit the new list, not the one bound before.
    clickCheckOf(0);
    EXPECT_FALSE(other->Item(QStringLiteral("TIVO"))->Selected());
    EXPECT_TRUE(list->Item(QStringLiteral("TIVO"))->Selected());
    // Environment selects only the keys that other holds, FLOW and OXLE, since TEMP and ATPR are
    // absent from it; the click and the choice make two Changes.
    choose(epvEnvironment);
    EXPECT_EQ(selectedKeys(*other), (QStringList{"FLOW", "OXLE"}));
    EXPECT_EQ(selectedKeys(*list).size(), 12);
    EXPECT_EQ(changes, 2);
}

TEST_F(ParameterViewTest, ALockedSelectorTakesNoInput)
{
    view->Initialize(list);
    const QStringList selection = selectedKeys(*list);
    const QColor window = entries().palette().color(QPalette::Base);

    // Locking disables the entries and gives them the disabled base colour checked below;
    // unlocking restores the earlier base colour.
    view->setLocked(true);
    EXPECT_TRUE(view->Locked());
    EXPECT_FALSE(entries().isEnabled());
    EXPECT_EQ(entries().palette().color(QPalette::Disabled, QPalette::Base), widgets::colorOf(0x8000000F));
    // None of these inputs reaches the list or raises Change, and a click on the combo opens no
    // popup.
    clickCheckOf(0);
    pressSpaceOn(5);
    choose(epvRate);
    QTest::mouseClick(&views(), Qt::LeftButton);
    EXPECT_FALSE(views().view()->isVisible());
    EXPECT_EQ(selectedKeys(*list), selection);
    EXPECT_EQ(checkedTexts(), selectedCaptions(*list));
    EXPECT_EQ(changes, 0);

    // Unlocked it takes input again.
    view->setLocked(false);
    EXPECT_TRUE(entries().isEnabled());
    EXPECT_EQ(entries().palette().color(QPalette::Base), window);
    // The click turns BRRA off and Rate turns it back on, so the selection ends as Rate's and two
    // Changes are counted.
    clickCheckOf(0);
    choose(epvRate);
    EXPECT_EQ(selectedKeys(*list), (QStringList{"FLOW", "PRES", "VOLU", "BRRA", "IERA"}));
    EXPECT_EQ(changes, 2);
}

TEST_F(ParameterViewTest, WithoutAListTheSelectorIsHiddenAndInputChangesNothing)
{
    view->Initialize(list);
    // A null list clears the entries and hides the whole view.
    view->Initialize(nullptr);
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(entries().count(), 0);

    // Shown again by hand, the view still ignores a choice: no Change is raised, and the old list
    // keeps its twelve selected keys.
    view->show();
    choose(epvRate);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(selectedKeys(*list).size(), 12);
    EXPECT_FALSE(entries().isHidden());
}

TEST_F(ParameterViewTest, AFailingChangeHandlerDoesNotReachTheEventLoop)
{
    view->Initialize(list);
    // The counting handler is swapped for one that counts and then throws com::Error.
    QObject::disconnect(view.get(), &XParameterView::Change, nullptr, nullptr);
    QObject::connect(view.get(), &XParameterView::Change, [this] {
        ++changes;
        throw com::Error(91, QStringLiteral("Page"), QStringLiteral("Object not set"));
    });
    // The selection is written although the handler throws: BRRA is deselected here, and Volume's
    // selection is set after it.
    clickCheckOf(0);
    EXPECT_FALSE(list->Item(QStringLiteral("BRRA"))->Selected());
    choose(epvVolume);
    EXPECT_EQ(selectedKeys(*list), (QStringList{"FLOW", "PRES", "VOLU", "TIVO", "MIVO"}));
    EXPECT_FALSE(entries().isHidden());
    // The selector is not left busy: the next edit is taken.
    clickCheckOf(0);
    EXPECT_TRUE(list->Item(QStringLiteral("BRRA"))->Selected());
    // Three Changes are counted: the two clicks and the choice, each raised even though the
    // handler threw the time before.
    EXPECT_EQ(changes, 3);
}
