#include "richtext/model/picture_data_set_apart.h"

#include "richtext/model/picture_data_in_xml.h"

#include "platform/base64.h"

#include <QUuid>

#include <type_traits>

namespace {

thread_local PictureDataSetApart *setApartInForce = nullptr;

// Shorter values stay in the XML: setting them apart gains nothing.
constexpr qsizetype kLeastSetApart = 256;

// Whether the value holds a reference, which only the parser reads.
template <typename View>
bool holdsReference(View value)
{
    for (const auto c : value) {
        if (c == u'&')
            return true;
    }
    return false;
}

} // namespace

PictureDataSetApart::PictureDataSetApart()
    : markPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@')), previous_(setApartInForce)
{
    setApartInForce = this;
}

PictureDataSetApart::~PictureDataSetApart()
{
    setApartInForce = previous_;
}

template <typename Text>
Text PictureDataSetApart::setApart(const Text &xml)
{
    constexpr bool isString = std::is_same_v<Text, QString>;
    using View = std::conditional_t<isString, QStringView, QByteArrayView>;
    const View view(xml);
    const PictureDataInXml::Found found = PictureDataInXml::in(view);
    Text result;
    qsizetype from = 0;
    for (const PictureDataInXml::Value &value : found.values) {
        const View data = view.sliced(value.start, value.end - value.start);
        dataCharacters_ += data.size();
        if (found.declaresType || data.size() < kLeastSetApart)
            continue;
        std::optional<QByteArray> bytes = platform::fromBase64Alone(data);
        // Other characters make it broken picture data, set apart all the same as the bytes the
        // picture reads from it (those characters passed over): left in the XML, it cost
        // several times its size in memory.
        if (!bytes && !holdsReference(data))
            bytes = platform::fromBase64(data);
        if (!bytes)
            continue;
        data_.push_back(std::move(*bytes));
        const QString mark = markPrefix_ + QString::number(data_.size());
        result += view.sliced(from, value.start - from);
        if constexpr (isString)
            result += mark;
        else
            result += mark.toLatin1();
        from = value.end;
    }
    if (from == 0)
        return xml;
    result += view.sliced(from);
    return result;
}

QString PictureDataSetApart::xml(const QString &xml)
{
    return setApart(xml);
}

QByteArray PictureDataSetApart::xml(const QByteArray &utf8)
{
    return setApart(utf8);
}

const QByteArray *PictureDataSetApart::found(QStringView value) const
{
    if (!value.startsWith(markPrefix_))
        return nullptr;
    bool number = false;
    const qsizetype index = value.sliced(markPrefix_.size()).toLongLong(&number);
    return number && index >= 1 && index <= qsizetype(data_.size()) ? &data_[std::size_t(index - 1)] : nullptr;
}

std::optional<QByteArray> PictureDataSetApart::dataOf(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    for (const PictureDataSetApart *apart = setApartInForce; apart; apart = apart->previous_) {
        if (const QByteArray *data = apart->found(value))
            return *data;
    }
    return platform::fromBase64(QStringView(value));
}
