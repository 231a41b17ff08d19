// The registry's store file on arbitrary bytes: whatever the file holds, the registry reads what it
// can, and what it read is what a save writes back: after a value is set (which saves the store)
// and the store is read again, every key and value is still there, unchanged.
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

} // namespace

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
