/*
 * Implements an LRU cache. A list holds the key and tile pairs, most recent first, and a hash map
 * points each key at its list node. Splicing moves a node to the front without invalidating the
 * map's iterators.
 */
#include "canvas/TileMemoryCache.h"

QImage TTileMemoryCache::Find(const std::string& key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return {};
    // splice relinks the node in place, so the iterator kept in m_index stays valid.
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return it->second->second;
}

void TTileMemoryCache::Insert(const std::string& key, const QImage& tile)
{
    const auto it = m_index.find(key);
    if (it != m_index.end()) {
        // Replacing a tile keeps its slot count unchanged, so nothing is evicted here.
        it->second->second = tile;
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return;
    }
    m_entries.emplace_front(key, tile);
    m_index.emplace(key, m_entries.begin());
    // Example with capacity 2: insert A, insert B, find A, insert C. B is the back entry, so B is
    // evicted.
    if (m_index.size() > m_capacity) {
        // The map entry goes first, because its key is read from the back element that pop_back
        // then destroys.
        m_index.erase(m_entries.back().first);
        m_entries.pop_back();
    }
}

void TTileMemoryCache::Clear()
{
    m_index.clear();
    m_entries.clear();
}
