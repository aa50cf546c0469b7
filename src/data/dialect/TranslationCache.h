#pragma once

#include "Translation.h"

#include <QString>

#include <list>
#include <memory>
#include <unordered_map>

namespace r08::dialect {

// The most recently used translations, by source text, at most `capacity`.
// Translations are shared: one that falls out of the cache lives on for
// whoever still holds it.
class TranslationCache {
public:
    explicit TranslationCache(size_t capacity) : capacity_(capacity) {}

    // The cached translation, now the most recently used; null when absent.
    std::shared_ptr<const Translation> find(const QString& text);
    // Stores a translation, dropping the least recently used beyond capacity.
    void insert(const QString& text, std::shared_ptr<const Translation> translation);

    size_t size() const { return entries_.size(); }
    void clear();

private:
    struct Entry {
        QString text;
        std::shared_ptr<const Translation> translation;
    };
    using Entries = std::list<Entry>;

    size_t capacity_;
    Entries entries_;  // most recently used first
    std::unordered_map<QString, Entries::iterator> index_;
};

} // namespace r08::dialect
