#pragma once

#include "ItemPools.h"

#include <iterator>
#include <vector>

namespace r08 {

// The items of one page in drawing order, packed against the model's
// shared pools. Reading an item unpacks it (a Primitive by value); the fill
// adds, replaces and removes items whole.
class PageItems {
public:
    explicit PageItems(ItemPools& pools) : pools_(&pools) {}

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Primitive;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Primitive;

        const_iterator() = default;
        const_iterator(const PageItems* items, size_t index) : items_(items), index_(index) {}
        Primitive operator*() const { return (*items_)[index_]; }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { auto before = *this; ++index_; return before; }
        difference_type operator-(const const_iterator& other) const { return difference_type(index_ - other.index_); }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const PageItems* items_ = nullptr;
        size_t index_ = 0;
    };

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Primitive operator[](size_t index) const { return pools_->unpack(items_[index]); }
    Primitive at(size_t index) const { return pools_->unpack(items_.at(index)); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, items_.size()}; }

    // Without unpacking: what an item is, and the printable that made it.
    ItemStyle::Kind kind(size_t index) const { return pools_->kind(items_[index]); }
    const QString& source(size_t index) const { return pools_->source(items_[index]); }

    // The items as stored, and one added as stored (an archive writes and
    // reads them so; the reader has checked its indexes).
    const std::vector<PackedItem>& packed() const { return items_; }
    void pushPacked(const PackedItem& item) { items_.push_back(item); }

    void push_back(const Primitive& item) { items_.push_back(pools_->pack(item)); }
    void set(size_t index, const Primitive& item) { items_.at(index) = pools_->pack(item); }
    // Keeps the first `count` items.
    void truncate(size_t count)
    {
        if (count < items_.size())
            items_.resize(count);
    }
    void shrink_to_fit() { items_.shrink_to_fit(); }
    size_t capacity() const { return items_.capacity(); }

private:
    std::vector<PackedItem> items_;
    ItemPools* pools_;
};

} // namespace r08
