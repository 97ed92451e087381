#pragma once

#include <QVariant>

#include <memory>

class FTDocument;
class RichTextControl;
class QXmlStreamWriter;

// The host program's free value of a model object. Nearly every object leaves it empty, so
// it takes the room of one pointer until a value is set (a document holds a few objects for
// every line and paragraph).
class FTTag {
public:
    FTTag() = default;
    FTTag(const QVariant &value) { *this = value; }
    FTTag(const FTTag &other) { *this = other; }
    FTTag &operator=(const FTTag &other)
    {
        if (this != &other)
            *this = QVariant(other);
        return *this;
    }
    FTTag &operator=(const QVariant &value)
    {
        value_ = value.isValid() ? std::make_unique<QVariant>(value) : nullptr;
        return *this;
    }
    operator QVariant() const { return value_ ? *value_ : QVariant(); }
    template <typename T>
    T value() const
    {
        return QVariant(*this).value<T>();
    }

private:
    std::unique_ptr<QVariant> value_;
};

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
    FTTag tag;   // free value; copies share whatever object it refers to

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
