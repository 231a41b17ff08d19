// Scratch folders for tests: a fresh folder of the test's own, and the program's layout inside one.
// Both are removed with the object, so no test touches the user's files or another test's.
#pragma once

#include <filesystem>
#include <string>

namespace vextest
{

// A new, empty folder under the system's temporary folder ("<prefix>-XXXXXX"), removed with
// everything in it when the object goes, unless Keep() was called.
class TempFolder
{
public:
    explicit TempFolder(const std::string& prefix = "vextest");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::filesystem::path Root() const { return m_path; }
    // The path of an entry inside the folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Leaves the folder on disk (to look at what a failed run wrote).
    void Keep() { m_keep = true; }

    // Files relative to the folder; writing makes the folders on the way.
    void Write(const std::string& path, const std::string& text) const;
    void Append(const std::string& path, const std::string& text) const;
    std::string Read(const std::string& path) const;
    bool Exists(const std::string& path) const;

private:
    std::string m_path;
    bool m_keep = false;
};

// <tmp>/vex-engine-XXXXXX/bin made the current folder while the object lives, as the program makes
// its own folder current; "../data" then lies beside it. Paths are relative to bin.
class ScratchTree
{
public:
    ScratchTree();
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    std::filesystem::path Root() const { return m_folder.Root(); }
    // Writes a file (relative to bin), making its folders.
    void Write(const std::string& path, const std::string& text) const { m_folder.Write("bin/" + path, text); }
    std::string Read(const std::string& path) const { return m_folder.Read("bin/" + path); }

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
};

} // namespace vextest
