#pragma once

#include <QHash>

// Style ids read from a file (document XML or RTF) are not trusted to be unique: every style
// read gets a fresh, non-zero id from the shared counter, and what named the read id (runs,
// paragraphs) is given the fresh one through this map.
class StyleIdMap {
public:
    // The fresh id for a style read with `readId`; one read id always maps to one fresh id.
    int fresh(int readId);
    // The style read with `readId` is one the document holds, with `id`.
    void keep(int readId, int id) { map_.insert(readId, id); }
    bool contains(int readId) const { return map_.contains(readId); }
    // The fresh id that replaced a read id; 0 for 0 and for an id no style was read with.
    int lookup(int readId) const { return readId == 0 ? 0 : map_.value(readId, 0); }

private:
    QHash<int, int> map_;
};
