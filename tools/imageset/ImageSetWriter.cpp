/*
 * Turns the image and colour tables into two folders of resource files. For each set the INI texts
 * go out first, then every image is drawn, encoded to PNG in memory with libpng and written, while
 * a resource script gains one line per file and is itself written last. A running hash over the
 * PNG and INI bytes ends that script. The first failure stops the work with its reason in the
 * shared error string; files written before it stay.
 */
#include "tools/imageset/ImageSetWriter.h"

#include "tools/imageset/ImageSetDraw.h"

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace imageset
{

namespace
{

// libpng's write callback. The io pointer is the vector EncodePng registers, so the encoded file
// grows in memory in the order libpng emits it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Must be passed even though it does nothing: given a null flush function, libpng may fall back to
// flushing the io pointer as a stdio file.
void NoFlush(png_structp) {}

std::string ColorText(Rgb c)
{
    // to_string promotes the 8-bit channels to int, so 255 prints as "255"; streaming a uint8_t
    // would print a character.
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// Writes `bytes` unless the file already holds exactly them.
bool WriteIfChanged(const fs::path& path, const std::string& bytes, std::string& error)
{
    std::error_code ec;
    // Comparing sizes first spares reading a file that cannot match. If the size query fails it
    // returns the largest uintmax_t, which matches nothing, so the file is written.
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size())
    {
        std::ifstream in(path, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes)
            return true;
    }
    // An error here is not tested: without the folder the stream fails to open, and the check
    // after close reports it.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the stream, so an error that shows only at the flush is seen by the test
    // below.
    out.close();
    if (!out)
    {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// FNV-1a over the bytes, continuing from nHash.
uint64_t Fnv1a(uint64_t nHash, const uint8_t* pBytes, size_t nCount)
{
    // Xor comes before the multiplication, and the 64-bit product wraps. Since the state is passed
    // in and returned, hashing several files in turn equals hashing them joined together.
    for (size_t i = 0; i < nCount; ++i)
        nHash = (nHash ^ pBytes[i]) * 1099511628211ull;
    return nHash;
}

struct TextFile
{
    const char* resource;
    const char* file;
    std::string text;
};

// Returns before writing the script if any file fails, so an earlier script stays as it was.
bool WriteSet(const fs::path& folder, const char* scriptName, bool coded, const std::vector<TextFile>& texts,
              std::string& error)
{
    std::ostringstream script;
    script << "// The blue image set, written by tools/imageset: its INI text" << (texts.size() > 1 ? "s" : "")
           << " and every image it names.\n";
    for (const TextFile& t : texts)
    {
        if (!WriteIfChanged(folder / t.file, t.text, error))
            return false;
        script << t.resource << " TEXTFILE \"" << t.file << "\"\n";
    }
    uint64_t nContentHash = 14695981039346656037ull;
    const std::vector<ImageRow>& rows = Images();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ImageRow& row = rows[i];
        // The row's index is its image number in the coded colours, so it must come from the order
        // of Images().
        const Canvas canvas = coded ? DrawCoded(row, int(i)) : DrawLook(row);
        const std::vector<uint8_t> png = EncodePng(canvas, row.kind);
        // Empty is EncodePng's only sign of failure; a finished PNG has at least its signature
        // bytes.
        if (png.empty())
        {
            error = "cannot encode " + row.FilePath();
            return false;
        }
        if (!WriteIfChanged(folder / row.FilePath(), std::string(png.begin(), png.end()), error))
            return false;
        script << row.ResourceName() << " PNG \"" << row.FilePath() << "\"\n";
        nContentHash = Fnv1a(nContentHash, png.data(), png.size());
    }
    for (const TextFile& t : texts)
        nContentHash = Fnv1a(nContentHash, reinterpret_cast<const uint8_t*>(t.text.data()), t.text.size());
    // The script changes whenever a file it names does: the build learns of the files only by
    // reading the script, after it decided what to rebuild, so a changed image alone would leave
    // the compiled resources stale.
    script << "// content " << std::hex << nContentHash << "\n";
    return WriteIfChanged(folder / scriptName, script.str(), error);
}

} // namespace

std::vector<uint8_t> EncodePng(const Canvas& canvas, Kind kind)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool alpha = kind == Kind::Alpha;
    std::vector<uint8_t> row(size_t(canvas.Width()) * (alpha ? 4 : 3));
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero. Both
    // vectors are constructed above it, so they are still destroyed properly on the early return.
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(canvas.Width()), png_uint_32(canvas.Height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y)
    {
        uint8_t* p = row.data();
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const Pixel& px = canvas.At(x, y);
            // The bytes written per pixel must agree with the row size and the colour type given
            // to png_set_IHDR: four for alpha images, three for keyed ones.
            if (alpha)
            {
                *p++ = px.r;
                *p++ = px.g;
                *p++ = px.b;
                *p++ = px.a;
            }
            else
            {
                const Rgb c = Flatten(px);
                *p++ = c.r;
                *p++ = c.g;
                *p++ = c.b;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The callback gets each key's index in ColorKeys(), in table order.
std::string IniText(const std::function<std::optional<Rgb>(int key)>& color)
{
    std::string text =
        "; The blue image set: colours (red green blue) by section and key, then its images by name.\r\n";
    const std::vector<ColorKey>& keys = ColorKeys();
    std::string section;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // A header is due when the section name changes, which relies on each section being one
        // run of rows; a split run would repeat its header. It is written even if every key below
        // it is left out.
        if (keys[i].section != section)
        {
            section = keys[i].section;
            text += "\r\n[" + section + "]\r\n";
        }
        if (const std::optional<Rgb> c = color(int(i)))
            text += keys[i].key + "=" + ColorText(*c) + "\r\n";
    }
    text += "\r\n[Images]\r\n";
    for (const ImageRow& row : Images())
        text += row.name + "=" + row.IniPath() + "\r\n";
    return text;
}

std::string LookIni()
{
    return IniText([](int key) { return std::optional<Rgb>(ColorKeys()[size_t(key)].look); });
}

std::string CodedIni()
{
    return IniText([](int key) { return std::optional<Rgb>(CodedKeyColor(key)); });
}

std::string SparseIni()
{
    // A kept key has the same colour as in CodedIni: index 1 is odd and left out, while a kept
    // index 4 gets CodedKeyColor(4) in both texts.
    return IniText([](int key)
                   { return KeptInSparseIni(key) ? std::optional<Rgb>(CodedKeyColor(key)) : std::nullopt; });
}

bool WriteSets(const std::string& folder, std::string& error)
{
    const fs::path base(folder);
    return WriteSet(base / "look", "look.rc", false, {{kIniResource, kIniFile, LookIni()}}, error) &&
           WriteSet(base / "coded", "coded.rc", true,
                    {{kIniResource, kIniFile, CodedIni()}, {kSparseIniResource, kSparseIniFile, SparseIni()}}, error);
}

} // namespace imageset
