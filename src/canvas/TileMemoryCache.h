#pragma once
// The decoded tiles kept in memory, at most a fixed number: a tile looked up or added
// becomes the most recent, and adding beyond the limit drops the least recent one.
#include <QImage>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

class TTileMemoryCache {
public:
    explicit TTileMemoryCache(std::size_t capacity) : m_capacity(capacity < 1 ? 1 : capacity) {}

    // The tile of the key, made the most recent; a null image when absent.
    QImage Find(const std::string& key);
    // Adds or replaces the tile of the key as the most recent.
    void Insert(const std::string& key, const QImage& tile);
    bool Contains(const std::string& key) const { return m_index.count(key) != 0; }
    void Clear();
    std::size_t Size() const { return m_index.size(); }
    std::size_t Capacity() const { return m_capacity; }

private:
    using Entry = std::pair<std::string, QImage>;
    std::size_t m_capacity;
    std::list<Entry> m_entries; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
};
