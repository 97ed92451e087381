#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A table of the RTF writer (fonts or colours): keys in the order first entered, each with
// the text the writer gives it when it numbers the table.
class RTFTable {
public:
    // Enters the key with an empty value; a key already present stays one entry.
    void enter(const QString &key)
    {
        if (!values_.contains(key)) {
            values_.insert(key, QString());
            keys_.append(key);
        }
    }
    void remove(const QString &key)
    {
        if (values_.remove(key))
            keys_.removeOne(key);
    }
    void clear()
    {
        keys_.clear();
        values_.clear();
    }
    void setValue(const QString &key, const QString &value) { values_.insert(key, value); }
    QString value(const QString &key) const { return values_.value(key); }
    const QStringList &keys() const { return keys_; }

private:
    QStringList keys_;
    QHash<QString, QString> values_;
};
