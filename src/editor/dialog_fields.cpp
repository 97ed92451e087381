#include "editor/dialog_fields.h"

#include "widgets/control_builders.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace dialogfields {

QLineEdit *lengthField(QWidget *parent, const char *name, const QRect &rect, QPoint origin, bool signPlace)
{
    QLineEdit *field = controls::makeField(parent, rect.translated(-origin));
    field->setObjectName(QLatin1String(name));
    // Up to two digits, the user's decimal separator and up to two digits (a sign in front
    // where allowed), as the layout's input mask asks, without the mask's blanks.
    const QString digits = QStringLiteral("\\d{0,2}(%1\\d{0,2})?").arg(QRegularExpression::escape(QLocale().decimalPoint()));
    const QString pattern = signPlace ? QStringLiteral("[ -]?") + digits : digits;
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    if (!signPlace)
        field->setMaxLength(5);
    return field;
}

QLabel *label(QWidget *parent, const char *name, const char *text, const QRect &rect, QPoint origin,
              Qt::Alignment alignment)
{
    controls::LabelLook look;
    look.alignment = alignment;
    QLabel *made = controls::makeLabel(parent, QString::fromUtf8(text), rect.translated(-origin), look);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace dialogfields
