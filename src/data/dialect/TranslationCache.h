#pragma once

#include "Translation.h"

#include <QString>

#include <list>
#include <unordered_map>

namespace r08::dialect {

// The most recently used translations, by source text. A translation handed
// out stays valid until `capacity` other texts have been added after it was
// last used.
class TranslationCache {
public:
    explicit TranslationCache(size_t capacity) : capacity_(capacity) {}

    // The cached translation, now the most recently used; null when absent.
    const Translation* find(const QString& text);
    // Stores a translation, dropping the least recently used beyond capacity.
    const Translation& insert(const QString& text, Translation translation);

    size_t size() const { return entries_.size(); }
    void clear();

private:
    struct Entry {
        QString text;
        Translation translation;
    };
    using Entries = std::list<Entry>;

    size_t capacity_;
    Entries entries_;  // most recently used first
    std::unordered_map<QString, Entries::iterator> index_;
};

} // namespace r08::dialect
