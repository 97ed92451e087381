/*
 * Asks the configured update server for an index text, compares the version date in it with the
 * program's own and reports the outcome in a dialog. A separate path downloads the change log and
 * passes it to a viewer that has to be set beforehand. CheckVersion runs the after-check step on
 * each of its exits, whatever the outcome. The viewer and the step are shared by all cAutoUpdate
 * objects.
 */
#include "settings/update_check.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/http.h"
#include "settings/preferences.h"
#include "settings/program_version.h"

#include <QUrl>

#include <optional>

namespace {

constexpr int kTimeoutMs = 5000;
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

const QString kNoInternet = QStringLiteral("Kein Zugriff auf das Internet");

// A static inside the function is created on first use, so the setter can be called at any point
// of the start-up.
cAutoUpdate::ChangeLogViewer &changeLogViewer()
{
    static cAutoUpdate::ChangeLogViewer viewer;
    return viewer;
}

std::function<void()> &afterCheckStep()
{
    static std::function<void()> step;
    return step;
}

void afterCheck()
{
    if (afterCheckStep())
        afterCheckStep()();
}

// The address of a file on the update server: the "#UpdateHost" setting is a host (with an
// optional port, reached over http) or a base address with its scheme. Nullopt without one.
std::optional<QUrl> updateServerUrl(const QString &path)
{
    QString base = DateiverwaltungUa::updateHost().trimmed();
    if (base.isEmpty())
        return std::nullopt;
    // Without a scheme, QUrl would take the host in "host:8080" for one.
    if (!base.contains(QLatin1String("://")))
        base.prepend(QStringLiteral("http://"));
    // The paths passed in begin with "/", so a slash left at the end of the base would be doubled.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path, QUrl::StrictMode);
}

// The body of a file on the update server; empty when nothing (or too much) arrived.
QByteArray download(const QUrl &url)
{
    const platform::HttpResult result = platform::httpGet(url, kTimeoutMs, kMaxAnswerBytes);
    return result.ok ? result.body : QByteArray();
}

// dd.mm.yyyy becomes yyyymmdd, by character positions.
QString yearMonthDay(const QString &date)
{
    // "19.07.2017" becomes "20170719". Day and month need two digits each, as the parts are taken
    // by position.
    return date.right(4) + date.mid(3, 2) + date.left(2);
}

void inform(const QString &text)
{
    platform::dialogs().message(text);
}

} // namespace

void cAutoUpdate::CheckVersion()
{
    const std::optional<QUrl> url = updateServerUrl(QStringLiteral("/autoupdate/index.txt"));
    if (!url) {
        inform(kNoInternet);
        afterCheck();
        return;
    }
    // A failed download gives an empty text, in which ParseKey finds nothing, so UpdateVersion
    // ends up empty.
    const QString answer = QString::fromUtf8(download(*url));

    UpdateVersion = ParseKey(QStringLiteral("version58"), answer);
    if (!platform::parseDate(UpdateVersion).isValid()) {
        inform(QStringLiteral("Keine Information vorhanden."));
        afterCheck();
        return;
    }
    Update1version = yearMonthDay(UpdateVersion);
    Programmversion = yearMonthDay(kProgramVersionDate);

    // While the start flag is set, an equal date is passed over silently and clears the flag; the
    // next check with an equal date then answers with a message.
    if (platform::leadingInteger(Update1version) == platform::leadingInteger(Programmversion)) {
        if (globalsModule::start)
            globalsModule::start = false;
        else
            inform(QStringLiteral("Sie benutzen die aktuelle Version."));
    } else {
        UpdateName = ParseKey(QStringLiteral("name58"), answer);
        UpdateDescription = ParseKey(QStringLiteral("description58"), answer);
        UpdateURL = ParseKey(QStringLiteral("url59"), answer);
        platform::Question question;
        question.message = UpdateName + QStringLiteral("\nNeue Version vom ") + UpdateVersion + QStringLiteral(":\n\n")
                           + UpdateDescription;
        question.actionCaption = QStringLiteral("Ok");
        platform::dialogs().ask(question);
    }
    afterCheck();
}

// Returns what stands between the first opening and the first closing tag, untrimmed and
// regardless of case. In "<version58>01.02.2018</version58>" the value starts at 11 and the
// closing tag at 21, which gives the ten characters of the date. A missing tag, or a closing tag
// ahead of the opening one, gives an empty text.
QString cAutoUpdate::ParseKey(const QString &key, const QString &text)
{
    const QString opening = QLatin1Char('<') + key + QLatin1Char('>');
    const QString closing = QStringLiteral("</") + key + QLatin1Char('>');
    const qsizetype start = text.indexOf(opening, 0, Qt::CaseInsensitive);
    const qsizetype end = text.indexOf(closing, 0, Qt::CaseInsensitive);
    if (start < 0 || end < 0)
        return QString();
    const qsizetype valueStart = start + opening.size();
    return end > valueStart ? text.mid(valueStart, end - valueStart) : QString();
}

void cAutoUpdate::CheckVersion1(QWidget *w)
{
    Q_UNUSED(w);
    // Tested before the download, so nothing is fetched that could not be shown.
    if (!canShowChangeLog())
        return;
    const std::optional<QUrl> url = updateServerUrl(QStringLiteral("/updates/AenderungenVelorin.rtf"));
    // No host, a failed download and an empty file all lead to the same message.
    const QByteArray rtf = url ? download(*url) : QByteArray();
    if (rtf.isEmpty()) {
        inform(kNoInternet);
        return;
    }
    changeLogViewer()(rtf);
}

void cAutoUpdate::setChangeLogViewer(ChangeLogViewer viewer)
{
    changeLogViewer() = std::move(viewer);
}

// Replaces the earlier step; an empty function switches it off, since afterCheck tests it before
// the call.
void cAutoUpdate::setAfterCheck(std::function<void()> step)
{
    afterCheckStep() = std::move(step);
}

bool cAutoUpdate::canShowChangeLog()
{
    return bool(changeLogViewer());
}

namespace DateiverwaltungUa {

// A temporary object is enough here, because the after-check step is kept outside the object.
void SucheUpdate()
{
    cAutoUpdate().CheckVersion();
}

} // namespace DateiverwaltungUa
