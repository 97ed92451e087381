/*
 * Converts paragraph ends between the model's CR and the LF used outside.
 */
#include "richtext/control/clipboard_text.h"

#include "richtext/model/ft_document.h"

namespace clipboard_text {

QString rangeText(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    return outsideText(document.getText(start, end));
}

QString outsideText(QString modelText)
{
    modelText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return modelText;
}

QString toModelText(const QString &text)
{
    QString result = text;
    // The pair has to go first. If single LFs were replaced before it, "a\r\nb" would end up with
    // two CRs and gain an empty paragraph.
    result.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    result.replace(QChar(0x2029), QLatin1Char('\r'));
    return result;
}

} // namespace clipboard_text
