// The engine's file manager: loose files on disk plus packs (zip archives) whose entries appear
// under a mount point, e.g. "Arena/Level.lua" of a pack mounted at "../data/levels/" is read as
// "../data/levels/Arena/Level.lua". Paths compare case-insensitively with either slash.
//
// Reading a name: a pack registered with the override flag wins; then a loose file on disk; then
// the most recently registered pack that holds the name. The file table lists every pack entry
// (with its pack) and every loose file read through the manager (without a pack), in the order
// they became known; the pack table lists the packs in registration order, each with the chain
// of its files.
#pragma once

#include "engine/EngineTypes.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct zip zip_t;
class GPack;

struct GFileEntry
{
    std::string m_Name;                  // as registered: mount point + entry, or the path read
    GPack* m_pPack = nullptr;            // null for a loose file on disk
    GFileEntry* m_pNextInPack = nullptr; // the pack's chain
    std::string m_EntryName;             // the name inside the pack
};

class GPack
{
public:
    GPack();
    ~GPack();
    GPack(const GPack&) = delete;
    GPack& operator=(const GPack&) = delete;

    // Opens a zip archive on disk. False, with the reason in GetError(), for a file that is
    // missing, no zip, inconsistent, or holds an entry that would leave its mount point.
    bool Open(const char* path);
    bool OpenFromMemory(const void* data, size_t size, const char* name);
    const std::string& GetError() const { return m_error; }

    const char* GetName() const { return m_name.c_str(); }
    // File entries in archive order (folder entries are left out).
    const std::vector<std::string>& GetEntryNames() const { return m_entries; }
    // False for a name the pack does not hold, and for an entry that cannot be read whole (a bad
    // CRC, a size that does not match), which `why` then describes.
    bool Read(const std::string& entryName, std::string& out, std::string* why = nullptr) const;
    GFileEntry* GetFirstFile() const { return m_pFirstFile; }

    // Writes every file of the pack at packPath under folder. False when the pack cannot be
    // opened or a file cannot be written.
    static bool Extract(const char* packPath, const char* folder);

    // Largest entry the engine reads whole (bigger ones are refused as corrupt).
    static constexpr uint64_t kMaxEntrySize = 64ull << 20;

private:
    friend class GFileManager;
    bool OpenBuffer();
    bool Scan();
    void Close();

    zip_t* m_zip = nullptr;
    std::string m_buffer; // the archive's bytes when opened from memory
    std::string m_name;
    std::string m_error;
    std::vector<std::string> m_entries;
    std::map<std::string, uint64_t> m_index; // entry name -> archive index
    GFileEntry* m_pFirstFile = nullptr;
    bool m_override = false;
};

class GFileManager
{
public:
    // Made on the fly (the level dialogs do) it sees the disk, without any pack.
    explicit GFileManager(const char* label = "GFileManager");
    ~GFileManager();
    GFileManager(const GFileManager&) = delete;
    GFileManager& operator=(const GFileManager&) = delete;

    // Registers every file in folder matching pattern (in name order) under mountPoint.
    // Returns the number of packs newly registered.
    int RegisterPacks(const char* folder, const char* pattern, const char* mountPoint);
    // Takes the pack (it is kept, or freed when refused), opens the archive at path and mounts it.
    // With overrideDisk its entries win over loose files. A pack registered already is ignored.
    bool RegisterPack(GPack* pack, const char* path, const char* mountPoint, bool overrideDisk);

    enum
    {
        FindFileNames = 2,
        FindFolders = 4
    };
    // Appends to list the names in the pattern's folder ("../Data/Levels/*.*") that match it:
    // with FindFileNames the files, with FindFolders the folders, from disk and from the packs,
    // each name once, in name order. Returns the number of names added.
    int FindFiles(const char* pattern, DynamicArray<String>& list, int flags);

    // False when no file of that name can be read; `why` is then empty when there is none, else
    // it says what is wrong with the one there is.
    bool ReadFile(const char* path, std::string& out, std::string* why = nullptr);

    // The file table: null while the manager knows no file.
    const std::vector<GFileEntry*>* GetFileTable() const;
    int GetPackCount() const { return static_cast<int>(m_packs.size()); }
    GPack* GetPack(int i) const;
    const char* GetLabel() const { return m_label.c_str(); }

private:
    bool Mount(std::unique_ptr<GPack> pack, const char* path, const char* mountPoint, bool overrideDisk);
    void AddLooseFile(const std::string& path, const std::string& key);

    std::string m_label;
    std::vector<std::unique_ptr<GPack>> m_packs;
    std::vector<std::unique_ptr<GFileEntry>> m_entries;
    std::vector<GFileEntry*> m_table;
    std::map<std::string, std::vector<GFileEntry*>> m_byKey; // path key -> entries, oldest first
};

extern GFileManager* GFileMan;
extern GFileManager* GFileManAudio;

namespace engine
{
// Reads a file the way the engine does: through GFileMan, or straight from disk. On failure `why`
// is empty when there is no such file, else it says what is wrong with it ("Permission denied", a
// damaged pack entry).
bool ReadEngineFile(const char* path, std::string& out, std::string* why = nullptr);
bool ReadDiskFile(const std::string& path, std::string& out, std::string* why = nullptr);
// The message for a file that could not be read: "cannot open <path>" when there is none, else
// "cannot read <path>: <why>".
std::string CannotRead(const char* path, const std::string& why);
} // namespace engine
