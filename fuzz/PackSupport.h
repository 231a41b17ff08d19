// Packs made with libzip, as the seeds of the pack targets and the packs they extract.
#pragma once

#include "fuzz/FuzzSupport.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fuzzsupport
{

// A pack of the entries (name, data; a name ending in "/" is a folder), each stored or deflated,
// as libzip writes it (in the scratch folder, under "made.zip"); of two equal names the first stays.
inline std::string MakePack(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate,
                            const char* comment = nullptr)
{
    const std::string path = ScratchFolder() + "/made.zip";
    std::filesystem::remove(path);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        std::abort();
    for (const auto& [name, data] : entries)
    {
        if (!name.empty() && name.back() == '/')
        {
            zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
        {
            zip_source_free(source); // a name the pack already holds: the first one stays
            continue;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (comment)
        zip_set_archive_comment(zip, comment, zip_uint16_t(std::strlen(comment)));
    if (zip_close(zip) != 0)
        std::abort();
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace fuzzsupport
