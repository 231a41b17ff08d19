/*
 * Runs the registry functions against a store, a text file named "registry" in a temporary folder,
 * and checks what remains when that store is read again. The usual path is to create or open a
 * key, change it, close it, restart, then open it again and compare. Some tests overwrite the file
 * by hand, as a damaged store or as the work of another program. A rewrite followed by a restart
 * tests reading; a rewrite without one tests how this process merges its own changes into the
 * file. Two tests fork children that write into the same folder.
 */
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinBase.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Gives each test a registry folder of its own, so nothing one test stores can be found by the
// next.
struct Registry : ::testing::Test
{
    vextest::TempFolder folder;
    void SetUp() override { plat::SetRegistryFolder(folder.Path()); }
    // Setting the same folder again stands for a new start of the program: what follows is read
    // from the file, not remembered. The tests close their keys before calling it and open them
    // again afterwards.
    void Restart() { plat::SetRegistryFolder(folder.Path()); }

    // Asks for the size with a null buffer first, then reads that many bytes. The result holds the
    // raw stored bytes, so a REG_SZ value comes back with its terminating zero, and expected
    // strings must count it. A failure of the first query, whatever its cause, gives "<missing>".
    std::string QueryString(HKEY key, const char* name)
    {
        DWORD type = 0, size = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return "<missing>";
        std::string value(size, '\0');
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size),
                  ERROR_SUCCESS);
        return value;
    }
};

} // namespace

// Stores values with awkward bytes and names, restarts, and finds them again under names spelled
// in another case.
TEST_F(Registry, ValuesSurviveARestart)
{
    HKEY key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vexbane\\Editor\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
    // A newline, spaces, a percent sign and bytes outside printable ASCII would all break a
    // line-based file that escapes with %XX if written raw. The literal "%20" must come back as
    // three characters, not as a space.
    const char text[] = "line one\nline two %20 \x01\xFF";
    const DWORD number = 0xDEADBEEF;
    // Zeros at both ends show that the length is kept and not taken from a terminator; 0x25, 0x20
    // and 0x0A are a percent sign, a space and a newline.
    const BYTE blob[] = {0, 1, 2, 0x25, 0x20, 0x0A, 0xFF, 0};
    EXPECT_EQ(RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // The empty name is the key's default value, which is read back below with a null name.
    EXPECT_EQ(RegSetValueEx(key, "", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // Null data with size 0 is a value that exists but is empty: it must read back as "", not as
    // "<missing>".
    EXPECT_EQ(RegSetValueEx(key, "Empty name value", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(key);
    // A key without values must reach the store too, although there is no value to write for it.
    HKEY machine;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Empty Key", 0, nullptr, 0, KEY_WRITE, nullptr, &machine, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(machine);

    Restart();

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
    // The same path under the other root is not found: the two roots are separate trees.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Empty Key", 0, KEY_READ, &machine), ERROR_FILE_NOT_FOUND);
}

// Follows one key through listing, short buffers, counting and deletion, then restarts to see that
// the deletions were stored.
TEST_F(Registry, QueriesEnumerationAndDeletion)
{
    HKEY root;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Test", &root), ERROR_SUCCESS);
    // The last name creates two levels in one call, "gamma" and "deep" below it.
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
        // The count goes in as the buffer's capacity and comes out as the name's length without
        // its terminator, so it has to be set again for each call.
        DWORD cch = sizeof name;
        LONG r = RegEnumKeyEx(root, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(cch, strlen(name));
        names.push_back(name);
    }
    // Subkeys are listed alphabetically, not as created ("beta" came first), and "deep" is absent
    // because it lies one level further down.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // "Alpha" needs 6 characters with its terminator, so 3 are too few.
    DWORD cch = 3;
    EXPECT_EQ(RegEnumKeyEx(root, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    const DWORD one = 1, two = 2;
    RegSetValueEx(root, "z", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    RegSetValueEx(root, "a", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4);
    RegSetValueEx(root, "Z", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4); // same value, any case
    // Two bytes cannot hold a DWORD: the call fails but sets size to the 4 bytes needed.
    DWORD type, size = 2, data;
    EXPECT_EQ(RegQueryValueEx(root, "z", nullptr, &type, reinterpret_cast<BYTE*>(&data), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    cch = sizeof name;
    size = 4;
    // Values, unlike subkeys, are listed in the order they were made: "z" comes before "a".
    // Writing "Z" replaced the data with 2 but kept the first spelling of the name.
    EXPECT_EQ(RegEnumValue(root, 0, name, &cch, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size), ERROR_SUCCESS);
    EXPECT_STREQ(name, "z");
    EXPECT_EQ(data, 2u);
    cch = sizeof name;
    // Three writes made two values, at indexes 0 and 1, so index 2 is past the end.
    EXPECT_EQ(RegEnumValue(root, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    DWORD subKeys = 0, values = 0;
    EXPECT_EQ(RegQueryInfoKey(root, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(values, 2u);

    EXPECT_EQ(RegDeleteValue(root, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(root, "a"), ERROR_FILE_NOT_FOUND);
    // This handle is held open across the deletion of its key to see what it can still do.
    HKEY gamma;
    ASSERT_EQ(RegOpenKey(root, "GAMMA", &gamma), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "gamma"), ERROR_ACCESS_DENIED); // it has a subkey
    EXPECT_EQ(RegDeleteKey(root, "gamma\\deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "gamma"), ERROR_SUCCESS);
    // The handle outlives its key: writing through it is refused, yet it can still be closed,
    // once. A second close finds no such handle.
    EXPECT_EQ(RegSetValueEx(gamma, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(gamma), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(gamma), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteKey(root, "missing"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(root);

    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Test", &root), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKey(root, "gamma", &gamma), ERROR_FILE_NOT_FOUND);
    size = 4;
    EXPECT_EQ(RegQueryValueEx(root, "z", nullptr, &type, reinterpret_cast<BYTE*>(&data), &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(root, "a", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(root);
}

// Feeds the reader a store with broken lines among good ones, then one that is not a store at all.
TEST_F(Registry, ADamagedStoreIsReadAsFarAsItMakesSense)
{
    {
        std::ofstream out(folder / "registry", std::ios::binary);
        // After the header line, a K line names the key that the V lines below it belong to. A V
        // line holds the type number, the name and the data, with bytes escaped as %XX; type 4 is
        // REG_DWORD, lowest byte first, and type 1 is REG_SZ.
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
    // The explicit length of 4 keeps the terminating zero that was written as %00.
    EXPECT_EQ(QueryString(key, "good"), std::string("yes\0", 4));
    EXPECT_EQ(QueryString(key, "bad"), "<missing>");
    EXPECT_EQ(QueryString(key, "broken"), "<missing>");
    EXPECT_EQ(QueryString(key, "cut"), "<missing>");
    RegCloseKey(key);

    {
        std::ofstream out(folder / "registry", std::ios::binary);
        // The length must be given because the first byte is zero, where a plain C string would
        // end: 3 bytes, 12 characters and the terminator make 16.
        out << std::string("\x00\x01\x02 binary junk", 16);
    }
    Restart();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\New", &key), ERROR_SUCCESS); // and it works on
    RegCloseKey(key);
}

namespace
{

// Runs `work` in a forked process that first waits for a byte on `go` (when given); returns its pid.
pid_t Spawn(const std::function<void()>& work, int go = -1)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        char byte;
        // A pipe that ends or fails before the byte arrives gives exit code 3, so the parent can
        // tell it from a failure inside the work.
        if (go >= 0 && read(go, &byte, 1) != 1)
            _exit(3);
        work();
        // _exit skips the exit handlers, static destructors and stream flushing that the child
        // inherited from the test program and that the parent will run itself.
        _exit(0);
    }
    return pid;
}

// Folds the child's end into one number: its exit code, or 128 plus the signal that killed it
// (signal 11 gives 139), or -1 if waiting failed. Comparing with 0 therefore also catches crashes.
int WaitFor(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Drops the result of the write, so callers must read the store back to learn whether the value
// got there. One test relies on this to go on after a write that fails.
void SetNumber(HKEY key, const std::string& name, DWORD value)
{
    RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Lists until the first call that does not succeed, then sorts. Values come in the order they were
// made, which depends on how writes were merged; sorting makes the result comparable and allows a
// binary search in it.
std::vector<std::string> ValueNames(HKEY key)
{
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i)
    {
        DWORD cch = sizeof name;
        if (RegEnumValue(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Each write merges this process's changes into the store as it is on disk: two programs writing at
// once both keep everything they wrote.
TEST_F(Registry, TwoProcessesWritingAtOnceKeepEveryValue)
{
    // The pipe is a starting signal: both children block on reading it until the parent has forked
    // them both, so that their writes overlap.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> writers;
    for (const char* who : {"first", "second"})
        writers.push_back(Spawn(
            [&, who]
            {
                // The child begins with a copy of the parent's registry state; setting the folder
                // makes it start from the store like a program of its own.
                plat::SetRegistryFolder(folder.Path());
                HKEY key;
                if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Race", &key) != ERROR_SUCCESS)
                    _exit(4);
                for (int i = 0; i < 300; ++i)
                    SetNumber(key, std::string(who) + std::to_string(i), DWORD(i));
                RegCloseKey(key);
            },
            go[0]));
    // One byte for each child, since each reads exactly one.
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    close(go[0]);
    close(go[1]);
    for (pid_t pid : writers)
        EXPECT_EQ(WaitFor(pid), 0);

    Restart();
    HKEY key;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Race", &key), ERROR_SUCCESS);
    const std::vector<std::string> names = ValueNames(key);
    // Two writers with 300 values each. If one saved its own view over the other's, names would be
    // missing here.
    EXPECT_EQ(names.size(), 600u);
    for (const char* who : {"first", "second"})
        for (int i : {0, 150, 299})
            EXPECT_TRUE(std::binary_search(names.begin(), names.end(), std::string(who) + std::to_string(i)))
                << who << i;
    RegCloseKey(key);
}

// What another program changed in the store since this one read it stays; only this program's own
// changes and deletions are applied.
TEST_F(Registry, AWriteAppliesOnlyThisProcesssChangesToTheStoreOnDisk)
{
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Shared", &key), ERROR_SUCCESS);
    SetNumber(key, "mine", 1);
    SetNumber(key, "theirs", 2);
    SetNumber(key, "doomed", 3);
    {
        // Another program deletes "theirs" and adds a value and a key.
        std::ofstream out(folder / "registry", std::ios::binary);
        // Opening the stream empties the file, so this text is now the whole store. Without a
        // restart, this process still remembers the three values it wrote.
        out << "VEXEDIT-REGISTRY 1\n"
            << "K HKEY_CURRENT_USER\\Software\\Shared\n"
            << "V 4 mine %01%00%00%00\nV 4 doomed %03%00%00%00\nV 4 added %07%00%00%00\n"
            << "K HKEY_CURRENT_USER\\Software\\Other\n";
    }
    // In the file are now mine=1, doomed=3 and added=7. Setting "mine" and deleting "doomed" must
    // leave mine=5 and added=7, and must not bring back "theirs", which this process still
    // remembers but has not changed since.
    SetNumber(key, "mine", 5);
    EXPECT_EQ(RegDeleteValue(key, "doomed"), ERROR_SUCCESS);
    RegCloseKey(key);

    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Shared", &key), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"added", "mine"}));
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "mine", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 5u);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Other", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// A key this program deletes goes from the store, unless another program has written a key below it
// since: that key, and the deleted key above it, stay.
TEST_F(Registry, ADeletedKeyStaysWhereAnotherProcessHasSinceWrittenBelowIt)
{
    HKEY key;
    for (const char* name : {"Software\\Kept\\Mine", "Software\\Gone\\Mine"})
    {
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, name, &key), ERROR_SUCCESS);
        SetNumber(key, "v", 1);
        RegCloseKey(key);
    }
    {
        // Another program writes a key below "Kept\Mine", and a value on "Gone\Mine".
        std::ofstream out(folder / "registry", std::ios::binary);
        out << "VEXEDIT-REGISTRY 1\n"
            << "K HKEY_CURRENT_USER\\Software\\Kept\\Mine\nV 4 v %01%00%00%00\n"
            << "K HKEY_CURRENT_USER\\Software\\Kept\\Mine\\Theirs\nV 4 t %02%00%00%00\n"
            << "K HKEY_CURRENT_USER\\Software\\Gone\\Mine\nV 4 v %01%00%00%00\nV 4 w %03%00%00%00\n";
    }
    // In this program's view neither key has a subkey: both may be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Kept\\Mine"), ERROR_SUCCESS);
    // The value "w" added by the other program does not save this key: a subkey written since
    // keeps a deleted key, a value does not.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Gone\\Mine"), ERROR_SUCCESS);

    Restart();
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Gone\\Mine", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Kept\\Mine\\Theirs", &key), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"t"});
    RegCloseKey(key);
    // The deleted key itself must still open, as "Theirs" needs it as its parent.
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Kept\\Mine", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// A value this program sets is stored whole, its type included, even in a key that another program
// deleted since: the key is made again for it.
TEST_F(Registry, AValueSetIsStoredWithItsTypeAndBringsBackAKeyAnotherProcessDeleted)
{
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Shared", &key), ERROR_SUCCESS);
    SetNumber(key, "typed", 7);
    const char text[] = "now text";
    // Setting the name again with another type must replace both type and data: a stored DWORD
    // type with text behind it would be wrong.
    ASSERT_EQ(RegSetValueEx(key, "typed", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    RegCloseKey(key);
    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Shared", &key), ERROR_SUCCESS);
    DWORD type = 0;
    // With no buffer and no size, the query just reports the type.
    EXPECT_EQ(RegQueryValueEx(key, "typed", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(QueryString(key, "typed"), std::string(text, sizeof text));

    {
        // Another program deletes the key.
        std::ofstream out(folder / "registry", std::ios::binary);
        out << "VEXEDIT-REGISTRY 1\nK HKEY_CURRENT_USER\\Software\\Other\n";
    }
    // The handle was opened before the key vanished from the file, and writing through it makes
    // the key again.
    SetNumber(key, "after", 8);
    RegCloseKey(key);
    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Shared", &key), ERROR_SUCCESS);
    // "typed" stays away: it was read from the store, not changed by this process since the
    // restart, so the other program's deletion holds.
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"after"});
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Other", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// A temporary file of a killed writer goes with the next write; links planted where the temporary
// or the lock file will be are removed, never written through; the folders made are the user's.
TEST_F(Registry, LeftoversAndPlantedLinksAreNeverWrittenThroughAndNewFoldersArePrivate)
{
    const std::string store = folder / "deep/store";
    plat::SetRegistryFolder(store);
    std::filesystem::create_directories(store);
    std::ofstream(folder / "victim") << "precious";
    std::ofstream(store + "/registry.tmp.99999") << "left by a killed writer";
    // The link carries this process's own pid because that is the name its next write will use for
    // the temporary file.
    std::filesystem::create_symlink(folder / "victim", store + "/registry.tmp." + std::to_string(getpid()));
    std::filesystem::create_symlink(folder / "victim", store + "/registry.lock");

    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Safe", &key), ERROR_SUCCESS);
    SetNumber(key, "value", 1);
    RegCloseKey(key);

    // Had the write followed either link, this text would be gone or changed.
    std::ifstream victim(folder / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    EXPECT_FALSE(std::filesystem::exists(store + "/registry.tmp.99999"));
    // Moving a planted link into place as the store would leave a link here.
    EXPECT_FALSE(std::filesystem::is_symlink(store + "/registry"));
    EXPECT_FALSE(std::filesystem::is_symlink(store + "/registry.lock"));
    // Restart() would go back to the fixture's folder, so the restart is done by hand for this
    // one.
    plat::SetRegistryFolder(store);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Safe", &key), ERROR_SUCCESS);
    RegCloseKey(key);

    const std::string fresh = folder / "made/by/the/registry";
    plat::SetRegistryFolder(fresh);
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Fresh", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // The first, an inner and the last folder of the path, none of which existed before the key
    // was created.
    for (const std::string& made : {folder / "made", folder / "made/by/the", fresh})
    {
        struct stat st;
        ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
        // The mask drops the file type bits, leaving the permissions: full access for the owner
        // and none for others.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    struct stat st;
    ASSERT_EQ(stat((fresh + "/registry").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << "the store is the user's alone";
}

// A write that fails says why (here the process may open no more files), keeps what it could not
// write, and the next write stores it.
TEST_F(Registry, AFailedWriteReportsTheSystemsReasonAndTheNextWriteCatchesUp)
{
    const std::string errors = folder / "stderr.txt";
    // Done in a child because the file limit and the redirected stderr apply to a whole process
    // and would disturb the other tests.
    const pid_t child = Spawn(
        [&]
        {
            const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 2);
            plat::SetRegistryFolder(folder.Path());
            HKEY key;
            if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Later", &key) != ERROR_SUCCESS)
                _exit(4);
            rlimit limits;
            getrlimit(RLIMIT_NOFILE, &limits);
            // New descriptors must be numbered below the soft limit. With 0, 1 and 2 in use, a
            // limit of 3 makes each open fail with EMFILE, while the open stderr still takes the
            // message. The hard limit is unchanged, so the soft one can be raised again.
            const rlimit none = {3, limits.rlim_max};
            setrlimit(RLIMIT_NOFILE, &none);
            SetNumber(key, "first", 1);
            setrlimit(RLIMIT_NOFILE, &limits);
            // This write has to store "first" as well, which is still waiting from the failed one.
            SetNumber(key, "second", 2);
            RegCloseKey(key);
        });
    ASSERT_EQ(WaitFor(child), 0);
    std::ifstream in(errors);
    const std::string reported(std::istreambuf_iterator<char>(in), {});
    // Searching backwards from position 0 can match just at the start, so this checks how the
    // message begins.
    EXPECT_EQ(reported.rfind("registry: cannot ", 0), 0u) << reported;
    EXPECT_NE(reported.find(folder.Path() + "/registry"), std::string::npos) << reported;
    EXPECT_NE(reported.find(std::string(": ") + std::strerror(EMFILE) + "\n"), std::string::npos) << reported;

    Restart();
    HKEY key;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Later", &key), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"first", "second"}));
    RegCloseKey(key);
}

// Covers the nesting limit on both ways in: a store file that breaks it, and keys created through
// the functions.
TEST_F(Registry, KeysNestAtMost512LevelsSoAStoreWithADeeperOneIsReadAndSavedWithoutIt)
{
    // A store with a key 100000 levels down (200 KB) besides an ordinary value.
    std::string deep = "HKEY_CURRENT_USER";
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
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "good"), std::string("yes\0", 4));
    // A change saves the store: the deep key was never made, so nothing runs the stack out.
    EXPECT_EQ(RegSetValueEx(key, "more", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
    // The deep path starts with "k" directly under the root. Its absence shows that the line was
    // dropped whole, not cut off at the limit.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "k", &key), ERROR_FILE_NOT_FOUND);
    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Ok", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "more"), std::string("x\0", 2));
    RegCloseKey(key);

    // Made through the functions: 512 levels below the root, and not one more.
    std::string path = "Software";
    // "Software" is level 1 and the loop adds 511 more, which makes 512.
    for (int i = 1; i < 512; ++i)
        path += "\\k";
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
    HKEY deeper;
    // Level 513, asked for relative to an open key: the depth counts from the root, not from the
    // handle.
    EXPECT_EQ(RegCreateKey(key, "one more", &deeper), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    // The same level 513, this time in one path from the root.
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, (path + "\\one more").c_str(), &deeper), ERROR_INVALID_PARAMETER);
}
