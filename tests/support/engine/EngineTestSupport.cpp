/*
 * Builds a zip archive from a map of names to texts, queuing the entries in name order; libzip
 * writes the file only at the closing call.
 */
#include "tests/support/engine/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace enginetest
{

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr) << "cannot create " << path;
    for (const auto& [name, text] : entries)
    {
        // A folder entry's text is ignored: "maps/" with "x" adds just the folder. The empty check
        // keeps back() defined.
        if (!name.empty() && name.back() == '/')
        {
            ASSERT_GE(zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        // The texts live until zip_close, which reads them.
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << name;
    }
    // For an empty map libzip writes no archive, so no file is left at path.
    ASSERT_EQ(zip_close(zip), 0);
}

} // namespace enginetest
