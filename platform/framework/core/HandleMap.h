// Handle maps of the framework's wrapper classes (CGdiObject, CDC).
//
// A wrapper attached to a handle is "permanent": FromHandle answers it, and it owns the handle (a
// wrapper owns its handle exactly while it is the permanent wrapper of it). For a handle without
// one, FromHandle makes a temporary wrapper that does not own the handle; temporaries live until
// DeleteTemps (the application's idle processing calls it). Maps are per thread, as wrappers are
// used on the thread that made them.
#pragma once
#include "platform/win/UserServices.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace plat
{

template <class Handle, class Base>
class HandleMap
{
public:
    static Base* Permanent(Handle h)
    {
        auto it = Maps().permanent.find(h);
        return it == Maps().permanent.end() ? nullptr : it->second;
    }
    static void Add(Handle h, Base* wrapper) { Maps().permanent[h] = wrapper; }
    static void Remove(Handle h, Base* wrapper)
    {
        auto it = Maps().permanent.find(h);
        if (it != Maps().permanent.end() && it->second == wrapper)
            Maps().permanent.erase(it);
    }
    // The permanent wrapper of h, or a temporary T made by make(h) (one per handle and type).
    template <class T, class Make>
    static T* FromHandle(Handle h, Make make)
    {
        if (!h)
            return nullptr;
        if (Base* p = Permanent(h))
            return static_cast<T*>(p);
        auto key = std::make_pair(h, std::type_index(typeid(T)));
        auto& temps = Maps().temps;
        auto it = temps.find(key);
        if (it != temps.end())
            return static_cast<T*>(it->second.get());
        T* made = make(h);
        temps.emplace(key, std::unique_ptr<Base>(made));
        return made;
    }
    static bool IsPermanent(Handle h, const Base* wrapper) { return h && Permanent(h) == wrapper; }
    // How many temporary wrappers the calling thread holds (for tests).
    static size_t TemporaryCount() { return Maps().temps.size(); }
    // Frees every temporary wrapper (they own nothing, so their handles stay).
    static void DeleteTemps()
    {
        auto temps = std::move(Maps().temps);
        Maps().temps.clear();
    }

private:
    struct KeyHash
    {
        size_t operator()(const std::pair<Handle, std::type_index>& k) const
        {
            return std::hash<const void*>()(static_cast<const void*>(k.first)) ^ k.second.hash_code();
        }
    };
    struct Tables
    {
        // Declared first, destroyed last: temporaries ask it whether they own their handle.
        std::unordered_map<Handle, Base*> permanent;
        std::unordered_map<std::pair<Handle, std::type_index>, std::unique_ptr<Base>, KeyHash> temps;
        // The thread's windows go first: their procedures may still wrap handles.
        ~Tables() { DestroyThreadWindows(); }
    };
    static Tables& Maps()
    {
        thread_local Tables tables;
        return tables;
    }
};

} // namespace plat
