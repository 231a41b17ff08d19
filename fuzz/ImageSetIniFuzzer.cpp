// The image set's INI text from arbitrary bytes, as a resource of a module that may come from
// elsewhere: every lookup answers a value, an empty string or -1, and nothing reads past the text's
// last byte (the resource has no terminating zero; each input lives in a buffer of exactly its size).
// The sections and keys asked for are the ones the input itself names, so lookups find values, and
// the images its [Images] section names are loaded (one bitmap resource exists to be found) and drawn.
// The skinned theme and its frame paint manager then read their colours from the same text, as the
// process-wide set, and so does the ribbon theme, which builds its fonts and tab colours from it.
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"
#include "toolkit/themes/XTPOffice2007Theme.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include "platform/resources/ResourceStore.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A 2 x 2 packed 24-bit DIB, the module's one image ("IMAGE").
std::vector<BYTE> TinyDib()
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = 2;
    bih.biHeight = 2;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    std::vector<BYTE> dib(sizeof(bih) + 2 * 8, 0x7F);
    std::memcpy(dib.data(), &bih, sizeof(bih));
    return dib;
}

plat::ResourceEntry g_entries[2] = {
    {plat::ResourceName("TEXTFILE"), plat::ResourceName("OFFICE2007BLUE_INI"), 0, nullptr, 0},
    {plat::ResourceName(2u), plat::ResourceName("IMAGE"), 0, nullptr, 0},
};

HMODULE Module()
{
    static const std::vector<BYTE> dib = TinyDib();
    static HMODULE hModule = [&]
    {
        g_entries[1].data = dib.data();
        g_entries[1].size = DWORD(dib.size());
        return plat::RegisterResourceModule("fuzz_image_set", false, g_entries, 2);
    }();
    return hModule;
}

// The (section, key) pairs the text names, at most a few dozen.
std::vector<std::pair<std::string, std::string>> NamedKeys(const uint8_t* data, size_t size)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    size_t at = 0;
    while (at < size && keys.size() < 48)
    {
        size_t end = at;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        const std::string line(reinterpret_cast<const char*>(data) + at, end - at);
        at = end + 1;
        if (!line.empty() && line[0] == '[')
            section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
        else if (line.find('=') != std::string::npos)
            keys.push_back({section, line.substr(0, line.find('='))});
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HMODULE hModule = Module();
    std::unique_ptr<uint8_t[]> text(new uint8_t[size]);
    if (size)
        std::memcpy(text.get(), data, size);
    g_entries[0].data = text.get();
    g_entries[0].size = DWORD(size);

    // One canvas for every run: a DC's temporary wrapper lives as long as the thread's map keeps it.
    static CDC* pDC = []
    {
        HDC hDC = ::CreateCompatibleDC(NULL);
        ::SelectObject(hDC, CXTPImageManager::Create32BPPDIBSection(hDC, 16, 16));
        return CDC::FromHandle(hDC);
    }();
    {
        CXTPOffice2007Images set;
        set.SetHandle(hModule);
        std::vector<std::pair<std::string, std::string>> keys = NamedKeys(data, size);
        keys.push_back({"Window", "ButtonFace"});
        keys.push_back({"Images", "TOOLTIPFRAME"});
        for (const auto& [section, key] : keys)
        {
            set.GetProfileString(section.c_str(), key.c_str());
            set.GetImageColor(section.c_str(), key.c_str());
            if (CXTPOffice2007Image* pImage = set.LoadImage(key.c_str()))
            {
                pImage->DrawImagePart(pDC, CRect(0, 0, 16, 16), pImage->GetSource(0, 2), CRect(1, 1, 1, 1));
            }
        }
    }
    {
        // One theme for every run; each input is a new module text for the process-wide set.
        static CXTPOffice2007Theme* pTheme = new CXTPOffice2007Theme;
        XTPOffice2007Images()->SetHandle(hModule);
        pTheme->RefreshMetrics();
        pTheme->GetFramePaintManager()->RefreshMetrics();
        pTheme->FillWorkspace(pDC, CRect(0, 0, 16, 16));
        static CXTPRibbonTheme* pRibbon = new CXTPRibbonTheme;
        pRibbon->RefreshMetrics();
        pRibbon->UpdateFonts();
        pRibbon->DrawCheckBox(pDC, CRect(0, 0, 16, 16), TRUE, TRUE, FALSE, 2, TRUE);
        pRibbon->FillPopupBarGripper(pDC, 0, 0, 16, 16, TRUE);
        XTPOffice2007Images()->SetHandle(NULL);
    }
    g_entries[0].data = nullptr;
    g_entries[0].size = 0;
    return 0;
}
