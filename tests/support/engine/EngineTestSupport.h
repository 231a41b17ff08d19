// Shared by the engine tests: a scratch folder tree made current for the test, and zip packs
// written into it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace enginetest
{

// Makes <tmp>/vex-engine-<n>/bin and makes it current, as the program makes its own folder
// current; "../data" then lies beside it. Everything is removed at the end.
class ScratchTree
{
public:
    ScratchTree();
    ~ScratchTree();
    std::filesystem::path Root() const { return m_root; }
    // Writes a file (relative to bin), making its folders.
    void Write(const std::string& path, const std::string& text) const;
    std::string Read(const std::string& path) const;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};

// Writes a zip archive at path (relative to the current folder) holding the given entries; a name
// ending in "/" is a folder entry.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries);

} // namespace enginetest
