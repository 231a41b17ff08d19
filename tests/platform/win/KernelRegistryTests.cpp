/*
 * Exercises the registry functions against a store kept in a temporary folder, partly through the
 * Win32 calls and partly by writing the store file by hand. Pointing the registry at the same
 * folder again makes it load from disk, and that is how a test tells saved state from state held
 * in memory. Handles are closed before such a reload and keys are opened afresh after it. The
 * cases cover round trips, enumeration and deletion, damaged input and the limit on nesting.
 */
#include "platform/win/KernelTesting.h"
#include "platform/win/WinBase.h"
#include "tests/platform/win/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

struct Registry : ::testing::Test
{
    // GoogleTest constructs the fixture anew for each test, so keys made in one test's folder do
    // not carry over to the next.
    TempFolder folder;
    void SetUp() override { plat::SetRegistryFolder(folder.Path()); }
    // Naming the same folder a second time makes the registry read its store again, so a change
    // that never reached the disk is lost here.
    void Restart() { plat::SetRegistryFolder(folder.Path()); }

    // Returns the raw bytes of a value, including any stored terminator, so callers compare with
    // strings of an explicit length. An absent value gives "<missing>", which keeps it apart from
    // a value that exists but is empty.
    std::string QueryString(HKEY key, const char* name)
    {
        DWORD type = 0, size = 0;
        // Without a data pointer the call reports only the size, which then sets the length of the
        // buffer for the second call.
        if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return "<missing>";
        std::string value(size, '\0');
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size),
                  ERROR_SUCCESS);
        return value;
    }
};

} // namespace

TEST_F(Registry, ValuesSurviveARestart)
{
    HKEY key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vexbane\\Editor\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
    // The store is a text file of lines with % escapes, so a newline, a literal %20 and bytes
    // outside printable ASCII must all come back unchanged. sizeof counts the terminator too: 24
    // characters and a zero make 25 bytes.
    const char text[] = "line one\nline two %20 \x01\xFF";
    const DWORD number = 0xDEADBEEF;
    // Holds the bytes that mean something in a store line: 0x25 is the percent sign, 0x20 the
    // space between fields, 0x0A the line end. The zeros at both ends show that the length is not
    // found by looking for a terminator.
    const BYTE blob[] = {0, 1, 2, 0x25, 0x20, 0x0A, 0xFF, 0};
    EXPECT_EQ(RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // The empty name stands for the key's unnamed value, which is read back below with a null
    // name.
    EXPECT_EQ(RegSetValueEx(key, "", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // Null data of size 0 still makes a value: after the restart it must read as empty, not as
    // missing.
    EXPECT_EQ(RegSetValueEx(key, "Empty name value", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY machine;
    // This key gets no values, so it survives only if keys are saved for their own sake.
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Empty Key", 0, nullptr, 0, KEY_WRITE, nullptr, &machine, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(machine);

    Restart();

    // Key and value names are matched without regard to case, also after they have been loaded
    // from the store.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\vexbane\\EDITOR\\settings", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "text"), std::string(text, sizeof text));
    DWORD type = 0, value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "NUMBER", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(value, number);
    EXPECT_EQ(QueryString(key, nullptr), std::string(reinterpret_cast<const char*>(blob), sizeof blob));
    EXPECT_EQ(QueryString(key, "Empty name value"), "");
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\empty key", 0, KEY_READ, &machine), ERROR_SUCCESS);
    RegCloseKey(machine);
    // The key was made under the other root, and the two roots must not share their subkeys.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Empty Key", 0, KEY_READ, &machine), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, QueriesEnumerationAndDeletion)
{
    HKEY root;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Test", &root), ERROR_SUCCESS);
    // Creating "gamma\deep" also creates the missing "gamma" on the way.
    for (const char* name : {"beta", "Alpha", "gamma\\deep"})
    {
        HKEY k;
        ASSERT_EQ(RegCreateKey(root, name, &k), ERROR_SUCCESS);
        RegCloseKey(k);
    }
    std::vector<std::string> names;
    char name[64];
    for (DWORD i = 0;; ++i)
    {
        // The call reads the buffer size from cch and writes the name's length over it, so it must
        // be set again for each index.
        DWORD cch = sizeof name;
        LONG r = RegEnumKeyEx(root, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(cch, strlen(name));
        names.push_back(name);
    }
    // Subkeys come sorted by name, not in the order of creation, and only direct children are
    // listed, so "deep" does not appear.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // "Alpha" needs five characters and a terminator, so room for three is too little.
    DWORD cch = 3;
    EXPECT_EQ(RegEnumKeyEx(root, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    const DWORD one = 1, two = 2;
    RegSetValueEx(root, "z", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    RegSetValueEx(root, "a", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4);
    RegSetValueEx(root, "Z", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4); // same value, any case
    // Two bytes cannot hold a DWORD: the call fails but still reports the four bytes it needs.
    DWORD type, size = 2, data;
    EXPECT_EQ(RegQueryValueEx(root, "z", nullptr, &type, reinterpret_cast<BYTE*>(&data), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    cch = sizeof name;
    size = 4;
    EXPECT_EQ(RegEnumValue(root, 0, name, &cch, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size), ERROR_SUCCESS);
    // Values keep the order in which they were first set, so "z" comes before "a". Setting "Z"
    // replaced the data, 1 becoming 2, but kept the old spelling and position.
    EXPECT_STREQ(name, "z");
    EXPECT_EQ(data, 2u);
    cch = sizeof name;
    EXPECT_EQ(RegEnumValue(root, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    DWORD subKeys = 0, values = 0;
    EXPECT_EQ(RegQueryInfoKey(root, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(values, 2u);

    EXPECT_EQ(RegDeleteValue(root, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(root, "a"), ERROR_FILE_NOT_FOUND);
    // This handle stays open while its key is deleted, to show what it can still do afterwards.
    HKEY gamma;
    ASSERT_EQ(RegOpenKey(root, "GAMMA", &gamma), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "gamma"), ERROR_ACCESS_DENIED); // it has a subkey
    EXPECT_EQ(RegDeleteKey(root, "gamma\\deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "gamma"), ERROR_SUCCESS);
    // A handle to a deleted key refuses writes, yet it must still be closed, and closing works
    // just once.
    EXPECT_EQ(RegSetValueEx(gamma, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(gamma), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(gamma), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteKey(root, "missing"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(root);

    // The deletions must have reached the disk too, or the key and the value would come back here.
    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Test", &root), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKey(root, "gamma", &gamma), ERROR_FILE_NOT_FOUND);
    size = 4;
    EXPECT_EQ(RegQueryValueEx(root, "z", nullptr, &type, reinterpret_cast<BYTE*>(&data), &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(root, "a", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(root);
}

TEST_F(Registry, ADamagedStoreIsReadAsFarAsItMakesSense)
{
    {
        // The inner scope closes the stream, so the whole text is on disk before the registry
        // reads it. Binary mode keeps the line ends as written.
        std::ofstream out(folder / "registry", std::ios::binary);
        out << "VEXEDIT-REGISTRY 1\n"
            << "V 4 orphan %01%00%00%00\n" // no key yet: skipped
            << "K HKEY_CURRENT_USER\\Software\\Ok\n"
            << "V 1 good yes%00\n"
            << "V x bad data\n"   // bad type
            << "V 1 broken %G1\n" // bad escape
            << "V 1 cut %4\n"     // cut escape
            << "K NOT_A_ROOT\\Thing\n"
            << "V 1 lost value\n" // belongs to no key
            << "garbage \xFF\xFE\x00\x01 line\n"
            << "K HKEY_CURRENT_USER\\Software\\Ok\\\\\n"; // empty component
    }
    Restart();
    HKEY key;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_SUCCESS);
    // The escape %00 turns into one zero byte, so "yes%00" is read as four bytes. The malformed
    // lines that follow it cost only themselves.
    EXPECT_EQ(QueryString(key, "good"), std::string("yes\0", 4));
    EXPECT_EQ(QueryString(key, "bad"), "<missing>");
    EXPECT_EQ(QueryString(key, "broken"), "<missing>");
    EXPECT_EQ(QueryString(key, "cut"), "<missing>");
    RegCloseKey(key);

    {
        std::ofstream out(folder / "registry", std::ios::binary);
        // The explicit length is needed because the first byte is zero, which would otherwise end
        // the string at once.
        out << std::string("\x00\x01\x02 binary junk", 16);
    }
    Restart();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\New", &key), ERROR_SUCCESS); // and it works on
    RegCloseKey(key);
}

TEST_F(Registry, KeysNestAtMost512LevelsSoAStoreWithADeeperOneIsReadAndSavedWithoutIt)
{
    // A store with a key 100000 levels down (200 KB) besides an ordinary value.
    std::string deep = "HKEY_CURRENT_USER";
    // Each level adds two characters, so the path comes to 17 + 200000 = 200017 characters.
    for (int i = 0; i < 100000; ++i)
        deep += "\\k";
    {
        std::ofstream out(folder / "registry", std::ios::binary);
        out << "VEXEDIT-REGISTRY 1\n"
            << "K " << deep << "\nV 1 far away%00\n"
            << "K HKEY_CURRENT_USER\\Software\\Ok\nV 1 good yes%00\n";
    }
    Restart();
    HKEY key;
    // This key stands after the deep one in the file, so rejecting that path must not stop the
    // reading.
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "good"), std::string("yes\0", 4));
    // A change saves the store: the deep key was never made, so nothing runs the stack out.
    EXPECT_EQ(RegSetValueEx(key, "more", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
    // Not even the first level of the rejected path exists: it is dropped whole, not cut off at
    // the limit.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "k", &key), ERROR_FILE_NOT_FOUND);
    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "more"), std::string("x\0", 2));
    RegCloseKey(key);

    // Made through the functions: 512 levels below the root, and not one more.
    std::string path = "Software";
    // "Software" is level 1 and the loop adds 511 more, which makes exactly 512.
    for (int i = 1; i < 512; ++i)
        path += "\\k";
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
    HKEY deeper;
    // Depth is counted from the root, not from the handle passed in, so even a single component
    // fails here.
    EXPECT_EQ(RegCreateKey(key, "one more", &deeper), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, (path + "\\one more").c_str(), &deeper), ERROR_INVALID_PARAMETER);
}
