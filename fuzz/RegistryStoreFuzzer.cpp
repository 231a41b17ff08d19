// The registry's store file on arbitrary bytes: whatever the file holds, the registry reads what it
// can, and what it read is what a save writes back: after a value is set (which saves the store)
// and the store is read again, every key and value is still there, unchanged.
//
// Seeds: fuzz/corpus/registry, stores the registry itself saved (values of every type, names and data
// that need escapes, keys under every root and nested deep); VEX_WRITE_SEEDS names the folder to write
// them to. Dictionary: fuzz/Registry.dict.
#include "fuzz/FuzzSupport.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};

// Every value under the key, as "path|name|type|data" lines, depth first.
void Dump(HKEY key, const std::string& path, std::set<std::string>& out, int depth)
{
    if (depth > 512)
        std::abort(); // keys nest at most 512 levels below their root
    std::vector<char> name(16384);
    std::vector<BYTE> data(1 << 16);
    for (DWORD i = 0;; ++i)
    {
        DWORD cchName = DWORD(name.size()), type = 0, cbData = DWORD(data.size());
        const LONG r = RegEnumValueA(key, i, name.data(), &cchName, nullptr, &type, data.data(), &cbData);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS)
            std::abort(); // the buffers are larger than any value of one input
        out.insert(path + "|" + std::string(name.data(), cchName) + "|" + std::to_string(type) + "|" +
                   std::string(reinterpret_cast<const char*>(data.data()), cbData));
    }
    for (DWORD i = 0;; ++i)
    {
        DWORD cchName = DWORD(name.size());
        const LONG r = RegEnumKeyExA(key, i, name.data(), &cchName, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS)
            std::abort();
        const std::string child(name.data(), cchName);
        out.insert(path + "\\" + child);
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, child.c_str(), 0, KEY_READ, &sub) == ERROR_SUCCESS)
        {
            Dump(sub, path + "\\" + child, out, depth + 1);
            RegCloseKey(sub);
        }
    }
}

std::set<std::string> DumpAll()
{
    std::set<std::string> out;
    for (size_t i = 0; i < std::size(kRoots); ++i)
        Dump(kRoots[i], std::to_string(i), out, 0);
    return out;
}

// ---- seeds ----

void SetValue(HKEY key, const char* name, DWORD type, const std::string& data)
{
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()));
}

HKEY Create(HKEY root, const char* path, DWORD options = 0)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        std::abort();
    return key;
}

// The store file as the registry wrote it after `fill`, started from an empty folder.
template <class Fill>
void WriteStoreSeed(const char* seedName, Fill fill)
{
    const std::string folder = fuzzsupport::ScratchFolder() + "/" + seedName;
    std::filesystem::create_directories(folder);
    plat::SetRegistryFolder(folder);
    fill();
    std::ifstream in(folder + "/registry", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzzsupport::WriteSeed(seedName, text);
}

void WriteSeeds()
{
    WriteStoreSeed("seed-settings",
                   []
                   {
                       // As the program keeps its settings: a few keys of strings and numbers.
                       HKEY app = Create(HKEY_CURRENT_USER, "Software\\Vexbane\\Hollow Tide Editor\\Settings");
                       SetValue(app, "ServerName", REG_SZ, std::string("Vex Server", 11));
                       const DWORD port = 4974;
                       SetValue(app, "Port", REG_DWORD, std::string(reinterpret_cast<const char*>(&port), 4));
                       SetValue(app, "", REG_SZ, std::string("the default value", 18));
                       RegCloseKey(app);
                       HKEY bars = Create(HKEY_CURRENT_USER, "Software\\Vexbane\\Hollow Tide Editor\\Bars\\Bar0");
                       SetValue(bars, "Visible", REG_DWORD, std::string("\1\0\0\0", 4));
                       RegCloseKey(bars);
                   });
    WriteStoreSeed("seed-every-type",
                   []
                   {
                       HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Types");
                       SetValue(key, "none", REG_NONE, "");
                       SetValue(key, "sz", REG_SZ, std::string("text\0", 5));
                       SetValue(key, "expand", REG_EXPAND_SZ, std::string("%PATH%\\bin\0", 11));
                       SetValue(key, "multi", REG_MULTI_SZ, std::string("one\0two\0\0", 9));
                       SetValue(key, "binary", REG_BINARY, std::string("\0\x01 %\x7f\xff\n\r\t", 9));
                       SetValue(key, "dword", REG_DWORD, std::string("\x78\x56\x34\x12", 4));
                       SetValue(key, "qword", REG_QWORD, std::string(8, '\xff'));
                       SetValue(key, "name with blanks and 100%", 0x12345, "unknown type");
                       RegCloseKey(key);
                   });
    WriteStoreSeed("seed-every-root",
                   []
                   {
                       for (HKEY root : kRoots)
                       {
                           HKEY key = Create(root, "Software\\Nested\\Twice");
                           SetValue(key, "here", REG_SZ, std::string("x\0", 2));
                           RegCloseKey(key);
                       }
                       // A volatile key is never stored; its sibling is.
                       RegCloseKey(Create(HKEY_CURRENT_USER, "Volatile", REG_OPTION_VOLATILE));
                       RegCloseKey(Create(HKEY_CURRENT_USER, "Kept"));
                   });
    WriteStoreSeed("seed-deep",
                   []
                   {
                       std::string path = "Software";
                       for (int i = 0; i < 40; ++i)
                           path += "\\level " + std::to_string(i);
                       HKEY key = Create(HKEY_CURRENT_USER, path.c_str());
                       SetValue(key, "bottom", REG_SZ, std::string("reached\0", 8));
                       RegCloseKey(key);
                   });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzzsupport::ScratchFolder();
    std::ofstream(folder + "/registry", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    plat::SetRegistryFolder(folder);
    const std::set<std::string> read = DumpAll();

    // A change saves the store; reading it again finds everything as it was, and the change.
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Vex Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        std::abort();
    const DWORD probe = 7;
    if (RegSetValueExA(key, "probe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&probe), sizeof probe) !=
        ERROR_SUCCESS)
        std::abort();
    RegCloseKey(key);
    const std::set<std::string> changed = DumpAll();
    for (const std::string& line : read)
        if (!changed.count(line) && line.rfind("1\\Software\\Vex Fuzz|probe|", 0) != 0)
            std::abort(); // the change lost something else
    plat::SetRegistryFolder(folder);
    if (DumpAll() != changed)
        std::abort(); // the save lost or changed something
    return 0;
}
