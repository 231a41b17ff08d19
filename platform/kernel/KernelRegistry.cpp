// The registry: a tree of keys and values kept in memory, stored in one file that every change
// rewrites. Several processes share the file: a write takes an exclusive lock ("registry.lock"),
// reads the store as it is on disk, applies only the changes this process made since its last
// write and replaces the file (a temporary "registry.tmp.<pid>" renamed over it, so a crash never
// leaves half a store; temporaries of killed writers are removed under the lock).
//
// The file is text, one record a line:
//   VEXEDIT-REGISTRY 1                  first line
//   K <key path>                        a key, e.g. HKEY_CURRENT_USER\Software\Vexbane
//   V <type> <name> <data>              a value of the key named last
// Paths, names and data are written with every byte below 0x21, '%' and 0x7F as "%XX" (two
// upper-case hex digits), so any bytes survive; an empty field is written as a lone "%". Types are
// decimal. Unknown or damaged lines are skipped when the file is read.
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/KernelUtil.h"
#include "platform/kernel/WinBase.h"

#include "platform/kernel/Kernel.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

namespace plat
{
namespace
{

constexpr const char* kHeader = "VEXEDIT-REGISTRY 1";
constexpr size_t kMaxKeyNameLength = 255;
// Keys nest at most this deep below their root: the store is written and freed key by key, nested
// as deep as the keys are, so a store file with a key thousands of levels down (a damaged or
// planted one) would otherwise run the program out of stack.
constexpr size_t kMaxKeyDepth = 512;

struct Value
{
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key
{
    std::string name;
    Key* parent = nullptr;
    bool deleted = false;
    bool isVolatile = false;
    std::map<std::string, std::shared_ptr<Key>> children; // by folded name: enumeration order
    std::vector<Value> values;                            // in the order they were first set

    Value* FindValue(const std::string& valueName)
    {
        for (Value& v : values)
            if (CompareFolded(v.name, valueName) == 0)
                return &v;
        return nullptr;
    }
};

std::string FoldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = FoldAscii(c);
    return folded;
}

const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// Walks (and with `create`, makes) the path below `from`. Returns an error code.
LONG Walk(const std::shared_ptr<Key>& from, const char* path, bool create, bool isVolatile,
          std::shared_ptr<Key>& result, bool& created)
{
    created = false;
    std::shared_ptr<Key> key = from;
    std::string p = path ? path : "";
    if (!p.empty() && p[0] == '\\')
        return ERROR_BAD_PATHNAME;
    size_t depth = 0;
    for (size_t i = 0; i < p.size(); ++i)
        depth += p[i] != '\\' && (i == 0 || p[i - 1] == '\\');
    for (const Key* k = from.get(); k->parent; k = k->parent)
        ++depth;
    if (depth > kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;
    size_t start = 0;
    while (start < p.size())
    {
        size_t end = p.find('\\', start);
        if (end == std::string::npos)
            end = p.size();
        const std::string part = p.substr(start, end - start);
        start = end + 1;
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

void MarkDeleted(Key& key)
{
    key.deleted = true;
    for (auto& [name, child] : key.children)
        MarkDeleted(*child);
}

std::string Escape(const std::string& bytes)
{
    if (bytes.empty())
        return "%";
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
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

bool Unescape(const std::string& field, std::string& out)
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

// The keys under the four roots: this process's view, or the store as a write finds it on disk.
struct Tree
{
    std::shared_ptr<Key> roots[4];

    Tree()
    {
        for (int i = 0; i < 4; ++i)
        {
            roots[i] = std::make_shared<Key>();
            roots[i]->name = kRootNames[i];
        }
    }

    // The key a stored path names ("HKEY_CURRENT_USER\Software\x"), made on the way with `create`;
    // null for a path that names none.
    std::shared_ptr<Key> KeyAt(const std::string& path, bool create)
    {
        const size_t slash = path.find('\\');
        const std::string rootName = path.substr(0, slash);
        for (int i = 0; i < 4; ++i)
        {
            if (rootName != kRootNames[i])
                continue;
            if (slash == std::string::npos)
                return roots[i];
            std::shared_ptr<Key> key;
            bool created = false;
            if (Walk(roots[i], path.c_str() + slash + 1, create, false, key, created) != ERROR_SUCCESS)
                return nullptr;
            return key;
        }
        return nullptr;
    }

    // Reads a store's text; false when the text is no store (nothing is read then).
    bool Parse(const std::string& text)
    {
        // Every write reads the whole store: split by hand, without streams.
        size_t at = text.find('\n');
        if (std::string_view(text).substr(0, at) != kHeader)
            return false;
        std::shared_ptr<Key> current;
        std::map<const Key*, std::set<std::string>> seen; // folded value names per key, read so far
        std::vector<std::string> fields;
        while (at != std::string::npos && at + 1 <= text.size())
        {
            const size_t begin = at + 1;
            at = text.find('\n', begin);
            const std::string_view line =
                std::string_view(text).substr(begin, at == std::string::npos ? std::string::npos : at - begin);
            fields.clear();
            for (size_t from = 0;;)
            {
                const size_t space = line.find(' ', from);
                fields.emplace_back(line.substr(from, space == std::string_view::npos ? space : space - from));
                if (space == std::string_view::npos)
                    break;
                from = space + 1;
            }
            if (fields.back().empty())
                fields.pop_back(); // as a line ending in a blank was always read
            std::string a, b;
            if (fields.size() == 2 && fields[0] == "K" && Unescape(fields[1], a))
                current = KeyAt(a, true);
            else if (fields.size() == 4 && fields[0] == "V" && current && Unescape(fields[2], a) &&
                     Unescape(fields[3], b))
            {
                char* end = nullptr;
                const unsigned long type = std::strtoul(fields[1].c_str(), &end, 10);
                if (end == fields[1].c_str() || *end || type > 0xFFFFFFFFul ||
                    !seen[current.get()].insert(FoldedName(a)).second)
                    continue; // the first of two values of one name counts
                current->values.push_back(Value{a, static_cast<DWORD>(type), std::vector<BYTE>(b.begin(), b.end())});
            }
        }
        return true;
    }

    std::string Text() const
    {
        std::string text = std::string(kHeader) + "\n";
        for (int i = 0; i < 4; ++i)
            Write(*roots[i], kRootNames[i], text, true);
        return text;
    }

private:
    static void Write(const Key& key, const std::string& path, std::string& text, bool isRoot)
    {
        if (key.isVolatile)
            return;
        if (!isRoot || !key.values.empty())
            text += "K " + Escape(path) + "\n";
        for (const Value& v : key.values)
            text += "V " + std::to_string(v.type) + " " + Escape(v.name) + " " +
                    Escape(std::string(v.data.begin(), v.data.end())) + "\n";
        for (const auto& [folded, child] : key.children)
            Write(*child, path + "\\" + child->name, text, false);
    }
};

// The path under which a key is stored ("HKEY_CURRENT_USER\Software\x"); empty for a key in a
// volatile part of the tree, which is never stored.
std::string StoredPath(const Key& key)
{
    std::string path;
    for (const Key* k = &key; k; k = k->parent)
    {
        if (k->isVolatile)
            return std::string();
        path = path.empty() ? k->name : k->name + "\\" + path;
    }
    return path;
}

// A change this process made, kept until a write has put it into the store.
struct Change
{
    enum Kind
    {
        CreateKey,
        DeleteKey,
        SetValue,
        DeleteValue
    } kind;
    std::string path; // the key's stored path
    Value value;      // SetValue: the value; DeleteValue: its name
};

void Apply(Tree& tree, const Change& change)
{
    const bool makes = change.kind == Change::CreateKey || change.kind == Change::SetValue;
    const std::shared_ptr<Key> key = tree.KeyAt(change.path, makes);
    if (!key)
        return;
    switch (change.kind)
    {
    case Change::CreateKey:
        break;
    case Change::DeleteKey:
        // Subkeys another process added since keep the key.
        if (key->parent && key->children.empty())
            key->parent->children.erase(FoldedName(key->name));
        break;
    case Change::SetValue:
        if (Value* v = key->FindValue(change.value.name))
        {
            v->type = change.value.type;
            v->data = change.value.data;
        }
        else
            key->values.push_back(change.value);
        break;
    case Change::DeleteValue:
        if (Value* v = key->FindValue(change.value.name))
            key->values.erase(key->values.begin() + (v - key->values.data()));
        break;
    }
}

std::string Failure(const char* what, const std::string& path, int error)
{
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(error);
}

// The lock file, opened or made (with O_EXCL) without following a link: anything but a plain file
// in its place (a planted link, a pipe) is removed first. -1 with `problem` set when it cannot be had.
int OpenLockFile(const std::string& path, std::string& problem)
{
    int error = 0;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
        {
            struct stat st;
            if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
                return fd;
            close(fd);
            unlink(path.c_str());
            continue;
        }
        error = errno;
        if (error == ELOOP)
        {
            unlink(path.c_str());
            continue;
        }
        if (error != ENOENT)
            break;
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        error = errno;
        if (error != EEXIST)
            break;
    }
    problem = Failure("open", path, error);
    return -1;
}

// The store file's text; empty when there is none yet. False, with `problem` set, when it exists
// but cannot be read: a store that cannot be read is not overwritten.
bool ReadStoreFile(const std::string& path, std::string& text, std::string& problem)
{
    text.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return true;
        problem = Failure("read", path, errno);
        return false;
    }
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            problem = Failure("read", path, errno);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

class Registry
{
public:
    std::mutex lock;

    void SetFolder(const std::string& folder)
    {
        if (view_)
            for (auto& root : view_->roots)
                MarkDeleted(*root);
        view_.reset();
        pending_.clear();
        folder_ = folder;
        loaded_ = false;
    }

    // The key a handle names (roots included), or null.
    std::shared_ptr<Key> KeyOf(HKEY h)
    {
        EnsureLoaded();
        const auto value = reinterpret_cast<uintptr_t>(h);
        for (int i = 0; i < 4; ++i)
            if (value == static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<LONG>(0x80000000u + i))))
                return view_->roots[i];
        auto it = handles_.find(value);
        return it == handles_.end() ? nullptr : it->second;
    }

    HKEY NewHandle(std::shared_ptr<Key> key)
    {
        const uintptr_t value = nextHandle_;
        nextHandle_ += 4;
        handles_[value] = std::move(key);
        return reinterpret_cast<HKEY>(value);
    }

    bool CloseKey(HKEY h)
    {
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

    // Notes a change of this process's view for the next write; keys in volatile parts are not stored.
    void Note(Change::Kind kind, const Key& key, const Value& value = {})
    {
        std::string path = StoredPath(key);
        if (!path.empty())
            pending_.push_back(Change{kind, std::move(path), value});
    }

    // Writes the noted changes into the store. A failed write keeps them for the next one (the view
    // in memory stays right) and is reported once, with the system's reason.
    void Save()
    {
        if (folder_.empty() || pending_.empty())
            return;
        std::string problem;
        if (WriteChanges(problem))
        {
            pending_.clear();
            warned_ = false;
            return;
        }
        if (!warned_)
            std::fprintf(stderr, "registry: %s\n", problem.c_str());
        warned_ = true;
    }

private:
    void EnsureLoaded()
    {
        if (loaded_)
            return;
        loaded_ = true;
        if (folder_.empty())
            folder_ = DefaultFolder();
        view_ = std::make_unique<Tree>();
        std::string text, problem;
        if (!ReadStoreFile(folder_ + "/registry", text, problem))
            std::fprintf(stderr, "registry: %s; starting empty\n", problem.c_str());
        else if (!text.empty() && !view_->Parse(text))
            std::fprintf(stderr, "registry: %s/registry is not a registry store; starting empty\n", folder_.c_str());
    }

    bool WriteChanges(std::string& problem)
    {
        MakeFolders(folder_);
        const int lockFile = OpenLockFile(folder_ + "/registry.lock", problem);
        if (lockFile < 0)
            return false;
        // Closing the lock file ends the lock, however this function is left.
        struct Closer
        {
            int fd;
            ~Closer() { close(fd); }
        } closer{lockFile};
        while (flock(lockFile, LOCK_EX) != 0)
            if (errno != EINTR)
            {
                problem = Failure("lock", folder_ + "/registry.lock", errno);
                return false;
            }
        RemoveLeftovers();
        const std::string store = folder_ + "/registry";
        std::string text;
        if (!ReadStoreFile(store, text, problem))
            return false;
        Tree disk;
        disk.Parse(text); // a damaged store keeps what can be read of it, as when it is loaded
        for (const Change& change : pending_)
            Apply(disk, change);
        const FileWriteResult written = ReplaceFileContents(store, disk.Text(), 0600);
        problem = written.message;
        return bool(written);
    }

    // Temporary files of writers that were killed: under the lock no other writer has one.
    void RemoveLeftovers() const
    {
        DIR* dir = opendir(folder_.c_str());
        if (!dir)
            return;
        while (const dirent* entry = readdir(dir))
            if (std::strncmp(entry->d_name, "registry.tmp.", 13) == 0)
                unlinkat(dirfd(dir), entry->d_name, 0);
        closedir(dir);
    }

    static std::string DefaultFolder()
    {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        if (xdg && *xdg)
            return std::string(xdg) + "/vexedit";
        const char* home = std::getenv("HOME");
        return std::string(home && *home ? home : ".") + "/.config/vexedit";
    }

    // Every folder made on the way is the user's own (0700).
    static void MakeFolders(const std::string& folder)
    {
        for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
        {
            mkdir(folder.substr(0, slash).c_str(), 0700);
            if (slash == std::string::npos)
                break;
        }
    }

    std::string folder_;
    bool loaded_ = false;
    bool warned_ = false;
    std::unique_ptr<Tree> view_;
    std::vector<Change> pending_;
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
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    std::shared_ptr<Key> key = r.KeyOf(hKey);
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (key->deleted)
        return ERROR_KEY_DELETED;
    return op(r, key);
}

// Copies a name out under the enumeration rules: the size in characters without the terminator.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD cch)
{
    if (!buffer || !cch)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *cch)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *cch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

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
                       LONG error = Walk(key, lpSubKey, true, dwOptions & REG_OPTION_VOLATILE, result, created);
                       if (error != ERROR_SUCCESS)
                           return error;
                       *phkResult = r.NewHandle(result);
                       if (lpdwDisposition)
                           *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
                       if (created)
                       {
                           r.Note(Change::CreateKey, *result);
                           r.Save();
                       }
                       return ERROR_SUCCESS;
                   });
}

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       std::shared_ptr<Key> result;
                       bool created = false;
                       LONG error = Walk(key, lpSubKey, false, false, result, created);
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
    if (!lpData && cbData)
        return ERROR_NOACCESS;
    return WithKey(hKey,
                   [&](Registry& r, std::shared_ptr<Key> key) -> LONG
                   {
                       const std::string name = lpValueName ? lpValueName : "";
                       Value* v = key->FindValue(name);
                       if (!v)
                       {
                           key->values.push_back(Value{name, REG_NONE, {}});
                           v = &key->values.back();
                       }
                       v->type = dwType;
                       v->data.assign(lpData, lpData + cbData);
                       r.Note(Change::SetValue, *key, *v);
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
                       r.Note(Change::DeleteValue, *key, *v);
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
                       LONG error = Walk(key, lpSubKey, false, false, doomed, created);
                       if (error != ERROR_SUCCESS)
                           return error;
                       if (!doomed->children.empty() || !doomed->parent)
                           return ERROR_ACCESS_DENIED; // keys with subkeys are deleted from the bottom up
                       r.Note(Change::DeleteKey, *doomed);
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
                       auto it = std::next(key->children.begin(), dwIndex);
                       if (lpClass && lpcchClass && *lpcchClass)
                       {
                           lpClass[0] = '\0';
                           *lpcchClass = 0;
                       }
                       if (lpftLastWriteTime)
                           *lpftLastWriteTime = FILETIME{};
                       return CopyName(it->second->name, lpName, lpcchName);
                   });
}

LONG RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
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
                       auto set = [](LPDWORD p, size_t v)
                       {
                           if (p)
                               *p = static_cast<DWORD>(v);
                       };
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
    // Every change is written at once; what a failed write left is tried again here.
    return WithKey(hKey,
                   [](Registry& r, std::shared_ptr<Key>) -> LONG
                   {
                       r.Save();
                       return ERROR_SUCCESS;
                   });
}

LONG RegCloseKey(HKEY hKey)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.CloseKey(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
