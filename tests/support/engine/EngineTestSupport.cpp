#include "tests/support/engine/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace enginetest
{

ScratchTree::ScratchTree()
{
    std::string pattern = (fs::temp_directory_path() / "vex-engine-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made)
        throw std::runtime_error("mkdtemp failed");
    m_root = made;
    fs::create_directories(m_root / "bin");
    m_previous = fs::current_path();
    fs::current_path(m_root / "bin");
}

ScratchTree::~ScratchTree()
{
    std::error_code ec;
    fs::current_path(m_previous, ec);
    fs::remove_all(m_root, ec);
}

void ScratchTree::Write(const std::string& path, const std::string& text) const
{
    fs::path full = m_root / "bin" / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

std::string ScratchTree::Read(const std::string& path) const
{
    std::ifstream in(m_root / "bin" / path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr) << "cannot create " << path;
    for (const auto& [name, text] : entries)
    {
        if (!name.empty() && name.back() == '/')
        {
            ASSERT_GE(zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        // The texts live until zip_close, which reads them.
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << name;
    }
    ASSERT_EQ(zip_close(zip), 0);
}

} // namespace enginetest
