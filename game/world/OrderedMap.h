#pragma once
// A string-keyed map that keeps the order keys were first added in, so saved objects list their
// members the same way every time (and the way the player's progress grew).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Marova {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool contains(std::string_view key) const { return Find(key) != nullptr; }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Replaces the value of a known key in place; a new key goes to the end. True when it was new.
    bool Set(std::string_view key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return false;
        }
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        return true;
    }
    V& operator[](std::string_view key) {
        if (V* v = Find(key)) return *v;
        Set(key, V{});
        return entries_.back().second;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> index_;
};

}  // namespace Marova
