/*
 * Creates, fills and removes the scratch folders. ScratchTree builds on TempFolder and also moves
 * the process's current folder, so nested trees must end in reverse order.
 */
#include "tests/support/platform/ScratchTree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vextest
{

TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // Failures are swallowed because a destructor must not throw.
    std::error_code ignored;
    if (!m_keep)
        fs::remove_all(m_path, ignored);
}

void TempFolder::Write(const std::string& path, const std::string& text) const
{
    const fs::path full = Root() / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

void TempFolder::Append(const std::string& path, const std::string& text) const
{
    const fs::path full = Root() / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary | std::ios::app) << text;
}

std::string TempFolder::Read(const std::string& path) const
{
    // A file that cannot be opened reads as an empty string, the same as an empty file; Exists
    // tells them apart.
    std::ifstream in(Root() / path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

bool TempFolder::Exists(const std::string& path) const
{
    return fs::exists(Root() / path);
}

ScratchTree::ScratchTree() : m_folder("vex-engine")
{
    fs::create_directories(m_folder.Root() / "bin");
    m_previous = fs::current_path();
    fs::current_path(m_folder.Root() / "bin");
}

ScratchTree::~ScratchTree()
{
    std::error_code ignored;
    // Runs before m_folder is destroyed, so the folder is no longer current when it is removed.
    fs::current_path(m_previous, ignored);
}

} // namespace vextest
