/*
 * Checks that the kind an item reports agrees with its actual class. Items are made through
 * different constructors, then copied, and where an element can be read back, written to XML and
 * rebuilt. At each stage the reported kind is compared with the answer of a dynamic cast, which
 * serves as the independent reference.
 */
#include "layout_fixture.h"
#include "xml_golden.h"

#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_marker.h"
#include "richtext/model/xml_attributes.h"

#include "platform/picture.h"

#include <QDomDocument>

#include <array>

namespace {

// An item of a class the model does not know.
struct HostItem : FTObject {
    using FTObject::FTObject;
};

// Must list each enumerator of ItemKind, as the comparison runs over this array alone; a kind left
// out here is not compared.
constexpr std::array allKinds{ItemKind::other, ItemKind::run, ItemKind::tab, ItemKind::marker,
                              ItemKind::hiddenText, ItemKind::picture};

// Whether the item is of the class the kind names, as a cast tells it.
bool castsAs(const FTObject &item, ItemKind kind)
{
    // The pointer form of the cast gives null on a mismatch instead of throwing, and it also
    // accepts classes derived from the one named.
    const bool run = dynamic_cast<const FTStyleRun *>(&item);
    const bool tab = dynamic_cast<const FTTab *>(&item);
    const bool marker = dynamic_cast<const FTMarker *>(&item);
    const bool hidden = dynamic_cast<const FTHiddenText *>(&item);
    const bool picture = dynamic_cast<const FTPicture *>(&item);
    switch (kind) {
    // The kind for the rest holds only if none of the five casts succeeds, so a new kind needs its
    // cast added to this condition too.
    case ItemKind::other: return !run && !tab && !marker && !hidden && !picture;
    case ItemKind::run: return run;
    case ItemKind::tab: return tab;
    case ItemKind::marker: return marker;
    case ItemKind::hiddenText: return hidden;
    case ItemKind::picture: return picture;
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

class ItemKindTest : public LayoutFixture {
protected:
    // The item as its element reads it back.
    std::shared_ptr<FTObject> readBack(const FTObject &item)
    {
        QDomDocument dom;
        // The item's element is written inside a root element, since the reader below takes the
        // root's first child.
        EXPECT_TRUE(dom.setContent(writeXml([&](QXmlStreamWriter &w) { item.getXML(w); })));
        const QDomElement e = dom.documentElement().firstChildElement();
        const QString name = e.tagName();
        if (name == QLatin1String("FTStyleRun"))
            return std::make_shared<FTStyleRun>(&control, XmlAttributes(e), true);
        if (name == QLatin1String("FTTab"))
            return std::make_shared<FTTab>(&control, e, true);
        if (name == QLatin1String("FTPicture"))
            return std::make_shared<FTPicture>(&control, e, true);
        if (name == QLatin1String("FTHiddenText"))
            return std::make_shared<FTHiddenText>(&control, e, true);
        if (name == QLatin1String("FTCustomHyperlink"))
            return std::make_shared<FTCustomHyperlink>(&control, e, true);
        // Marks the test as failed but lets it go on, so the caller has to cope with the null
        // returned next.
        ADD_FAILURE() << "no element for " << typeid(item).name();
        return nullptr;
    }

    void expectKindAsClass(const FTObject &item, const char *what)
    {
        // Compares for each kind, not just the expected one, so an item that reports the wrong
        // kind fails twice: for the kind it claims and for the kind it is.
        for (const ItemKind kind : allKinds)
            EXPECT_EQ(item.kind() == kind, castsAs(item, kind))
                << what << " " << typeid(item).name() << " kind " << int(kind);
    }
};

// Every class of item, made by each of its constructors, copied and read back from its element,
// answers the kind its class is: the model's paths trust the kind in place of a cast.
TEST_F(ItemKindTest, EveryItemAnswersTheKindOfItsClass)
{
    // A real PNG of 3 x 2 points in encoded form, for the picture constructor that takes encoded
    // data instead of an image.
    auto file = std::make_shared<const platform::EncodedPicture>(
        platform::encodedPicture(platform::pictureToBytes(picture(3, 2)->getOriginalPicture(), "PNG")));
    const std::vector<std::shared_ptr<FTObject>> items{
        std::make_shared<FTStyleRun>(&control, true),
        run(QStringLiteral("Text")),
        std::make_shared<FTTab>(&control, true),
        std::make_shared<FTMarker>(&control, 1),
        std::make_shared<FTHiddenText>(&control, QByteArrayLiteral("{\\v verborgen}")),
        std::make_shared<FTHiddenText>(&control, QByteArrayLiteral("\\v"), QStringLiteral("verborgen")),
        picture(),
        std::make_shared<FTPicture>(&control, file, true),
        std::make_shared<FTCustomHyperlink>(&control, QStringLiteral("Arial"), 12, QStringLiteral("Link"),
                                            QStringLiteral("https://example.invalid")),
        std::make_shared<HostItem>(&control, true),
    };
    for (const auto &item : items) {
        expectKindAsClass(*item, "made");
        // A class that does not carry its kind through clone would fail here although the original
        // passed.
        expectKindAsClass(*item->clone(), "copied");
        // readBack has no branch for markers and the host item, so they are checked only as made
        // and as copied.
        if (!dynamic_cast<const FTMarker *>(item.get()) && !dynamic_cast<const HostItem *>(item.get()))
            if (const auto read = readBack(*item))
                expectKindAsClass(*read, "read");
    }
    // Two fixed answers besides the comparison with the casts: the first item is a plain run, and
    // the last is of a class the model does not know and so must report other.
    EXPECT_EQ(items.front()->kind(), ItemKind::run);
    EXPECT_EQ(items.back()->kind(), ItemKind::other);
}

} // namespace
