// Objects by handle, for tables whose handles are handed out in order and never reused: a handle's
// number is its place in a table of pages (no hashing), and a page goes once every handle in it has
// been handed out and released, so the table stays the size of the objects that live. A stale or
// foreign handle is simply unknown. Not thread-safe: its owner's lock guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace plat
{

// Ptr owns an object (unique_ptr or shared_ptr); handles are First, First + Step, ...
template <class Ptr, uintptr_t First, uintptr_t Step>
class HandlePages
{
public:
    // The handle the next Add gives.
    uintptr_t Next() const { return First + Step * m_issued; }
    uintptr_t Add(Ptr object)
    {
        const size_t n = m_issued++;
        const size_t page = n >> kPageBits;
        if (page >= m_pages.size())
            m_pages.push_back(std::make_unique<Page>());
        Page& p = *m_pages[page];
        p.slots[n & kSlotMask] = std::move(object);
        p.live++;
        return First + Step * n;
    }
    // The handle's object, or null.
    const Ptr* Find(uintptr_t h) const
    {
        size_t page, slot;
        if (!Place(h, &page, &slot))
            return nullptr;
        const Ptr& p = m_pages[page]->slots[slot];
        return p ? &p : nullptr;
    }
    // Takes the handle's object out (empty when it has none), for the caller to release.
    Ptr Erase(uintptr_t h)
    {
        size_t page, slot;
        if (!Place(h, &page, &slot) || !m_pages[page]->slots[slot])
            return Ptr();
        Page& p = *m_pages[page];
        Ptr out = std::move(p.slots[slot]);
        p.slots[slot] = Ptr();
        // A page whose handles are all given out and gone is no longer needed.
        if (--p.live == 0 && (page + 1) << kPageBits <= m_issued)
            m_pages[page].reset();
        return out;
    }
    // Calls visit for every object, oldest first.
    template <typename F>
    void ForEach(F&& visit) const
    {
        for (const auto& page : m_pages)
            if (page)
                for (const auto& o : page->slots)
                    if (o)
                        visit(o.get());
    }

private:
    static constexpr size_t kPageBits = 9;
    static constexpr size_t kSlotMask = (size_t(1) << kPageBits) - 1;
    struct Page
    {
        Ptr slots[size_t(1) << kPageBits];
        size_t live = 0;
    };
    bool Place(uintptr_t h, size_t* page, size_t* slot) const
    {
        if (h < First || (h - First) % Step != 0 || (h - First) / Step >= m_issued)
            return false;
        const size_t n = (h - First) / Step;
        *page = n >> kPageBits;
        *slot = n & kSlotMask;
        return m_pages[*page] != nullptr;
    }
    std::vector<std::unique_ptr<Page>> m_pages;
    size_t m_issued = 0;
};

} // namespace plat
