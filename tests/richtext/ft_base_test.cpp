/*
 * Checks what an item has before anything is set on it, how it is bound to its control, and how
 * its tag is copied and written to XML. A bare subclass stands in for real items, so the answers
 * come from the base classes alone. Each test makes its own control first, because an item cannot
 * be built without one.
 */
#include "richtext/model/ft_object.h"
#include "richtext/model/rich_text_control.h"

#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Plain : FTObject {
    using FTObject::FTObject;
};

} // namespace

TEST(FTBase, BindingAndTags)
{
    RichTextControl control;
    EXPECT_THROW(Plain(nullptr, true), FTNullObjectError);
    auto a = std::make_shared<Plain>(&control, false);
    EXPECT_EQ(a->getId(), 0);
    EXPECT_EQ(a->doc, nullptr);   // the control holds no document yet
    EXPECT_EQ(a->clone().get(), a.get());   // an item that cannot be copied answers itself

    auto shared = std::make_shared<int>(42);
    // The tag carries a bare address and does not own the int, which stays with shared. The copy
    // receives the same address.
    a->tag = QVariant::fromValue(static_cast<void *>(shared.get()));
    Plain b(&control, true);
    // Naming FTBase runs that class's copy() alone, even if a class further down overrides it.
    a->FTBase::copy(b);
    EXPECT_EQ(b.tag.value<void *>(), shared.get());

    // An ordinary method, despite its name: the object lives on, only unbound, and setParent() can
    // bind it again.
    a->Destructor();
    EXPECT_EQ(a->parentControl, nullptr);
    EXPECT_THROW(a->setParent(nullptr), FTNullObjectError);
    a->setParent(&control);
    EXPECT_EQ(a->parentControl, &control);
}

// An object's tag holds nothing until it is set; a copy takes the tag as it is, set or not,
// and keeps its own value when the original's changes.
TEST(FTBase, TagsAreEmptyUntilSetAndCopiedAsTheyAre)
{
    RichTextControl control;
    Plain tagged(&control, true);
    Plain untagged(&control, true);
    // Made into a QVariant first, because isValid() is asked of that type.
    EXPECT_FALSE(QVariant(untagged.tag).isValid());
    tagged.tag = QVariant(QStringLiteral("Kurs 7a"));
    Plain target(&control, true);
    tagged.FTBase::copy(target);
    EXPECT_EQ(target.tag.value<QString>(), QStringLiteral("Kurs 7a"));
    tagged.tag = QVariant(3);
    EXPECT_EQ(target.tag.value<QString>(), QStringLiteral("Kurs 7a"));
    // An empty tag is copied too, so it wipes out the "Kurs 7a" that target held.
    untagged.FTBase::copy(target);
    EXPECT_FALSE(QVariant(target.tag).isValid());
    tagged.tag = QVariant();
    EXPECT_FALSE(QVariant(tagged.tag).isValid());
}

TEST(FTBase, ItemDefaults)
{
    RichTextControl control;
    Plain item(&control, true);
    int page = 0, x = 0, y = 0;
    item.getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(x, -11);
    EXPECT_EQ(item.getBackgroundColor(), QColor(255, 255, 255));
    EXPECT_FALSE(item.useBackgroundColor());
    EXPECT_EQ(item.textColor, QColor(0, 0, 0));
    EXPECT_EQ(item.getLength(), 1);
    EXPECT_DOUBLE_EQ(item.getDescent(2.0), 0);
    item.setPosition(5);
    // With a length of 1 an item starts and ends at the same position.
    EXPECT_EQ(item.getEndPosition(), 5);
    item.changeMark(QColor(0, 255, 0));
    // Called without a colour, it leaves the green set before.
    item.changeMark();
    EXPECT_EQ(item.markColor, QColor(0, 255, 0));
    EXPECT_FALSE(item.hasLines());
    QStringList lines;
    item.dump(lines);
    EXPECT_EQ(lines, QStringList({"Start Position: 5", "End Position: 5"}));
}

TEST(FTBase, NoTagWhenTheHostAnswersNothing)
{
    RichTextControl control;
    Plain item(&control, true);
    QString text;
    QXmlStreamWriter writer(&text);
    // The element has to be open, since attributes can only be written right after its start.
    // "<e/>" then shows that neither attribute nor content was added.
    writer.writeStartElement(QStringLiteral("e"));
    item.getBaseXML(writer);
    writer.writeEndElement();
    EXPECT_EQ(text, "<e/>");
    control.XmlEncodeTag = [](const FTBase &) { return QString(); };
    text.clear();
    QXmlStreamWriter again(&text);
    again.writeStartElement(QStringLiteral("e"));
    item.getBaseXML(again);
    again.writeEndElement();
    EXPECT_EQ(text, "<e/>");
}
