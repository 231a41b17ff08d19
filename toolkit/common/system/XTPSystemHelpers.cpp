/*
 * Answers version and code page questions from values read once, and wraps library handles. The
 * accessors keep function-local CProcessLocal slots whose objects gather their facts in their
 * constructors, so later calls just read them. A module handle remembers whether it found its
 * library mapped or loaded it itself, since that decides whether it frees it; both ways of opening
 * first pass through FreeLibrary, which resets the handle, the name and the cached version.
 */
#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

DWORD MakeVersion(DWORD dwMajor, DWORD dwMinor)
{
    // Packs so that plain integer comparison orders by major, then minor: 5.80 gives 0x50050,
    // above 4.0 as 0x40000.
    return dwMajor << 16 | (dwMinor & 0xFFFF);
}

struct CComCtlVersion
{
    CComCtlVersion()
    {
        // The handle lives for this constructor alone; just the number is kept.
        CXTPModuleHandle comctl("COMCTL32.DLL");
        dwVersion = comctl.GetModuleVersion();
        if (dwVersion == 0)
            dwVersion = MakeVersion(4, 0);
    }
    DWORD dwVersion;
};

struct COEMCharSize
{
    COEMCharSize()
    {
        CPINFO info = {};
        nSize = ::GetCPInfo(::GetOEMCP(), &info) ? (int)info.MaxCharSize : 1;
    }
    int nSize;
};

} // namespace

CXTPOSVersionInfo::CXTPOSVersionInfo()
{
    OSVERSIONINFOA* info = this;
    *info = OSVERSIONINFOA{};
    // Set after the clearing: GetVersionExA fails on a record without its size, and the zeros left
    // then answer FALSE to both platform tests.
    dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    ::GetVersionExA(info);
}

BOOL CXTPOSVersionInfo::IsWin95() const
{
    // Windows 98 reports 4.10, so its minor version falls outside.
    return IsWin9x() && dwMajorVersion == 4 && dwMinorVersion <= 9;
}

BOOL CXTPOSVersionInfo::IsWin9x() const
{
    return dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

BOOL CXTPOSVersionInfo::IsWinNT4() const
{
    return IsNT() && dwMajorVersion == 4 && dwMinorVersion == 0;
}

BOOL CXTPOSVersionInfo::IsWin2KOrGreater() const
{
    return IsNT() && dwMajorVersion >= 5;
}

BOOL CXTPOSVersionInfo::IsWinXPOrGreater() const
{
    return IsNT() && IsVersionOrGreater(5, 1);
}

BOOL CXTPOSVersionInfo::IsWinVistaOrGreater() const
{
    return IsNT() && IsVersionOrGreater(6, 0);
}

BOOL CXTPOSVersionInfo::IsVersionOrGreater(DWORD dwMajor, DWORD dwMinor) const
{
    // 6.0 passes against 5.1 by its major number, though its minor is smaller. The platform is not
    // checked here.
    return dwMajorVersion > dwMajor || (dwMajorVersion == dwMajor && dwMinorVersion >= dwMinor);
}

BOOL CXTPOSVersionInfo::IsVersion(DWORD dwMajor, DWORD dwMinor) const
{
    return dwMajorVersion == dwMajor && dwMinorVersion == dwMinor;
}

CXTPOSVersionInfo* XTPOSVersionInfo()
{
    static CProcessLocal<CXTPOSVersionInfo> instance;
    return instance.GetData();
}

DWORD XTPGetComCtlVersion()
{
    static CProcessLocal<CComCtlVersion> instance;
    return instance.GetData()->dwVersion;
}

int XTPOEMCodePageMaxCharSize()
{
    static CProcessLocal<COEMCharSize> instance;
    return instance.GetData()->nSize;
}

BOOL CXTPModuleHandle::Init(LPCSTR lpszModuleName)
{
    return GetModuleHandle(lpszModuleName) || LoadLibrary(lpszModuleName);
}

BOOL CXTPModuleHandle::GetModuleHandle(LPCSTR lpszModuleName)
{
    FreeLibrary();
    m_hModule = ::GetModuleHandleA(lpszModuleName);
    if (!m_hModule)
        return FALSE;
    m_strModuleName = lpszModuleName;
    m_eModuleState = xtpModMapped;
    return TRUE;
}

BOOL CXTPModuleHandle::LoadLibrary(LPCSTR lpszModuleName)
{
    FreeLibrary();
    m_hModule = ::LoadLibraryA(lpszModuleName);
    if (!m_hModule)
        return FALSE;
    m_strModuleName = lpszModuleName;
    m_eModuleState = xtpModLoaded;
    return TRUE;
}

BOOL CXTPModuleHandle::FreeLibrary()
{
    BOOL bFreed = FALSE;
    // No reference was taken on a mapped library, so freeing it would give up someone else's.
    if (m_eModuleState == xtpModLoaded && m_hModule)
        bFreed = ::FreeLibrary(m_hModule);
    m_hModule = NULL;
    m_eModuleState = xtpModNone;
    m_strModuleName.Empty();
    m_dvInfo = DLLVERSIONINFO{};
    return bFreed;
}

DWORD CXTPModuleHandle::GetModuleVersion()
{
    // A cbSize of zero means not asked yet; FreeLibrary brings that state back for the next
    // module.
    if (m_dvInfo.cbSize == 0 && m_hModule)
    {
        m_dvInfo.cbSize = sizeof(DLLVERSIONINFO);
        auto pfn = XTPProcCast<DLLGETVERSIONPROC>(::GetProcAddress(m_hModule, "DllGetVersion"));
        if (!pfn || FAILED(pfn(&m_dvInfo)))
        {
            m_dvInfo = DLLVERSIONINFO{};
            m_dvInfo.cbSize = sizeof(DLLVERSIONINFO); // asked once: no version
        }
    }
    return MakeVersion(m_dvInfo.dwMajorVersion, m_dvInfo.dwMinorVersion);
}

BOOL CXTPModuleHandle::GetProcAddress(FARPROC* ppFnPtr, LPCSTR lpProcName, DWORD dwMinVersion)
{
    if (!ppFnPtr)
        return FALSE;
    *ppFnPtr = nullptr;
    if (!m_hModule || !lpProcName)
        return FALSE;
    if (dwMinVersion != 0 && GetModuleVersion() < dwMinVersion)
        return FALSE;
    *ppFnPtr = ::GetProcAddress(m_hModule, lpProcName);
    return *ppFnPtr != nullptr;
}
