// The registry: a tree of keys and values kept in memory and rewritten to one file after every
// change (a temporary file renamed over the old one, so a crash never leaves half a store).
//
// The file is text, one record a line:
//   VEXEDIT-REGISTRY 1                  first line
//   K <key path>                        a key, e.g. HKEY_CURRENT_USER\Software\Vexbane
//   V <type> <name> <data>              a value of the key named last
// Paths, names and data are written with every byte below 0x21, '%' and 0x7F as "%XX" (two
// upper-case hex digits), so any bytes survive; an empty field is written as a lone "%". Types are
// decimal. Unknown or damaged lines are skipped when the file is read.
#include "platform/win/KernelTesting.h"
#include "platform/win/KernelUtil.h"
#include "platform/win/WinBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace plat
{
namespace
{

// Parse compares the first line with this text exactly. A store with another first line is read as
// empty, and the next Save then writes over it.
constexpr const char* kHeader = "VEXEDIT-REGISTRY 1";
// Counted in bytes for one part of a path, not for the whole path: a part of 255 bytes passes, one
// of 256 is refused.
constexpr size_t kMaxKeyNameLength = 255;
// Keys nest at most this deep below their root: the store is written and freed key by key, nested
// as deep as the keys are, so a store file with a key thousands of levels down (a damaged or
// planted one) would otherwise run the program out of stack.
constexpr size_t kMaxKeyDepth = 512;

// The data is kept as the raw bytes the caller gave. The type is stored beside it and is not used
// to interpret or check them.
struct Value
{
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A parent owns its children, and an open handle shares ownership of its key, so a key taken out
// of the tree lives on until its last handle is closed.
struct Key
{
    // Spelled as it was when the key was made. Lookups go through the folded name in the parent's
    // map instead.
    std::string name;
    // Null for a root. It is a plain pointer that keeps nothing alive, so it may be followed only
    // while the key is not marked deleted.
    Key* parent = nullptr;
    bool deleted = false;
    bool isVolatile = false;
    std::map<std::string, std::shared_ptr<Key>> children; // by folded name: enumeration order
    std::vector<Value> values;                            // in the order they were first set

    // Points into the vector, so the result is good only until a value is added or erased. An
    // empty name is an ordinary name here; the callers pass one for a null name.
    Value* FindValue(const std::string& valueName)
    {
        for (Value& v : values)
            if (CompareFolded(v.name, valueName) == 0)
                return &v;
        return nullptr;
    }
};

// Gives the key used in Key::children. Finding, adding and erasing a child must all use it, or the
// entry is missed.
std::string FoldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = FoldAscii(c);
    return folded;
}

// The order matters: entry i names roots_[i] and the predefined handle 0x80000000 + i. The names
// also begin the paths in the store, where KeyAt compares them exactly.
const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// The methods do not take the lock themselves. Whoever calls them holds it from finding the key
// until the change is saved.
class Registry
{
public:
    std::mutex lock;

    void SetFolder(const std::string& folder)
    {
        // Marking comes before the roots are let go, while the old tree can still be walked. Keys
        // held by open handles outlive it and must then answer ERROR_KEY_DELETED.
        for (auto& root : roots_)
            if (root)
                MarkDeleted(*root);
        for (auto& root : roots_)
            root.reset();
        folder_ = folder;
        // The new folder is read when a handle is next looked up, not here.
        loaded_ = false;
    }

    // The key a handle names (roots included), or null.
    std::shared_ptr<Key> KeyOf(HKEY h)
    {
        // WithKey looks up its handle here, so the store is loaded before an operation can see or
        // save the tree.
        EnsureLoaded();
        const auto value = reinterpret_cast<uintptr_t>(h);
        // The casts sign-extend the 32-bit value to the width of a pointer: for i = 1 on a 64-bit
        // build, 0x80000001 becomes 0xFFFFFFFF80000001. IsRoot must use the same form.
        for (int i = 0; i < 4; ++i)
            if (value == static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<LONG>(0x80000000u + i))))
                return roots_[i];
        auto it = handles_.find(value);
        return it == handles_.end() ? nullptr : it->second;
    }

    HKEY NewHandle(std::shared_ptr<Key> key)
    {
        // Opening the same key twice gives two handles, each to be closed by itself. Numbers run
        // 0x2000, 0x2004 and so on and are not given out again after a close, so a stale handle
        // does not come to mean another key.
        const uintptr_t value = nextHandle_;
        nextHandle_ += 4;
        handles_[value] = std::move(key);
        return reinterpret_cast<HKEY>(value);
    }

    bool CloseKey(HKEY h)
    {
        // Closing a root succeeds and changes nothing. For other handles a second close finds no
        // entry and answers false.
        if (IsRoot(h))
            return true;
        return handles_.erase(reinterpret_cast<uintptr_t>(h)) > 0;
    }

    static bool IsRoot(HKEY h)
    {
        const auto value = reinterpret_cast<uintptr_t>(h);
        for (int i = 0; i < 4; ++i)
            if (value == static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<LONG>(0x80000000u + i))))
                return true;
        return false;
    }

    // Walks (and with `create`, makes) the path below `from`. Returns an error code.
    LONG Walk(const std::shared_ptr<Key>& from, const char* path, bool create, bool isVolatile,
              std::shared_ptr<Key>& result, bool& created)
    {
        // An empty or null path leads to `from` itself with `created` false. `result` is set only
        // on success.
        created = false;
        std::shared_ptr<Key> key = from;
        std::string p = path ? path : "";
        if (!p.empty() && p[0] == '\\')
            return ERROR_BAD_PATHNAME;
        // Counts the places where a part begins, so "a\b\" counts 2. The levels above `from` are
        // then added: from a key directly below a root, the path "a\b" reaches depth 3.
        size_t depth = 0;
        for (size_t i = 0; i < p.size(); ++i)
            depth += p[i] != '\\' && (i == 0 || p[i - 1] == '\\');
        for (const Key* k = from.get(); k->parent; k = k->parent)
            ++depth;
        // Checked before the walk, so a path that is too deep adds no keys at all.
        if (depth > kMaxKeyDepth)
            return ERROR_INVALID_PARAMETER;
        size_t start = 0;
        while (start < p.size())
        {
            // For "Software\Vexbane" the first turn has end = 8 and start = 9; the second finds no
            // backslash, takes end = 16 and sets start = 17, which ends the loop.
            size_t end = p.find('\\', start);
            if (end == std::string::npos)
                end = p.size();
            const std::string part = p.substr(start, end - start);
            start = end + 1;
            // A single trailing backslash ends the loop before it gets here. An empty part comes
            // from doubled backslashes: "a\\b" fails, while "a\\" has nothing after it and passes.
            if (part.empty())
            {
                if (start < p.size())
                    return ERROR_BAD_PATHNAME;
                continue; // a trailing backslash
            }
            if (part.size() > kMaxKeyNameLength)
                return ERROR_INVALID_PARAMETER;
            auto it = key->children.find(FoldedName(part));
            if (it != key->children.end())
            {
                key = it->second;
                continue;
            }
            if (!create)
                return ERROR_FILE_NOT_FOUND;
            // `isVolatile` applies to the keys made on this walk; keys that already existed keep
            // their own setting.
            auto child = std::make_shared<Key>();
            child->name = part;
            child->parent = key.get();
            child->isVolatile = isVolatile;
            key->children[FoldedName(part)] = child;
            key = child;
            created = true;
        }
        result = key;
        return ERROR_SUCCESS;
    }

    // Writes the whole tree anew, whichever key changed. Nothing is returned: a failed write does
    // not alter the result of the registry call that led to it.
    void Save()
    {
        if (folder_.empty())
            return;
        std::string text = std::string(kHeader) + "\n";
        for (int i = 0; i < 4; ++i)
            if (roots_[i])
                Write(*roots_[i], kRootNames[i], text, true);
        MakeFolders(folder_);
        const std::string target = folder_ + "/registry";
        // The process id keeps two running copies of the program from writing into the same
        // temporary file. It lies in the same folder as the target, as rename needs both on one
        // file system.
        const std::string temp = target + ".tmp." + std::to_string(getpid());
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool ok = fd >= 0;
        // write may take only part of the text, so the loop goes on from `done`. An interrupted
        // call is repeated, and a result of 0 counts as failure, which keeps the loop from
        // spinning.
        for (size_t done = 0; ok && done < text.size();)
        {
            ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            done += ok ? static_cast<size_t>(n) : 0;
        }
        // The contents must reach the disk before the rename does, or a crash could leave the real
        // name on an incomplete file.
        ok = ok && fsync(fd) == 0;
        if (fd >= 0)
            close(fd);
        ok = ok && rename(temp.c_str(), target.c_str()) == 0;
        if (!ok)
        {
            unlink(temp.c_str());
            if (!warned_)
                std::fprintf(stderr, "registry: cannot write %s: %s\n", target.c_str(), std::strerror(errno));
            warned_ = true; // the store in memory stays right; later writes try again
        }
    }

private:
    void EnsureLoaded()
    {
        if (loaded_)
            return;
        // Set whether or not a file can be read. A missing store simply leaves four empty roots
        // and is not looked for again until SetFolder.
        loaded_ = true;
        if (folder_.empty())
            folder_ = DefaultFolder();
        // The roots must exist before Parse runs, since KeyAt starts its walks from them.
        for (int i = 0; i < 4; ++i)
        {
            roots_[i] = std::make_shared<Key>();
            roots_[i]->name = kRootNames[i];
        }
        std::ifstream in(folder_ + "/registry", std::ios::binary);
        if (in)
            Parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }

    static std::string DefaultFolder()
    {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        // A variable that is set but empty counts as unset. With neither variable usable, the
        // folder lies below the current directory.
        if (xdg && *xdg)
            return std::string(xdg) + "/vexedit";
        const char* home = std::getenv("HOME");
        return std::string(home && *home ? home : ".") + "/.config/vexedit";
    }

    static void MakeFolders(const std::string& folder)
    {
        // For "/home/u/.config" this makes "/home", "/home/u" and then the whole path; starting at
        // 1 skips the leading slash. Results are ignored because folders that already exist also
        // make mkdir fail, and a real failure shows when Save opens its file.
        for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
        {
            mkdir(folder.substr(0, slash).c_str(), 0700);
            if (slash == std::string::npos)
                break;
        }
    }

    // Recursion goes as deep as the keys nest, which Walk limits to kMaxKeyDepth.
    static void MarkDeleted(Key& key)
    {
        key.deleted = true;
        for (auto& [name, child] : key.children)
            MarkDeleted(*child);
    }

    // Escaping the space and the line feed lets Parse split on them: "Last File" becomes
    // "Last%20File".
    static std::string Escape(const std::string& bytes)
    {
        if (bytes.empty())
            return "%";
        static const char hex[] = "0123456789ABCDEF";
        std::string out;
        // The byte must be unsigned. As a signed char, one above 0x7F would be negative, pass the
        // first test and index `hex` out of range.
        for (unsigned char c : bytes)
        {
            if (c <= 0x20 || c == '%' || c == 0x7F)
            {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            else
                out += static_cast<char>(c);
        }
        return out;
    }

    // Reverses Escape and accepts only upper-case hex digits. After a false result `out` may hold
    // part of the field and must not be used.
    static bool Unescape(const std::string& field, std::string& out)
    {
        out.clear();
        if (field == "%")
            return true;
        for (size_t i = 0; i < field.size(); ++i)
        {
            if (field[i] != '%')
            {
                out += field[i];
                continue;
            }
            // Both digits must be there: in "a%2" the '%' is at 1 and 1 + 2 reaches the size 3, so
            // the field is refused. In "a%20" the digits 2 and 0 give 2 * 16 + 0 = 32, a space.
            if (i + 2 >= field.size())
                return false;
            auto digit = [](char c) {
                return (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            };
            const int hi = digit(field[i + 1]), lo = digit(field[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        return true;
    }

    // A key's own line comes first, then its values, then its children, because Parse gives a
    // value to the key line last read.
    static void Write(const Key& key, const std::string& path, std::string& text, bool isRoot)
    {
        // Leaves out everything below as well, including keys that are not volatile themselves.
        if (key.isVolatile)
            return;
        // A key without values still gets its line, or it would be gone after the next load. A
        // root is made at load anyway and needs one only to carry values.
        if (!isRoot || !key.values.empty())
            text += "K " + Escape(path) + "\n";
        for (const Value& v : key.values)
            text += "V " + std::to_string(v.type) + " " + Escape(v.name) + " " +
                    Escape(std::string(v.data.begin(), v.data.end())) + "\n";
        for (const auto& [folded, child] : key.children)
            Write(*child, path + "\\" + child->name, text, false);
    }

    void Parse(const std::string& text)
    {
        std::istringstream lines(text);
        std::string line;
        if (!std::getline(lines, line) || line != kHeader)
        {
            std::fprintf(stderr, "registry: %s/registry is not a registry store; starting empty\n", folder_.c_str());
            return;
        }
        std::shared_ptr<Key> current;
        while (std::getline(lines, line))
        {
            std::vector<std::string> fields;
            // Fields are separated by single spaces and counted exactly. The lone "%" for an empty
            // field keeps the count right, so a value with no data still has four.
            std::istringstream split(line);
            for (std::string f; std::getline(split, f, ' ');)
                fields.push_back(f);
            std::string a, b;
            // When KeyAt answers null, `current` becomes null too, and the values that follow are
            // dropped rather than given to the key before.
            if (fields.size() == 2 && fields[0] == "K" && Unescape(fields[1], a))
                current = KeyAt(a);
            else if (fields.size() == 4 && fields[0] == "V" && current && Unescape(fields[2], a) &&
                     Unescape(fields[3], b))
            {
                char* end = nullptr;
                const unsigned long type = std::strtoul(fields[1].c_str(), &end, 10);
                // Refuses a type with no digits, with text after them, or above 32 bits. Of two
                // values with the same folded name in one key, the first is kept.
                if (end == fields[1].c_str() || *end || type > 0xFFFFFFFFul || current->FindValue(a))
                    continue;
                current->values.push_back(Value{a, static_cast<DWORD>(type), std::vector<BYTE>(b.begin(), b.end())});
            }
        }
    }

    // The key a stored path names, made on the way; null for a path that is not one.
    std::shared_ptr<Key> KeyAt(const std::string& path)
    {
        // In "HKEY_CURRENT_USER\Software" the backslash is at 17, so the root name is the first 17
        // characters and Walk gets "Software". Without a backslash the whole path is the root
        // name.
        const size_t slash = path.find('\\');
        const std::string rootName = path.substr(0, slash);
        for (int i = 0; i < 4; ++i)
        {
            if (rootName != kRootNames[i])
                continue;
            if (slash == std::string::npos)
                return roots_[i];
            std::shared_ptr<Key> key;
            bool created = false;
            if (Walk(roots_[i], path.c_str() + slash + 1, true, false, key, created) != ERROR_SUCCESS)
                return nullptr;
            return key;
        }
        return nullptr;
    }

    // Empty until SetFolder names a folder or the first load fills in the default. Save writes
    // nothing while it is empty.
    std::string folder_;
    bool loaded_ = false;
    bool warned_ = false;
    std::shared_ptr<Key> roots_[4];
    // Holds the open handles only; the predefined roots are recognised by value. An entry stays
    // after its key is deleted, until the handle is closed.
    std::map<uintptr_t, std::shared_ptr<Key>> handles_;
    uintptr_t nextHandle_ = 0x2000;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // never destroyed: keys may be closed during exit
    return *registry;
}

// Runs an operation on the key behind a handle, under the registry's lock.
template <class Op>
LONG WithKey(HKEY hKey, Op op)
{
    // The lock is held while `op` runs, file writing included. The mutex is not recursive, so `op`
    // must not call a Reg function or WithKey again.
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    std::shared_ptr<Key> key = r.KeyOf(hKey);
    if (!key)
        return ERROR_INVALID_HANDLE;
    // The handle itself is still valid and still has to be closed; only work on its key is
    // refused.
    if (key->deleted)
        return ERROR_KEY_DELETED;
    return op(r, key);
}

// Copies a name out under the enumeration rules: the size in characters without the terminator.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD cch)
{
    if (!buffer || !cch)
        return ERROR_INVALID_PARAMETER;
    // "Vexbane" has 7 characters and needs *cch to be at least 8; afterwards *cch is 7. When the
    // buffer is too small, *cch is left as it was, unlike in CopyData.
    if (name.size() + 1 > *cch)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *cch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// With null `data` this reports the size, so a caller can ask first and allocate after. The type
// is filled in even when the data does not fit.
LONG CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD cb)
{
    if (type)
        *type = v.type;
    if (!cb)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(v.data.size());
    if (data && *cb < size)
    {
        *cb = size;
        return ERROR_MORE_DATA;
    }
    // An empty value may have a null data pointer, which memcpy must not be given.
    if (data && size)
        std::memcpy(data, v.data.data(), size);
    *cb = size;
    return ERROR_SUCCESS;
}

} // namespace

void SetRegistryFolder(const std::string& path)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    r.SetFolder(path);
}

} // namespace plat

using namespace plat;

// Opens the key when it exists and makes it, with missing parents, when it does not. The class,
// access rights and security attributes are not used.
LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                     LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       std::shared_ptr<Key> result;
                       bool created = false;
                       LONG error = r.Walk(key, lpSubKey, true, dwOptions & REG_OPTION_VOLATILE, result, created);
                       if (error != ERROR_SUCCESS)
                           return error;
                       *phkResult = r.NewHandle(result);
                       if (lpdwDisposition)
                           *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
                       // Opening an existing key changes nothing, so the file is rewritten only
                       // for a new one.
                       if (created)
                           r.Save();
                       return ERROR_SUCCESS;
                   });
}

// Makes nothing on the way: a missing part answers ERROR_FILE_NOT_FOUND. A null or empty subkey
// gives a second handle to the same key.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       std::shared_ptr<Key> result;
                       bool created = false;
                       LONG error = r.Walk(key, lpSubKey, false, false, result, created);
                       if (error != ERROR_SUCCESS)
                           return error;
                       *phkResult = r.NewHandle(result);
                       return ERROR_SUCCESS;
                   });
}

LONG RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, phkResult, nullptr);
}

LONG RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    // Null data is allowed with a count of 0 and stores an empty value.
    if (!lpData && cbData)
        return ERROR_NOACCESS;
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       const std::string name = lpValueName ? lpValueName : "";
                       Value* v = key->FindValue(name);
                       if (!v)
                       {
                           // A new value goes to the end. Setting an existing one keeps its place
                           // and the spelling of its name, and replaces its type and data.
                           key->values.push_back(Value{name, REG_NONE, {}});
                           v = &key->values.back();
                       }
                       v->type = dwType;
                       // Exactly cbData bytes are stored. A string's terminator is kept only if
                       // the caller counted it.
                       v->data.assign(lpData, lpData + cbData);
                       r.Save();
                       return ERROR_SUCCESS;
                   });
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData)
{
    return WithKey(hKey,
                   [&](Registry&, std::shared_ptr<Key> key) -> LONG
                   {
                       const Value* v = key->FindValue(lpValueName ? lpValueName : "");
                       if (!v)
                           return ERROR_FILE_NOT_FOUND;
                       return CopyData(*v, lpType, lpData, lpcbData);
                   });
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       Value* v = key->FindValue(lpValueName ? lpValueName : "");
                       if (!v)
                           return ERROR_FILE_NOT_FOUND;
                       // The pointer's distance from the start is the value's index. Values after
                       // it move down by one, which shifts their numbers in RegEnumValueA.
                       key->values.erase(key->values.begin() + (v - key->values.data()));
                       r.Save();
                       return ERROR_SUCCESS;
                   });
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
    if (!lpSubKey || !*lpSubKey)
        return ERROR_BADKEY;
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       std::shared_ptr<Key> doomed;
                       bool created = false;
                       LONG error = r.Walk(key, lpSubKey, false, false, doomed, created);
                       if (error != ERROR_SUCCESS)
                           return error;
                       if (!doomed->children.empty() || !doomed->parent)
                           return ERROR_ACCESS_DENIED; // keys with subkeys are deleted from the bottom up
                       // Handles still open on the key share ownership of it; the mark makes them
                       // answer ERROR_KEY_DELETED from now on.
                       doomed->deleted = true;
                       doomed->parent->children.erase(FoldedName(doomed->name));
                       r.Save();
                       return ERROR_SUCCESS;
                   });
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                   LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    return WithKey(hKey,
                   [&](Registry&, std::shared_ptr<Key> key) -> LONG
                   {
                       if (dwIndex >= key->children.size())
                           return ERROR_NO_MORE_ITEMS;
                       // Indexes follow the folded names and are counted anew on each call. After
                       // the key at index 0 is deleted, the next one is at index 0, so a loop that
                       // deletes as it goes must not advance.
                       auto it = std::next(key->children.begin(), dwIndex);
                       if (lpClass && lpcchClass && *lpcchClass)
                       {
                           lpClass[0] = '\0';
                           *lpcchClass = 0;
                       }
                       // No times are kept, so the answer is zero.
                       if (lpftLastWriteTime)
                           *lpftLastWriteTime = FILETIME{};
                       return CopyName(it->second->name, lpName, lpcchName);
                   });
}

LONG RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
    // cchName is this function's own copy, so the length written back does not reach the caller.
    return RegEnumKeyExA(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return WithKey(hKey,
                   [&](Registry&, std::shared_ptr<Key> key) -> LONG
                   {
                       if (dwIndex >= key->values.size())
                           return ERROR_NO_MORE_ITEMS;
                       const Value& v = key->values[dwIndex];
                       // The name is copied first. If the data then does not fit, *lpcchValueName
                       // already holds the name's length, and the caller must set it back to the
                       // buffer size before trying again.
                       LONG error = CopyName(v.name, lpValueName, lpcchValueName);
                       if (error != ERROR_SUCCESS)
                           return error;
                       return CopyData(v, lpType, lpData, lpcbData);
                   });
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                      LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime)
{
    return WithKey(hKey,
                   [&](Registry&, std::shared_ptr<Key> key) -> LONG
                   {
                       // The output pointers are optional; those that are null are skipped.
                       auto set = [](LPDWORD p, size_t v)
                       {
                           if (p)
                               *p = static_cast<DWORD>(v);
                       };
                       // Name lengths leave out the terminator, so a buffer for RegEnumKeyExA
                       // needs one more: 8 for a longest name of 7. Data sizes are in bytes.
                       size_t maxSubKey = 0, maxName = 0, maxData = 0;
                       for (const auto& [folded, child] : key->children)
                           maxSubKey = std::max(maxSubKey, child->name.size());
                       for (const Value& v : key->values)
                       {
                           maxName = std::max(maxName, v.name.size());
                           maxData = std::max(maxData, v.data.size());
                       }
                       if (lpClass && lpcchClass && *lpcchClass)
                           lpClass[0] = '\0';
                       set(lpcchClass, 0);
                       set(lpcSubKeys, key->children.size());
                       set(lpcbMaxSubKeyLen, maxSubKey);
                       set(lpcbMaxClassLen, 0);
                       set(lpcValues, key->values.size());
                       set(lpcbMaxValueNameLen, maxName);
                       set(lpcbMaxValueLen, maxData);
                       set(lpcbSecurityDescriptor, 0);
                       if (lpftLastWriteTime)
                           *lpftLastWriteTime = FILETIME{};
                       return ERROR_SUCCESS;
                   });
}

LONG RegFlushKey(HKEY hKey)
{
    return WithKey(hKey, [](Registry&, std::shared_ptr<Key>) -> LONG { return ERROR_SUCCESS; }); // written already
}

LONG RegCloseKey(HKEY hKey)
{
    // Does not go through WithKey, which would refuse a deleted key and leave its handle
    // impossible to close.
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.CloseKey(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
