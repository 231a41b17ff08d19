// Per-thread message queues: sending, posting, retrieval in the platform's priority order (sent,
// posted, input, quit, paint, timer), dispatching, timers and waiting.
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelWait.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserTesting.h"

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace plat::user
{

namespace
{

struct SentMessage
{
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool notify = false;        // SendNotifyMessage: nobody waits for the answer
    std::function<void()> task; // RunInThread
    LRESULT result = 0;
    bool done = false;      // answered (returned or replied)
    bool abandoned = false; // the sender stopped waiting
};
using SentPtr = std::shared_ptr<SentMessage>;

struct InputEntry
{
    uint64_t serial = 0;
    RawInput raw;
    bool cooking = false; // a pass is asking windows about it: nested passes leave it alone
    bool cooked = false;
    MSG msg{};
};

struct Timer
{
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;
    UINT interval = 0;
    uint32_t prevOfWindow = UINT32_MAX; // the window's other timers (Timers keeps them), by record number
    uint32_t nextOfWindow = UINT32_MAX;
};

// A thread's timers: records in one array (freed ones reused), found by window and id through runs
// of sixteen consecutive ids (a run holds its timers' record numbers; an open-addressing table finds
// the run), and ordered by due time in a heap, so that the pump looks at the earliest only, with no
// allocation once the arrays have grown. Heap entries carry the due time and turn themselves, so
// ordering reads no record; each window's timers are linked, so a window's destruction takes them
// without a search. Setting one costs O(1) expected (a new entry rarely climbs far); killing one
// leaves its entry in the heap, stale, and costs O(1) amortised: a stale entry goes when it reaches
// the top (which is always live), and the heap is rebuilt without them once they outnumber the live
// ones. Among 100k timers the cost is cache misses: the table has a slot per run, not per timer, so
// it stays small enough to be cached, and timers numbered in sequence (as programs number them) share
// runs, laid out in the order they were made.
class Timers
{
public:
    const Timer* Earliest() const { return HeapSize() == 0 ? nullptr : &m_records[At(0).record]; }
    // The earliest of the timers that `matches` accepts: the heap's top when it does, else a scan.
    template <typename F>
    const Timer* EarliestWhere(F&& matches) const
    {
        if (HeapSize() == 0 || matches(Earliest()))
            return Earliest();
        const Entry* best = nullptr;
        for (size_t i = 0; i < HeapSize(); ++i)
            if (const Entry& e = At(i); !Stale(e) && (!best || Before(e, *best)) && matches(&m_records[e.record]))
                best = &e;
        return best ? &m_records[best->record] : nullptr;
    }
    // The record stays where it is until the next Add.
    Timer* Find(HWND hwnd, UINT_PTR id)
    {
        const size_t slot = SlotOf(hwnd, id);
        if (m_slots.empty() || m_slots[slot].run == kNone)
            return nullptr;
        const uint32_t at = m_runs[m_slots[slot].run].records[id % kRun];
        return at == kNone ? nullptr : &m_records[at];
    }
    // The timer must be new: Find did not find its window and id.
    void Add(const Timer& t)
    {
        uint32_t at;
        if (m_free != kNone)
        {
            at = m_free;
            m_free = m_records[at].nextOfWindow;
        }
        else
        {
            at = uint32_t(m_records.size());
            m_records.emplace_back();
            m_places.emplace_back();
        }
        Timer& in = m_records[at];
        in = t;
        Run& run = RunFor(t.hwnd, t.id);
        run.records[t.id % kRun] = at;
        ++run.live;
        ++m_count;
        // Order of setting: of two timers due at once, the one set first fires first.
        if (m_nextSerial == UINT32_MAX)
            Renumber();
        if (m_heap.empty())
            m_heap.resize(kPad);
        const uint32_t serial = m_nextSerial++;
        m_heap.push_back(Entry{in.due, serial, at});
        m_places[at] = Place{uint32_t(HeapSize() - 1), serial};
        SiftUp(HeapSize() - 1);
        uint32_t& first = m_ofWindow.try_emplace(t.hwnd, kNone).first->second;
        in.prevOfWindow = kNone;
        in.nextOfWindow = first;
        if (first != kNone)
            m_records[first].prevOfWindow = at;
        first = at;
    }
    void SetDue(Timer* t, uint64_t due)
    {
        t->due = due;
        const uint32_t i = m_places[size_t(t - m_records.data())].heapAt;
        At(i).due = due;
        Resettle(i);
        DropStaleTop();
    }
    bool Remove(HWND hwnd, UINT_PTR id)
    {
        if (m_slots.empty())
            return false;
        const size_t slot = SlotOf(hwnd, id);
        if (m_slots[slot].run == kNone)
            return false;
        const uint32_t at = m_runs[m_slots[slot].run].records[id % kRun];
        if (at == kNone)
            return false;
        Unindex(slot, id);
        Timer& t = m_records[at];
        if (t.nextOfWindow != kNone)
            m_records[t.nextOfWindow].prevOfWindow = t.prevOfWindow;
        if (t.prevOfWindow != kNone)
            m_records[t.prevOfWindow].nextOfWindow = t.nextOfWindow;
        else if (t.nextOfWindow != kNone)
            m_ofWindow[hwnd] = t.nextOfWindow;
        else
            m_ofWindow.erase(hwnd);
        Free(at);
        LeftHeap();
        return true;
    }
    void RemoveWindow(HWND hwnd)
    {
        auto first = m_ofWindow.find(hwnd);
        if (first == m_ofWindow.end())
            return;
        for (uint32_t at = first->second; at != kNone;)
        {
            Timer& t = m_records[at];
            const uint32_t next = t.nextOfWindow;
            Unindex(SlotOf(hwnd, t.id), t.id);
            Free(at);
            at = next;
        }
        LeftHeap();
        m_ofWindow.erase(first);
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // Sixteen consecutive ids of one window (those with the same id / kRun): the record numbers of
    // their timers, kNone where there is none. A run is freed with its last timer.
    static constexpr size_t kRun = 16;
    struct Run
    {
        HWND hwnd = nullptr;
        UINT_PTR first = 0; // id / kRun
        uint32_t live = 0;  // timers in the run
        uint32_t records[kRun];
    };
    // A run's number and its key's hash, so that neither probing nor moving entries back reads the
    // runs of other keys; an empty slot holds kNone.
    struct Slot
    {
        uint32_t run = kNone;
        uint32_t hash = 0;
    };
    // 16 bytes, so that a node's four children fill one cache line (see kPad).
    struct Entry
    {
        uint64_t due;
        uint32_t serial; // the order of setting; renumbered before it would wrap
        uint32_t record;
    };
    // Memory aligned to cache lines, for the heap.
    template <class T>
    struct LineAligned
    {
        using value_type = T;
        LineAligned() = default;
        template <class U>
        LineAligned(const LineAligned<U>&)
        {
        }
        T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(64))); }
        void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t(64)); }
        friend bool operator==(const LineAligned&, const LineAligned&) { return true; }
    };
    static uint32_t Hash(HWND hwnd, UINT_PTR id)
    {
        uint64_t h =
            (reinterpret_cast<uintptr_t>(hwnd) ^ (uint64_t(id / kRun) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        return uint32_t(h);
    }
    // The slot that holds the run of the key's id, else the empty slot where it would go (linear
    // probing; the table is at most half full).
    size_t SlotOf(HWND hwnd, UINT_PTR id) const
    {
        if (m_slots.empty())
            return 0;
        const uint32_t h = Hash(hwnd, id);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask)
        {
            const Slot& s = m_slots[i];
            if (s.run == kNone)
                return i;
            if (s.hash == h && m_runs[s.run].hwnd == hwnd && m_runs[s.run].first == id / kRun)
                return i;
        }
    }
    // The run of the key's id, made when there is none.
    Run& RunFor(HWND hwnd, UINT_PTR id)
    {
        size_t slot = SlotOf(hwnd, id);
        if (!m_slots.empty() && m_slots[slot].run != kNone)
            return m_runs[m_slots[slot].run];
        if (2 * (m_runCount + 1) > m_slots.size())
        {
            Grow();
            slot = SlotOf(hwnd, id);
        }
        uint32_t r;
        if (!m_freeRuns.empty())
        {
            r = m_freeRuns.back();
            m_freeRuns.pop_back();
        }
        else
        {
            r = uint32_t(m_runs.size());
            m_runs.emplace_back();
        }
        Run& run = m_runs[r];
        run.hwnd = hwnd;
        run.first = id / kRun;
        run.live = 0;
        std::fill(std::begin(run.records), std::end(run.records), kNone);
        m_slots[slot] = Slot{r, Hash(hwnd, id)};
        ++m_runCount;
        return run;
    }
    // Takes the id out of its run (in the slot given), and the run out of the table when it was the
    // run's last.
    void Unindex(size_t slot, UINT_PTR id)
    {
        const uint32_t r = m_slots[slot].run;
        Run& run = m_runs[r];
        run.records[id % kRun] = kNone;
        --m_count;
        if (--run.live == 0)
        {
            LeaveSlot(slot);
            m_freeRuns.push_back(r);
        }
    }
    // Empties a slot and moves back the entries after it that probed past it (no tombstones).
    void LeaveSlot(size_t hole)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = (hole + 1) & mask; m_slots[i].run != kNone; i = (i + 1) & mask)
        {
            const size_t home = m_slots[i].hash & mask;
            // The entry may fill the hole unless its home lies cyclically in (hole, i].
            if (((i - home) & mask) >= ((i - hole) & mask))
            {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot{};
        --m_runCount;
    }
    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot& s : old)
            if (s.run != kNone)
            {
                size_t i = s.hash & mask;
                while (m_slots[i].run != kNone)
                    i = (i + 1) & mask;
                m_slots[i] = s;
            }
    }
    // The record's entry stays in the heap, stale.
    void Free(uint32_t at)
    {
        m_records[at].nextOfWindow = m_free;
        m_places[at].heapAt = kNone;
        m_free = at;
        ++m_stale;
    }
    bool Stale(const Entry& e) const
    {
        const Place& p = m_places[e.record];
        return p.heapAt == kNone || p.serial != e.serial;
    }
    // Due time, then the order of setting: of two timers due at once, the one set first fires first.
    static bool Before(const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.serial < b.serial; }
    // The heap's i-th entry: the array starts with kPad unused entries, so that the children of a
    // node (4i+1 .. 4i+4) start at a cache line.
    static constexpr size_t kPad = 3;
    Entry& At(size_t i) { return m_heap[i + kPad]; }
    const Entry& At(size_t i) const { return m_heap[i + kPad]; }
    size_t HeapSize() const { return m_heap.empty() ? 0 : m_heap.size() - kPad; }
    // Serials 0, 1, ... in the live entries' order, which the heap's order keeps.
    void Renumber()
    {
        Rebuild();
        std::vector<uint32_t> order(HeapSize());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = uint32_t(i);
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return Before(At(a), At(b)); });
        for (size_t k = 0; k < order.size(); ++k)
        {
            At(order[k]).serial = uint32_t(k);
            m_places[At(order[k]).record].serial = uint32_t(k);
        }
        m_nextSerial = uint32_t(order.size());
    }
    // After timers went: the heap empties with the last, is rebuilt when stale entries outnumber the
    // live ones, and otherwise loses the stale entries at its top.
    void LeftHeap()
    {
        if (m_count == 0)
        {
            m_heap.clear();
            m_stale = 0;
        }
        else if (m_stale > m_count)
            Rebuild();
        else
            DropStaleTop();
    }
    // The heap of the live entries only (bottom-up, O(n)).
    void Rebuild()
    {
        size_t n = 0;
        for (size_t i = 0; i < HeapSize(); ++i)
            if (!Stale(At(i)))
                At(n++) = At(i);
        m_heap.resize(n ? n + kPad : 0);
        for (size_t i = 0; i < n; ++i)
            m_places[At(i).record].heapAt = uint32_t(i);
        for (size_t i = n; i-- > 0;)
            SiftDown(i);
        m_stale = 0;
    }
    void DropStaleTop()
    {
        while (HeapSize() > 0 && Stale(At(0)))
        {
            const Entry last = m_heap.back();
            m_heap.pop_back();
            --m_stale;
            if (HeapSize() > 0)
            {
                Put(0, last);
                SiftDown(0);
            }
        }
    }
    // A stale entry's record may be free or another timer's: only a live entry notes its place.
    void Put(size_t i, const Entry& e)
    {
        At(i) = e;
        if (Place& p = m_places[e.record]; p.serial == e.serial && p.heapAt != kNone)
            p.heapAt = uint32_t(i);
    }
    // A four-way heap: half the levels of a binary one, and a node's children share a cache line,
    // so that a sift among 100k timers touches few lines.
    static constexpr size_t kArity = 4;
    static size_t Parent(size_t i) { return (i - 1) / kArity; }
    void SiftUp(size_t i)
    {
        const Entry e = At(i);
        while (i > 0 && Before(e, At(Parent(i))))
        {
            Put(i, At(Parent(i)));
            i = Parent(i);
        }
        Put(i, e);
    }
    void SiftDown(size_t i)
    {
        const Entry e = At(i);
        const size_t n = HeapSize();
        for (;;)
        {
            const size_t first = kArity * i + 1;
            if (first >= n)
                break;
            size_t c = first;
            for (size_t k = first + 1; k < std::min(first + kArity, n); ++k)
                if (Before(At(k), At(c)))
                    c = k;
            if (!Before(At(c), e))
                break;
            Put(i, At(c));
            i = c;
        }
        Put(i, e);
    }
    void Resettle(size_t i)
    {
        if (i > 0 && Before(At(i), At(Parent(i))))
            SiftUp(i);
        else
            SiftDown(i);
    }
    std::vector<Timer> m_records;
    // Each record's entry in the heap, beside the records in an array of their own (8 bytes each), so
    // that sifting and rebuilding read and write no record: its place (kNone when the record is free)
    // and its turn; an entry whose record has another turn, or none, is stale.
    struct Place
    {
        uint32_t heapAt = kNone;
        uint32_t serial = 0;
    };
    std::vector<Place> m_places;
    uint32_t m_free = kNone; // freed records, linked through nextOfWindow
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_freeRuns;
    std::vector<Slot> m_slots;                     // a power of two long
    size_t m_runCount = 0;                         // runs in the table
    size_t m_count = 0;                            // timers
    std::unordered_map<HWND, uint32_t> m_ofWindow; // the first of each window's timers
    std::vector<Entry, LineAligned<Entry>> m_heap; // kPad entries, then the heap
    uint32_t m_nextSerial = 0;
    size_t m_stale = 0; // entries in the heap whose timers went
};

// The windows that need painting, in the order they came to need it; found, added and removed in
// O(1), so a thread with thousands of windows to paint does not walk them for each one.
class PaintQueue
{
public:
    using const_iterator = std::list<HWND>::const_iterator;
    bool empty() const { return m_order.empty(); }
    const_iterator begin() const { return m_order.begin(); }
    const_iterator end() const { return m_order.end(); }
    bool Contains(HWND hwnd) const { return m_at.count(hwnd) != 0; }
    bool Add(HWND hwnd)
    {
        if (Contains(hwnd))
            return false;
        // Nodes of windows painted before serve again: a window goes in and out on every paint.
        if (m_spareOrder.empty())
            m_order.push_back(hwnd);
        else
        {
            m_order.splice(m_order.end(), m_spareOrder, m_spareOrder.begin());
            m_order.back() = hwnd;
        }
        if (m_spareAt.empty())
            m_at.emplace(hwnd, std::prev(m_order.end()));
        else
        {
            Node node = std::move(m_spareAt.back());
            m_spareAt.pop_back();
            node.key() = hwnd;
            node.mapped() = std::prev(m_order.end());
            m_at.insert(std::move(node));
        }
        return true;
    }
    void Remove(HWND hwnd)
    {
        auto it = m_at.find(hwnd);
        if (it == m_at.end())
            return;
        if (m_spareAt.size() < kSpare)
        {
            m_spareOrder.splice(m_spareOrder.end(), m_order, it->second);
            m_spareAt.push_back(m_at.extract(it));
            return;
        }
        m_order.erase(it->second);
        m_at.erase(it);
    }

private:
    using At = std::unordered_map<HWND, std::list<HWND>::iterator>;
    using Node = At::node_type;
    static constexpr size_t kSpare = 64;
    std::list<HWND> m_order;
    At m_at;
    std::list<HWND> m_spareOrder; // as many nodes as m_spareAt holds
    std::vector<Node> m_spareAt;
};

struct PostedMessage
{
    MSG msg{};
    ULONG_PTR extraInfo = 0;
};

// Everything here is guarded by SchedLock().
struct Queue
{
    std::deque<SentPtr> sent;
    std::deque<PostedMessage> posted;
    std::deque<InputEntry> input;
    bool quit = false;
    int quitCode = 0;
    Timers timers;
    PaintQueue paint;
    uint64_t changes = 0; // bumped by every arrival, so a waiter knows to look again
    DWORD wakeBits = 0;   // QS_ bits of arrivals since GetQueueStatus last looked
    uint64_t nextSerial = 1;
    UINT_PTR nextThreadTimer = 1;
};

// The last message the thread retrieved, for GetMessagePos, GetMessageTime and
// GetMessageExtraInfo: the thread's own, so they need no lock.
thread_local MSG t_lastMessage{};
thread_local ULONG_PTR t_lastExtraInfo = 0;

std::map<uint32_t, Queue>& Queues()
{
    static auto* q = new std::map<uint32_t, Queue>;
    return *q;
}

Queue& Q(uint32_t tid)
{
    return Queues()[tid];
}

// The calling thread's queue, SchedLock() held. Queues are never erased and map nodes never move,
// so the thread keeps the pointer rather than look it up on every pass (again if its id changed).
Queue& OwnQueue()
{
    thread_local uint32_t ownId = 0;
    thread_local Queue* own = nullptr;
    if (const uint32_t id = CurrentThreadId(); id != ownId || !own)
    {
        own = &Q(id);
        ownId = id;
    }
    return *own;
}

// Sent messages this thread is processing, innermost last (only their own thread looks).
thread_local std::vector<SentPtr> t_inSend;

void Arrived(Queue& q, DWORD bits)
{
    q.changes++;
    q.wakeBits |= bits;
    WakeWaiters();
}

DWORD InputBits(UINT message)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return QS_KEY;
    return message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
}

DWORD CurrentStatus(Queue& q, uint64_t now)
{
    DWORD bits = 0;
    if (!q.posted.empty() || q.quit)
        bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    for (auto& e : q.input)
        bits |= InputBits(e.raw.message);
    if (!q.sent.empty())
        bits |= QS_SENDMESSAGE;
    if (!q.paint.empty())
        bits |= QS_PAINT;
    if (const Timer* t = q.timers.Earliest(); t && t->due <= now)
        bits |= QS_TIMER;
    return bits;
}

// Does the message's window pass a GetMessage/PeekMessage window filter? Lock() held.
bool MatchesWindow(HWND msgHwnd, HWND filter)
{
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return msgHwnd == nullptr;
    return msgHwnd == filter || IsChild(filter, msgHwnd);
}

bool MatchesRange(UINT message, UINT min, UINT max)
{
    if (min == 0 && max == 0)
        return true;
    if (min <= max)
        return message >= min && message <= max;
    return message >= min || message <= max; // a reversed range excludes the part between
}

// Which kinds of message a PeekMessage with PM_QS_ flags accepts.
bool KindAllowed(UINT flags, DWORD kindBits)
{
    UINT qs = flags >> 16;
    return qs == 0 || (qs & kindBits);
}

// Whether a message range can hold a message cooked from input: keys, and mouse messages of the
// client or the non-client area.
bool RangeMayHoldInput(UINT min, UINT max)
{
    const auto meets = [&](UINT first, UINT last)
    {
        for (UINT m : {first, last, min, max})
            if (MatchesRange(m, min, max) && m >= first && m <= last)
                return true;
        return false;
    };
    return meets(WM_KEYFIRST, WM_KEYLAST) || meets(WM_MOUSEFIRST, WM_MOUSELAST) ||
           meets(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK);
}

// `proc`, when given, is the window's procedure as the caller has just read it.
LRESULT CallWithHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromThisThread, WNDPROC proc = nullptr)
{
    if (HasHook(WH_CALLWNDPROC))
    {
        CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
        CallHooks(WH_CALLWNDPROC, HC_ACTION, fromThisThread, reinterpret_cast<LPARAM>(&cwp));
        proc = nullptr; // the hook may have subclassed the window
    }
    LRESULT result = CallProc(proc ? proc : ProcOf(hwnd), hwnd, msg, wParam, lParam);
    if (HasHook(WH_CALLWNDPROCRET))
    {
        CWPRETSTRUCT ret{result, lParam, wParam, msg, hwnd};
        CallHooks(WH_CALLWNDPROCRET, HC_ACTION, fromThisThread, reinterpret_cast<LPARAM>(&ret));
    }
    return result;
}

// What a pass over the queue found waiting when it began (see ProcessSentMessages).
struct QueueLook
{
    uint64_t changes = 0;
    bool posted = false;
    bool input = false;
    bool quit = false;
    bool paint = false;
    bool timers = false;
};

// Runs every message other threads sent to this one. Returns whether any ran. With `look`, the
// look at the queue that finds no sent message left also notes what else waits, and makes what
// is in the queue no longer new (GetQueueStatus), for a pass that retrieves a message.
bool ProcessSentMessages(QueueLook* look = nullptr)
{
    bool any = false;
    for (;;)
    {
        SentPtr sm;
        {
            std::lock_guard<std::mutex> sl(SchedLock());
            Queue& q = OwnQueue();
            while (!q.sent.empty() && q.sent.front()->abandoned)
                q.sent.pop_front();
            if (q.sent.empty())
            {
                if (look)
                {
                    *look = QueueLook{q.changes, !q.posted.empty(), !q.input.empty(),
                                      q.quit,    !q.paint.empty(),  q.timers.Earliest() != nullptr};
                    q.wakeBits = 0;
                }
                return any;
            }
            sm = q.sent.front();
            q.sent.pop_front();
        }
        any = true;
        LRESULT result = 0;
        if (sm->task)
            sm->task();
        else
        {
            t_inSend.push_back(sm);
            result = IsWindow(sm->hwnd) ? CallWithHooks(sm->hwnd, sm->msg, sm->wParam, sm->lParam, false) : 0;
            t_inSend.pop_back();
        }
        std::lock_guard<std::mutex> sl(SchedLock());
        if (!sm->done)
        {
            sm->result = result;
            sm->done = true;
        }
        WakeWaiters();
    }
}

// Sends to a window of another thread and waits for the answer, running messages sent to this
// thread meanwhile (unless SMTO_BLOCK). Returns false on time-out.
bool SendToThread(uint32_t target, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, uint64_t deadline, bool block,
                  LRESULT* result)
{
    const uint32_t self = CurrentThreadId();
    auto sm = std::make_shared<SentMessage>();
    sm->hwnd = hwnd;
    sm->msg = msg;
    sm->wParam = wParam;
    sm->lParam = lParam;
    {
        std::lock_guard<std::mutex> sl(SchedLock());
        Queue& q = Q(target);
        q.sent.push_back(sm);
        Arrived(q, QS_SENDMESSAGE);
    }
    for (;;)
    {
        if (!block)
            ProcessSentMessages();
        std::unique_lock<std::mutex> sl(SchedLock());
        if (sm->done)
        {
            *result = sm->result;
            return true;
        }
        WaitSpec spec;
        spec.kind = WaitKind::Message;
        spec.deadline = deadline;
        spec.what = "SendMessage to another thread";
        Queue& own = Q(self);
        bool woke = BlockUntil(
            sl, [&] { return sm->done || (!block && !own.sent.empty()); }, spec);
        if (!woke && !sm->done)
        {
            sm->abandoned = true;
            return false;
        }
    }
}

struct PeekResult
{
    bool found = false;
    uint64_t changesSeen = 0;
    uint64_t nextDue = kNoDeadline; // earliest time a timer or hover matching the filter comes due
};

// One pass over the queue in priority order. A kind of message that was not waiting when the pass
// began is not looked for: what this thread adds meanwhile is noted as it is added (a hover, the
// effects of cooking input), and what another thread adds bumps the changes the pass saw, so that a
// wait after it returns at once.
PeekResult PeekOnce(MSG* out, HWND filter, UINT min, UINT max, UINT flags)
{
    const uint32_t self = CurrentThreadId();
    const bool remove = flags & PM_REMOVE;
    PeekResult r;
    QueueLook look;
    ProcessSentMessages(&look);
    r.changesSeen = look.changes;

    // A hover that came due is posted like the platform's own timer would.
    MSG hover;
    if (TakeDueHover(self, &hover))
    {
        PostMessageInternal(self, hover.hwnd, hover.message, hover.wParam, hover.lParam);
        look.posted = true;
    }

    // Posted messages.
    if (look.posted && KindAllowed(flags, QS_POSTMESSAGE))
    {
        Guard g(Lock());
        std::lock_guard<std::mutex> sl(SchedLock());
        Queue& q = OwnQueue();
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it)
        {
            if (!MatchesWindow(it->msg.hwnd, filter) || !MatchesRange(it->msg.message, min, max))
                continue;
            *out = it->msg;
            if (remove)
            {
                t_lastExtraInfo = it->extraInfo;
                q.posted.erase(it);
            }
            r.found = true;
            return r;
        }
    }

    // Input, cooked into window messages in arrival order. A look for other messages (the paint
    // a loop waits for) leaves input alone.
    if (look.input && KindAllowed(flags, QS_INPUT) && RangeMayHoldInput(min, max))
    {
        // Cooking asks windows, which may post, invalidate or set timers: look at every kind.
        look = QueueLook{look.changes, true, true, true, true, true};
        for (size_t i = 0;; ++i)
        {
            InputEntry entry;
            {
                std::lock_guard<std::mutex> sl(SchedLock());
                Queue& q = OwnQueue();
                if (i >= q.input.size())
                    break;
                if (q.input[i].cooking)
                    continue;
                if (!q.input[i].cooked)
                    q.input[i].cooking = true;
                entry = q.input[i];
            }
            bool keep = true;
            const bool cookedNow = !entry.cooked;
            if (cookedNow)
            {
                keep = CookInput(entry.raw, &entry.msg);
                entry.cooked = true;
                entry.cooking = false;
            }
            auto eraseEntry = [&]
            {
                std::lock_guard<std::mutex> sl(SchedLock());
                Queue& q = OwnQueue();
                for (auto it = q.input.begin(); it != q.input.end(); ++it)
                    if (it->serial == entry.serial)
                    {
                        q.input.erase(it);
                        return;
                    }
            };
            if (!keep)
            {
                eraseEntry();
                // Input that goes to no window can still post (the leave of a tracked window), after
                // this pass looked at the posted messages: look again, so it is not left behind.
                bool posted = false;
                if (KindAllowed(flags, QS_POSTMESSAGE))
                {
                    Guard g(Lock());
                    std::lock_guard<std::mutex> sl(SchedLock());
                    for (const auto& waiting : OwnQueue().posted)
                        posted = posted || (MatchesWindow(waiting.msg.hwnd, filter) &&
                                            MatchesRange(waiting.msg.message, min, max));
                }
                if (posted)
                    return PeekOnce(out, filter, min, max, flags);
                --i;
                continue;
            }
            bool matches;
            {
                Guard g(Lock());
                matches = MatchesWindow(entry.msg.hwnd, filter) && MatchesRange(entry.msg.message, min, max);
            }
            // A key goes to the window that has the focus when the key is taken: one that this look
            // passes over stays raw, so that keys typed ahead follow the focus the keys before them
            // move (a Tab, then the text for the field it reaches).
            const bool isKey = entry.raw.message >= WM_KEYFIRST && entry.raw.message <= WM_KEYLAST;
            if (!matches && cookedNow && isKey)
            {
                std::lock_guard<std::mutex> sl(SchedLock());
                for (auto& e : OwnQueue().input)
                    if (e.serial == entry.serial)
                        e.cooking = false;
                continue;
            }
            {
                std::lock_guard<std::mutex> sl(SchedLock());
                for (auto& e : OwnQueue().input)
                    if (e.serial == entry.serial)
                        e = entry;
            }
            if (!matches)
                continue;
            if (remove)
            {
                eraseEntry();
                UpdateThreadKeyState(entry.msg);
                t_lastExtraInfo = entry.raw.extraInfo;
            }
            // Mouse and keyboard hooks see input as it is taken; a non-zero answer discards it.
            const MSG& m = entry.msg;
            LRESULT swallow = 0;
            const int code = remove ? HC_ACTION : HC_NOREMOVE;
            if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST && HasHook(WH_KEYBOARD))
                swallow = CallHooks(WH_KEYBOARD, code, m.wParam, m.lParam);
            else if (!(m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) && HasHook(WH_MOUSE))
            {
                MOUSEHOOKSTRUCTEX mh{};
                mh.pt = m.pt;
                mh.hwnd = m.hwnd;
                mh.wHitTestCode = static_cast<UINT>(
                    (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) ? m.wParam : HTCLIENT);
                mh.dwExtraInfo = entry.raw.extraInfo;
                // As the system gives it: the wheel delta (or the X button) in the high word.
                mh.mouseData = static_cast<DWORD>(m.wParam) & 0xFFFF0000u;
                swallow = CallHooks(WH_MOUSE, code, m.message, reinterpret_cast<LPARAM>(&mh));
            }
            if (swallow)
            {
                if (!remove)
                    eraseEntry();
                --i; // the entry is gone: the next one is at the same index
                continue;
            }
            *out = m;
            r.found = true;
            return r;
        }
    }

    // WM_QUIT once nothing else is posted.
    if (look.quit)
    {
        std::lock_guard<std::mutex> sl(SchedLock());
        Queue& q = OwnQueue();
        if (q.quit && MatchesRange(WM_QUIT, min, max) && KindAllowed(flags, QS_POSTMESSAGE))
        {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, static_cast<DWORD>(Clock::NowMs()), {}};
            if (remove)
                q.quit = false;
            r.found = true;
            return r;
        }
    }

    // WM_PAINT for a visible window that needs it, parents before their children.
    if (look.paint && KindAllowed(flags, QS_PAINT))
    {
        HWND found = nullptr;
        {
            Guard g(Lock());
            std::lock_guard<std::mutex> sl(SchedLock());
            const PaintQueue& paint = OwnQueue().paint;
            for (HWND h : paint)
            {
                Window* w = Find(h);
                if (!w || !IsVisibleChain(w) || !MatchesWindow(h, filter) || !MatchesRange(WM_PAINT, min, max))
                    continue;
                bool ancestorWaits = false;
                for (Window* p = Find(w->parent); p; p = Find(p->parent))
                    if (paint.Contains(p->hwnd) && IsVisibleChain(p) && MatchesWindow(p->hwnd, filter))
                        ancestorWaits = true;
                if (ancestorWaits)
                    continue;
                found = h;
                break;
            }
        }
        if (found)
        {
            *out = MSG{found, WM_PAINT, 0, 0, static_cast<DWORD>(Clock::NowMs()), {}};
            GetCursorPos(&out->pt);
            r.found = true;
            return r;
        }
    }

    // WM_TIMER for the timer that came due first.
    if (look.timers && KindAllowed(flags, QS_TIMER))
    {
        Guard g(Lock());
        std::lock_guard<std::mutex> sl(SchedLock());
        Queue& q = OwnQueue();
        const uint64_t now = Clock::NowMs();
        const Timer* best = nullptr;
        // The earliest timer that passes the filter is due, or tells when one will be.
        if (MatchesRange(WM_TIMER, min, max))
        {
            const Timer* first = q.timers.EarliestWhere([&](const Timer* t) { return MatchesWindow(t->hwnd, filter); });
            if (first && first->due > now)
                r.nextDue = std::min(r.nextDue, first->due);
            else
                best = first;
        }
        if (best)
        {
            *out =
                MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), {}};
            if (remove)
            {
                // One pending WM_TIMER per timer: the next one comes a whole interval later, in phase.
                uint64_t periods = (now - best->due) / best->interval + 1;
                q.timers.SetDue(q.timers.Find(best->hwnd, best->id), best->due + periods * best->interval);
            }
            r.found = true;
        }
    }
    if (!r.found)
        r.nextDue = std::min(r.nextDue, NextHoverDue(self));
    else
        GetCursorPos(&out->pt);
    return r;
}

bool PeekInternal(MSG* msg, HWND filter, UINT min, UINT max, UINT flags, PeekResult* result)
{
    *result = PeekOnce(msg, filter, min, max, flags);
    if (!result->found)
        return false;
    if (HasHook(WH_GETMESSAGE))
        CallHooks(WH_GETMESSAGE, HC_ACTION, flags & PM_REMOVE, reinterpret_cast<LPARAM>(msg));
    if (flags & PM_REMOVE)
        t_lastMessage = *msg;
    return true;
}

// Waits for anything new after a pass saw `seen` changes, or until `deadline`.
bool WaitForArrival(uint64_t seen, uint64_t deadline, bool allowsJump, const char* what)
{
    if (HasHook(WH_FOREGROUNDIDLE))
        CallHooks(WH_FOREGROUNDIDLE, HC_ACTION, 0, 0);
    std::unique_lock<std::mutex> sl(SchedLock());
    Queue& q = OwnQueue();
    WaitSpec spec;
    spec.kind = WaitKind::Message;
    spec.deadline = deadline;
    spec.allowsJump = allowsJump;
    spec.what = what;
    return BlockUntil(
        sl, [&] { return q.changes != seen || !q.sent.empty(); }, spec);
}

} // namespace

void PostMessageInternal(uint32_t thread, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT pt;
    GetCursorPos(&pt);
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = Q(thread);
    q.posted.push_back(PostedMessage{MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(Clock::NowMs()), pt}, 0});
    Arrived(q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

void PostRawInput(uint32_t thread, const RawInput& input)
{
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = Q(thread);
    // Moves coalesce: a move not yet looked at is replaced by the newer one.
    if (input.message == WM_MOUSEMOVE && !q.input.empty() && q.input.back().raw.message == WM_MOUSEMOVE &&
        !q.input.back().cooked && !q.input.back().cooking)
        q.input.back().raw = input;
    else
        q.input.push_back(InputEntry{q.nextSerial++, input, false, {}});
    Arrived(q, InputBits(input.message));
}

void RunInThread(uint32_t thread, std::function<void()> fn)
{
    auto sm = std::make_shared<SentMessage>();
    sm->notify = true;
    sm->task = std::move(fn);
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = Q(thread);
    q.sent.push_back(sm);
    Arrived(q, QS_SENDMESSAGE);
}

} // namespace plat::user

void plat::RunInWindowThread(HWND hwnd, std::function<void()> fn)
{
    if (const uint32_t thread = user::ThreadOf(hwnd))
        user::RunInThread(thread, std::move(fn));
}

namespace plat::user
{

void ForgetWindowInQueues(HWND hwnd)
{
    uint32_t t = ThreadOf(hwnd);
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = Q(t);
    q.timers.RemoveWindow(hwnd);
    std::erase_if(q.posted, [&](const PostedMessage& p) { return p.msg.hwnd == hwnd; });
    std::erase_if(q.input, [&](const InputEntry& e) { return e.cooked && e.msg.hwnd == hwnd; });
    q.paint.Remove(hwnd);
}

uint64_t NextDueTime(uint32_t thread)
{
    uint64_t due = NextHoverDue(thread);
    std::lock_guard<std::mutex> sl(SchedLock());
    if (const Timer* t = Q(thread).timers.Earliest())
        due = std::min(due, t->due);
    return due;
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

namespace plat
{

void SetWindowNeedsPaint(HWND hwnd, bool needsPaint)
{
    uint32_t t = ThreadOf(hwnd);
    if (!IsWindow(hwnd))
        return;
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = Q(t);
    if (!needsPaint)
        q.paint.Remove(hwnd);
    else if (q.paint.Add(hwnd))
        Arrived(q, QS_PAINT);
}

bool WindowNeedsPaint(HWND hwnd)
{
    uint32_t t = ThreadOf(hwnd);
    std::lock_guard<std::mutex> sl(SchedLock());
    return Q(t).paint.Contains(hwnd);
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(msg.wParam)); // leave it for the loop that ends on it
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void RunFor(uint64_t ms)
{
    const uint64_t end = Clock::NowMs() + ms;
    PumpMessages();
    if (!Clock::IsVirtual())
    {
        while (Clock::NowMs() < end)
        {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - Clock::NowMs()), QS_ALLINPUT);
            PumpMessages();
        }
        return;
    }
    for (;;)
    {
        uint64_t now = Clock::NowMs();
        uint64_t next = std::max(now, NextDueTime(CurrentThreadId()));
        if (next > end)
            break;
        Clock::Advance(next - now);
        PumpMessages();
        if (next == now && NextDueTime(CurrentThreadId()) <= now)
            break; // something due cannot be taken (filtered out): do not spin
    }
    if (Clock::NowMs() < end)
        Clock::Advance(end - Clock::NowMs());
    PumpMessages();
}

} // namespace plat

// ---------------------------------------------------------------------------------------------
// Sending and posting
// ---------------------------------------------------------------------------------------------

namespace
{

bool SendAny(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, uint64_t deadline, bool block, LRESULT* result)
{
    *result = 0;
    uint32_t t = 0;
    WNDPROC proc = nullptr;
    if (!ThreadAndProcOf(hwnd, &t, &proc))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return false;
    }
    if (t == 0 || t == CurrentThreadId())
    {
        *result = CallWithHooks(hwnd, msg, wParam, lParam, true, proc);
        return true;
    }
    if (!SendToThread(t, hwnd, msg, wParam, lParam, deadline, block, result))
    {
        SetLastError(kErrorTimeout);
        return false;
    }
    return true;
}

template <typename Fn>
void Broadcast(Fn fn)
{
    for (HWND h : TopLevelWindows())
        if (IsWindow(h))
            fn(h);
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST)
    {
        Broadcast([&](HWND h) { SendMessage(h, msg, wParam, lParam); });
        return 0;
    }
    LRESULT result;
    SendAny(hwnd, msg, wParam, lParam, kNoDeadline, false, &result);
    return result;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                           DWORD_PTR* result)
{
    LRESULT r = 0;
    bool ok = SendAny(hwnd, msg, wParam, lParam, Clock::NowMs() + timeout, flags & SMTO_BLOCK, &r);
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return ok ? 1 : 0;
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST)
    {
        Broadcast([&](HWND h) { SendNotifyMessage(h, msg, wParam, lParam); });
        return TRUE;
    }
    uint32_t t = ThreadOf(hwnd);
    if (!IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return FALSE;
    }
    if (t == 0 || t == CurrentThreadId())
    {
        SendMessage(hwnd, msg, wParam, lParam);
        return TRUE;
    }
    RunInThread(t,
                [hwnd, msg, wParam, lParam]
                {
                    if (IsWindow(hwnd))
                        CallWithHooks(hwnd, msg, wParam, lParam, false);
                });
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST)
    {
        Broadcast([&](HWND h) { PostMessage(h, msg, wParam, lParam); });
        return TRUE;
    }
    if (!hwnd)
        return PostThreadMessage(CurrentThreadId(), msg, wParam, lParam);
    uint32_t t = ThreadOf(hwnd);
    if (!IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return FALSE;
    }
    PostMessageInternal(t ? t : CurrentThreadId(), hwnd, msg, wParam, lParam);
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (threadId == 0)
    {
        SetLastError(1444); // ERROR_INVALID_THREAD_ID
        return FALSE;
    }
    PostMessageInternal(threadId, nullptr, msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = OwnQueue();
    q.quit = true;
    q.quitCode = exitCode;
    Arrived(q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

BOOL ReplyMessage(LRESULT result)
{
    if (t_inSend.empty())
        return FALSE;
    std::lock_guard<std::mutex> sl(SchedLock());
    SentPtr sm = t_inSend.back();
    if (sm->done || sm->notify)
        return FALSE;
    sm->result = result;
    sm->done = true;
    WakeWaiters();
    return TRUE;
}

BOOL InSendMessage()
{
    return !t_inSend.empty();
}

DWORD InSendMessageEx(LPVOID)
{
    if (t_inSend.empty())
        return ISMEX_NOSEND;
    std::lock_guard<std::mutex> sl(SchedLock());
    SentPtr sm = t_inSend.back();
    DWORD r = sm->notify ? ISMEX_NOTIFY : ISMEX_SEND;
    if (sm->done && !sm->notify)
        r |= ISMEX_REPLIED;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Retrieval and dispatch
// ---------------------------------------------------------------------------------------------

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    MSG local;
    PeekResult r;
    return PeekInternal(msg ? msg : &local, hwnd, filterMin, filterMax, removeMsg, &r);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return -1; // the platform's error answer, distinct from WM_QUIT's FALSE
    }
    MSG local;
    LPMSG out = msg ? msg : &local;
    for (;;)
    {
        PeekResult r;
        if (PeekInternal(out, hwnd, filterMin, filterMax, PM_REMOVE, &r))
            return out->message != WM_QUIT;
        // A timer's due time ends the wait, but does not move the virtual clock.
        WaitForArrival(r.changesSeen, r.nextDue, false, "GetMessage");
    }
}

BOOL WaitMessage()
{
    MSG msg;
    PeekResult r;
    if (PeekInternal(&msg, nullptr, 0, 0, PM_NOREMOVE, &r))
        return TRUE;
    WaitForArrival(r.changesSeen, r.nextDue, false, "WaitMessage");
    return TRUE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask, DWORD flags)
{
    const uint32_t self = CurrentThreadId();
    const uint64_t deadline = milliseconds == INFINITE ? kNoDeadline : Clock::NowMs() + milliseconds;
    for (;;)
    {
        ProcessSentMessages();
        const uint64_t now = Clock::NowMs();
        DWORD wait = deadline == kNoDeadline ? INFINITE : static_cast<DWORD>(deadline > now ? deadline - now : 0);
        // On the real clock a timer coming due must end the wait; on the virtual clock the test
        // moves time itself.
        bool timerBounded = false;
        if ((wakeMask & QS_TIMER) && !Clock::IsVirtual())
        {
            uint64_t due = NextDueTime(self);
            if (due != kNoDeadline)
            {
                DWORD untilDue = static_cast<DWORD>(due > now ? due - now : 0);
                if (wait == INFINITE || untilDue < wait)
                {
                    wait = untilDue;
                    timerBounded = true;
                }
            }
        }
        Queue* q;
        {
            std::lock_guard<std::mutex> sl(SchedLock());
            q = &Q(self);
        }
        bool sentArrived = false;
        auto ready = [&]
        {
            // Without MWMO_INPUTAVAILABLE only what arrived since the queue was last looked at counts.
            const uint64_t t = Clock::NowMs();
            DWORD bits = (flags & MWMO_INPUTAVAILABLE) ? CurrentStatus(*q, t) : q->wakeBits;
            if (const Timer* timer = q->timers.Earliest(); timer && timer->due <= t)
                bits |= QS_TIMER;
            if (bits & wakeMask)
                return true;
            sentArrived = !q->sent.empty();
            return sentArrived;
        };
        DWORD r = WaitForObjects(count, handles, flags & MWMO_WAITALL, wait, WaitKind::Message,
                                 "MsgWaitForMultipleObjects", ready);
        if ((r == WAIT_OBJECT_0 + count && sentArrived) || (r == WAIT_TIMEOUT && timerBounded))
            continue; // run the sent messages, or look at the timer that came due, and wait on
        if (r == WAIT_OBJECT_0 + count)
        {
            // Having looked, the queue's input is no longer new.
            std::lock_guard<std::mutex> sl(SchedLock());
            q->wakeBits = 0;
        }
        return r;
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask)
{
    return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll ? MWMO_WAITALL : 0);
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    BYTE state[256];
    GetKeyboardState(state);
    WCHAR chars[4];
    int n = ToUnicode(static_cast<UINT>(msg->wParam), (msg->lParam >> 16) & 0xFF, state, chars, 4, 0);
    if (n == 0)
        return FALSE;
    const bool sys = msg->message == WM_SYSKEYDOWN;
    UINT charMsg = n < 0 ? (sys ? WM_SYSDEADCHAR : WM_DEADCHAR) : (sys ? WM_SYSCHAR : WM_CHAR);
    int count = n < 0 ? 1 : n;
    // Character messages go to the front of the queue, ahead of anything posted meanwhile.
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = OwnQueue();
    for (int i = count - 1; i >= 0; --i)
        q.posted.push_front(
            PostedMessage{MSG{msg->hwnd, charMsg, static_cast<WPARAM>(chars[i]), msg->lParam, msg->time, msg->pt}, 0});
    Arrived(q, QS_POSTMESSAGE);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam)
    {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Clock::NowMs()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    uint32_t t = ThreadOf(msg->hwnd);
    if (!IsWindow(msg->hwnd) || (t && t != CurrentThreadId()))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return 0;
    }
    LRESULT result = CallProc(ProcOf(msg->hwnd), msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A window that did not validate in WM_PAINT is validated here, or WM_PAINT would never stop.
    if (msg->message == WM_PAINT && WindowNeedsPaint(msg->hwnd) && GetPaintHooks().defaultPaint)
        GetPaintHooks().defaultPaint(msg->hwnd);
    return result;
}

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
    {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    return AddAtom(name);
}

UINT RegisterWindowMessageW(LPCWSTR name)
{
    std::string utf8 = Utf8FromWide(name);
    return RegisterWindowMessage(utf8.c_str());
}

DWORD GetMessagePos()
{
    const MSG& m = t_lastMessage;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}

LONG GetMessageTime()
{
    return static_cast<LONG>(t_lastMessage.time);
}

LPARAM GetMessageExtraInfo()
{
    return static_cast<LPARAM>(t_lastExtraInfo);
}

DWORD GetQueueStatus(UINT flags)
{
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = OwnQueue();
    DWORD current = CurrentStatus(q, Clock::NowMs()) & flags;
    DWORD fresh = q.wakeBits & flags;
    q.wakeBits &= ~flags;
    return MAKELONG(current, fresh);
}

BOOL GetInputState()
{
    std::lock_guard<std::mutex> sl(SchedLock());
    return (CurrentStatus(OwnQueue(), Clock::NowMs()) & (QS_KEY | QS_MOUSEBUTTON)) != 0;
}

BOOL CallMsgFilter(LPMSG msg, int code)
{
    if (!msg)
        return FALSE;
    if (HasHook(WH_SYSMSGFILTER) && CallHooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)))
        return TRUE;
    return HasHook(WH_MSGFILTER) && CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

// ---------------------------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    uint32_t thread = CurrentThreadId();
    if (hwnd)
    {
        uint32_t t = 0;
        WNDPROC proc = nullptr;
        if (!ThreadAndProcOf(hwnd, &t, &proc) || (t && t != thread))
        {
            SetLastError(kErrorInvalidWindowHandle);
            return 0;
        }
    }
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::lock_guard<std::mutex> sl(SchedLock());
    Queue& q = Q(thread);
    const uint64_t due = Clock::NowMs() + elapse;
    // The same window and id (or a thread timer's own id) replaces the timer, keeping its turn among
    // timers due at the same time.
    if (Timer* t = (hwnd || id) ? q.timers.Find(hwnd, id) : nullptr)
    {
        t->interval = elapse;
        t->proc = proc;
        q.timers.SetDue(t, due);
        Arrived(q, 0);
        return hwnd ? (id ? id : 1) : id;
    }
    if (!hwnd)
    {
        do
            id = q.nextThreadTimer++;
        while (id == 0 || q.timers.Find(nullptr, id));
    }
    q.timers.Add(Timer{.hwnd = hwnd, .id = id, .proc = proc, .due = due, .interval = elapse});
    Arrived(q, 0);
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    uint32_t thread = hwnd ? ThreadOf(hwnd) : CurrentThreadId();
    std::lock_guard<std::mutex> sl(SchedLock());
    if (!Q(thread).timers.Remove(hwnd, id))
    {
        SetLastError(kErrorInvalidParameter);
        return FALSE;
    }
    return TRUE;
}
