// The z-order: each parent's children as a linked list with order keys, and the rules that place a
// window in it (topmost windows in front, owned windows above their owners).
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace plat::user
{

namespace
{

constexpr uint64_t kKeySpan = uint64_t(1) << 62; // keys lie in (0, kKeySpan)
constexpr uint64_t kKeyStep = uint64_t(1) << 32; // the distance kept at either end of the list

void Spread(Window* from, Window* to, uint64_t base, uint64_t size, size_t count)
{
    const uint64_t spacing = size / (count + 1);
    uint64_t key = base;
    for (Window* w = from;; w = w->zNext)
    {
        key += spacing;
        w->zKey = key;
        if (w == to)
            break;
    }
}

} // namespace

std::vector<HWND> ZOrderList::Handles() const
{
    std::vector<HWND> out;
    out.reserve(m_count);
    for (const Window* w = m_first; w; w = w->zNext)
        out.push_back(w->hwnd);
    return out;
}

uint64_t ZOrderList::Place(const Window* before)
{
    return before ? before->zKey : UINT64_MAX;
}

void ZOrderList::InsertBefore(Window* w, Window* before)
{
    Window* after = before ? before->zPrev : m_last;
    w->zList = this;
    w->zPrev = after;
    w->zNext = before;
    (after ? after->zNext : m_first) = w;
    (before ? before->zPrev : m_last) = w;
    ++m_count;
    if (m_indexed)
        m_byId[static_cast<int>(w->idOrMenu)].insert(w);
    else if (m_mayIndex && m_count > kIndexFrom)
        BuildIndex();
    if (!after && !before)
    {
        w->zKey = kKeySpan / 2;
        return;
    }
    const uint64_t lo = after ? after->zKey : 0, hi = before ? before->zKey : kKeySpan;
    if (hi - lo < 2)
    {
        MakeRoom(w);
        return;
    }
    const uint64_t step = std::min(kKeyStep, (hi - lo) / 2);
    w->zKey = !before ? lo + step : !after ? hi - step : lo + (hi - lo) / 2;
}

void ZOrderList::BuildIndex()
{
    for (Window* w = m_first; w; w = w->zNext)
        m_byId[static_cast<int>(w->idOrMenu)].insert(w);
    m_indexed = true;
}

void ZOrderList::MakeRoom(Window* w)
{
    // The smallest aligned block of keys around w's neighbour that is sparse enough (at most
    // (2/1.5)^i windows in a block of 2^i keys) gets its windows spread evenly over it.
    const uint64_t anchor = (w->zPrev ? w->zPrev : w->zNext)->zKey;
    Window *left = w, *right = w;
    size_t count = 1;
    for (int i = 1; i < 62; ++i)
    {
        const uint64_t size = uint64_t(1) << i, base = anchor & ~(size - 1), top = base + size;
        while (left->zPrev && left->zPrev->zKey >= base)
        {
            left = left->zPrev;
            ++count;
        }
        while (right->zNext && right->zNext->zKey < top)
        {
            right = right->zNext;
            ++count;
        }
        if (double(count) * std::pow(1.5, i) < double(size))
        {
            Spread(left, right, base, size, count);
            return;
        }
    }
    Spread(m_first, m_last, 0, kKeySpan, m_count);
}

void ZOrderList::Remove(Window* w)
{
    if (w->zList != this)
        return;
    (w->zPrev ? w->zPrev->zNext : m_first) = w->zNext;
    (w->zNext ? w->zNext->zPrev : m_last) = w->zPrev;
    w->zPrev = w->zNext = nullptr;
    w->zList = nullptr;
    --m_count;
    if (!m_indexed)
        return;
    auto it = m_byId.find(static_cast<int>(w->idOrMenu));
    if (it != m_byId.end() && it->second.erase(w) && it->second.empty())
        m_byId.erase(it);
}

Window* ZOrderList::WithId(int id) const
{
    if (!m_indexed)
    {
        for (Window* w = m_first; w; w = w->zNext)
            if (static_cast<int>(w->idOrMenu) == id)
                return w;
        return nullptr;
    }
    auto it = m_byId.find(id);
    if (it == m_byId.end())
        return nullptr;
    Window* first = nullptr;
    for (Window* w : it->second)
        if (!first || w->zKey < first->zKey)
            first = w;
    return first;
}

void ZOrderList::Renumber(Window* w, UINT_PTR idOrMenu)
{
    if (!Holds(w) || !m_indexed)
    {
        w->idOrMenu = idOrMenu;
        return;
    }
    auto it = m_byId.find(static_cast<int>(w->idOrMenu));
    if (it != m_byId.end() && it->second.erase(w) && it->second.empty())
        m_byId.erase(it);
    w->idOrMenu = idOrMenu;
    m_byId[static_cast<int>(idOrMenu)].insert(w);
}

void SetIdOrMenu(Window* w, UINT_PTR idOrMenu)
{
    if (Window* parent = Find(w->parent))
        parent->children.Renumber(w, idOrMenu);
    else
        w->idOrMenu = idOrMenu;
}

void SetOwner(Window* w, HWND owner)
{
    if (w->owner == owner)
        return;
    if (Window* old = Find(w->owner))
        old->owned.erase(w->hwnd);
    w->owner = owner;
    if (Window* now = Find(owner))
        now->owned.insert(w->hwnd);
}

void ZOrderRemove(Window* w)
{
    if (Window* parent = Find(w->parent))
        parent->children.Remove(w);
}

namespace
{

// The windows that w owns, directly or through others, in `list`, nearest the top first.
std::vector<Window*> OwnedIn(const Window* w, const ZOrderList& list, uint64_t from)
{
    std::vector<Window*> out;
    if (w->owned.empty())
        return out;
    // The windows met so far (an owner cycle, set through GWLP_HWNDPARENT, ends at one met before):
    // `seen` in the order met, which is also the walk's queue, and a set beside it once they are many.
    constexpr size_t kWalkSeen = 16;
    std::vector<const Window*> seen;
    seen.reserve(kWalkSeen);
    seen.push_back(w);
    std::unordered_set<const Window*> seenSet;
    const auto firstMeeting = [&](const Window* x)
    {
        if (seenSet.empty() && seen.size() < kWalkSeen)
        {
            if (std::find(seen.begin(), seen.end(), x) != seen.end())
                return false;
        }
        else
        {
            if (seenSet.empty())
                seenSet.insert(seen.begin(), seen.end());
            if (!seenSet.insert(x).second)
                return false;
        }
        seen.push_back(x);
        return true;
    };
    for (size_t next = 0; next < seen.size(); ++next)
        for (HWND h : seen[next]->owned)
            if (Window* x = Find(h); x && firstMeeting(x) && list.Holds(x) && x->zKey >= from)
                out.push_back(x);
    std::sort(out.begin(), out.end(), [](const Window* a, const Window* b) { return a->zKey < b->zKey; });
    return out;
}

} // namespace

void ZOrderInsert(Window* w, HWND after, bool moveOwner)
{
    Window* parent = Find(w->parent);
    if (!parent)
        return;
    ZOrderList& list = parent->children;
    list.Remove(w);
    const bool topLevel = IsTopLevel(w);
    if (topLevel && after == HWND_TOPMOST)
        w->exStyle |= WS_EX_TOPMOST;
    else if (topLevel && (after == HWND_NOTOPMOST || after == HWND_BOTTOM))
        w->exStyle &= ~WS_EX_TOPMOST;
    const bool topmost = topLevel && (w->exStyle & WS_EX_TOPMOST);
    // The band of this window: topmost windows stay in front of the others. Places are given as the
    // window they go right above (null: the bottom).
    Window *bandStart = list.First(), *bandEnd = nullptr;
    if (topLevel)
    {
        Window* firstNormal = list.First();
        while (firstNormal && (firstNormal->exStyle & WS_EX_TOPMOST))
            firstNormal = firstNormal->zNext;
        bandStart = topmost ? list.First() : firstNormal;
        bandEnd = topmost ? firstNormal : nullptr;
    }
    Window* pos = bandStart;
    if (after == HWND_BOTTOM)
        pos = bandEnd;
    else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST)
    {
        if (Window* sibling = Find(after); list.Holds(sibling))
        {
            pos = sibling->zNext;
            if (ZOrderList::Place(pos) < ZOrderList::Place(bandStart))
                pos = bandStart;
            else if (ZOrderList::Place(pos) > ZOrderList::Place(bandEnd))
                pos = bandEnd;
        }
    }
    if (!topLevel)
    {
        list.InsertBefore(w, pos);
        return;
    }
    // Owned windows stay above their owners. Left where its owner is, w cannot go below it.
    // An owner loop (closed through GWLP_HWNDPARENT) is walked once round.
    std::vector<Window*> owners;
    for (Window* o = Find(w->owner); o && o != w && std::find(owners.begin(), owners.end(), o) == owners.end();
         o = Find(o->owner))
        owners.push_back(o);
    if (!moveOwner)
        for (Window* o : owners)
            if (list.Holds(o) && o->zKey < ZOrderList::Place(pos))
                pos = o;
    // The windows w owns come along in front of it.
    std::vector<Window*> group = OwnedIn(w, list, ZOrderList::Place(pos));
    // They leave from at or below the place, which moves down past those of them it held.
    auto byKey = [](const Window* a, const Window* b) { return a->zKey < b->zKey; };
    while (pos && std::binary_search(group.begin(), group.end(), pos, byKey))
        pos = pos->zNext;
    for (Window* x : group)
        list.Remove(x);
    group.push_back(w);
    for (Window* x : group)
        list.InsertBefore(x, pos);
    if (!moveOwner)
        return;
    // Each owner up the chain follows right below the window it owns, with the other windows it owns
    // that were below that window.
    Window* below = w;
    for (Window* o : owners)
    {
        if (o->parent != w->parent)
            break;
        std::vector<Window*> moving = OwnedIn(o, list, below->zKey + 1);
        moving.push_back(o);
        for (Window* x : moving)
            list.Remove(x);
        Window* next = below->zNext;
        for (Window* x : moving)
            list.InsertBefore(x, next);
        below = o;
    }
}

} // namespace plat::user
