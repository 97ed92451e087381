#include "richtext/model/font_names.h"

#include <QHash>

#include <deque>
#include <mutex>

const FontName &fontName(const QString &name)
{
    // Runs mostly share a few fonts, so the entry asked for last answers most questions
    // without the lock.
    thread_local const FontName *last = nullptr;
    if (last && last->name == name)
        return *last;
    static std::mutex lock;
    static std::deque<FontName> entries;   // a deque keeps its entries in place as it grows
    static QHash<QString, const FontName *> byName;
    const std::lock_guard<std::mutex> guard(lock);
    const FontName *&entry = byName[name];
    if (!entry) {
        entries.push_back(FontName{QString(name.constData(), name.size()), static_cast<quint32>(entries.size())});
        entry = &entries.back();
    }
    last = entry;
    return *entry;
}
