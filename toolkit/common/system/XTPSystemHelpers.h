// Small process-wide questions the toolkit asks the system: its version, the common controls'
// version, version-checked entry points of optional libraries, the OEM code page's character size,
// a scope lock over a critical section and a scope reference on a reference-counted object.
#pragma once

#include "platform/framework/Afx.h"

// An entry point from GetProcAddress as the function type the caller knows it to have.
template <class Fn>
Fn XTPProcCast(FARPROC proc)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

// The system's version record, read once.
class CXTPOSVersionInfo : public OSVERSIONINFOA
{
public:
    CXTPOSVersionInfo();

    BOOL IsWin95() const;
    BOOL IsWin9x() const;
    BOOL IsWinNT4() const;
    BOOL IsWin2KOrGreater() const;
    BOOL IsWinXPOrGreater() const;
    BOOL IsWinVistaOrGreater() const;
    BOOL IsClearTypeTextQualitySupported() const { return IsWinXPOrGreater(); }
    BOOL IsVersionOrGreater(DWORD dwMajor, DWORD dwMinor) const;
    BOOL IsVersion(DWORD dwMajor, DWORD dwMinor) const;

private:
    BOOL IsNT() const { return dwPlatformId == VER_PLATFORM_WIN32_NT; }
};

CXTPOSVersionInfo* XTPOSVersionInfo();

// COMCTL32's version as major << 16 | minor; 4.0 when it cannot tell.
DWORD XTPGetComCtlVersion();

// The OEM code page's largest character in bytes; above 1 means a double-byte system.
int XTPOEMCodePageMaxCharSize();

// A library handle, found loaded or loaded here; only a library loaded here is freed.
class CXTPModuleHandle
{
public:
    enum LoadState
    {
        xtpModNone = 0,
        xtpModMapped = 1,
        xtpModLoaded = 2
    };

    CXTPModuleHandle() = default;
    explicit CXTPModuleHandle(LPCSTR lpszModuleName) { Init(lpszModuleName); }
    virtual ~CXTPModuleHandle() { FreeLibrary(); }

    CXTPModuleHandle(const CXTPModuleHandle&) = delete;
    CXTPModuleHandle& operator=(const CXTPModuleHandle&) = delete;

    // Already loaded, else loaded here.
    BOOL Init(LPCSTR lpszModuleName);
    BOOL GetModuleHandle(LPCSTR lpszModuleName);
    BOOL LoadLibrary(LPCSTR lpszModuleName);
    BOOL FreeLibrary();

    // major << 16 | minor from the library's DllGetVersion; 0 when it has none.
    DWORD GetModuleVersion();
    // Looks the entry point up only when the library's version is at least dwMinVersion
    // (major << 16 | minor; 0 = any version); otherwise *ppFnPtr is null and the result FALSE.
    BOOL GetProcAddress(FARPROC* ppFnPtr, LPCSTR lpProcName, DWORD dwMinVersion = 0);

    HMODULE GetHandle() const { return m_hModule; }
    operator HMODULE() const { return m_hModule; }
    LoadState GetLoadState() const { return m_eModuleState; }
    const CString& GetName() const { return m_strModuleName; }

private:
    CString m_strModuleName;
    HMODULE m_hModule = NULL;
    LoadState m_eModuleState = xtpModNone;
    DLLVERSIONINFO m_dvInfo = {};
};

// Holds a critical section for its scope.
class CXTPLockGuard
{
public:
    explicit CXTPLockGuard(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~CXTPLockGuard() { ::LeaveCriticalSection(&m_cs); }

    CXTPLockGuard(const CXTPLockGuard&) = delete;
    CXTPLockGuard& operator=(const CXTPLockGuard&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

// Holds one reference on an object for its scope: code that dispatches messages keeps what it works
// on alive even when a message releases it meanwhile.
class CXTPRefGuard
{
public:
    explicit CXTPRefGuard(CCmdTarget* pTarget) : m_pTarget(pTarget) { m_pTarget->InternalAddRef(); }
    ~CXTPRefGuard() { m_pTarget->InternalRelease(); }

    CXTPRefGuard(const CXTPRefGuard&) = delete;
    CXTPRefGuard& operator=(const CXTPRefGuard&) = delete;

private:
    CCmdTarget* m_pTarget;
};
