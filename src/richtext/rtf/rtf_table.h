#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// A table of the RTF writer (fonts or colours): keys in the order first entered, each with
// the word that refers to it, numbered in that order from the table's first number.
class RTFTable {
public:
    RTFTable(const char *prefix, int first) : prefix_(prefix), first_(first) {}

    // Enters the key unless present and answers its word.
    QByteArray enter(const QString &key)
    {
        const auto found = words_.constFind(key);
        if (found != words_.constEnd())
            return *found;
        const QByteArray word = prefix_ + QByteArray::number(first_ + keys_.size());
        words_.insert(key, word);
        keys_.append(key);
        return word;
    }
    // Gives the key a word of its own, outside the numbered keys.
    void preset(const QString &key, const QByteArray &word) { words_.insert(key, word); }
    void setFirstNumber(int first) { first_ = first; }
    const QStringList &keys() const { return keys_; }
    QByteArray word(const QString &key) const { return words_.value(key); }

private:
    QByteArray prefix_;
    int first_;
    QStringList keys_;
    QHash<QString, QByteArray> words_;
};
