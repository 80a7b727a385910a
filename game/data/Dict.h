#pragma once
// A map that iterates in insertion order, as the tables and the save file need (file order,
// member order). Values live in a deque, so references stay valid while entries are added.
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class Dict {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::deque<value_type>::iterator;
    using const_iterator = typename std::deque<value_type>::const_iterator;

    Dict() = default;
    Dict(std::initializer_list<value_type> items) {
        for (auto& it : items) add(it.first, it.second);
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        index_.clear();
    }
    bool contains(const K& k) const { return index_.count(k) != 0; }
    void reserve(size_t n) { index_.reserve(n); }

    // Adds a new entry; false (and no change) when the key is taken.
    bool add(const K& k, V v) {
        if (contains(k)) return false;
        index_.emplace(k, items_.size());
        items_.emplace_back(k, std::move(v));
        return true;
    }
    // The value under `k`, created (appended) when missing.
    V& operator[](const K& k) {
        auto it = index_.find(k);
        if (it != index_.end()) return items_[it->second].second;
        index_.emplace(k, items_.size());
        items_.emplace_back(k, V{});
        return items_.back().second;
    }
    V* tryGet(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* tryGet(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    V& at(const K& k) {
        if (V* v = tryGet(k)) return *v;
        throw std::out_of_range("Dict::at");
    }
    const V& at(const K& k) const {
        if (const V* v = tryGet(k)) return *v;
        throw std::out_of_range("Dict::at");
    }
    // Removes `k`, keeping the order of the rest.
    bool erase(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        const size_t pos = it->second;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
        index_.erase(it);
        for (auto& [key, p] : index_)
            if (p > pos) --p;
        return true;
    }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(items_.size());
        for (auto& it : items_) out.push_back(it.first);
        return out;
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool operator==(const Dict& o) const { return items_ == o.items_; }

private:
    std::deque<value_type> items_;
    std::unordered_map<K, size_t> index_;
};
