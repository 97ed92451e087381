#include "outside_text.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/large_pages.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace {

// Text may hold a few stray controls (they are taken out) and, in another encoding, some
// replacement characters; many of them, above one control in twenty characters or one
// replacement character in four, make a binary file.
constexpr qsizetype StrayCharacters = 8;
constexpr qsizetype CharactersPerControl = 20;
constexpr qsizetype CharactersPerReplacement = 4;

// What is read at a time of a file that grows while it is read.
constexpr qint64 GrowthPieceBytes = 4096;

// The controls that plain text holds: tab, line feed, form feed and carriage return.
bool isTextControl(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

bool isBinary(const QString &text)
{
    qsizetype controls = 0;
    qsizetype replacements = 0;
    for (const QChar c : text) {
        if (isControlCharacter(c) && !isTextControl(c))
            ++controls;
        else if (c == QChar::ReplacementCharacter)
            ++replacements;
    }
    return (controls > StrayCharacters && controls * CharactersPerControl > text.size())
        || (replacements > StrayCharacters && replacements * CharactersPerReplacement > text.size());
}

// A size for the user: whole megabytes from one megabyte on, kilobytes below.
QString sizeText(qint64 bytes)
{
    constexpr qint64 Kilobyte = 1024;
    constexpr qint64 Megabyte = Kilobyte * Kilobyte;
    if (bytes >= Megabyte)
        return QStringLiteral("%1 MB").arg((bytes + Megabyte - 1) / Megabyte);
    return QStringLiteral("%1 KB").arg((bytes + Kilobyte - 1) / Kilobyte);
}

} // namespace

TextRefusal textRefusal(const QByteArray &bytes, Encoding encoding, QString &text)
{
    if (bytes.contains('\0'))
        return TextRefusal::NotText;
    bool valid = true;
    text = textOfFileBytes(bytes, encoding, &valid);
    if (isBinary(text))
        return TextRefusal::NotText;
    return valid ? TextRefusal::None : TextRefusal::WrongEncoding;
}

QString refusalMessage(TextRefusal refusal, const QString &path, qint64 maxBytes)
{
    const QString file = QStringLiteral("Die Datei „") + QDir::toNativeSeparators(path) + QStringLiteral("“ ");
    switch (refusal) {
    case TextRefusal::None:
        break;
    case TextRefusal::Unreadable:
        return file + QStringLiteral("kann nicht gelesen werden.");
    case TextRefusal::NoOrdinaryFile:
        return noOrdinaryFileMessage(path);
    case TextRefusal::TooLarge:
        return file + QStringLiteral("ist zu groß: Eingelesen werden Dateien bis %1.").arg(sizeText(maxBytes));
    case TextRefusal::NotText:
        return file + QStringLiteral("ist keine Textdatei.");
    case TextRefusal::WrongEncoding:
        return file + QStringLiteral("ist keine gültige UTF-8-Textdatei: Sie ist in einer anderen Zeichenkodierung "
                                     "geschrieben oder abgeschnitten.");
    case TextRefusal::NotRtf:
        return file + QStringLiteral("ist keine RTF-Datei.");
    }
    return QString();
}

std::optional<QByteArray> readOutsideBytes(const QString &path, qint64 maxBytes, TextRefusal &refusal)
{
    if (isNoOrdinaryFile(path)) {
        refusal = TextRefusal::NoOrdinaryFile;
        return std::nullopt;
    }
    refusal = TextRefusal::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > maxBytes) {
        refusal = TextRefusal::TooLarge;
        return std::nullopt;
    }
    // The file is read by the size just taken and one byte more, which shows a file that grew
    // since; such a file is read on in pieces, up to one byte past the limit. (Reading the
    // limit at once would take a buffer of the limit's size for every file, however small.)
    // The first read goes to memory of large pages: a file of photos runs to 100 MB and more.
    QByteArray bytes(size + 1, Qt::Uninitialized);
    preferLargePages(bytes.data(), size_t(bytes.size()));
    bytes.truncate(qMax<qint64>(file.read(bytes.data(), size + 1), 0));
    qint64 wanted = bytes.isEmpty() ? 0 : qMin(GrowthPieceBytes, maxBytes + 1 - bytes.size());
    while (wanted > 0) {
        const QByteArray piece = file.read(wanted);
        if (piece.isEmpty())
            break;
        bytes += piece;
        wanted = qMin(GrowthPieceBytes, maxBytes + 1 - bytes.size());
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (bytes.size() > maxBytes) {
        refusal = TextRefusal::TooLarge;
        return std::nullopt;
    }
    refusal = TextRefusal::None;
    return bytes;
}

bool isToldWithItsReason(TextRefusal refusal)
{
    return refusal == TextRefusal::TooLarge || refusal == TextRefusal::NoOrdinaryFile || refusal == TextRefusal::NotText
        || refusal == TextRefusal::NotRtf;
}

void showRefusal(TextRefusal refusal, const QString &path, qint64 maxBytes)
{
    dialogs().message(refusalMessage(refusal, path, maxBytes), QStringLiteral("Es wurde nichts eingelesen."));
}

std::optional<QString> readOutsideText(const QString &path, Encoding encoding, qint64 maxBytes, InvalidBytes invalidBytes)
{
    TextRefusal refusal = TextRefusal::None;
    QString text;
    if (const std::optional<QByteArray> bytes = readOutsideBytes(path, maxBytes, refusal))
        refusal = textRefusal(*bytes, encoding, text);
    if (refusal == TextRefusal::None || (refusal == TextRefusal::WrongEncoding && invalidBytes == InvalidBytes::Replace))
        return text;
    showRefusal(refusal, path, maxBytes);
    return std::nullopt;
}

} // namespace platform
