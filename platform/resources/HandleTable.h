// Opaque handles for objects the platform owns (menus, accelerator tables): distinct non-null
// values that are looked up, never dereferenced, so a stale or foreign handle is simply not found.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace plat
{

template <typename Handle, typename Object>
class HandleTable
{
public:
    explicit HandleTable(uintptr_t base) : m_next(base) {}

    Handle Add(std::unique_ptr<Object> object)
    {
        // Steps of 16 keep values aligned like real pointers and distinct from small integers.
        m_next += 16;
        m_objects[m_next] = std::move(object);
        return reinterpret_cast<Handle>(m_next);
    }
    Object* Get(Handle handle) const
    {
        auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        return it == m_objects.end() ? nullptr : it->second.get();
    }
    bool Remove(Handle handle) { return m_objects.erase(reinterpret_cast<uintptr_t>(handle)) != 0; }

private:
    uintptr_t m_next;
    std::map<uintptr_t, std::unique_ptr<Object>> m_objects;
};

} // namespace plat
