#pragma once

#include <QString>
#include <QStringList>

// The manual's pictures of the real windows, taken offscreen on the sample school.
namespace manual {

class ProgramSession;

// Writes one PNG per window into `folder` (named as the manual refers to them, e.g.
// "startfenster.png"); answers the files written. An empty list when a window did not open.
QStringList writeWindowPictures(ProgramSession &session, const QString &folder);

} // namespace manual
