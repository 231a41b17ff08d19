// The module table behind LoadLibrary, GetModuleHandle, GetProcAddress, FreeLibrary and
// GetModuleFileName.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/KernelUtil.h"
#include "platform/kernel/PlatformStartup.h"
#include "platform/kernel/UserModules.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace plat;

namespace
{

using Guard = std::lock_guard<std::recursive_mutex>;

// The table's own lock. Every entry passes here, so the platform is started before a module is
// looked up (the start-up registers the system's modules).
std::recursive_mutex& Lock()
{
    static std::recursive_mutex* m = new std::recursive_mutex; // threads may still run at exit
    // Runs before the caller's Guard takes the mutex. A thread waiting here for another's start-up
    // therefore doesn't hold the lock that the start-up needs to register modules.
    EnsurePlatformInitialised();
    return *m;
}

// ASCII letters only; the bytes of multi-byte UTF-8 characters pass through unchanged.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = FoldAscii(c);
    return s;
}

struct Module
{
    std::string name;
    std::map<std::string, void*> procs;
    ModuleFlags flags;
    HMODULE handle = nullptr;
    // Switching a module off hides it from lookups by name, but FindByHandle still returns it, so
    // callers that need a usable module test IsLoaded.
    bool enabled = true;
    int loadCount = 0;
};

// Guarded by Lock(). Adding or erasing a module can move the others, so a Module pointer is good
// only while the lock is held and the lists are unchanged.
struct Table
{
    std::vector<Module> provided;
    std::vector<Module> fakes; // looked at first
    // Only ever grows, so a removed fake's handle is not given out again: 0x10000000, then
    // 0x10100000, and so on.
    uintptr_t nextHandle = 0x10000000;
    Module program;
};

// The name without directory, lower case, with ".dll" implied and a trailing dot meaning "no
// extension".
std::string Key(const std::string& name)
{
    // "C:\Sys\USER32.DLL" and "user32" both give "user32"; "tool." gives "tool", and "tool.exe"
    // keeps its extension.
    size_t slash = name.find_last_of("/\\");
    std::string base = Lower(slash == std::string::npos ? name : name.substr(slash + 1));
    if (!base.empty() && base.back() == '.')
        base.pop_back();
    else if (base.size() > 4 && base.compare(base.size() - 4, 4, ".dll") == 0)
        base.resize(base.size() - 4);
    return base;
}

// Call with the lock held: nothing else guards the null check and the creation.
Table& T()
{
    static Table* t = nullptr;
    if (!t)
    {
        t = new Table;
        t->program.name = ProgramPath();
        // Makes IsLoaded true for the program without a load count.
        t->program.flags.system = true;
        t->program.handle = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
    }
    return *t;
}

// The provided modules as SaveModuleTable found them.
std::vector<Module>& Saved()
{
    static auto* saved = new std::vector<Module>;
    return *saved;
}

// Finds modules that are not loaded too. A disabled provided module ends the search with null,
// while a fake of the same name still answers because fakes come first.
Module* FindByName(const std::string& name)
{
    Table& t = T();
    const std::string key = Key(name);
    for (auto& m : t.fakes)
        if (Key(m.name) == key)
            return &m;
    for (auto& m : t.provided)
        if (Key(m.name) == key)
            return m.enabled ? &m : nullptr;
    if (key == Key(t.program.name))
        return &t.program;
    return nullptr;
}

// Null stands for the program, so a caller that must refuse a null handle has to test for it
// itself.
Module* FindByHandle(HMODULE h)
{
    Table& t = T();
    if (!h || h == t.program.handle)
        return &t.program;
    for (auto* list : {&t.fakes, &t.provided})
        for (auto& m : *list)
            if (m.handle == h)
                return &m;
    return nullptr;
}

bool IsLoaded(const Module* m)
{
    return m && m->enabled && (m->flags.system || m->loadCount > 0);
}

} // namespace

namespace plat
{

HMODULE RegisterModule(const char* name, std::map<std::string, void*> procs, ModuleFlags flags)
{
    if (!name || !*name)
        return nullptr;
    Guard g(Lock());
    Table& t = T();
    // A second registration also leaves the load count and the enabled switch alone, so handles
    // already given out keep working.
    for (auto& m : t.provided)
        if (Key(m.name) == Key(name))
        {
            m.procs = std::move(procs);
            m.flags = flags;
            return m.handle;
        }
    Module m;
    m.name = name;
    m.procs = std::move(procs);
    m.flags = flags;
    m.handle = reinterpret_cast<HMODULE>(t.nextHandle);
    t.nextHandle += 0x100000;
    t.provided.push_back(std::move(m));
    return t.provided.back().handle;
}

void SetModuleEnabled(const char* name, bool enabled)
{
    if (!name)
        return;
    Guard g(Lock());
    for (auto& m : T().provided)
        if (Key(m.name) == Key(name))
            m.enabled = enabled;
}

HMODULE InstallFakeModule(const char* name, std::map<std::string, void*> procs)
{
    if (!name || !*name)
        return nullptr;
    // A new fake replaces the old one instead of stacking on it; the old handle then finds
    // nothing.
    RemoveFakeModule(name);
    Guard g(Lock());
    Table& t = T();
    Module m;
    m.name = name;
    m.procs = std::move(procs);
    // A fake of a system module stands in for it whole: loaded from the start, as the module is.
    for (const Module& provided : t.provided)
        if (Key(provided.name) == Key(name))
            m.flags.system = provided.flags.system;
    // Of the flags only system is taken over, so a fake's procedures can be found even where the
    // real module holds resources only.
    m.handle = reinterpret_cast<HMODULE>(t.nextHandle);
    t.nextHandle += 0x100000;
    t.fakes.push_back(std::move(m));
    return t.fakes.back().handle;
}

void RemoveFakeModule(const char* name)
{
    if (!name)
        return;
    Guard g(Lock());
    std::erase_if(T().fakes, [&](const Module& m) { return Key(m.name) == Key(name); });
}

void SaveModuleTable()
{
    Guard g(Lock());
    Saved() = T().provided;
}

// Load counts are left as they are. Modules registered since the save, or all of them if nothing
// was saved, keep their present procedures and flags and are only switched on.
void RestoreModuleTable()
{
    Guard g(Lock());
    Table& t = T();
    for (auto& m : t.provided)
    {
        m.enabled = true;
        for (const Module& saved : Saved())
            if (saved.handle == m.handle)
            {
                m.procs = saved.procs;
                m.flags = saved.flags;
            }
    }
    t.fakes.clear();
}

HMODULE ProgramModule()
{
    Guard g(Lock());
    return T().program.handle;
}

} // namespace plat

HMODULE LoadLibrary(LPCSTR name)
{
    if (!name)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Guard g(Lock());
    Module* m = FindByName(name);
    if (!m)
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (m != &T().program)
        m->loadCount++;
    return m->handle;
}

// The flags are ignored: a load as a data file is an ordinary, counted load.
HMODULE LoadLibraryEx(LPCSTR name, HANDLE, DWORD)
{
    return LoadLibrary(name);
}

HMODULE LoadLibraryW(LPCWSTR name)
{
    if (!name)
        return LoadLibrary(nullptr);
    std::string utf8 = WideToUtf8(name);
    return LoadLibrary(utf8.c_str());
}

HMODULE GetModuleHandle(LPCSTR name)
{
    Guard g(Lock());
    if (!name)
        return T().program.handle;
    Module* m = FindByName(name);
    // A module that is registered but not loaded fails just like an unknown one; success adds no
    // reference.
    if (!IsLoaded(m))
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return m->handle;
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    if (!name)
        return GetModuleHandle(nullptr);
    std::string utf8 = WideToUtf8(name);
    return GetModuleHandle(utf8.c_str());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    Guard g(Lock());
    Module* m = FindByHandle(module);
    if (!IsLoaded(m) || !name)
    {
        // An unknown handle reports the module missing; a known module that is not loaded, or a
        // null name, reports the procedure missing.
        SetLastError(m ? ERROR_PROC_NOT_FOUND : ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // An ordinal arrives as a small number in the pointer itself and must not be read as text: 17
    // becomes "#17".
    const std::string key =
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name);
    auto it = m->flags.resourceOnly ? m->procs.end() : m->procs.find(key);
    if (it == m->procs.end())
    {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(it->second);
}

BOOL FreeLibrary(HMODULE module)
{
    Guard g(Lock());
    Module* m = FindByHandle(module);
    // FindByHandle would turn null into the program, so null is refused here.
    if (!m || !module)
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    // The count stops at zero and surplus calls still succeed. The entry stays in the table, so
    // loading again gives the same handle.
    if (!m->flags.system && m->loadCount > 0)
        m->loadCount--;
    return TRUE;
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size)
{
    // Copied under the lock, so the caller's buffer is written after the lock is released.
    std::string path;
    {
        Guard g(Lock());
        Module* m = FindByHandle(module);
        if (!m)
        {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = m->name;
    }
    if (!buffer || size == 0)
        return 0;
    // Equality is already too long, as the terminator needs a place: an 8-character path in a
    // buffer of 8 gives 7 characters, the terminator and a result of 8.
    if (path.size() >= size)
    {
        // Truncated: the platform fills the buffer and says so.
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    // A buffer of 9 also returns 8 for that path, so the cleared error is what tells a full copy
    // from a truncated one.
    SetLastError(0);
    return static_cast<DWORD>(path.size());
}
