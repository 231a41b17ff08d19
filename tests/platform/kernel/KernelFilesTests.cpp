/*
 * Runs the Win32-style file and path calls against a real folder on a case-sensitive file system.
 * The InFolder tests build a small tree with mixed-case names, make it the current directory and
 * then reach it through backslashes and differently cased names, checking results, last errors and
 * what is on disk. The PathHelpers tests work on strings alone. The ReplaceFileContents tests
 * cover whole-file saves through a temporary beside the target, and they fork child processes
 * where a save has to be killed, still be running or hit a size limit.
 */
#include "platform/kernel/Kernel.h"
#include "platform/kernel/WinBase.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns; an existing file is emptied first.
void WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// Returns the names in the order the search gives them, and an empty list if the first call fails.
// The last error is read before FindClose, so that it is still the one that ended the loop.
std::vector<std::string> Find(const std::string& spec)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(spec.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (FindNextFile(h, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return names;
}

// The names on disk mix upper and lower case so that a lookup has to fold to find them. Tests that
// use relative paths depend on the current directory set here.
struct InFolder : ::testing::Test
{
    vextest::TempFolder dir;
    void SetUp() override
    {
        WriteText(dir / "Data/Maps/Level1.MAP", "map one");
        WriteText(dir / "Data/Maps/level2.map", "map two");
        WriteText(dir / "Data/Maps/notes.txt", "n");
        WriteText(dir / "Data/readme", "r");
        ASSERT_TRUE(SetCurrentDirectory(dir.Path().c_str()));
    }
};

} // namespace

// In "data\\maps\\New\\File.txt" the first two components exist and take the spelling on disk,
// Data/Maps, while New and File.txt do not exist and stay as typed. A trailing separator is
// dropped, and a leading ".." has nothing before it to cancel, so it remains.
TEST_F(InFolder, ResolvePathFoldsEachExistingComponentAndKeepsTheRest)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"data\\maps\\LEVEL1.map", "Data/Maps/Level1.MAP"},
        {"DATA/Maps\\level2.MAP", "Data/Maps/level2.map"},
        {".\\data\\..\\Data\\MAPS\\.\\notes.TXT", "Data/Maps/notes.txt"},
        {"data\\maps\\New\\File.txt", "Data/Maps/New/File.txt"},
        {"data\\", "Data"},
        {"..\\x", "../x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::ResolvePath(c.in), c.out) << c.in;
    EXPECT_EQ(plat::ResolvePath((dir.Path() + "\\DATA\\readme").c_str()), dir / "Data/readme");
}

TEST_F(InFolder, ExactMatchWinsOverAFoldedOne)
{
    // Now two names differ only by case, so folding alone could pick either; each exact spelling
    // has to find its own file.
    WriteText(dir / "Data/Maps/LEVEL1.map", "other");
    EXPECT_EQ(plat::ResolvePath("data\\maps\\LEVEL1.map"), "Data/Maps/LEVEL1.map");
    EXPECT_EQ(plat::ResolvePath("data\\maps\\Level1.MAP"), "Data/Maps/Level1.MAP");
}

TEST_F(InFolder, CreateWriteReadSeekAndSize)
{
    HANDLE h = CreateFile("DATA\\new.bin", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 0u);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    // Five bytes back from the end of 11 is offset 6, where "world" begins.
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "world");
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr)); // end of file reads nothing, successfully
    EXPECT_EQ(n, 0u);
    // One byte before the beginning is refused, and the last error tells this result apart from a
    // valid offset.
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_TRUE(fs::exists(dir / "Data/new.bin"));
}

TEST_F(InFolder, CreationDispositionsFollowThePlatform)
{
    // Gives back whether the open worked together with the last error, which is taken before
    // CloseHandle can change it. The error matters on success too: OPEN_ALWAYS and CREATE_ALWAYS
    // report ERROR_ALREADY_EXISTS for a file that was there.
    auto open = [](DWORD disposition, DWORD access = GENERIC_WRITE)
    {
        HANDLE h = CreateFile("data\\readme", access, 0, nullptr, disposition, 0, nullptr);
        DWORD error = GetLastError();
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        return std::make_pair(h != INVALID_HANDLE_VALUE, error);
    };
    EXPECT_EQ(open(CREATE_NEW), std::make_pair(false, (DWORD)ERROR_FILE_EXISTS));
    EXPECT_EQ(open(OPEN_ALWAYS), std::make_pair(true, (DWORD)ERROR_ALREADY_EXISTS));
    EXPECT_EQ(open(OPEN_EXISTING), std::make_pair(true, (DWORD)ERROR_SUCCESS));
    // Truncating needs write access, so asking with GENERIC_READ alone is a parameter error.
    EXPECT_EQ(open(TRUNCATE_EXISTING, GENERIC_READ), std::make_pair(false, (DWORD)ERROR_INVALID_PARAMETER));
    // Comes last of the dispositions because it empties the file: the one byte "r" is gone and the
    // size below is 0.
    EXPECT_EQ(open(CREATE_ALWAYS), std::make_pair(true, (DWORD)ERROR_ALREADY_EXISTS));
    EXPECT_EQ(fs::file_size(dir / "Data/readme"), 0u);

    EXPECT_EQ(CreateFile("data\\missing.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    // A missing folder on the way gives a different error from a missing file in an existing
    // folder.
    EXPECT_EQ(CreateFile("nowhere\\missing.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    // A folder cannot be opened as a file this way, even though the name resolves.
    EXPECT_EQ(CreateFile("data", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
}

TEST_F(InFolder, FindFirstFileMatchesWildcardsWithoutRegardToCase)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Find("data\\maps\\*.map"), (V{"Level1.MAP", "level2.map"}));
    EXPECT_EQ(Find("DATA/MAPS/LEVEL?.*"), (V{"Level1.MAP", "level2.map"}));
    // The two dot entries come first, and the rest follow in sorted order.
    EXPECT_EQ(Find("data\\maps\\*"), (V{".", "..", "Level1.MAP", "level2.map", "notes.txt"}));
    // "*.*" also matches names without a dot, which is why Maps and readme are listed.
    EXPECT_EQ(Find("data\\*.*"), (V{".", "..", "Maps", "readme"}));
    EXPECT_EQ(Find("data\\*."), (V{".", "..", "Maps", "readme"}));
    // notes.txt comes close: "e?." matches "es.", but the next letter is t and not x.
    EXPECT_EQ(Find("data\\maps\\*e?.x*"), (V{}));
    EXPECT_EQ(Find("data\\maps\\n*s.txt"), (V{"notes.txt"}));
    EXPECT_EQ(Find("data\\README"), (V{"readme"}));

    WIN32_FIND_DATA data;
    EXPECT_EQ(FindFirstFile("data\\*.none", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFile("nothere\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    HANDLE h = FindFirstFile("data\\maps\\level2.MAP", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // "map two" is 7 bytes long, so the size comes from the file that the folded name found.
    EXPECT_EQ(data.nFileSizeLow, 7u);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(CloseHandle(h)); // find handles close with FindClose
    EXPECT_TRUE(FindClose(h));
}

TEST_F(InFolder, DirectoriesAttributesCopyMoveDelete)
{
    EXPECT_EQ(GetFileAttributes("DATA\\MAPS") & FILE_ATTRIBUTE_DIRECTORY, (DWORD)FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes("data\\nothing"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(CreateDirectory("data\\Saves", nullptr));
    // "saves" folds to the Saves folder just made, so this is a second creation of the same
    // folder.
    EXPECT_FALSE(CreateDirectory("DATA\\saves", nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectory("data\\no\\deeper", nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    // TRUE means fail if the target exists. The next call's COPY.map folds to copy.map and is
    // therefore refused.
    EXPECT_TRUE(CopyFile("data\\maps\\LEVEL1.map", "data\\saves\\copy.map", TRUE));
    EXPECT_FALSE(CopyFile("data\\maps\\LEVEL1.map", "data\\saves\\COPY.map", TRUE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
    // A move does not overwrite either, but it reports ERROR_ALREADY_EXISTS where the copy reports
    // ERROR_FILE_EXISTS.
    EXPECT_FALSE(MoveFile("data\\maps\\level2.map", "data\\SAVES\\copy.map"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFile("data\\maps\\level2.map", "data\\SAVES\\moved.map"));
    EXPECT_TRUE(fs::exists(dir / "Data/Saves/moved.map"));

    // copy.map and moved.map are still inside, so the folder can go only after both are deleted
    // below.
    EXPECT_FALSE(RemoveDirectory("data\\saves"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFile("data\\saves"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DeleteFile("DATA\\SAVES\\COPY.MAP"));
    EXPECT_TRUE(DeleteFile("data\\saves\\moved.map"));
    EXPECT_TRUE(RemoveDirectory("data\\saves"));
    EXPECT_FALSE(PathFileExists("data\\saves"));
}

TEST_F(InFolder, CurrentAndFullPaths)
{
    char buf[MAX_PATH];
    ASSERT_TRUE(SetCurrentDirectory("DATA\\maps"));
    DWORD n = GetCurrentDirectory(MAX_PATH, buf);
    EXPECT_EQ(std::string(buf, n), dir / "Data/Maps");
    // On success the count leaves out the terminator; when the buffer is too small it includes it,
    // hence n + 1.
    EXPECT_EQ(GetCurrentDirectory(3, buf), n + 1); // too small: the size needed

    char* part = nullptr;
    // Worked out from Data/Maps: ".." leads to Data, "." vanishes, and x need not exist. The part
    // pointer points at the file name inside buf.
    n = GetFullPathName("..\\x\\.\\y.txt", MAX_PATH, buf, &part);
    EXPECT_EQ(std::string(buf, n), dir / "Data/x/y.txt");
    EXPECT_STREQ(part, "y.txt");
    EXPECT_FALSE(SetCurrentDirectory("nowhere"));
}

TEST(PathHelpers, TreatBothSeparatorsAlike)
{
    // Some rows are less obvious. A lone leading separator is a root and survives removal of the
    // file name. A trailing separator does not start an empty name, so "data\\maps\\" has the file
    // name "maps\\". The dot in "dir.d\\name" belongs to the folder, and a space after the dot, as
    // in ".long ext", means there is no extension.
    struct Case
    {
        const char* in;
        const char* removeFileSpec;
        const char* fileName;
        const char* extension;
        const char* stripPath;
    } cases[] = {
        {"data\\maps\\one.map", "data\\maps", "one.map", ".map", "one.map"},
        {"data/maps/one.map", "data/maps", "one.map", ".map", "one.map"},
        {"data/maps\\one", "data/maps", "one", "", "one"},
        {"\\one.x.y", "\\", "one.x.y", ".y", "one.x.y"},
        {"one", "", "one", "", "one"},
        {"dir.d\\name", "dir.d", "name", "", "name"},
        {"data\\maps\\", "data\\maps", "maps\\", "", "maps\\"},
        {"my file.long ext", "", "my file.long ext", "", "my file.long ext"},
    };
    for (const Case& c : cases)
    {
        char buf[MAX_PATH];
        std::strcpy(buf, c.in);
        PathRemoveFileSpec(buf);
        EXPECT_STREQ(buf, c.removeFileSpec) << c.in;
        EXPECT_STREQ(PathFindFileName(c.in), c.fileName) << c.in;
        EXPECT_STREQ(PathFindExtension(c.in), c.extension) << c.in;
        // PathRemoveFileSpec cut the buffer in place, so it is filled again before the next call
        // that edits it.
        std::strcpy(buf, c.in);
        PathStripPath(buf);
        EXPECT_STREQ(buf, c.stripPath) << c.in;
    }
}

TEST(PathHelpers, CombineAppendAndExtensions)
{
    char buf[MAX_PATH];
    // The ".." cancels "maps", leaving data\\sounds\\a.wav.
    EXPECT_STREQ(PathCombine(buf, "data\\maps", "..\\sounds\\a.wav"), "data\\sounds\\a.wav");
    // The first path uses forward slashes, so the joint does too.
    EXPECT_STREQ(PathCombine(buf, "/home/u", "data/x"), "/home/u/data/x");
    // A second path that starts at the root replaces the first one.
    EXPECT_STREQ(PathCombine(buf, "data", "\\root.txt"), "\\root.txt");
    std::strcpy(buf, "data/maps");
    // Unlike in PathCombine above, a leading separator here does not restart at the root; it only
    // serves as the joint.
    EXPECT_TRUE(PathAppend(buf, "\\one.map"));
    EXPECT_STREQ(buf, "data/maps/one.map");
    std::strcpy(buf, "base");
    // The result points at the new terminator, so it reads as an empty string. A path with no
    // separator gets a backslash, while "/base" below gets a slash.
    EXPECT_STREQ(PathAddBackslash(buf), "");
    EXPECT_STREQ(buf, "base\\");
    std::strcpy(buf, "/base");
    PathAddBackslash(buf);
    EXPECT_STREQ(buf, "/base/");
    std::strcpy(buf, "a\\b.old");
    EXPECT_TRUE(PathRenameExtension(buf, ".new"));
    EXPECT_STREQ(buf, "a\\b.new");
    PathRemoveExtension(buf);
    EXPECT_STREQ(buf, "a\\b");
    EXPECT_TRUE(PathIsRelative("a\\b"));
    EXPECT_FALSE(PathIsRelative("\\a"));
    EXPECT_FALSE(PathIsRelative("/a"));
    EXPECT_FALSE(PathIsRelative("C:\\a"));
    // MAX_PATH characters leave no room for the terminator, even before "a" and a separator are
    // counted, so the append must fail.
    std::string longName(MAX_PATH, 'x');
    std::strcpy(buf, "a");
    EXPECT_FALSE(PathAppend(buf, longName.c_str()));
}

namespace
{

// Reads bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Follows links and returns the permission bits with the set-id and sticky bits. The failure value
// ~0u lies outside the 07777 mask, so it cannot equal a real mode.
unsigned ModeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

} // namespace

// A replaced file is whole before and after: new files get the mode asked for, replaced ones keep
// theirs, a link keeps pointing at the file it names, and no temporary is left.
TEST(ReplaceFileContents, ReplacesWholeFilesKeepingLinksAndPermissions)
{
    vextest::TempFolder dir;
    // The umask belongs to the whole process, so it is fixed for known permissions and put back
    // later in the test.
    const mode_t oldMask = umask(022);
    EXPECT_TRUE(plat::ReplaceFileContents(dir / "new.ini", "fresh", 0600));
    EXPECT_EQ(ReadText(dir / "new.ini"), "fresh");
    EXPECT_EQ(ModeOf(dir / "new.ini"), 0600u);

    WriteText(dir / "shared.ini", "old");
    // Differs from the 0600 passed to the save, so the check below can tell a kept mode from a
    // newly applied one.
    chmod((dir / "shared.ini").c_str(), 0640);
    EXPECT_TRUE(plat::ReplaceFileContents(dir / "shared.ini", "replaced", 0600));
    EXPECT_EQ(ReadText(dir / "shared.ini"), "replaced");
    EXPECT_EQ(ModeOf(dir / "shared.ini"), 0640u);

    fs::create_directories(dir / "elsewhere");
    WriteText(dir / "elsewhere/real.ini", "target");
    // The target is relative to the folder holding the link. A save to link2.ini has to go through
    // link.ini to elsewhere/real.ini and leave both links in place.
    fs::create_symlink("elsewhere/real.ini", dir / "link.ini");
    fs::create_symlink("link.ini", dir / "link2.ini");
    EXPECT_TRUE(plat::ReplaceFileContents(dir / "link2.ini", "through two links", 0600));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadText(dir / "elsewhere/real.ini"), "through two links");

    // The link names a file that does not exist yet; the save creates that file and succeeds.
    fs::create_symlink("dangling.ini", dir / "to-nothing.ini");
    EXPECT_TRUE(plat::ReplaceFileContents(dir / "to-nothing.ini", "made", 0600));
    EXPECT_EQ(ReadText(dir / "dangling.ini"), "made");
    umask(oldMask);

    std::vector<std::string> left;
    // Searches subfolders as well, because a temporary made beside real.ini would be in elsewhere.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        if (entry.path().filename().string().find(".tmp.") != std::string::npos)
            left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

namespace
{

// The temporaries of saves of `name` in the folder.
std::vector<std::string> Temporaries(const std::string& folder, const std::string& name)
{
    // rfind with position 0 matches only at the start of the name. Directory order is unspecified,
    // so sorting makes the lists comparable.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(name + ".tmp.", 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save of `path` in a process of its own killed by a signal while it writes the temporary (a file
// size limit stops the write with SIGXFSZ): what a kill -9 between creating and renaming leaves.
pid_t KilledSave(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0)
    {
        // The default action of SIGXFSZ may dump core, so the core limit is set to 0. The file
        // limit of 4 bytes is far below the length of the text, which stops the write partway.
        const rlimit noCore = {0, 0}, small = {4, 4};
        setrlimit(RLIMIT_CORE, &noCore);
        // An ignored signal would be inherited through fork and turn the kill into a plain write
        // error.
        signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &small);
        plat::ReplaceFileContents(path, "password=secret and the rest of the settings", 0600);
        // Reached only if the save survives; the child then exits normally and the signal check in
        // the parent fails.
        _exit(0);
    }
    int status = 0;
    // Reaping the child also means that its process id no longer names a process when the next
    // save looks at the leftovers.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    return child;
}

} // namespace

// The temporary a killed save left behind goes with the next save of the same file by any process;
// the temporary of a save still under way in a running process stays.
TEST(ReplaceFileContents, TheNextSaveRemovesTheTemporariesOfKilledSaves)
{
    vextest::TempFolder dir;
    for (const char* name : {"config.ini", "registry"})
    {
        SCOPED_TRACE(name);
        const std::string path = dir / name;
        WriteText(path, "password=old");
        // The process id ends the name: process 4321 saving config.ini would use
        // config.ini.tmp.4321.
        const auto temporaryOf = [&](pid_t pid) { return std::string(name) + ".tmp." + std::to_string(pid); };
        const pid_t first = KilledSave(path);
        ASSERT_EQ(Temporaries(dir.Path(), name), std::vector<std::string>{temporaryOf(first)});
        // A second save, killed too, still took the first one's away.
        const pid_t second = KilledSave(path);
        EXPECT_EQ(Temporaries(dir.Path(), name), std::vector<std::string>{temporaryOf(second)});
        // Neither killed save got as far as its rename, so the first contents are still there.
        EXPECT_EQ(ReadText(path), "password=old");

        // A process that is still saving: its temporary is made, its rename still to come.
        int release[2];
        // The child blocks reading this pipe, which keeps its process id alive until the parent
        // writes a byte.
        ASSERT_EQ(pipe(release), 0);
        const pid_t running = fork();
        if (running == 0)
        {
            // With its own write end closed, the child sees end of file and exits with 1 if the
            // parent goes away without writing.
            close(release[1]);
            char c;
            const bool ok = read(release[0], &c, 1) == 1;
            _exit(ok ? 0 : 1);
        }
        close(release[0]);
        const std::string busy = temporaryOf(running);
        // The parent writes this file itself: what protects it is that the process id in its name
        // belongs to a running process.
        WriteText(dir / busy, "half written");
        WriteText(dir / (std::string(name) + ".tmp.notapid"), "not a save's");

        EXPECT_TRUE(plat::ReplaceFileContents(path, "password=new", 0600));
        EXPECT_EQ(ReadText(path), "password=new");
        // Both names stay, one for its live process and the other because its ending is not a
        // process id. Digits sort before letters, so the busy one comes first.
        EXPECT_EQ(Temporaries(dir.Path(), name), (std::vector<std::string>{busy, std::string(name) + ".tmp.notapid"}));

        ASSERT_EQ(write(release[1], "x", 1), 1);
        close(release[1]);
        int status = 0;
        waitpid(running, &status, 0);
        fs::remove(dir / busy);
        fs::remove(dir / (std::string(name) + ".tmp.notapid"));
    }
}

// A step that fails names the file and the system's reason and leaves the old file as it was.
TEST(ReplaceFileContents, AFailedStepSaysWhyAndLeavesTheOldFileWhole)
{
    vextest::TempFolder dir;
    // The device opens normally but fails each write with ENOSPC. The message names the device
    // itself and not a temporary, since a device is written in place.
    const plat::FileWriteResult full = plat::ReplaceFileContents("/dev/full", "x", 0600);
    EXPECT_EQ(full.error, ENOSPC);
    EXPECT_EQ(full.message, std::string("cannot write /dev/full: ") + std::strerror(ENOSPC));
    EXPECT_TRUE(plat::ReplaceFileContents("/dev/null", "written in place", 0600));

    const plat::FileWriteResult missing = plat::ReplaceFileContents(dir / "no/such/folder.ini", "x", 0600);
    EXPECT_EQ(missing.error, ENOENT);
    // Only the beginning is compared, because the rest of the temporary's name and the reason
    // follow it.
    EXPECT_EQ(missing.message.rfind("cannot create " + dir / "no/such/folder.ini.tmp.", 0), 0u) << missing.message;

    fs::create_directories(dir / "folder.ini");
    // A folder cannot be replaced by a file, and the save reports EISDIR.
    EXPECT_EQ(plat::ReplaceFileContents(dir / "folder.ini", "x", 0600).error, EISDIR);

    // A file size limit makes the write itself fail (EFBIG), here in a process of its own.
    WriteText(dir / "kept.ini", "the old contents");
    const pid_t child = fork();
    if (child == 0)
    {
        // Ignored here, unlike in KilledSave, so that the write returns EFBIG and the save can
        // clean up and report it.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small = {4, 4};
        setrlimit(RLIMIT_FSIZE, &small);
        const plat::FileWriteResult r = plat::ReplaceFileContents(dir / "kept.ini", "too long for the limit", 0600);
        // An expectation failing in the child would not reach the parent's test result, so the
        // outcome travels as the exit code.
        _exit(r.error == EFBIG && r.message == "cannot write " + dir / "kept.ini: " + std::strerror(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadText(dir / "kept.ini"), "the old contents");
    // The failed saves also had to remove any temporary they made.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();

    // WriteNewFile creates but does not replace: the second call gets EEXIST and the first text
    // stays.
    EXPECT_TRUE(plat::WriteNewFile(dir / "once.bad", "first", 0600));
    EXPECT_EQ(plat::WriteNewFile(dir / "once.bad", "second", 0600).error, EEXIST);
    EXPECT_EQ(ReadText(dir / "once.bad"), "first");
}
