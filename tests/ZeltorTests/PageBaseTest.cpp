/*
 * Checks PageBase's edit connection: whether a box's edit reaches its handler under the loading,
 * binding and locking guards, and whether a completed edit raises Change once through the host
 * callback. It also covers view-only pages, nested loading scopes, lock reactions, visibility and
 * initial focus. EditingPage records each handler call in written and each callback event in
 * raised.
 */
#include "RecordingPage.h"
#include "views/HostCallBack.h"

#include "com/Error.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page with one box whose edits go through the page's edit connection with the given options.
// The box's text decides the handler's outcome: "fail" fails after writing, "refuse" takes no
// edit, any other text is taken.
class EditingPage final : public Zeltor::PageBase {
public:
    using PageBase::EditOptions;

    // The handler records the text before it decides the outcome, so written lists calls that
    // throw or refuse as well.
    explicit EditingPage(EditOptions options)
    {
        connectEdit(
            &box, &QLineEdit::textChanged,
            [this](const QString& text) {
                written.append(text);
                if (text == QStringLiteral("fail"))
                    throw com::Error(com::errInvalidCall, QStringLiteral("EditingPage"), text);
                return text != QStringLiteral("refuse");
            },
            options);
        setCallBack(std::make_shared<host::HostCallBack>(
            [this](const QString& name, const std::vector<com::Value>&) { raised.append(name); }));
    }
    void Initialize(const com::Value&) override {}

    void fill(const QString& text)
    {
        // The loading scope marks this write as the page's own, which the guards tell apart from a
        // user's edit.
        const LoadingScope loading(*this);
        box.setText(text);
    }
    void makeViewOnly() { setViewOnly(true); }

    // Drives the isBound override, so a case can unbind the page before it edits.
    bool bound = true;
    QLineEdit box{this};
    QStringList written;
    QStringList raised;

private:
    bool isBound() const override { return bound; }
};

TEST(PageBaseTest, AnEditRunsItsHandlerAsTheGuardsAllowAndRaisesChangeOnceWhenItCompletes)
{
    using Options = EditingPage::EditOptions;
    // Each case gives the options, an action, the texts the handler must see and the Change count.
    // Default options run the handler for a user's edit and while locked, but not while loading or
    // unbound. Only a completed edit raises Change: a throwing or refusing handler raises none,
    // and whileLoading runs the handler without raising.
    const struct {
        const char* what;
        Options options;
        std::function<void(EditingPage&)> act;
        QStringList written;
        int changes;
    } cases[] = {
        {"a user's edit", {}, [](EditingPage& page) { page.box.setText(QStringLiteral("a")); }, {"a"}, 1},
        {"the page's own write", {}, [](EditingPage& page) { page.fill(QStringLiteral("a")); }, {}, 0},
        {"the page's own write, for a correction that holds while loading",
         {.whileLoading = true},
         [](EditingPage& page) { page.fill(QStringLiteral("a")); },
         {"a"},
         0},
        {"an unbound page",
         {.whileLoading = true},
         [](EditingPage& page) {
             page.bound = false;
             page.box.setText(QStringLiteral("a"));
         },
         {},
         0},
        {"an unbound page, for a handler that only shows",
         {.whileUnbound = true},
         [](EditingPage& page) {
             page.bound = false;
             page.box.setText(QStringLiteral("refuse"));
         },
         {"refuse"},
         0},
        {"a locked page",
         {},
         [](EditingPage& page) {
             page.setLocked(true);
             page.box.setText(QStringLiteral("a"));
         },
         {"a"},
         1},
        {"a locked page whose edit is not taken while locked",
         {.whileLocked = false},
         [](EditingPage& page) {
             page.setLocked(true);
             page.box.setText(QStringLiteral("a"));
         },
         {},
         0},
        {"a failing handler", {}, [](EditingPage& page) { page.box.setText(QStringLiteral("fail")); }, {"fail"}, 0},
        {"a handler that takes no edit",
         {},
         [](EditingPage& page) { page.box.setText(QStringLiteral("refuse")); },
         {"refuse"},
         0},
    };
    for (const auto& [what, options, act, written, changes] : cases) {
        SCOPED_TRACE(what);
        EditingPage page(options);
        // The handler's com::Error must not escape the text change.
        EXPECT_NO_THROW(act(page));
        EXPECT_EQ(page.written, written);
        EXPECT_EQ(page.raised.size(), changes);
    }
}

TEST(PageBaseTest, AViewOnlyPageKeepsNoCallBackAndItsFixedLock)
{
    EditingPage page({});
    // Making the page view-only drops its callback, ignores later callbacks, keeps the page locked
    // against setLocked(false), and so raises nothing for an edit.
    page.makeViewOnly();
    EXPECT_EQ(page.CallBack(), nullptr);
    page.setCallBack(std::make_shared<host::HostCallBack>([](const QString&, const std::vector<com::Value>&) {}));
    EXPECT_EQ(page.CallBack(), nullptr);
    page.setLocked(false);
    EXPECT_TRUE(page.Locked());
    page.box.setText(QStringLiteral("a"));
    EXPECT_TRUE(page.raised.isEmpty());
}

TEST(PageBaseTest, ReportsChangeOnlyWithACallBackAndNotWhileLoading)
{
    RecordingPage page;
    // Without a callback an edit is silently not reported.
    EXPECT_NO_THROW(page.edit()) << "no callback: nothing to tell";

    QStringList raised;
    page.setCallBack(
        std::make_shared<host::HostCallBack>([&](const QString& name, const std::vector<com::Value>& args) {
            raised.append(QStringLiteral("%1/%2").arg(name).arg(args.size()));
        }));
    page.edit();
    // fill's change happens while loading and is not reported. The one report carries no
    // arguments, hence "Change/0".
    page.fill();
    EXPECT_EQ(raised, QStringList{QStringLiteral("Change/0")});
    page.edit();
    EXPECT_EQ(raised.size(), 2);
}

TEST(PageBaseTest, ALoadingScopeRestoresTheFlagItFound)
{
    RecordingPage page;
    {
        // Each scope restores the flag it found: the inner one restores true, and only the outer
        // one clears it.
        const auto outer = page.startLoading();
        {
            const auto inner = page.startLoading();
            EXPECT_TRUE(page.loading());
        }
        EXPECT_TRUE(page.loading()) << "the inner scope ends inside the outer one";
    }
    EXPECT_FALSE(page.loading());
}

TEST(PageBaseTest, ReactsToLockedOnlyWhenItChanges)
{
    RecordingPage page;
    // Starting unlocked, the repeated values cause no reaction, so six calls give three reactions:
    // true, false, true.
    for (const bool locked : {false, true, true, false, false, true})
        page.setLocked(locked);
    EXPECT_EQ(page.lockReactions, (QList<bool>{true, false, true}));
    EXPECT_TRUE(page.Locked());
}

TEST(PageBaseTest, ThePageIsItsWindowAndShowsWithinItsContainer)
{
    // The container is never shown, so Visible must reflect the page's own flag rather than
    // whether it is actually on screen.
    QWidget container;
    auto* page = new RecordingPage;
    page->setParent(&container);
    page->hide();
    EXPECT_EQ(page->hWnd(), page);
    EXPECT_FALSE(page->Visible());
    page->setVisible(true);
    EXPECT_TRUE(page->Visible()) << "the container itself is not shown";
    page->hide();
    EXPECT_FALSE(page->Visible());
}

TEST(PageBaseTest, SetFocusGoesToTheFirstControlThatTakesIt)
{
    RecordingPage page;
    // The label takes no focus and the hidden box is skipped, so focus lands on the visible box.
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QLabel(QStringLiteral("label")));
    auto* hiddenBox = new QLineEdit;
    layout->addWidget(hiddenBox);
    hiddenBox->hide();
    auto* box = new QLineEdit;
    layout->addWidget(box);
    page.SetFocus();
    EXPECT_EQ(page.focusWidget(), box);

    RecordingPage empty;
    // With no control that takes focus, the page keeps focus itself.
    empty.SetFocus();
    EXPECT_EQ(empty.focusWidget(), &empty);
}

} // namespace
