/*
 * Exercises the framework's file classes against real files on disk and against memory buffers.
 * The disk tests share a fixture that gives each test its own empty directory, and they check
 * written bytes through standard streams, so that an error common to the class's reading and
 * writing cannot hide. The memory tests need no directory and cover growth, the limits of a fixed
 * buffer and the handing over of ownership. Failures are checked in both styles, as a FALSE result
 * with a filled exception object and as a thrown exception pointer.
 */
#include "platform/framework/Afx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

struct FileTest : ::testing::Test
{
    void SetUp() override
    {
        // The process ID and the test name make the directory unique, so tests running in parallel
        // do not disturb each other.
        m_dir =
            std::filesystem::temp_directory_path() / ("vex_file_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an interrupted run with the same name are cleared first, so each test
        // starts with just an empty Levels folder.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "Levels");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    std::string ReadAll(const char* name) const
    {
        // Binary mode shows carriage returns as stored, which the line-end test relies on.
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path m_dir;
};

TEST_F(FileTest, OpeningAMissingFileReportsTheCause)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(Path("nothing.bin").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, Path("nothing.bin").c_str());
    try
    {
        // The constructor has no result to return, so the same failure arrives as a thrown
        // exception.
        CFile thrown(Path("nothing.bin").c_str(), CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        // Framework exceptions are caught by pointer and released through Delete, which the
        // catcher must call.
        e->Delete();
    }
}

TEST_F(FileTest, ReadsWritesSeeksAndResizesThroughProgramStylePaths)
{
    const std::string path = Path("Levels/Map01.DAT");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetPosition(), 11u);
        // Five back from the end of 11 bytes is position 6, so "WORLD" replaces "world". Cutting
        // to 8 bytes then leaves "hello WO".
        file.Seek(-5, CFile::end);
        file.Write("WORLD", 5);
        file.SetLength(8);
        EXPECT_EQ(file.GetLength(), 8u);
        EXPECT_EQ(file.GetFileName(), "Map01.DAT");
        EXPECT_EQ(file.GetFileTitle(), "Map01");
    }
    // The file object went out of scope above, so its data is on disk before this separate stream
    // reads it.
    EXPECT_EQ(ReadAll("Levels/Map01.DAT"), "hello WO");

    // Backslashes and another letter case reach the same file.
    const std::string windowsStyle = m_dir.string() + "\\levels\\map01.dat";
    CFile file(windowsStyle.c_str(), CFile::modeRead);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 8u);
    EXPECT_STREQ(buffer, "hello WO");
    // At the end of the file a read returns zero bytes and does not throw.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);

    // modeNoTruncate keeps the content.
    CFile append(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(append.GetLength(), 8u);
}

TEST_F(FileTest, StdioFileWritesCrLfInTextModeAndReadsEitherLineEnd)
{
    const std::string path = Path("colours.ini");
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("[Colors]\nBack=1\n");
        file.WriteString("Last");
    }
    EXPECT_EQ(ReadAll("colours.ini"), "[Colors]\r\nBack=1\r\nLast");
    {
        std::ofstream(Path("unix.txt"), std::ios::binary) << "a\nb\r\n\nc";
    }
    CStdioFile file(Path("unix.txt").c_str(), CFile::modeRead);
    std::vector<CString> lines;
    CString line;
    // An empty line still counts as a read, so the loop ends only when nothing is left. The final
    // "c" is returned although no line end follows it.
    while (file.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<CString>{"a", "b", "", "c"}));
}

TEST(MemFile, GrowsAsWrittenAndZeroFillsGaps)
{
    // The 16 is the growth step. The later write at position 40 needs more than one step beyond
    // it.
    CMemFile file(16);
    file.Write("abc", 3);
    file.Seek(40, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 41u);
    file.SeekToBegin();
    char buffer[64];
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 41u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // Bytes 3 to 39 were skipped by the seek and never written, 37 in all, and must read as zero.
    EXPECT_EQ(std::string(buffer + 3, 37), std::string(37, '\0'));
    EXPECT_EQ(buffer[40], 'z');
    try
    {
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "seeked before the start";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
    // The length is taken before Detach, which resets it to zero.
    const ULONGLONG nLength = file.GetLength();
    BYTE* p = file.Detach();
    EXPECT_EQ(std::string((char*)p, 3), "abc");
    EXPECT_EQ(nLength, 41u);
    EXPECT_EQ(file.GetLength(), 0u);
    // Detach handed the buffer to the caller, who must release it with free.
    free(p);
}

TEST(MemFile, AttachedFixedBufferIsReadableButDoesNotGrow)
{
    BYTE data[4] = {'d', 'a', 't', 'a'};
    // No growth step is given, so the file stays at the four bytes of the caller's array and
    // writes straight into it.
    CMemFile file(data, sizeof(data));
    EXPECT_EQ(file.GetLength(), 4u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 4u);
    EXPECT_STREQ(buffer, "data");
    file.SeekToBegin();
    file.Write("D", 1); // inside the buffer: allowed
    EXPECT_EQ(data[0], 'D');
    file.Seek(3, CFile::begin);
    try
    {
        // Two bytes from position 3 would end at 5, past the four available, so the write throws
        // and the length stays as it was.
        file.Write("xy", 2);
        ADD_FAILURE() << "wrote past a fixed buffer";
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    EXPECT_EQ(file.GetLength(), 4u);
    // Detach returns the caller's own array, which is on the stack and must not be freed.
    EXPECT_EQ(file.Detach(), data);
}

} // namespace

namespace
{

TEST_F(FileTest, StdioFileReadsLinesIntoBuffersWithTheirLineEnd)
{
    {
        std::ofstream(Path("mixed.txt"), std::ios::binary) << "one\r\ntw\ro\nthree";
    }
    CStdioFile file(Path("mixed.txt").c_str(), CFile::modeRead | CFile::typeText);
    char line[16];
    std::vector<std::string> lines;
    while (file.ReadString(line, sizeof(line)))
        lines.push_back(line);
    // Unlike the CString form, this one keeps the line end, with CR LF reduced to a single
    // newline. A carriage return on its own is ordinary text and does not end a line.
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "tw\ro\n", "three"}));
    file.SeekToBegin();
    char small[3];
    // The size includes the terminating zero, so a three-byte buffer takes two characters and the
    // rest of the line stays unread.
    EXPECT_STREQ(file.ReadString(small, sizeof(small)), "on");
}

} // namespace
