// The file manager: packs (zip archives) under mount points, loose files, listings, bad packs.
#include "engine/Engine.h"
#include "tests/support/engine/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace
{

// Turns the engine's list into standard strings, in the same order, so that the expectations can
// compare and print it.
std::vector<std::string> Names(const DynamicArray<String>& list)
{
    std::vector<std::string> names;
    for (const String& s : list)
        names.push_back(s.c_str());
    return names;
}

// Gives each test a fresh scratch tree and a manager of its own with no packs registered; the
// tests register what they need.
class FileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree.Write("../data/Levels/Arena/Level.lua", "return {}");
        tree.Write("../data/Levels/_Template/Level.lua", "return {}");
        tree.Write("../data/Levels/notes.txt", "loose");
        // "Duel1/" is a bare folder entry. It must not become a file: the table test expects no
        // row for it.
        enginetest::WriteZip("../data/LevelsMulti.pak",
                             {{"Duel1/Level.lua", "return { Title = 'Duel1' }"}, {"Duel1/", ""}});
        // The small l is deliberate input: matching and sorting have to ignore case to treat this
        // pack like its neighbour.
        enginetest::WriteZip("../data/levelsSingle.pak",
                             {{"Story/Level.lua", "return {}"}, {"story.txt", "in a pack"}});
        // The error is raised on the third line, after Hello is set. The script test relies on
        // both the line number and the value that stays behind.
        enginetest::WriteZip("../data/Scripts.pak",
                             {{"Hello.lua", "Hello = 'from the pack'\nlocal a = 1\nerror('line three')"}});
        enginetest::WriteZip("../data/Addon.vbm", {{"Levels/Addon/Level.lua", "return {}"}});
        // The manager member already exists when SetUp runs, so clearing here leaves only what the
        // test itself causes in the transcript.
        engine::Transcript().Clear();
    }

    // Declared before the manager, so it is destroyed after it.
    vextest::ScratchTree tree;
    GFileManager files{"Test"};
};

TEST_F(FileManagerTest, PacksRegisterInNameOrderAndTheirEntriesAppearUnderTheMountPoint)
{
    // The pattern matches both level packs whatever their case and leaves out Scripts.pak. The
    // result is the number of packs added.
    EXPECT_EQ(files.RegisterPacks("../data/", "levels*.pak", "../data/levels/"), 2);
    ASSERT_EQ(files.GetPackCount(), 2);
    EXPECT_STREQ(files.GetPack(0)->GetName(), "../data/LevelsMulti.pak");
    EXPECT_STREQ(files.GetPack(1)->GetName(), "../data/levelsSingle.pak");

    std::string text;
    // An entry is found under mount point plus entry name, "../data/levels/" + "Duel1/Level.lua",
    // ignoring case. The next read shows that backslashes count as separators too.
    EXPECT_TRUE(files.ReadFile("../Data/Levels/DUEL1/level.lua", text));
    EXPECT_EQ(text, "return { Title = 'Duel1' }");
    EXPECT_TRUE(files.ReadFile("..\\data\\levels\\story.txt", text));
    EXPECT_EQ(text, "in a pack");
    EXPECT_FALSE(files.ReadFile("../data/levels/none.lua", text));
    // One line for the whole call, with the arguments as given; neither the single packs nor the
    // failed read add one.
    EXPECT_EQ(engine::Transcript().Texts(),
              std::vector<std::string>{"GFileManager::RegisterPacks(Test, ../data/, levels*.pak, ../data/levels/)"});
}

TEST_F(FileManagerTest, TheTablesListPackFilesAndLooseFilesInTheManagersOrder)
{
    EXPECT_EQ(files.GetFileTable(), nullptr) << "no table before any file is known";
    files.RegisterPacks("../data/", "levels*.pak", "../data/levels/");
    std::string text;
    ASSERT_TRUE(files.ReadFile("../data/Levels/notes.txt", text));
    // The first read makes the loose file known to the table. The second must find that row again
    // instead of adding another.
    ASSERT_TRUE(files.ReadFile("../data/Levels/notes.txt", text));

    const std::vector<GFileEntry*>* table = files.GetFileTable();
    ASSERT_NE(table, nullptr);
    std::vector<std::string> rows;
    for (const GFileEntry* e : *table)
        rows.push_back(e->m_Name + " | " + (e->m_pPack ? e->m_pPack->GetName() : "-"));
    // Pack rows come first, in pack order, and are spelled with the mount point as registered. The
    // loose file follows, spelled as it was asked for and without a pack.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "../data/levels/Duel1/Level.lua | ../data/LevelsMulti.pak",
                        "../data/levels/Story/Level.lua | ../data/levelsSingle.pak",
                        "../data/levels/story.txt | ../data/levelsSingle.pak",
                        "../data/Levels/notes.txt | -",
                    }));
    std::vector<std::string> chain;
    // The chain links the files of one pack in archive order, and m_EntryName is the name inside
    // the archive, without the mount point.
    for (GFileEntry* e = files.GetPack(1)->GetFirstFile(); e; e = e->m_pNextInPack)
        chain.push_back(e->m_EntryName);
    EXPECT_EQ(chain, (std::vector<std::string>{"Story/Level.lua", "story.txt"}));
}

TEST_F(FileManagerTest, RegisteringAPackTwiceIsHarmless)
{
    files.RegisterPacks("../data/", "levels*.pak", "../data/levels/");
    // Differently spelled paths still name the same two packs, so nothing is added and the count
    // returned is 0.
    EXPECT_EQ(files.RegisterPacks("../Data/", "LEVELS*.pak", "../data/levels/"), 0);
    EXPECT_FALSE(files.RegisterPack(new GPack, "../data/LevelsMulti.pak", "../data/levels/", false));
    EXPECT_EQ(files.GetPackCount(), 2);
    // One file from the first pack and two from the second; a repeated registration must not
    // duplicate their rows.
    EXPECT_EQ(files.GetFileTable()->size(), 3u);
}

TEST_F(FileManagerTest, ACorruptOrUnsafePackIsRefusedWithALogLine)
{
    // Starts with the signature of a zip entry, so a check of the first bytes alone would not be
    // enough to refuse it.
    tree.Write("../data/Broken.pak", "PK\x03\x04 this is not really a zip archive");
    // The entry name climbs two folders up and would land outside the mount point.
    enginetest::WriteZip("../data/Escape.pak", {{"../../outside.txt", "x"}});
    std::string zip = tree.Read("../data/Scripts.pak");
    // A zip keeps its central directory at the end, so the first half of the file has lost it.
    tree.Write("../data/Cut.pak", zip.substr(0, zip.size() / 2));

    for (const char* name : {"../data/Broken.pak", "../data/Escape.pak", "../data/Cut.pak", "../data/Missing.pak"})
    {
        EXPECT_FALSE(files.RegisterPack(new GPack, name, "../data/", false)) << name;
        EXPECT_NE(GLog->Text().find(std::string("pack ") + name + " refused"), std::string::npos) << name;
    }
    EXPECT_EQ(files.GetPackCount(), 0);
}

// A pack written the way the build's archiver writes zips: CRC and sizes in a data descriptor after
// the data (general-purpose bit 3), yet the local header already holding the uncompressed size. Every
// unzip tool reads it; a strict local-against-central consistency check calls it inconsistent.
std::string StreamedZip(const std::string& name, const std::string& data)
{
    std::string out;
    // Zip numbers are little-endian whatever the host, so they are written byte by byte: 0x031E
    // becomes 1E 03, and 0x04034B50 becomes "PK" followed by 3 and 4.
    auto u16 = [&](unsigned v)
    {
        out += char(v & 0xFF);
        out += char(v >> 8 & 0xFF);
    };
    auto u32 = [&](uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // The CRC of the intact data. It goes into the data descriptor and the central directory,
    // while the local header keeps 0.
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    // The explicit length is needed because the text contains zero bytes, at which a plain C
    // string would end. It is four bytes of tag and size plus the payload: 4 + 13 = 17 here and 4
    // + 5 = 9 for the central field.
    const std::string localExtra("UT\x0d\x00\x07\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00", 17);
    const std::string centralExtra("UT\x05\x00\x07\x01\x00\x00\x00", 9);
    // The local header: signature, version needed, flags with bit 3 set, method 0 for stored data,
    // then time and date. 0x21 is the earliest zip date, 1 January 1980 (month 1 shifted by 5,
    // plus day 1).
    u32(0x04034B50);
    u16(20);
    u16(8);
    u16(0);
    u16(0);
    u16(0x21);
    // CRC and compressed size are left 0 for the descriptor to supply, but the uncompressed size
    // is already filled in. This mix is what a strict comparison of the headers trips over.
    u32(0);
    u32(0);
    u32(data.size());
    u16(name.size());
    u16(localExtra.size());
    out += name + localExtra + data;
    // The data descriptor, directly behind the data: signature, CRC and the two sizes, which are
    // equal because the data is stored uncompressed.
    u32(0x08074B50);
    u32(crc);
    u32(data.size());
    u32(data.size());
    // The offset of the central directory, taken before its first byte is written; the end record
    // needs it.
    const uint32_t central = out.size();
    u32(0x02014B50);
    // The high byte 3 marks a Unix host, which gives the upper half of the external attributes
    // below its meaning as a file mode.
    u16(0x031E);
    u16(20);
    u16(8);
    u16(0);
    u16(0);
    u16(0x21);
    u32(crc);
    u32(data.size());
    u32(data.size());
    u16(name.size());
    u16(centralExtra.size());
    u16(0);
    u16(0);
    u16(0);
    // A regular file with mode 0644, placed in the upper 16 bits.
    u32(0100644u << 16);
    // The offset of the local header: 0, because the only entry starts the archive.
    u32(0);
    out += name + centralExtra;
    const uint32_t centralSize = out.size() - central;
    // The end record: disk numbers 0, one entry on this disk and one in total, then size and
    // offset of the central directory and an empty comment. A reader starts from here, so both
    // values must match the bytes written above.
    u32(0x06054B50);
    u16(0);
    u16(0);
    u16(1);
    u16(1);
    u32(centralSize);
    u32(central);
    u16(0);
    return out;
}

TEST_F(FileManagerTest, APackWithDataDescriptorsFromAStreamingArchiverIsRead)
{
    tree.Write("../data/Streamed.pak", StreamedZip("Extra/Hello.lua", "Hello = 1"));
    ASSERT_TRUE(files.RegisterPack(new GPack, "../data/Streamed.pak", "../data/lscripts/", false)) << GLog->Text();
    std::string text;
    ASSERT_TRUE(files.ReadFile("../Data/LScripts/Extra/Hello.lua", text));
    EXPECT_EQ(text, "Hello = 1");

    // Without the strict header comparison, damaged data is still caught when it is read.
    std::string damaged = StreamedZip("Extra/Hello.lua", "Hello = 1");
    // The search finds the data and not the entry name, where "Hello" is followed by a dot.
    // Changing one letter keeps every size and offset right and leaves the CRC as the only
    // mismatch.
    damaged[damaged.find("Hello = 1")] = 'J';
    tree.Write("../data/Damaged.pak", damaged);
    // A separate manager, because the first one already has the intact entry under the same path.
    GFileManager other("Other");
    // Registration succeeds since it does not compare the data with its CRC; the failure shows
    // only when the entry is read.
    ASSERT_TRUE(other.RegisterPack(new GPack, "../data/Damaged.pak", "../data/lscripts/", false));
    EXPECT_FALSE(other.ReadFile("../Data/LScripts/Extra/Hello.lua", text));
}

TEST_F(FileManagerTest, LooseFilesWinOverPacksUnlessThePackOverrides)
{
    tree.Write("../data/Hello.lua", "loose");
    // The last argument decides who wins when a path exists both on disk and in the pack: false
    // keeps the loose file, true, as below, prefers the pack.
    ASSERT_TRUE(files.RegisterPack(new GPack, "../data/Scripts.pak", "../data/", false));
    std::string text;
    ASSERT_TRUE(files.ReadFile("../data/Hello.lua", text));
    EXPECT_EQ(text, "loose");

    GFileManager overriding("Override");
    ASSERT_TRUE(overriding.RegisterPack(new GPack, "../data/Scripts.pak", "../data/", true));
    ASSERT_TRUE(overriding.ReadFile("../data/Hello.lua", text));
    // The pack's script begins with "Hello =", so five letters are enough to tell it from "loose".
    EXPECT_EQ(text.substr(0, 5), "Hello");
}

TEST_F(FileManagerTest, FindFilesListsFileNamesOrFoldersFromDiskAndPacks)
{
    files.RegisterPacks("../data/", "levels*.pak", "../data/levels/");
    files.RegisterPack(new GPack, "../data/Addon.vbm", "../data/", false);

    // Flag 4 asks for folders and flag 2 for files. Disk and packs are merged into one list sorted
    // without regard to case: levelsSingle.pak stands before Scripts.pak, and the underscore sorts
    // before the letters as it does before small ones. A name without wildcards finds itself, in
    // its stored spelling.
    struct Case
    {
        const char* pattern;
        int flags;
        std::vector<std::string> names;
    } cases[] = {
        {"../Data/Levels/*.*", 4, {"_Template", "Addon", "Arena", "Duel1", "Story"}},
        {"../Data/Levels/*.*", 2, {"notes.txt", "story.txt"}},
        {"../Data/Levels/duel1", 4, {"Duel1"}},
        {"../Data/Levels/Nope", 4, {}},
        {"../Data/*.vbm", 2, {"Addon.vbm"}},
        {"../data/*.pak", 2, {"LevelsMulti.pak", "levelsSingle.pak", "Scripts.pak"}},
    };
    for (const Case& c : cases)
    {
        DynamicArray<String> list;
        EXPECT_EQ(files.FindFiles(c.pattern, list, c.flags), static_cast<int>(c.names.size())) << c.pattern;
        EXPECT_EQ(Names(list), c.names) << c.pattern << " flags " << c.flags;
    }
}

TEST_F(FileManagerTest, AManagerMadeOnTheFlySeesTheDisk)
{
    GFileManager local;
    DynamicArray<String> list;
    EXPECT_EQ(local.FindFiles("../Data/Levels/arena", list, 4), 1);
    // Duel1 exists only inside LevelsMulti.pak, which this manager has not registered.
    EXPECT_EQ(local.FindFiles("../Data/Levels/Duel1", list, 4), 0) << "packs of other managers are not seen";
}

TEST_F(FileManagerTest, DoFileRunsAScriptInsideAPackAndReportsItsErrorsWithThePath)
{
    // Scripts read files through the global manager, so it is pointed at the fixture's one for the
    // test and put back at the end, before that manager is destroyed.
    GFileManager* saved = GFileMan;
    GFileMan = &files;
    ASSERT_TRUE(files.RegisterPack(new GPack, "../data/Scripts.pak", "../data/lscripts/", false));
    Script script;
    ASSERT_TRUE(script.Init());
    script.DoText("function _ALERT(m) Alert = m end");
    // The call fails because of the error on line three, yet the assignment on line one has
    // already taken effect and stays.
    EXPECT_FALSE(script.DoFile("../Data/LScripts/Hello.lua", true));
    EXPECT_STREQ(script.Globals()["Hello"].GetString(), "from the pack");
    // The message carries the path as it was passed in, not the name of the pack or of the entry.
    EXPECT_STREQ(script.Globals()["Alert"].GetString(), "../Data/LScripts/Hello.lua:3: line three");
    // pcall catches the error that the script raises again, so the chunk around it succeeds. The
    // path in small letters finds the same entry.
    EXPECT_TRUE(script.DoText("ok = pcall(dofile, '../data/lscripts/hello.lua') Again = Hello"));
    EXPECT_STREQ(script.Globals()["Again"].GetString(), "from the pack");
    GFileMan = saved;
}

// An entry whose data does not match its CRC is reported as damaged, with the pack it is in, by
// every reader: dofile, the script's DoFile, ENGINE_FileExists and the pack extraction. A file that
// is simply not there still reads "cannot open".
TEST_F(FileManagerTest, ADamagedEntryIsReportedAsDamagedNotAsMissing)
{
    std::string damaged = StreamedZip("Extra/Hello.lua", "Hello = 1");
    damaged[damaged.find("Hello = 1")] = 'J';
    tree.Write("../data/Damaged.pak", damaged);
    GFileManager* saved = GFileMan;
    GFileMan = &files;
    ASSERT_TRUE(files.RegisterPack(new GPack, "../data/Damaged.pak", "../data/lscripts/", false));
    // The reason ends with libzip's own text for a CRC error, fetched from the library so that the
    // expectation follows its wording.
    zip_error_t crc;
    zip_error_init_with_code(&crc, ZIP_ER_CRC);
    const std::string reason =
        "entry \"Extra/Hello.lua\" of pack ../data/Damaged.pak is damaged: " + std::string(zip_error_strerror(&crc));
    zip_error_fini(&crc);
    std::string text, why;
    EXPECT_FALSE(files.ReadFile("../data/lscripts/Extra/Hello.lua", text, &why));
    EXPECT_EQ(why, reason);

    Script script;
    ASSERT_TRUE(script.Init());
    // Collects the alerts in order: the damaged file becomes number 1 and the missing one number
    // 2.
    script.DoText("Alerts = {} function _ALERT(m) Alerts[#Alerts + 1] = m end");
    EXPECT_FALSE(script.DoFile("../data/lscripts/Extra/Hello.lua", false)) << "reported though it need not exist";
    EXPECT_FALSE(script.DoFile("../data/lscripts/Extra/Missing.lua", true));
    // pcall returns false and the message, which lands in Loaded. ENGINE_FileExists gives a second
    // result, the reason, only for the damaged file; for the missing one it is nil, and that is
    // how a script tells the two apart.
    EXPECT_TRUE(script.DoText("Ok, Loaded = pcall(dofile, '../data/lscripts/Extra/Hello.lua') "
                              "Readable, Why = ENGINE_FileExists('../data/lscripts/Extra/Hello.lua') "
                              "Missing, Nothing = ENGINE_FileExists('../data/lscripts/Extra/Missing.lua')"));
    const ScriptObject g = script.Globals();
    EXPECT_STREQ(g["Alerts"][1].GetString(), ("cannot read ../data/lscripts/Extra/Hello.lua: " + reason).c_str());
    EXPECT_STREQ(g["Alerts"][2].GetString(), "cannot open ../data/lscripts/Extra/Missing.lua");
    EXPECT_STREQ(g["Loaded"].GetString(), ("cannot read ../data/lscripts/Extra/Hello.lua: " + reason).c_str());
    EXPECT_FALSE(g["Readable"].GetBool(true));
    EXPECT_STREQ(g["Why"].GetString(), reason.c_str());
    EXPECT_FALSE(g["Missing"].GetBool(true));
    EXPECT_TRUE(g["Nothing"].IsNil());
    GFileMan = saved;

    // Extraction takes the pack's path directly and needs no registration, so it has to report the
    // damage by itself.
    EXPECT_FALSE(GPack::Extract("../data/Damaged.pak", "../data/Extracted"));
    EXPECT_NE(GLog->Text().find("ExtractPack: cannot read Extra/Hello.lua from ../data/Damaged.pak: " + reason),
              std::string::npos)
        << GLog->Text();
}

TEST_F(FileManagerTest, ExtractPackWritesEveryFileAndFailsOnABadPack)
{
    // The target folder does not exist beforehand; extracting creates it along with the folders
    // inside the pack.
    EXPECT_TRUE(GPack::Extract("../data/LevelsMulti.pak", "../data/Extracted"));
    EXPECT_EQ(tree.Read("../data/Extracted/Duel1/Level.lua"), "return { Title = 'Duel1' }");
    EXPECT_FALSE(GPack::Extract("../data/Nothing.pak", "../data/Extracted"));
}

} // namespace
