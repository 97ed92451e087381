#pragma once

#include <QVariant>

class FTDocument;
class RichTextControl;
class QXmlStreamWriter;

// Root of every rich-text model object: the control that shows it, the document it belongs
// to (both back references, never owned) and a free value for the host program.
//
// Classes that can be duplicated have their own `clone` returning their own pointer type;
// there is no common `clone` here because shared pointers are not covariant.
class FTBase {
public:
    virtual ~FTBase();

    FTDocument *doc = nullptr;
    RichTextControl *parentControl = nullptr;
    QVariant tag;   // free value; copies share whatever object it refers to

    // Consistency check of the object; nothing at this level.
    virtual void audit() {}
    // Copies this object's data (here the tag) into the target.
    virtual void copy(FTBase &target) const;
    // Clears the two back references.
    virtual void Destructor();
    // Writes the host's tag text for this object as the attribute "tg" (Base64, one line)
    // onto the element the writer has open; nothing when the host answers empty text.
    virtual void getXMLTagData(QXmlStreamWriter &writer) const;
    // Rebinds the object to another control and to that control's current document.
    virtual void setParent(RichTextControl *control);

protected:
    FTBase() = default;
    // Binds to the control and to the document the control holds at this moment.
    explicit FTBase(RichTextControl *control);
    // Binds to the control and to the given document; the control is not asked.
    FTBase(RichTextControl *control, FTDocument *document);
    FTBase(const FTBase &) = default;
    FTBase &operator=(const FTBase &) = default;

    void bind(RichTextControl *control);
};

// Thrown where a model operation needs an object that is missing (a control, a paragraph);
// it propagates to the application's handler like every unhandled error.
class FTNullObjectError : public std::exception {
public:
    const char *what() const noexcept override { return "NilObjectException"; }
};

// The control of an object, or FTNullObjectError when it has none.
RichTextControl &requireControl(const FTBase &object);
