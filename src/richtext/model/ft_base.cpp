/*
 * Keeps a model object's links to its control and document, which bind sets together and
 * Destructor clears; requireControl turns a missing control into an exception instead of a null
 * reference.
 */
#include "richtext/model/ft_base.h"

#include "richtext/model/document_xml_output.h"
#include "richtext/model/rich_text_control.h"

#include <QXmlStreamWriter>

FTBase::~FTBase() = default;

FTBase::FTBase(RichTextControl *control)
{
    bind(control);
}

FTBase::FTBase(RichTextControl *control, FTDocument *document)
    : doc(document), parentControl(control)
{
}

void FTBase::bind(RichTextControl *control)
{
    // Checked before either field is written, so a refused rebind leaves the object with its old
    // control and document.
    if (!control)
        throw FTNullObjectError();
    parentControl = control;
    doc = control->getDoc();
}

void FTBase::copy(FTBase &target) const
{
    target.tag = tag;
}

void FTBase::Destructor()
{
    doc = nullptr;
    parentControl = nullptr;
}

void FTBase::getXMLTagData(QXmlStreamWriter &writer) const
{
    const QString text = requireControl(*this).callXmlEncodeTag(*this);
    if (text.isEmpty())
        return;
    // Base64 is plain ASCII, so fromLatin1 loses nothing.
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("tg"), QString::fromLatin1(text.toUtf8().toBase64()));
}

void FTBase::setParent(RichTextControl *control)
{
    bind(control);
}

RichTextControl &requireControl(const FTBase &object)
{
    if (!object.parentControl)
        throw FTNullObjectError();
    return *object.parentControl;
}
