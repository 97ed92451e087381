#include "richtext/model/font_names.h"

#include <QHash>

#include <array>
#include <deque>
#include <mutex>

const FontName &fontName(const QString &name)
{
    // Runs mostly share a few fonts, and a text mostly goes back and forth between two or three
    // of them (its body, its headings, a paragraph's own): the entries asked for last answer
    // most questions without the lock.
    thread_local std::array<const FontName *, 4> recent{};
    thread_local std::size_t replaced = 0;   // the one of them to give way next
    for (const FontName *entry : recent) {
        if (entry && entry->name == name)
            return *entry;
    }
    static std::mutex lock;
    static std::deque<FontName> entries;   // a deque keeps its entries in place as it grows
    static QHash<QString, const FontName *> byName;
    const std::lock_guard<std::mutex> guard(lock);
    const FontName *&entry = byName[name];
    if (!entry) {
        entries.push_back(FontName{QString(name.constData(), name.size()), static_cast<quint32>(entries.size())});
        entry = &entries.back();
    }
    recent[replaced] = entry;
    replaced = (replaced + 1) % recent.size();
    return *entry;
}
