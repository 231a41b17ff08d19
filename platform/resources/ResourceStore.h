// The resource store behind FindResource and the loaders: modules, each with a table of resources
// in the platform's binary formats. The resource compiler (tools/rc) generates one table per module
// and registers it at start-up through a ResourceModuleRegistrar.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plat
{

// A resource type or name: an ordinal (text == nullptr) or a string, compared without case.
struct ResourceName
{
    WORD id;
    const char* text;
    constexpr ResourceName(unsigned int ordinal) : id(WORD(ordinal)), text(nullptr) {}
    constexpr ResourceName(const char* name) : id(0), text(name) {}
};

struct ResourceEntry
{
    ResourceName type;
    ResourceName name;
    WORD language;
    const BYTE* data;
    DWORD size;
};

// Registers a module's table (which must outlive the module; generated tables are static). The
// program's module answers for a null module handle; other modules are resource-only modules that
// LoadLibrary opens by name. Registering a name again returns the module already there.
HMODULE RegisterResourceModule(const char* moduleName, bool program, const ResourceEntry* entries, size_t count);

// The resource-only module registered under `name` (case-insensitive), or null.
HMODULE FindResourceModule(const char* name);

// The program's module, or null before one is registered.
HMODULE ProgramResourceModule();

// The module the framework's resource handle names (AfxGetResourceHandle/AfxSetResourceHandle):
// searched first for resources. Null (the default) means the program's module.
HMODULE CurrentResourceModule();
void SetCurrentResourceModule(HMODULE module);

// The module that holds resource `name` of `type` (AfxFindResourceHandle): the current resource
// module, then the program's, then the resource-only modules in the order they were registered.
HMODULE FindModuleWithResource(LPCSTR name, LPCSTR type);

struct ResourceModuleRegistrar
{
    ResourceModuleRegistrar(const char* moduleName, bool program, const ResourceEntry* entries, size_t count)
        : module(RegisterResourceModule(moduleName, program, entries, count))
    {
    }
    HMODULE module;
};

// The resource that holds `address` (within its data), so that loaders given only a pointer to a
// template can bound their reading; null for memory outside the store.
const ResourceEntry* ResourceContaining(const void* address);

// The 16 strings of a string-table block (each a WORD length and that many UTF-16 units). A block
// cut short keeps the strings it holds in full; the rest read as empty.
std::vector<std::wstring> ParseStringBlock(const void* data, size_t size);

// A string-table block split into its 16 strings (UTF-16 text converted to wide), cached per block
// so that LoadStringW can hand out read-only pointers that stay valid.
const std::vector<std::wstring>* StringBlock(HMODULE module, UINT blockId, LANGID language);

// A packed DIB (an RT_BITMAP resource: header, colour table, bits) made into a bitmap, a DIB
// section when asked (1-bit, or 32-bit whatever depth the DIB stores); null when its sizes do not
// add up.
HBITMAP CreateBitmapFromPackedDib(const void* data, size_t size, bool dibSection);

} // namespace plat
