/*
 * Keeps recently used translations in a list ordered by use, with a map from source text to list
 * position for lookup.
 */
#include "TranslationCache.h"

namespace r08::dialect {

std::shared_ptr<const Translation> TranslationCache::find(const QString& text)
{
    const auto it = index_.find(text);
    if (it == index_.end())
        return nullptr;
    // splice moves the node without invalidating iterators, so the map's stored positions stay
    // valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->translation;
}

void TranslationCache::insert(const QString& text, std::shared_ptr<const Translation> translation)
{
    if (const auto it = index_.find(text); it != index_.end()) {
        it->second->translation = std::move(translation);
        entries_.splice(entries_.begin(), entries_, it->second);
        return;
    }
    entries_.push_front(Entry{text, std::move(translation)});
    index_.emplace(text, entries_.begin());
    // The newest entry stays even with capacity 0. Each map entry is erased before the node whose
    // text it names.
    while (entries_.size() > capacity_ && entries_.size() > 1) {
        index_.erase(entries_.back().text);
        entries_.pop_back();
    }
}

void TranslationCache::clear()
{
    index_.clear();
    entries_.clear();
}

} // namespace r08::dialect
