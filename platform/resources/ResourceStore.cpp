/*
 * Keeps the resource tables that modules register and answers the Win32 resource calls from them.
 * A module handle leads through the single Store to a Module, whose table is searched by type and
 * name, and then one language is picked among the matches. The HRSRC handed out is the address of
 * the table entry itself, so loading and sizing only check that it lies in the given module's
 * table. Strings take one more step: their block is parsed on first use and kept in the Store.
 * Tables are not copied, so they must stay in place once registered, and lookups find only what
 * was registered before them.
 */
#include "platform/resources/ResourceStore.h"

#include "platform/resources/ByteReader.h"
#include "platform/resources/ResourceText.h"
#include "platform/resources/WinRes.h"
#include "platform/kernel/UserModules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace plat
{
namespace
{

// One registered table. `entries` is borrowed from the caller of Register, and its address range
// also serves to validate HRSRC values.
struct Module
{
    HMODULE handle;
    std::string name;
    bool program;
    const ResourceEntry* entries;
    size_t count;
};

// The language a null request falls back to after neutral: the user's default (US English).
constexpr WORD kUserDefaultLanguage = 0x0409;

// Modules and parsed strings are added but never removed, which is why methods may return pointers
// into them after the mutex is released. The mutex is not recursive, so no method here may call
// another that locks.
class Store
{
public:
    // Created on first use, so a table can be registered from a static initializer in another
    // source file.
    static Store& Instance()
    {
        static Store store;
        return store;
    }

    HMODULE Register(const char* name, bool program, const ResourceEntry* entries, size_t count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Registering the same name and kind again, in any letter case, returns the first handle
        // and leaves the first table in force.
        for (const auto& m : m_modules)
        {
            if (m->program == program && strcasecmp(m->name.c_str(), name) == 0)
                return m->handle;
        }
        // The module table hands out the handles, so LoadLibrary and GetModuleHandle of a
        // resource-only module's name, and GetModuleHandle(NULL), name the same modules as here.
        ModuleFlags flags;
        flags.resourceOnly = true;
        HMODULE handle = program ? ProgramModule() : RegisterModule(name, {}, flags);
        m_modules.push_back(std::make_unique<Module>(Module{handle, name, program, entries, count}));
        // The first program table becomes the one that a null handle stands for.
        if (program && !m_program)
            m_program = m_modules.back().get();
        return handle;
    }

    // A null handle means the program. The Module sits behind a unique_ptr, so the pointer
    // returned here survives growth of the vector.
    const Module* Find(HMODULE handle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!handle)
            return m_program;
        for (const auto& m : m_modules)
        {
            if (m->handle == handle)
                return m.get();
        }
        return nullptr;
    }

    // Looks at resource-only modules; the program's own name gives null.
    HMODULE FindByName(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& m : m_modules)
        {
            if (!m->program && strcasecmp(m->name.c_str(), name) == 0)
                return m->handle;
        }
        return nullptr;
    }

    // The current module comes first, then the program, then the others as registered. A module
    // may appear twice, which costs a first-match search only a repeated look. The list is a copy
    // so that callers can walk it unlocked: FindResourceA takes this same mutex.
    std::vector<HMODULE> SearchOrder()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<HMODULE> order;
        if (m_current)
            order.push_back(m_current);
        if (m_program)
            order.push_back(m_program->handle);
        for (const auto& m : m_modules)
        {
            if (!m->program)
                order.push_back(m->handle);
        }
        return order;
    }

    // Until a module is set, or after null is set, the program is the current one.
    HMODULE Current()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_current ? m_current : m_program ? m_program->handle : nullptr;
    }

    void SetCurrent(HMODULE module)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_current = module;
    }

    HMODULE Program()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_program ? m_program->handle : nullptr;
    }

    const ResourceEntry* Containing(const void* address)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto p = static_cast<const BYTE*>(address);
        for (const auto& m : m_modules)
        {
            for (size_t i = 0; i < m->count; ++i)
            {
                const ResourceEntry& e = m->entries[i];
                // The end is exclusive, so an empty resource contains no address.
                if (e.data && p >= e.data && p < e.data + e.size)
                    return &e;
            }
        }
        return nullptr;
    }

    // Parsing happens under the lock, once per block. Map nodes don't move on later inserts, so
    // the returned pointer stays good. `block` must not be null.
    const std::vector<std::wstring>* Strings(const ResourceEntry* block)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_strings.find(block);
        if (it != m_strings.end())
            return &it->second;
        return &m_strings.emplace(block, ParseStringBlock(block->data, block->size)).first->second;
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Module>> m_modules;
    const Module* m_program = nullptr;
    HMODULE m_current = nullptr;
    std::map<const ResourceEntry*, std::vector<std::wstring>> m_strings;
};

// A requested type or name: an ordinal, or a string compared without case.
struct Key
{
    // When set, it decides the match alone and `text` is ignored.
    std::optional<WORD> ordinal;
    std::string text;

    static Key From(const char* s)
    {
        Key k;
        // Must come before any look at s[0], because an ordinal is a small number in a pointer's
        // place, not an address.
        if (IS_INTRESOURCE(s))
        {
            k.ordinal = WORD(reinterpret_cast<ULONG_PTR>(s));
        }
        else if (s[0] == '#')
        {
            // "#123" asks for the same resource as MAKEINTRESOURCE(123). Reading stops at the
            // first non-digit, so "#abc" gives 0.
            k.ordinal = WORD(std::strtoul(s + 1, nullptr, 10));
        }
        else
        {
            k.text = s;
        }
        return k;
    }
    static Key From(const wchar_t* s)
    {
        if (IS_INTRESOURCE(s))
            return From(reinterpret_cast<const char*>(s));
        std::string utf8 = WideToUtf8(s, std::wcslen(s));
        return From(utf8.c_str());
    }
    // The two kinds never match each other: ordinal 5 does not find an entry whose text is "5".
    bool Matches(const ResourceName& n) const
    {
        return ordinal ? (!n.text && n.id == *ordinal) : (n.text && strcasecmp(n.text, text.c_str()) == 0);
    }
};

// Collects all entries with the type and name, then chooses by language. A match in type and name
// is never refused for its language: if no preference fits, the first in table order is returned.
const ResourceEntry* Find(const Module* m, const Key& type, const Key& name, WORD language)
{
    if (!m)
        return nullptr;
    std::vector<const ResourceEntry*> found;
    for (size_t i = 0; i < m->count; ++i)
    {
        if (type.Matches(m->entries[i].type) && name.Matches(m->entries[i].name))
            found.push_back(&m->entries[i]);
    }
    if (found.empty())
        return nullptr;
    auto pick = [&](auto predicate) -> const ResourceEntry*
    {
        auto it = std::find_if(found.begin(), found.end(), predicate);
        return it == found.end() ? nullptr : *it;
    };
    const WORD primary = PRIMARYLANGID(language);
    // A neutral request over entries in 0x0407 and 0x0409 finds no neutral one and ends at the
    // default, 0x0409.
    const WORD fallbacks[] = {language, WORD(MAKELANGID(primary, SUBLANG_NEUTRAL)), LANG_NEUTRAL, kUserDefaultLanguage};
    for (WORD wanted : fallbacks)
    {
        if (auto e = pick([&](const ResourceEntry* e) { return e->language == wanted; }))
            return e;
        // Right after the exact language, any entry of the same primary language is taken, ahead
        // of neutral. A request for 0x0C09 with only 0x0409 and neutral present thus gets 0x0409.
        // A neutral request skips this step.
        if (wanted == language && primary != LANG_NEUTRAL)
        {
            if (auto e = pick([&](const ResourceEntry* e) { return PRIMARYLANGID(e->language) == primary; }))
                return e;
        }
    }
    return found.front();
}

// Turns an HRSRC back into its entry, or null if it lies outside the module's table. The module
// must therefore be the one used for the find; a handle found in one module does not load through
// another.
const ResourceEntry* Entry(HMODULE module, HRSRC resource)
{
    const Module* m = Store::Instance().Find(module);
    auto e = reinterpret_cast<const ResourceEntry*>(resource);
    if (!m || !e || e < m->entries || e >= m->entries + m->count)
        return nullptr;
    return e;
}

// Names as the enumeration callbacks receive them: an ordinal as MAKEINTRESOURCE, a string as is.
LPSTR AsName(const ResourceName& n)
{
    return n.text ? const_cast<LPSTR>(n.text) : MAKEINTRESOURCEA(n.id);
}

// Enumeration order: string names alphabetically, then ordinals ascending.
bool NameLess(const ResourceName& a, const ResourceName& b)
{
    // True when just one of the two has text; that one sorts first.
    if (!!a.text != !!b.text)
        return a.text != nullptr;
    return a.text ? strcasecmp(a.text, b.text) < 0 : a.id < b.id;
}

// Keeps one entry for each different value of `field` among those that pass `filter`, sorted by
// NameLess. `m` must not be null.
template <typename Filter, typename Field>
std::vector<const ResourceEntry*> Distinct(const Module* m, Filter filter, Field field)
{
    std::vector<const ResourceEntry*> out;
    for (size_t i = 0; i < m->count; ++i)
    {
        const ResourceEntry* e = &m->entries[i];
        if (!filter(*e))
            continue;
        // Two names are equal when neither sorts before the other, so "Main" and "MAIN" count as
        // one and the earlier entry supplies the spelling.
        bool seen = std::any_of(out.begin(), out.end(),
                                [&](const ResourceEntry* o)
                                { return !NameLess(field(*o), field(*e)) && !NameLess(field(*e), field(*o)); });
        if (!seen)
            out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(),
                     [&](const ResourceEntry* a, const ResourceEntry* b) { return NameLess(field(*a), field(*b)); });
    return out;
}

} // namespace

// A block is 16 strings in a row, each a length word followed by that many UTF-16 units with no
// terminator. A length of 3 is thus followed by 6 bytes, and an unused id is a zero length.
std::vector<std::wstring> ParseStringBlock(const void* data, size_t size)
{
    std::vector<std::wstring> strings;
    ByteReader r(data, size);
    for (int i = 0; i < 16; ++i)
    {
        uint16_t length = 0;
        // A block that ends early keeps the strings read so far.
        if (!r.Word(length) || size_t(length) * 2 > r.Remaining())
            break;
        strings.push_back(Utf16ToWide(r.Here(), length));
        r.Skip(size_t(length) * 2);
    }
    // Fills up with empty strings, so callers can index 0 to 15 without a check.
    strings.resize(16);
    return strings;
}

HMODULE RegisterResourceModule(const char* moduleName, bool program, const ResourceEntry* entries, size_t count)
{
    return Store::Instance().Register(moduleName, program, entries, count);
}

HMODULE FindResourceModule(const char* name)
{
    return Store::Instance().FindByName(name);
}

HMODULE ProgramResourceModule()
{
    return Store::Instance().Program();
}

HMODULE CurrentResourceModule()
{
    return Store::Instance().Current();
}

void SetCurrentResourceModule(HMODULE module)
{
    Store::Instance().SetCurrent(module);
}

// Returns the first module in search order that has the resource in any language.
HMODULE FindModuleWithResource(LPCSTR name, LPCSTR type)
{
    for (HMODULE module : Store::Instance().SearchOrder())
    {
        if (FindResourceA(module, name, type))
            return module;
    }
    return nullptr;
}

const ResourceEntry* ResourceContaining(const void* address)
{
    return Store::Instance().Containing(address);
}

// Null means that the module has no such block. The vector belongs to the Store and must not be
// changed or freed.
const std::vector<std::wstring>* StringBlock(HMODULE module, UINT blockId, LANGID language)
{
    const ResourceEntry* e =
        Find(Store::Instance().Find(module), Key::From(RT_STRING), Key::From(MAKEINTRESOURCEA(blockId)), language);
    return e ? Store::Instance().Strings(e) : nullptr;
}

} // namespace plat

using plat::Key;

// Type comes before name here, while FindResourceA takes the name first; the forwarding calls swap
// them.
HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage)
{
    if (!lpType || !lpName)
        return nullptr;
    return reinterpret_cast<HRSRC>(const_cast<plat::ResourceEntry*>(
        plat::Find(plat::Store::Instance().Find(hModule), Key::From(lpType), Key::From(lpName), wLanguage)));
}

HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage)
{
    if (!lpType || !lpName)
        return nullptr;
    return reinterpret_cast<HRSRC>(const_cast<plat::ResourceEntry*>(
        plat::Find(plat::Store::Instance().Find(hModule), Key::From(lpType), Key::From(lpName), wLanguage)));
}

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    return FindResourceExA(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    return FindResourceExW(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    const plat::ResourceEntry* e = plat::Entry(hModule, hResInfo);
    if (!e)
        return nullptr;
    // An empty resource still loads; its handle points at the entry's (empty) data.
    static const BYTE empty = 0;
    // These are the registered table's own bytes with const cast away, so they must be treated as
    // read-only.
    return const_cast<BYTE*>(e->data ? e->data : &empty);
}

// The handle already is the data's address. A null from a failed LoadResource passes through, so
// callers can chain the two calls and test once.
LPVOID WINAPI LockResource(HGLOBAL hResData)
{
    return hResData;
}

// Zero means either an empty resource or a handle that isn't in the module; LoadResource tells
// them apart.
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    const plat::ResourceEntry* e = plat::Entry(hModule, hResInfo);
    return e ? e->size : 0;
}

// Resources live as long as their module; there is nothing to free.
BOOL WINAPI FreeResource(HGLOBAL)
{
    return FALSE;
}

// FALSE means a bad argument, no entries, or a callback that stopped the walk. No lock is held
// during callbacks, so they may call the resource functions themselves.
BOOL WINAPI EnumResourceTypesA(HMODULE hModule, ENUMRESTYPEPROCA lpEnumFunc, LONG_PTR lParam)
{
    const plat::Module* m = plat::Store::Instance().Find(hModule);
    if (!m || !lpEnumFunc)
        return FALSE;
    auto types = plat::Distinct(
        m, [](const plat::ResourceEntry&) { return true; }, [](const plat::ResourceEntry& e) { return e.type; });
    for (const plat::ResourceEntry* e : types)
    {
        // The module's real handle is passed, so a null hModule reaches the callback as the
        // program's handle.
        if (!lpEnumFunc(m->handle, plat::AsName(e->type), lParam))
            return FALSE;
    }
    return !types.empty();
}

BOOL WINAPI EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam)
{
    const plat::Module* m = plat::Store::Instance().Find(hModule);
    if (!m || !lpType || !lpEnumFunc)
        return FALSE;
    Key type = Key::From(lpType);
    auto names = plat::Distinct(
        m, [&](const plat::ResourceEntry& e) { return type.Matches(e.type); },
        [](const plat::ResourceEntry& e) { return e.name; });
    for (const plat::ResourceEntry* e : names)
    {
        // The type goes back just as the caller wrote it, while names come from the table.
        if (!lpEnumFunc(m->handle, lpType, plat::AsName(e->name), lParam))
            return FALSE;
    }
    return !names.empty();
}

BOOL WINAPI EnumResourceLanguagesA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, ENUMRESLANGPROCA lpEnumFunc,
                                   LONG_PTR lParam)
{
    const plat::Module* m = plat::Store::Instance().Find(hModule);
    if (!m || !lpType || !lpName || !lpEnumFunc)
        return FALSE;
    Key type = Key::From(lpType), name = Key::From(lpName);
    // The set drops repeats and gives the languages in ascending order.
    std::set<WORD> languages;
    for (size_t i = 0; i < m->count; ++i)
    {
        if (type.Matches(m->entries[i].type) && name.Matches(m->entries[i].name))
            languages.insert(m->entries[i].language);
    }
    for (WORD language : languages)
    {
        if (!lpEnumFunc(m->handle, lpType, lpName, language, lParam))
            return FALSE;
    }
    return !languages.empty();
}

namespace
{

// Strings are stored in blocks of 16, numbered from 1: id 100 is in block 100 / 16 + 1 = 7, at
// index 100 % 16 = 4. Null means the block is absent; an unused id within a block gives an empty
// string.
const std::wstring* FindString(HINSTANCE hInstance, UINT uID)
{
    const std::vector<std::wstring>* block =
        plat::StringBlock(hInstance, uID / 16 + 1, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    return block ? &(*block)[uID % 16] : nullptr;
}

} // namespace

int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer)
        return 0;
    const std::wstring* s = FindString(hInstance, uID);
    if (cchBufferMax == 0)
    {
        // The caller receives a pointer into the store's own copy.
        *reinterpret_cast<const wchar_t**>(lpBuffer) = s ? s->c_str() : nullptr;
        // The pointer stays valid after the call, since parsed blocks are never dropped. The
        // caller must not write through it.
        return s ? int(s->size()) : 0;
    }
    if (cchBufferMax < 0)
        return 0;
    // One place is kept for the terminator: a buffer of 5 receives at most 4 characters, and 4 is
    // returned. A missing string leaves an empty buffer and returns 0.
    size_t n = s ? std::min(s->size(), size_t(cchBufferMax - 1)) : 0;
    if (s)
        std::wmemcpy(lpBuffer, s->data(), n);
    lpBuffer[n] = 0;
    return int(n);
}

// Sizes count bytes of UTF-8, both in the limit and in the result. Unlike LoadStringW, a zero size
// gives no pointer, just 0.
int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer || cchBufferMax <= 0)
        return 0;
    const std::wstring* s = FindString(hInstance, uID);
    std::string text = s ? plat::WideToUtf8(s->data(), s->size()) : std::string();
    size_t n = plat::Utf8PrefixLength(text.data(), text.size(), size_t(cchBufferMax - 1));
    std::memcpy(lpBuffer, text.data(), n);
    lpBuffer[n] = 0;
    return int(n);
}
