/*
 * Tests the XML document and element interface that the service creates, going by the error
 * numbers and text each call leaves. The covered behaviour is finding and listing child elements,
 * attributes, appending and moving elements, name checks, text, how long elements stay usable, and
 * Status nodes. Each test gets a fresh document from the fixture's service. Parsed trees come from
 * loadRoot, which goes through LoadXml, and built trees come from CreateElement plus
 * setDocumentElement. Refused calls are caught through caughtError and checked by their com error
 * number.
 */
#include "CaughtError.h"

#include "xml/XmlService.h"

#include "com/Error.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Nelvar::IXmlDocument;
using Nelvar::IXmlElement;
using Nelvar::IXmlElementList;

// Pairs each tag with its "n" attribute so that elements sharing a tag can be told apart in one
// list. An A with n='0' gives "A0", and a B without n gives just "B", because an absent attribute
// reads as empty.
QStringList tagsOf(const std::shared_ptr<IXmlElementList>& list)
{
    QStringList tags;
    for (int32_t i = 0; i < list->Count(); ++i)
        tags.append(list->Item(i)->TagName() + list->Item(i)->GetAttribute(QStringLiteral("n")));
    return tags;
}

class XmlDocumentTest : public ::testing::Test {
protected:
    // Replaces whatever the document held and returns the new root, so every loadRoot call starts
    // a new tree.
    std::shared_ptr<IXmlElement> loadRoot(const QString& text)
    {
        document->LoadXml(text);
        return document->DocumentElement();
    }

    host::XmlService service;
    // Members are built in declaration order, so service exists before this initializer asks it
    // for a document.
    std::shared_ptr<IXmlDocument> document = service.CreateDocument();
};

TEST_F(XmlDocumentTest, FindChildElementCountsChildElementsFromStart)
{
    // Text and a comment sit between the elements, to show that they are not counted.
    const auto root = loadRoot(QStringLiteral("<Root><A n='0'/>text<B/><!-- c --><A n='1'/><A n='2'/></Root>"));
    struct Case {
        const char* name;
        int32_t start;
        const char* found; // attribute "n" of the element found; null: none
    };
    // The start index counts child elements only: A0 is 0, B is 1, A1 is 2 and A2 is 3. Start 2
    // finds A1 itself, and start 4 lies past the end, giving null. The lowercase "a" finds nothing
    // because names are case-sensitive.
    for (const Case& c : {Case{"A", 0, "0"}, Case{"A", 1, "1"}, Case{"A", 2, "1"}, Case{"A", 3, "2"},
                          Case{"A", 4, nullptr}, Case{"B", 0, ""}, Case{"B", 2, nullptr}, Case{"a", 0, nullptr},
                          Case{"C", 0, nullptr}}) {
        const auto element = root->FindChildElement(QString::fromLatin1(c.name), c.start);
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.start));
        if (!c.found) {
            EXPECT_EQ(element, nullptr);
            continue;
        }
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->TagName(), QString::fromLatin1(c.name));
        EXPECT_EQ(element->GetAttribute(QStringLiteral("n")), QString::fromLatin1(c.found));
    }
    // A negative start is refused as an invalid call instead of reading as "nothing found".
    EXPECT_EQ(caughtError([&] { root->FindChildElement(QStringLiteral("A"), -1); }).number(), com::errInvalidCall);
}

TEST_F(XmlDocumentTest, ChildListsHoldElementsOnlyInDocumentOrder)
{
    // The A inside Inner is a grandchild, so neither list below includes it.
    const auto root = loadRoot(QStringLiteral("<Root><A n='0'/>text<B/><!-- c --><A n='1'/><Inner><A n='x'/></Inner></Root>"));
    EXPECT_EQ(tagsOf(root->ChildElements()), (QStringList{"A0", "B", "A1", "Inner"}));
    const auto named = root->ElementsNamed(QStringLiteral("A"));
    EXPECT_EQ(tagsOf(named), (QStringList{"A0", "A1"}));
    // With two items, only indexes 0 and 1 are valid; anything outside that range fails with
    // errSubscript.
    EXPECT_EQ(caughtError([&] { named->Item(2); }).number(), com::errSubscript);
    EXPECT_EQ(caughtError([&] { named->Item(-1); }).number(), com::errSubscript);
    // No match yields an empty list, not null.
    EXPECT_EQ(root->ElementsNamed(QStringLiteral("None"))->Count(), 0);
}

TEST_F(XmlDocumentTest, HasChildNodesCountsElementsTextAndComments)
{
    // Empty has no child nodes at all, while a single text node or a single comment is enough for
    // HasChildNodes.
    const auto root = loadRoot(QStringLiteral("<Root><Empty/><Text>t</Text><Comment><!-- only --></Comment><Parent><E/></Parent></Root>"));
    EXPECT_TRUE(root->HasChildNodes());
    EXPECT_FALSE(root->FindChildElement(QStringLiteral("Empty"))->HasChildNodes());
    EXPECT_TRUE(root->FindChildElement(QStringLiteral("Text"))->HasChildNodes());
    EXPECT_TRUE(root->FindChildElement(QStringLiteral("Comment"))->HasChildNodes());
    EXPECT_TRUE(root->FindChildElement(QStringLiteral("Parent"))->HasChildNodes());
}

TEST_F(XmlDocumentTest, AttributesReadEmptyWhenAbsentAndKeepTheirPlaceWhenRewritten)
{
    const auto element = document->CreateElement(QStringLiteral("Measurement"));
    EXPECT_EQ(element->GetAttribute(QStringLiteral("Key")), QString());
    element->SetAttribute(QStringLiteral("Key"), QStringLiteral("BRRA"));
    // Non-string values are written as text: the double reads back as "12.5" and the Boolean
    // serializes as "True".
    element->SetAttribute(QStringLiteral("Current"), 12.5);
    element->SetAttribute(QStringLiteral("Flag"), true);
    // Setting Key again replaces its value but keeps its first position, as the serialized order
    // checked below shows.
    element->SetAttribute(QStringLiteral("Key"), QStringLiteral("TIVO"));
    // The element has to become the document element before Xml() includes it.
    document->setDocumentElement(element);
    EXPECT_EQ(element->GetAttribute(QStringLiteral("key")), QString()) << "names are case-sensitive";
    EXPECT_EQ(element->GetAttribute(QStringLiteral("Current")), QStringLiteral("12.5"));
    EXPECT_TRUE(document->Xml().contains(QStringLiteral("<Measurement Key=\"TIVO\" Current=\"12.5\" Flag=\"True\" />")))
        << document->Xml().toStdString();
}

TEST_F(XmlDocumentTest, DetachedElementIsAppendedLaterWithWhatWasAddedToIt)
{
    const auto root = document->CreateElement(QStringLiteral("ResultItem"));
    // CreateElement only makes the element; the document stays without a root until
    // setDocumentElement.
    EXPECT_EQ(document->DocumentElement(), nullptr) << "a created element is attached to nothing";
    document->setDocumentElement(root);

    const auto trends = document->CreateElement(QStringLiteral("Trends"));
    trends->AddChildElement(QStringLiteral("Trend"), QStringLiteral("first"));
    root->AddChildElement(QStringLiteral("Comment"));
    // The Trend added to trends after this append still shows up when read through the document,
    // so what is appended is the element itself in its later state.
    root->AppendChild(trends);
    trends->AddChildElement(QStringLiteral("Trend"), QStringLiteral("second"));

    EXPECT_EQ(tagsOf(root->ChildElements()), (QStringList{"Comment", "Trends"}));
    const auto found = document->DocumentElement()->FindChildElement(QStringLiteral("Trends"));
    ASSERT_NE(found, nullptr);
    const auto list = found->ElementsNamed(QStringLiteral("Trend"));
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Item(1)->Text(), QStringLiteral("second"));
}

TEST_F(XmlDocumentTest, AppendChildMovesAnElementAlreadyInTheTree)
{
    const auto root = loadRoot(QStringLiteral("<R><A/><B/></R>"));
    // Appending an element that is already a child moves it to the end instead of adding a second
    // one.
    root->AppendChild(root->FindChildElement(QStringLiteral("A")));
    EXPECT_EQ(tagsOf(root->ChildElements()), (QStringList{"B", "A"}));
}

TEST_F(XmlDocumentTest, AppendChildRefusesWhatItCannotAppend)
{
    const auto root = loadRoot(QStringLiteral("<R><Child/></R>"));
    const auto child = root->FindChildElement(QStringLiteral("Child"));
    const auto other = service.CreateDocument()->CreateElement(QStringLiteral("Other"));

    // Refused in turn are an element of another document, an ancestor, the element itself, and
    // null (errObjectNotSet). The check at the end shows that no refusal altered the tree.
    EXPECT_EQ(caughtError([&] { root->AppendChild(other); }).number(), com::errInvalidCall);
    EXPECT_EQ(caughtError([&] { child->AppendChild(root); }).number(), com::errInvalidCall);
    EXPECT_EQ(caughtError([&] { root->AppendChild(root); }).number(), com::errInvalidCall);
    EXPECT_EQ(caughtError([&] { root->AppendChild(nullptr); }).number(), com::errObjectNotSet);
    EXPECT_EQ(caughtError([&] { document->setDocumentElement(other); }).number(), com::errInvalidCall);
    EXPECT_EQ(tagsOf(root->ChildElements()), (QStringList{"Child"})) << "the tree is unchanged";
}

TEST_F(XmlDocumentTest, InvalidNamesAreRefused)
{
    const auto root = document->CreateElement(QStringLiteral("Root"));
    // Refused names are empty, containing a space, starting with a digit or hyphen, or containing
    // '<' or a quote.
    for (const QString& name : {QString(), QStringLiteral("a b"), QStringLiteral("1st"), QStringLiteral("a<b"),
                                QStringLiteral("-x"), QStringLiteral("a\"")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(caughtError([&] { document->CreateElement(name); }).number(), com::errInvalidCall);
        EXPECT_EQ(caughtError([&] { root->AddChildElement(name); }).number(), com::errInvalidCall);
        EXPECT_EQ(caughtError([&] { root->SetAttribute(name, 1); }).number(), com::errInvalidCall);
        EXPECT_EQ(caughtError([&] { root->setTagName(name); }).number(), com::errInvalidCall);
    }
    // A colon, non-ASCII letters, an underscore, a dot and a hyphen are all accepted within a
    // name.
    EXPECT_NO_THROW(document->CreateElement(QStringLiteral("ns:Élément_1.x-y")));
    // Each refused setTagName left the name as it was.
    EXPECT_EQ(root->TagName(), QStringLiteral("Root"));
}

TEST_F(XmlDocumentTest, ObjectValuesAreNoAttributeText)
{
    const auto root = document->CreateElement(QStringLiteral("Root"));
    // An object value has no attribute text, so the call fails with errTypeMismatch and no
    // attribute is created.
    EXPECT_EQ(caughtError([&] { root->SetAttribute(QStringLiteral("A"), com::Value(root)); }).number(),
              com::errTypeMismatch);
    EXPECT_EQ(root->GetAttribute(QStringLiteral("A")), QString());
}

TEST_F(XmlDocumentTest, RenameAndTextKeepChildElements)
{
    const auto root = loadRoot(QStringLiteral("<Limits>old<Limit/>tail</Limits>"));
    // Text joins the text nodes on both sides of the child element: "old" plus "tail".
    EXPECT_EQ(root->Text(), QStringLiteral("oldtail"));
    root->setTagName(QStringLiteral("ExpectedResult"));
    // setText replaces all of the element's text but leaves its child elements in place.
    root->setText(QStringLiteral("new"));
    EXPECT_EQ(root->NodeName(), QStringLiteral("ExpectedResult"));
    EXPECT_EQ(root->Text(), QStringLiteral("new"));
    EXPECT_EQ(tagsOf(root->ChildElements()), (QStringList{"Limit"}));
    // Empty text removes the text completely, so only Limit remains, printed on its own
    // tab-indented line.
    root->setText(QString());
    EXPECT_EQ(root->Text(), QString());
    EXPECT_TRUE(root->HasChildNodes());
    EXPECT_TRUE(document->Xml().contains(QStringLiteral("<ExpectedResult>\n\t<Limit />\n</ExpectedResult>")))
        << document->Xml().toStdString();
}

TEST_F(XmlDocumentTest, ElementsStayUsableAfterTheirDocumentIsGoneOrReloaded)
{
    auto held = loadRoot(QStringLiteral("<Old><Child/></Old>"));
    const auto child = held->FindChildElement(QStringLiteral("Child"));
    // Reloading builds a new tree, and the elements of the old tree are then treated as belonging
    // to another document.
    document->LoadXml(QStringLiteral("<New/>"));
    EXPECT_EQ(document->DocumentElement()->TagName(), QStringLiteral("New"));
    EXPECT_EQ(child->TagName(), QStringLiteral("Child"));
    EXPECT_EQ(caughtError([&] { document->DocumentElement()->AppendChild(child); }).number(), com::errInvalidCall)
        << "an element of the tree that was replaced belongs to another document";

    const auto detached = document->CreateElement(QStringLiteral("Detached"));
    // Dropping the document leaves the created element usable on its own, children included.
    document.reset();
    detached->AddChildElement(QStringLiteral("Grandchild"), QStringLiteral("text"));
    EXPECT_EQ(detached->FindChildElement(QStringLiteral("Grandchild"))->Text(), QStringLiteral("text"));
}

TEST_F(XmlDocumentTest, ReplacedRootElementStaysUsable)
{
    const auto first = loadRoot(QStringLiteral("<First><Kept/></First>"));
    const auto second = document->CreateElement(QStringLiteral("Second"));
    // The replaced root keeps its subtree and can then be appended under the new root.
    document->setDocumentElement(second);
    EXPECT_EQ(document->DocumentElement()->TagName(), QStringLiteral("Second"));
    EXPECT_NE(first->FindChildElement(QStringLiteral("Kept")), nullptr);
    second->AppendChild(first);
    EXPECT_TRUE(document->Xml().endsWith(QStringLiteral("<Second>\n\t<First>\n\t\t<Kept />\n\t</First>\n</Second>\n")))
        << document->Xml().toStdString();
    // Null clears the document element instead of being refused.
    document->setDocumentElement(nullptr);
    EXPECT_EQ(document->DocumentElement(), nullptr);
}

TEST_F(XmlDocumentTest, StatusNodeReadsBackWhatWasSaved)
{
    const auto root = document->CreateElement(QStringLiteral("ResultItem"));
    document->setDocumentElement(root);
    // SaveStatus builds a detached Status element from the number and text, and the caller appends
    // it.
    const auto node = service.SaveStatus(document, 2, QStringLiteral("Limit \"MEEP\" exceeded"));
    EXPECT_EQ(node->NodeName(), QStringLiteral("Status"));
    root->AppendChild(node);

    // A round trip through Xml() and LoadXml keeps the quotes inside the text.
    document->LoadXml(document->Xml());
    int32_t status = -1;
    QString text;
    service.LoadStatus(document->DocumentElement()->FindChildElement(QStringLiteral("Status")), status, text);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(text, QStringLiteral("Limit \"MEEP\" exceeded"));
}

TEST_F(XmlDocumentTest, StatusNodeFromFilesIsReadAsOneNumberAndOnlyFromStatusElements)
{
    const auto root = loadRoot(QStringLiteral(
        "<R><Status Value=' 1.6 '/><Status Value='1.6 x'/><Status/><Other Value='1' Text='t'/></R>"));
    const auto statuses = root->ElementsNamed(QStringLiteral("Status"));
    int32_t status = -1;
    QString text = QStringLiteral("unchanged");
    // The padded " 1.6 " reads as one number and rounds to 2. The missing Text attribute reads as
    // empty and overwrites "unchanged".
    service.LoadStatus(statuses->Item(0), status, text);
    EXPECT_EQ(status, 2) << "rounded";
    EXPECT_EQ(text, QString());
    for (const auto& [index, described] : {std::pair{1, R"(Value of "Status" is "1.6 x", not a number)"},
                                           std::pair{2, R"(Value of "Status" is "", not a number)"}}) {
        // A refused Value throws errTypeMismatch, naming the text, and leaves status at its
        // earlier 2.
        const com::Error refusal = caughtError([&] { service.LoadStatus(statuses->Item(index), status, text); });
        EXPECT_EQ(refusal.number(), com::errTypeMismatch);
        EXPECT_EQ(refusal.description(), QString::fromLatin1(described));
        EXPECT_EQ(status, 2);
    }

    status = 7;
    text = QStringLiteral("kept");
    // Only Status elements are accepted: Other fails as an invalid call and null as
    // errObjectNotSet, leaving status and text as they were.
    EXPECT_EQ(caughtError([&] { service.LoadStatus(root->FindChildElement(QStringLiteral("Other")), status, text); })
                  .number(),
              com::errInvalidCall);
    EXPECT_EQ(caughtError([&] { service.LoadStatus(nullptr, status, text); }).number(), com::errObjectNotSet);
    EXPECT_EQ(caughtError([&] { service.SaveStatus(nullptr, 1, {}); }).number(), com::errObjectNotSet);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(text, QStringLiteral("kept"));
}

} // namespace
