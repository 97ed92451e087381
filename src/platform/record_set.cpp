#include "platform/record_set.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace platform {

namespace {

// Not NULL: the data of an empty blob.
const char kEmptyBlob[] = "";

bool isLatin1(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool sameColumnName(const QString &a, const QString &b)
{
    if (a.size() != b.size()) {
        // Lower-casing keeps the length of a Latin-1 text, not always of another one.
        return !(isLatin1(a) && isLatin1(b)) && a.toLower() == b.toLower();
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x > 0xFF || y > 0xFF)
            return a.toLower() == b.toLower();
        if (QChar::toLower(x) != QChar::toLower(y))
            return false;
    }
    return true;
}

// The leading integer of the characters from `begin` to `end` (UTF-16 units or UTF-8 bytes).
// Leading blanks are skipped and a sign may come first; reading stops at the first character
// that is not a digit. Values beyond the 64-bit range are held at its limits. Nothing (nullopt)
// for bytes that start with a character beyond ASCII before the digits: only its decoded form
// tells whether it is a blank.
template <typename Unit>
std::optional<qint64> leadingDigits(const Unit *begin, const Unit *end)
{
    const Unit *i = begin;
    for (; i < end; ++i) {
        const auto unit = static_cast<std::make_unsigned_t<Unit>>(*i);
        if (sizeof(Unit) == 1 && unit > 0x7F)
            return std::nullopt;
        if (!QChar(char16_t(unit)).isSpace())
            break;
    }
    bool negative = false;
    if (i < end && (*i == Unit('-') || *i == Unit('+'))) {
        negative = *i == Unit('-');
        ++i;
    }
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (; i < end && *i >= Unit('0') && *i <= Unit('9'); ++i) {
        const quint64 digit = quint64(*i - Unit('0'));
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// The length of a control character, or a control or mark of the writing direction, at the
// start of UTF-8 bytes: the C0 controls and DEL (one byte), the C1 controls and U+061C (two),
// U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069 (three); 0 for any other character.
int controlLength(const unsigned char *at, const unsigned char *end)
{
    if (*at < 0x20 || *at == 0x7F)
        return 1;
    if (end - at >= 2 && ((*at == 0xC2 && at[1] >= 0x80 && at[1] <= 0x9F) || (*at == 0xD8 && at[1] == 0x9C)))
        return 2;
    if (*at == 0xE2 && end - at >= 3
        && ((at[1] == 0x80 && (at[2] == 0x8E || at[2] == 0x8F || (at[2] >= 0xAA && at[2] <= 0xAE)))
            || (at[1] == 0x81 && at[2] >= 0xA6 && at[2] <= 0xA9)))
        return 3;
    return 0;
}

void appendWithoutControls(std::string &bytes, const char *data, int size)
{
    const auto *at = reinterpret_cast<const unsigned char *>(data);
    const auto *end = at + size;
    const auto *kept = at;   // the start of the bytes not appended yet
    while (at < end) {
        if (const int length = controlLength(at, end)) {
            bytes.append(reinterpret_cast<const char *>(kept), size_t(at - kept));
            at += length;
            kept = at;
        } else {
            ++at;
        }
    }
    bytes.append(reinterpret_cast<const char *>(kept), size_t(end - kept));
}

} // namespace

RecordSet::RecordSet(QStringList columns, const QVector<QVector<QVariant>> &rows)
    : columns_(std::move(columns)), rowCount_(int(rows.size()))
{
    cells_.reserve(size_t(rows.size() * columns_.size()));
    for (const QVector<QVariant> &row : rows) {
        for (int column = 0; column < columns_.size(); ++column)
            appendVariant(row.value(column));
    }
}

RecordSet::RecordSet(QStringList columns, QVector<QVariant> fields)
    : columns_(std::move(columns)), rowCount_(columns_.isEmpty() ? 0 : int(fields.size() / columns_.size()))
{
    cells_.reserve(size_t(fields.size()));
    for (const QVariant &value : std::as_const(fields))
        appendVariant(value);
}

void RecordSet::appendVariant(const QVariant &value)
{
    cells_.push_back({qint64(variants_.size()), 0, Kind::Variant});
    variants_.append(value);
}

void RecordSet::startReading(sqlite3_stmt *stmt)
{
    const int count = sqlite3_column_count(stmt);
    columns_.reserve(count);
    for (int column = 0; column < count; ++column)
        columns_ << QString::fromUtf8(sqlite3_column_name(stmt, column));
    // Room for a list's rows from the start spares most of the regrowing.
    cells_.reserve(size_t(count) * 64);
    bytes_.reserve(4096);
}

// Each field is read through its value, without the statement's lock for every call: the
// connection is used by one thread at a time.
void RecordSet::appendRow(sqlite3_stmt *stmt, Texts texts)
{
    const int count = int(columns_.size());
    for (int column = 0; column < count; ++column) {
        sqlite3_value *value = sqlite3_column_value(stmt, column);
        Cell cell;
        const int type = sqlite3_value_type(value);
        switch (type) {
        case SQLITE_INTEGER:
            cell = {sqlite3_value_int64(value), 0, Kind::Integer};
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(value);
            cell.kind = Kind::Real;
            std::memcpy(&cell.data, &real, sizeof real);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = type == SQLITE_TEXT;
            const char *data = text ? reinterpret_cast<const char *>(sqlite3_value_text(value))
                                    : static_cast<const char *>(sqlite3_value_blob(value));
            const int size = sqlite3_value_bytes(value);
            const size_t start = bytes_.size();
            if (text && texts == Texts::WithoutControls && size > 0)
                appendWithoutControls(bytes_, data, size);
            else if (size > 0)
                bytes_.append(data, size_t(size));
            cell = {qint64(start), qint32(bytes_.size() - start), text ? Kind::Text : Kind::Blob};
            break;
        }
        default:
            break;
        }
        cells_.push_back(cell);
    }
    ++rowCount_;
}

QString RecordSet::columnName(int position) const
{
    return position >= 1 && position <= fieldCount() ? columns_[position - 1] : QString();
}

// Names are compared as their lower-case forms; Latin-1 names (all of the program's) without
// making those forms. The first of two equal names wins.
int RecordSet::columnIndex(const QString &name) const
{
    for (int column = 0; column < columns_.size(); ++column) {
        if (sameColumnName(columns_[column], name))
            return column + 1;
    }
    return 0;
}

const RecordSet::Cell *RecordSet::field(int position) const
{
    if (eof() || position < 1 || position > fieldCount())
        return nullptr;
    return &cells_[size_t(current_) * size_t(columns_.size()) + size_t(position - 1)];
}

QString RecordSet::textOf(const Cell &cell) const
{
    return QString::fromUtf8(bytes_.data() + cell.data, cell.size);
}

QVariant RecordSet::variantOf(const Cell &cell) const
{
    switch (cell.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return QVariant(qlonglong(cell.data));
    case Kind::Real: {
        double real;
        std::memcpy(&real, &cell.data, sizeof real);
        return QVariant(real);
    }
    case Kind::Text:
        return QVariant(textOf(cell));
    case Kind::Blob:
        // An empty blob stays an empty byte array, not a null one.
        return QVariant(cell.size > 0 ? QByteArray(bytes_.data() + cell.data, cell.size) : QByteArray(kEmptyBlob));
    case Kind::Variant:
        return variants_[cell.data];
    }
    return QVariant();
}

QVariant RecordSet::value(int position) const
{
    const Cell *found = field(position);
    return found ? variantOf(*found) : QVariant();
}

QVariant RecordSet::value(const QString &name) const
{
    return value(columnIndex(name));
}

bool RecordSet::isNull(int position) const
{
    const Cell *found = field(position);
    return !found || found->kind == Kind::Null
        || (found->kind == Kind::Variant && variants_[found->data].isNull());
}

bool RecordSet::isNull(const QString &name) const
{
    return isNull(columnIndex(name));
}

bool RecordSet::isText(int position) const
{
    const Cell *found = field(position);
    return found
        && (found->kind == Kind::Text
            || (found->kind == Kind::Variant && variants_[found->data].typeId() == QMetaType::QString));
}

bool RecordSet::isInteger(int position) const
{
    const Cell *found = field(position);
    return found
        && (found->kind == Kind::Integer
            || (found->kind == Kind::Variant && variants_[found->data].typeId() == QMetaType::LongLong));
}

QString RecordSet::text(int position) const
{
    const Cell *found = field(position);
    if (!found)
        return QString();
    if (found->kind == Kind::Text)
        return textOf(*found);
    return variantOf(*found).toString();
}

std::optional<QByteArrayView> RecordSet::textBytes(int position) const
{
    const Cell *found = field(position);
    if (!found || found->kind != Kind::Text)
        return std::nullopt;
    return QByteArrayView(bytes_.data() + found->data, found->size);
}

const QString &RunOfTexts::of(const RecordSet &rows)
{
    const std::optional<QByteArrayView> bytes = rows.textBytes(position_);
    if (!bytes || !last_ || *bytes != *last_)
        text_ = rows.text(position_);
    last_ = bytes;
    return text_;
}

const QString &SharedTexts::of(const RecordSet &rows)
{
    const std::optional<QByteArrayView> bytes = rows.textBytes(position_);
    if (!bytes) {
        other_ = rows.text(position_);
        return other_;
    }
    std::string key(bytes->data(), size_t(bytes->size()));
    const auto found = texts_.find(key);
    if (found != texts_.end())
        return found->second;
    return texts_.emplace(std::move(key), rows.text(position_)).first->second;
}

QString RecordSet::text(const QString &name) const
{
    return text(columnIndex(name));
}

qint64 RecordSet::integer(int position) const
{
    const Cell *found = field(position);
    if (!found)
        return 0;
    if (found->kind == Kind::Integer)
        return found->data;
    if (found->kind == Kind::Text) {
        const char *begin = bytes_.data() + found->data;
        if (const auto number = leadingDigits(begin, begin + found->size))
            return *number;
    }
    const QVariant value = variantOf(*found);
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    return leadingInteger(value.toString());
}

qint64 RecordSet::integer(const QString &name) const
{
    return integer(columnIndex(name));
}

double RecordSet::real(const QString &name) const
{
    return value(name).toDouble();
}

QByteArray RecordSet::blob(const QString &name) const
{
    return value(name).toByteArray();
}

qint64 RecordSet::rowid() const
{
    return integer(QStringLiteral("rowid"));
}

qint64 leadingInteger(const QString &text)
{
    const auto *begin = reinterpret_cast<const char16_t *>(text.constData());
    return *leadingDigits(begin, begin + text.size());
}

} // namespace platform
