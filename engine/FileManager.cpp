/*
 * Mounts zip archives into a table of file entries and answers reads and searches from that table
 * and the disk. Mounting loads an archive whole into memory, checks and indexes its entries, then
 * adds one table entry per file; a read turns the path into a key, collects the candidates and has
 * the chosen pack unpack its entry. Storing and looking up both go through engine::PathKey and
 * must keep doing so, or names stop matching. Each manager owns its packs and entries, while the
 * tables and chains hold plain pointers to them.
 */
#include "engine/FileManager.h"

#include "engine/HostPath.h"
#include "engine/LogBuffer.h"
#include "engine/Transcript.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

GFileManager g_fileMan("GFileMan");
GFileManager g_fileManAudio("GFileManAudio");

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An entry name that stays inside its mount point: relative, no ".." component, no drive.
bool IsSafeEntryName(const std::string& name)
{
    // These tests look at the raw name, before PathKey. A colon is refused anywhere in it, not
    // just after a drive letter.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    std::string key = engine::PathKey(name);
    // The slash is part of the test so that a key such as "..x", an ordinary name, passes while
    // "../x" does not.
    return !key.empty() && key != ".." && key.rfind("../", 0) != 0;
}

// Splits "folder/pattern" at the last slash of either kind.
void SplitPattern(const std::string& pattern, std::string& folder, std::string& name)
{
    size_t slash = pattern.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (name == "*.*") // the platform's "everything", dots or not
        name = "*";
}

// The component of path that lies `fromEnd` places before its last one ("" when there is none).
// Empty and "." components do not count, as in PathKey.
std::string ComponentFromEnd(const std::string& path, size_t fromEnd)
{
    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the last character so that the final component is stored too.
    // "../data//Arena/Level.lua" gives four parts; fromEnd 1 picks index 4 - 1 - 1 = 2, "Arena",
    // and fromEnd 4 gives "".
    for (size_t i = 0; i <= path.size(); ++i)
    {
        if (i == path.size() || path[i] == '/' || path[i] == '\\')
        {
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        }
        else
            part += path[i];
    }
    return fromEnd < parts.size() ? parts[parts.size() - 1 - fromEnd] : std::string();
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + "/" + name;
}

} // namespace

// These pointers do not own the managers, which are static objects. A pack registered with one
// manager is unknown to the other, and ReadEngineFile asks GFileMan only.
GFileManager* GFileMan = &g_fileMan;
GFileManager* GFileManAudio = &g_fileManAudio;

namespace engine
{

// When no regular file is there, the result is false and why stays untouched; callers tell "no
// such file" from a read error by an empty why, so they must pass it in empty. out changes only on
// success.
bool ReadDiskFile(const std::string& path, std::string& out, std::string* why)
{
    std::string disk = DiskPath(path);
    std::error_code ec;
    // Folders and devices hold no file to read (a device might never end): as good as none.
    if (!fs::is_regular_file(disk, ec))
        return false;
    std::ifstream in(disk, std::ios::binary);
    if (!in)
    {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad())
    {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    out = data.str();
    return true;
}

bool ReadEngineFile(const char* path, std::string& out, std::string* why)
{
    if (!path)
        return false;
    return GFileMan ? GFileMan->ReadFile(path, out, why) : ReadDiskFile(path, out, why);
}

std::string CannotRead(const char* path, const std::string& why)
{
    return why.empty() ? std::string("cannot open ") + path : std::string("cannot read ") + path + ": " + why;
}

} // namespace engine

// ---- GPack ----

GPack::GPack() = default;

GPack::~GPack()
{
    Close();
}

// Must run before m_buffer changes, because the open archive reads from those bytes. m_name and
// m_error are kept, so the reason for a failed Open can still be reported.
void GPack::Close()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_entries.clear();
    m_index.clear();
}

// Reads straight from disk, not through a manager, so a pack stored inside another pack is not
// found. After a failure the pack has no entries but keeps the new name.
bool GPack::Open(const char* path)
{
    Close();
    m_name = path ? path : "";
    m_error.clear();
    std::string data, why;
    if (!engine::ReadDiskFile(m_name, data, &why))
    {
        m_error = why.empty() ? "no such file" : why;
        return false;
    }
    m_buffer = std::move(data);
    return OpenBuffer();
}

// Copies the bytes, so the caller may free data once this returns.
bool GPack::OpenFromMemory(const void* data, size_t size, const char* name)
{
    Close();
    if (data && size)
        m_buffer.assign(static_cast<const char*>(data), size);
    else
        m_buffer.clear();
    m_name = name ? name : "";
    m_error.clear();
    return OpenBuffer();
}

bool GPack::OpenBuffer()
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes: m_buffer keeps them and must stay unchanged while
    // the archive is open.
    zip_source_t* source = zip_source_buffer_create(m_buffer.data(), m_buffer.size(), 0, &error);
    if (!source)
    {
        m_error = zip_error_strerror(&error);
        zip_error_fini(&error);
        return false;
    }
    // No ZIP_CHECKCONS: common archivers (the build's own among them) write local headers that a
    // strict comparison with the central directory calls inconsistent, though every reader takes
    // them. The central directory is still checked here, and each read checks CRC and size.
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    // libzip takes over the source only when opening succeeds, so on failure it is freed here. The
    // error text belongs to the error object and is copied before zip_error_fini releases it.
    if (!m_zip)
    {
        m_error = zip_error_strerror(&error);
        zip_error_fini(&error);
        zip_source_free(source);
        return false;
    }
    zip_error_fini(&error);
    if (!Scan())
    {
        Close();
        return false;
    }
    return true;
}

// Fills m_entries in archive order and m_index by key. One bad entry refuses the whole pack:
// OpenBuffer then closes the archive, which also drops the names gathered so far.
bool GPack::Scan()
{
    zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t st;
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        {
            m_error = "unreadable entry " + std::to_string(i);
            return false;
        }
        std::string name = st.name;
        if (!IsSafeEntryName(name))
        {
            m_error = "entry name leaves the pack: \"" + name + "\"";
            return false;
        }
        if (name.back() == '/' || name.back() == '\\')
            continue; // a folder entry: folders follow from the file names
        // An entry of exactly kMaxEntrySize is accepted. One whose size is not known passes here,
        // but Read reports it as damaged.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxEntrySize)
        {
            m_error = "entry too large: \"" + name + "\"";
            return false;
        }
        std::string key = engine::PathKey(name);
        if (m_index.count(key))
            continue; // the first of two equal names counts
        m_index[key] = static_cast<uint64_t>(i);
        m_entries.push_back(name);
    }
    return true;
}

// An unknown name, or a pack that is not open, gives false without touching why; a damaged entry
// fills it. out is replaced only after every check has passed.
bool GPack::Read(const std::string& entryName, std::string& out, std::string* why) const
{
    if (!m_zip)
        return false;
    auto it = m_index.find(engine::PathKey(entryName));
    if (it == m_index.end())
        return false;
    auto damaged = [&](const std::string& reason)
    {
        if (why)
            *why = "entry \"" + entryName + "\" of pack " + m_name + " is damaged: " + reason;
        return false;
    };
    zip_stat_t st;
    if (zip_stat_index(m_zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return damaged(zip_strerror(m_zip));
    if (st.size > kMaxEntrySize)
        return damaged("larger than the engine reads");
    zip_file_t* file = zip_fopen_index(m_zip, it->second, 0);
    if (!file)
        return damaged(zip_strerror(m_zip));
    std::string data(static_cast<size_t>(st.size), '\0');
    // An entry of size zero skips this read, but still goes through the end check below.
    zip_int64_t got = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    // One more read must find the end: a stored size smaller than the data is corruption too.
    char extra;
    // libzip compares the CRC when it reaches the end of the data, so this extra read also brings
    // a bad CRC to light. It is skipped when the first read already came up short or failed.
    const zip_int64_t more = got == static_cast<zip_int64_t>(data.size()) ? zip_fread(file, &extra, 1) : 0;
    // Holds a copy of the message, since the text from zip_file_strerror belongs to the file
    // handle that is closed below.
    std::string reason;
    if (got < 0 || more < 0)
        reason = zip_file_strerror(file); // a bad CRC among them
    else if (got != static_cast<zip_int64_t>(data.size()))
        reason = "shorter than its stored size";
    else if (more > 0)
        reason = "longer than its stored size";
    zip_fclose(file);
    if (!reason.empty())
        return damaged(reason);
    out = std::move(data);
    return true;
}

// Stops at the first entry that fails and leaves the files written before it in place. Existing
// files of the same name are overwritten.
bool GPack::Extract(const char* packPath, const char* folder)
{
    GPack pack;
    if (!packPath || !folder || !pack.Open(packPath))
    {
        GLog->Write(std::string("ExtractPack: cannot open ") + (packPath ? packPath : "(null)") + ": " +
                    pack.GetError() + "\n");
        return false;
    }
    for (const std::string& name : pack.GetEntryNames())
    {
        std::string data;
        std::string target = engine::DiskPath(JoinPath(folder, name));
        std::error_code ec;
        // The result is not tested here: if the folder is missing, opening the target below fails
        // and is logged.
        fs::create_directories(fs::path(target).parent_path(), ec);
        std::string why;
        if (!pack.Read(name, data, &why))
        {
            GLog->Write("ExtractPack: cannot read " + name + " from " + packPath + ": " + why + "\n");
            return false;
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(data.data(), static_cast<std::streamsize>(data.size())))
        {
            GLog->Write("ExtractPack: cannot write " + target + "\n");
            return false;
        }
    }
    return true;
}

// ---- GFileManager ----

GFileManager::GFileManager(const char* label) : m_label(label ? label : "GFileManager") {}

GFileManager::~GFileManager() = default;

GPack* GFileManager::GetPack(int i) const
{
    return i >= 0 && i < GetPackCount() ? m_packs[static_cast<size_t>(i)].get() : nullptr;
}

// The pointer refers to the live table, which grows with later mounts and reads, so iterators into
// it do not survive those calls.
const std::vector<GFileEntry*>* GFileManager::GetFileTable() const
{
    return m_table.empty() ? nullptr : &m_table;
}

int GFileManager::RegisterPacks(const char* folder, const char* pattern, const char* mountPoint)
{
    engine::Record("GFileManager::RegisterPacks", m_label, folder, pattern, mountPoint);
    if (!folder || !pattern || !mountPoint)
        return 0;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(engine::DiskPath(folder), ec), end; !ec && it != end; it.increment(ec))
    {
        std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && engine::WildcardMatch(pattern, name.c_str()))
            names.push_back(name);
    }
    // Directory order is unspecified, and the order of mounting decides which pack wins. Sorted
    // without regard to case, "a.zip" is mounted before "B.zip", so B's copy of a shared name is
    // preferred.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    int added = 0;
    for (const std::string& name : names)
        if (Mount(std::make_unique<GPack>(), JoinPath(folder, name).c_str(), mountPoint, false))
            ++added;
    return added;
}

bool GFileManager::RegisterPack(GPack* pack, const char* path, const char* mountPoint, bool overrideDisk)
{
    engine::Record("GFileManager::RegisterPack", m_label, path, mountPoint, overrideDisk);
    // Takes ownership before any check, so that each early return frees the pack. The caller must
    // not use the pointer after a false result.
    std::unique_ptr<GPack> owned(pack);
    if (!owned || !path || !mountPoint)
        return false;
    return Mount(std::move(owned), path, mountPoint, overrideDisk);
}

// Tables are changed only after the archive has opened, so a refused pack leaves no entries
// behind. The duplicate test compares path keys, and the mount point plays no part: one archive
// cannot be mounted at two places in the same manager.
bool GFileManager::Mount(std::unique_ptr<GPack> pack, const char* path, const char* mountPoint, bool overrideDisk)
{
    std::string key = engine::PathKey(path);
    for (const auto& known : m_packs)
        if (engine::PathKey(known->GetName()) == key)
        {
            GLog->Write(m_label + ": pack " + path + " is registered already\n");
            return false;
        }
    if (!pack->Open(path))
    {
        GLog->Write(m_label + ": pack " + path + " refused: " + pack->GetError() + "\n");
        return false;
    }
    pack->m_override = overrideDisk;
    // Links the files in archive order: the first goes into the pack's m_pFirstFile, each later
    // one into its predecessor's m_pNextInPack.
    GFileEntry* last = nullptr;
    for (const std::string& entry : pack->GetEntryNames())
    {
        auto file = std::make_unique<GFileEntry>();
        file->m_Name = JoinPath(mountPoint, entry);
        file->m_EntryName = entry;
        file->m_pPack = pack.get();
        (last ? last->m_pNextInPack : pack->m_pFirstFile) = file.get();
        last = file.get();
        m_table.push_back(file.get());
        m_byKey[engine::PathKey(file->m_Name)].push_back(file.get());
        // Moves only the owning pointer; the entry itself stays where it is, so the plain pointers
        // stored above remain valid.
        m_entries.push_back(std::move(file));
    }
    m_packs.push_back(std::move(pack));
    return true;
}

// Adds at most one loose entry per key, however often the file is read; the spelling of the first
// read is the one kept.
void GFileManager::AddLooseFile(const std::string& path, const std::string& key)
{
    std::vector<GFileEntry*>& known = m_byKey[key];
    for (GFileEntry* e : known)
        if (!e->m_pPack)
            return;
    auto file = std::make_unique<GFileEntry>();
    file->m_Name = path;
    known.push_back(file.get());
    m_table.push_back(file.get());
    m_entries.push_back(std::move(file));
}

bool GFileManager::ReadFile(const char* path, std::string& out, std::string* why)
{
    if (why)
        why->clear();
    if (!path)
        return false;
    std::string key = engine::PathKey(path);
    auto it = m_byKey.find(key);
    const GFileEntry* newest = nullptr;
    if (it != m_byKey.end())
    {
        // Walks from the newest entry to the oldest. An override pack decides at once, even if its
        // entry turns out damaged, and even if a newer pack without the flag holds the name. Loose
        // entries are skipped because the disk is asked afresh below.
        for (auto e = it->second.rbegin(); e != it->second.rend(); ++e)
        {
            if (!(*e)->m_pPack)
                continue;
            if ((*e)->m_pPack->m_override)
                return (*e)->m_pPack->Read((*e)->m_EntryName, out, why);
            if (!newest)
                newest = *e;
        }
    }
    if (engine::ReadDiskFile(path, out, why))
    {
        AddLooseFile(path, key);
        return true;
    }
    return newest && newest->m_pPack->Read(newest->m_EntryName, out, why);
}

int GFileManager::FindFiles(const char* pattern, DynamicArray<String>& list, int flags)
{
    engine::Record("GFileManager::FindFiles", m_label, pattern, flags);
    if (!pattern)
        return 0;
    std::string folder, namePattern;
    SplitPattern(pattern, folder, namePattern);
    // Disk names are offered before pack names and emplace keeps the first, so the disk's spelling
    // is used when both have the name.
    std::map<std::string, std::string> found; // lower-case name -> name, so each name once, sorted

    auto consider = [&](const std::string& name, bool isFolder)
    {
        if ((isFolder ? (flags & FindFolders) : (flags & FindFileNames)) &&
            engine::WildcardMatch(namePattern.c_str(), name.c_str()))
            found.emplace(Lower(name), name);
    };

    std::error_code ec;
    std::string diskFolder = engine::DiskPath(folder.empty() ? "." : folder);
    for (fs::directory_iterator it(diskFolder, ec), end; !ec && it != end; it.increment(ec))
    {
        std::error_code typeError;
        consider(it->path().filename().string(), it->is_directory(typeError));
    }

    // The added slash keeps a folder "levels" from matching "levels2/x". An empty prefix matches
    // every pack entry.
    std::string prefix = engine::PathKey(folder);
    if (!prefix.empty())
        prefix += '/';
    for (const GFileEntry* e : m_table)
    {
        if (!e->m_pPack)
            continue;
        std::string key = engine::PathKey(e->m_Name);
        if (key.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The name as the pack writes it: the component `depth` places before the last.
        size_t depth = static_cast<size_t>(std::count(key.begin() + static_cast<long>(prefix.size()), key.end(), '/'));
        // With prefix "../data/levels/" and entry "Arena/Level.lua", one slash remains, so depth
        // is 1 and the result is the folder "Arena". Counting from the end works even if the mount
        // point is spelled differently from its key.
        std::string first = ComponentFromEnd(e->m_Name, depth);
        if (!first.empty())
            consider(first, depth > 0);
    }

    for (const auto& [lower, name] : found)
        list.Add(String(name));
    // Counts the names added by this call, not the length of list, which may have held items
    // before.
    return static_cast<int>(found.size());
}
