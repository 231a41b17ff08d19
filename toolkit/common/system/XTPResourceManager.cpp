/*
 * Supplies localized strings from an optional resource module and converts text between wide
 * characters and the 8-bit code page of the current language. Choosing a module, by file or by
 * handle, scans its resources for a language, and that language's table row then fixes the code
 * page for later conversions. String lookup tries the module first and the framework's own
 * resources second. The language pointer is set at construction and falls back to English (US), so
 * the conversions use it without a null test.
 */
#include "toolkit/common/system/XTPResourceManager.h"

#include <cstring>
#include <vector>

#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

constexpr LANGID kEnglishUS = 0x0409;

// Rows are matched on the full language id, so a regional variant without its own row is not
// found: 0x0807 does not match the German row 0x0407. The English row has code page 0, which
// Windows takes as the system's ANSI code page. That row must stay, since it is the fallback for
// unknown languages.
constexpr XTP_RESOURCEMANAGER_LANGINFO kLanguages[] = {
    {0x0419, 1251, "windows-1251", "Russian", "LANG_RUSSIAN", "SUBLANG_DEFAULT", 204},
    {0x0411, 932, "shift-jis", "Japanese", "LANG_JAPANESE", "SUBLANG_DEFAULT", 128},
    {0x0401, 1256, "windows-1256", "Arabic (Saudi Arabia)", "LANG_ARABIC", "SUBLANG_ARABIC_SAUDI_ARABIA", 178},
    {0x0405, 1250, "windows-1250", "Czech", "LANG_CZECH", "SUBLANG_DEFAULT", 238},
    {0x0406, 1252, "windows-1252", "Danish", "LANG_DANISH", "SUBLANG_DEFAULT", 0},
    {0x0407, 1252, "windows-1252", "German (Germany)", "LANG_GERMAN", "SUBLANG_GERMAN", 0},
    {0x0408, 1253, "windows-1253", "Greek", "LANG_GREEK", "SUBLANG_DEFAULT", 161},
    {0x0409, 0, "windows-1252", "English (United States)", "LANG_ENGLISH", "SUBLANG_ENGLISH_US", 0},
    {0x0C0A, 1252, "windows-1252", "Spanish (Spain - Modern Sort)", "LANG_SPANISH", "SUBLANG_SPANISH_MODERN", 0},
    {0x0425, 1257, "windows-1257", "Estonian", "LANG_ESTONIAN", "SUBLANG_DEFAULT", 186},
    {0x040B, 1252, "windows-1252", "Finnish", "LANG_FINNISH", "SUBLANG_DEFAULT", 0},
    {0x040C, 1252, "windows-1252", "French (France)", "LANG_FRENCH", "SUBLANG_FRENCH", 0},
    {0x040D, 1255, "windows-1255", "Hebrew", "LANG_HEBREW", "SUBLANG_DEFAULT", 177},
    {0x041A, 1250, "windows-1250", "Croatian", "LANG_CROATIAN", "SUBLANG_DEFAULT", 238},
    {0x040E, 1250, "windows-1250", "Hungarian", "LANG_HUNGARIAN", "SUBLANG_DEFAULT", 238},
    {0x0410, 1252, "windows-1252", "Italian (Italy)", "LANG_ITALIAN", "SUBLANG_ITALIAN", 0},
    {0x0412, 949, "ks_c_5601", "Korean", "LANG_KOREAN", "SUBLANG_DEFAULT", 129},
    {0x0427, 1257, "windows-1257", "Lithuanian", "LANG_LITHUANIAN", "SUBLANG_LITHUANIAN", 186},
    {0x0426, 1257, "windows-1257", "Latvian", "LANG_LATVIAN", "SUBLANG_DEFAULT", 186},
    {0x0413, 1252, "windows-1252", "Dutch", "LANG_DUTCH", "SUBLANG_DUTCH", 0},
    {0x0414, 1252, "windows-1252", "Norwegian (Bokmal)", "LANG_NORWEGIAN", "SUBLANG_NORWEGIAN_BOKMAL", 0},
    {0x0415, 1250, "windows-1250", "Polish", "LANG_POLISH", "SUBLANG_DEFAULT", 238},
    {0x0816, 1252, "windows-1252", "Portuguese (Portugal)", "LANG_PORTUGUESE", "SUBLANG_PORTUGUESE", 0},
    {0x0416, 1252, "windows-1252", "Portuguese (Brazil)", "LANG_PORTUGUESE", "SUBLANG_PORTUGUESE_BRAZILIAN", 0},
    {0x0418, 1250, "windows-1250", "Romanian", "LANG_ROMANIAN", "SUBLANG_DEFAULT", 238},
    {0x041B, 1250, "windows-1250", "Slovak", "LANG_SLOVAK", "SUBLANG_DEFAULT", 238},
    {0x0424, 1250, "windows-1250", "Slovenian", "LANG_SLOVENIAN", "SUBLANG_DEFAULT", 238},
    {0x041D, 1252, "windows-1252", "Swedish", "LANG_SWEDISH", "SUBLANG_DEFAULT", 0},
    {0x041E, 874, "windows-874", "Thai", "LANG_THAI", "SUBLANG_DEFAULT", 222},
    {0x041F, 1254, "windows-1254", "Turkish", "LANG_TURKISH", "SUBLANG_DEFAULT", 162},
    {0x0422, 1251, "windows-1251", "Ukrainian ", "LANG_UKRAINIAN", "SUBLANG_DEFAULT", 204},
    {0x0402, 1251, "windows-1251", "Bulgarian", "LANG_BULGARIAN", "SUBLANG_DEFAULT", 204},
    {0x0804, 936, "gb2312", "Chinese (PRC)", "LANG_CHINESE", "SUBLANG_CHINESE_SIMPLIFIED", 134},
    {0x0404, 950, "big5", "Chinese (Taiwan)", "LANG_CHINESE", "SUBLANG_CHINESE_TRADITIONAL", 136},
};

// Wide text (wchar_t) to an 8-bit string in a code page.
CString WideToCodePage(const std::wstring& text, UINT nCodePage)
{
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return CString();
    const int nChars = (int)text.size();
    // This first call only measures. The length is passed explicitly, so no terminator is counted
    // or written, and ReleaseBuffer must be told the byte count below.
    const int nBytes = ::WideCharToMultiByte(nCodePage, 0, text.data(), nChars, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return CString();
    CString result;
    ::WideCharToMultiByte(nCodePage, 0, text.data(), nChars, result.GetBuffer(nBytes), nBytes, nullptr, nullptr);
    result.ReleaseBuffer(nBytes);
    return result;
}

// UTF-16 code units (as resources store them) to wide characters; a lone surrogate becomes U+FFFD.
std::wstring Utf16ToWide(const WORD* p, int n)
{
    std::wstring out;
    out.reserve(n);
    for (int i = 0; i < n; i++)
    {
        const unsigned u = p[i];
        // The i + 1 < n test comes before the reads of p[i + 1], so a high surrogate in the last
        // position does not read past the end; it falls to the replacement branch, as does a low
        // surrogate with no high one before it.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
        {
            out.push_back((wchar_t)(0x10000 + ((u - 0xD800) << 10) + (p[i + 1] - 0xDC00)));
            i++;
        }
        else if (u >= 0xD800 && u < 0xE000)
        {
            out.push_back(L'\xFFFD');
        }
        else
        {
            out.push_back((wchar_t)u);
        }
    }
    return out;
}

// The language of the first resource whose language is neither neutral nor English (US).
struct LanguageSearch
{
    LANGID wFound = 0;
};

// Returning TRUE goes on to the next language and FALSE stops. A module holding only neutral and
// English resources leaves wFound at 0.
BOOL CALLBACK EnumLanguages(HMODULE, LPCSTR, LPCSTR, WORD wLanguage, LONG_PTR lParam)
{
    auto* search = reinterpret_cast<LanguageSearch*>(lParam);
    if (wLanguage == 0 || wLanguage == kEnglishUS)
        return TRUE;
    search->wFound = wLanguage;
    return FALSE;
}

BOOL CALLBACK EnumNames(HMODULE hModule, LPCSTR lpszType, LPSTR lpszName, LONG_PTR lParam)
{
    ::EnumResourceLanguagesA(hModule, lpszType, lpszName, (ENUMRESLANGPROCA)EnumLanguages, lParam);
    // Stopping the inner enumeration does not stop this one, so the result is tested again at each
    // level; otherwise a later resource could overwrite the first language found.
    return reinterpret_cast<LanguageSearch*>(lParam)->wFound == 0;
}

BOOL CALLBACK EnumTypes(HMODULE hModule, LPSTR lpszType, LONG_PTR lParam)
{
    ::EnumResourceNamesA(hModule, lpszType, (ENUMRESNAMEPROCA)EnumNames, lParam);
    return reinterpret_cast<LanguageSearch*>(lParam)->wFound == 0;
}

} // namespace

CXTPResourceManager::CXTPResourceManager() : m_pLanguageInfo(GetLanguageInfo(kEnglishUS)) {}

CXTPResourceManager::~CXTPResourceManager()
{
    FreeResourceModule();
}

CProcessLocal<CXTPResourceManager>& XTPResourceManagerSlot()
{
    static CProcessLocal<CXTPResourceManager> instance;
    return instance;
}

CXTPResourceManager* XTPResourceManager()
{
    return XTPResourceManagerSlot().GetData();
}

const XTP_RESOURCEMANAGER_LANGINFO* CXTPResourceManager::GetLanguageTable(int* pnCount)
{
    if (pnCount)
        *pnCount = (int)_countof(kLanguages);
    return kLanguages;
}

const XTP_RESOURCEMANAGER_LANGINFO* CXTPResourceManager::GetLanguageInfo(LANGID wLanguage)
{
    for (const auto& info : kLanguages)
    {
        if (info.wLanguage == wLanguage)
            return &info;
    }
    return nullptr;
}

void CXTPResourceManager::SetResourcesLangID(LANGID wLanguage)
{
    const XTP_RESOURCEMANAGER_LANGINFO* info = GetLanguageInfo(wLanguage);
    // An id missing from the table selects English (US), which keeps m_pLanguageInfo from becoming
    // null.
    m_pLanguageInfo = info ? info : GetLanguageInfo(kEnglishUS);
}

BOOL CXTPResourceManager::SetResourceFile(LPCSTR lpszResourceFile)
{
    // The new module is loaded before the old one is freed, so a failed load leaves the current
    // module and language in use. Naming the same file again also works, since the second load
    // adds a reference before the first is dropped.
    HMODULE hModule = lpszResourceFile ? ::LoadLibraryA(lpszResourceFile) : NULL;
    if (!hModule)
        return FALSE;
    FreeResourceModule();
    // m_hLoadedModule marks a module this object loaded and must free. SetResourceHandle leaves it
    // NULL, so a handle supplied by the caller is not freed here.
    m_hLoadedModule = m_hResourceModule = hModule;
    UpdateResourcesLangID();
    return TRUE;
}

void CXTPResourceManager::SetResourceHandle(HMODULE hModule)
{
    FreeResourceModule();
    m_hResourceModule = hModule;
    UpdateResourcesLangID();
}

void CXTPResourceManager::FreeResourceModule()
{
    if (m_hLoadedModule)
        ::FreeLibrary(m_hLoadedModule);
    // The comparison has to come before m_hLoadedModule is cleared, or the freed handle would stay
    // in m_hResourceModule. A handle supplied by the caller differs from the NULL loaded handle
    // and is kept.
    if (m_hResourceModule == m_hLoadedModule)
        m_hResourceModule = NULL;
    m_hLoadedModule = NULL;
}

void CXTPResourceManager::UpdateResourcesLangID()
{
    LanguageSearch search;
    if (m_hResourceModule)
        ::EnumResourceTypesA(m_hResourceModule, (ENUMRESTYPEPROCA)EnumTypes, (LONG_PTR)&search);
    // With no module, or none but neutral and English resources, the language returns to English
    // (US) and does not keep the previous module's choice.
    SetResourcesLangID(search.wFound ? search.wFound : kEnglishUS);
}

HRSRC CXTPResourceManager::FindModuleResource(LPCSTR lpszName, LPCSTR lpszType) const
{
    // The test matters because FindResource takes a NULL module to mean the program's own
    // executable, which would hide that no resource module is set.
    return m_hResourceModule ? ::FindResourceA(m_hResourceModule, lpszName, lpszType) : NULL;
}

CString CXTPResourceManager::FromUtf16(const WORD* pText, int nLength) const
{
    if (!pText || nLength <= 0)
        return CString();
    return FromWide(Utf16ToWide(pText, nLength));
}

CString CXTPResourceManager::FromWide(const std::wstring& text) const
{
    return WideToCodePage(text, m_pLanguageInfo->nCodePage);
}

CString CXTPResourceManager::LoadStringValue(UINT nID, BOOL* pbError)
{
    CString str;
    const BOOL bFound = LoadString(&str, nID);
    // The flag is the inverse of LoadString's result: TRUE means the string was not found.
    if (pbError)
        *pbError = !bFound;
    return str;
}

BOOL CXTPResourceManager::LoadString(CString* pString, UINT nIDResource)
{
    // String ids are 16-bit; a larger one would wrap round to another block's string.
    if (!pString || nIDResource > 0xFFFF)
        return FALSE;
    // Strings live in blocks of sixteen: block (id >> 4) + 1 holds them as counted UTF-16 strings.
    if (HRSRC hRes = FindModuleResource(MAKEINTRESOURCE((nIDResource >> 4) + 1), RT_STRING))
    {
        HGLOBAL hGlobal = ::LoadResource(m_hResourceModule, hRes);
        const BYTE* pBlock = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
        const DWORD cbBlock = ::SizeofResource(m_hResourceModule, hRes);
        if (pBlock)
        {
            const DWORD nWords = cbBlock / 2;
            // Copying into whole words bounds all later reads by nWords; an odd last byte is
            // dropped.
            std::vector<WORD> words(nWords);
            std::memcpy(words.data(), pBlock, nWords * 2);
            DWORD pos = 0;
            bool inBlock = true;
            for (UINT i = 0; i < (nIDResource & 15) && inBlock; i++)
            {
                // The count word and its text must both fit. With nWords 10 and pos 6, four words
                // remain, so a length of up to 3 passes. Testing pos < nWords first keeps the
                // subtraction from wrapping. An empty string still takes one word, its zero count.
                inBlock = pos < nWords && words[pos] < nWords - pos;
                if (inBlock)
                    pos += 1 + words[pos];
            }
            // pos may equal nWords after the last skip, hence the repeated bounds test. A zero
            // length is how a block marks an unused id, so it counts as not found and goes on to
            // the fallback.
            if (inBlock && pos < nWords && words[pos] > 0 && words[pos] < nWords - pos)
            {
                *pString = FromUtf16(&words[pos + 1], words[pos]);
                return TRUE;
            }
        }
    }
    // Reached when there is no module, the block is absent or its lengths do not fit, or the entry
    // is empty.
    return pString->LoadString(nIDResource);
}

CXTPA2W::CXTPA2W(LPCSTR lpszText)
{
    if (!lpszText || !*lpszText)
        return;
    // The code page is read at each construction, so the same bytes can give different text after
    // a language change: 0xCF is U+041F under code page 1251 but U+00CF under 1252.
    const UINT nCodePage = XTPResourceManager()->GetLanguageInfo()->nCodePage;
    const int nLen = (int)std::strlen(lpszText);
    const int nChars = ::MultiByteToWideChar(nCodePage, 0, lpszText, nLen, nullptr, 0);
    // When the conversion fails, as for null or empty text, m_text is left as it was initialized.
    if (nChars <= 0)
        return;
    // The size comes from the measuring call, since in a double-byte code page two bytes can make
    // one character. strlen left out the terminator, so none is stored as part of the text.
    m_text.resize(nChars);
    ::MultiByteToWideChar(nCodePage, 0, lpszText, nLen, m_text.data(), nChars);
}
