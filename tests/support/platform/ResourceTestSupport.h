// Helpers shared by the resource tests: the modules the build compiles for them, and raw access to
// a resource's bytes.
#pragma once

#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vextest
{

// tests/platform/resources/fixtures/Fixture.rc, compiled as a resource-only module.
inline HMODULE FixtureModule()
{
    return plat::FindResourceModule("fixture");
}
// resources/vexedit.rc, the editor's script, compiled as a resource-only module.
inline HMODULE EditorModule()
{
    return plat::FindResourceModule("vexedit_resources");
}

inline std::vector<uint8_t> ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name)
{
    HRSRC r = FindResourceA(module, name, type);
    if (!r)
        return {};
    auto p = static_cast<const uint8_t*>(LockResource(LoadResource(module, r)));
    return std::vector<uint8_t>(p, p + SizeofResource(module, r));
}

inline std::vector<uint8_t> FixtureFile(const std::string& name)
{
    std::ifstream in(std::string(VEX_SOURCE_DIR) + "/tests/platform/resources/fixtures/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint32_t Dword(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}
inline uint16_t Word(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b.at(at) | b.at(at + 1) << 8);
}

} // namespace vextest
