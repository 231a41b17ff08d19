// Layout persistence of the command bars: what every DoPropExchange, CollectCommandBars and
// ResolveCommandBars of bars, controls and collections shares.
//
// A layout is a tree of bars and controls stored through property exchange. Popup bars are stored
// once, in the list of bars that CollectCommandBars builds, and a popup control refers to its
// sub-bar by the bar's id ("CommandBarId"); ResolveCommandBars links them again after loading.
//
// The parameter record travels as the exchange's owner (m_pOwner, inherited by every section). An
// exchange without one has no manager and stores no original controls.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <memory>

class CXTPCommandBar;
class CXTPCommandBars;
class CXTPImageManager;

struct XTP_COMMANDBARS_PROPEXCHANGE_PARAM
{
    // The manager that loaded bars belong to and whose actions loaded controls bind to.
    CXTPCommandBars* pCommandBars = nullptr;
    // The original controls of bars are stored (and collected) too.
    BOOL bSaveOriginalControls = TRUE;
    // Loading: where the controls' custom icons go; null: the manager's image manager (else the
    // process-wide one).
    CXTPImageManager* pImageManager = nullptr;
};

// The parameter record an exchange carries; null when it carries none.
inline XTP_COMMANDBARS_PROPEXCHANGE_PARAM* XTPGetPropExchangeParam(CXTPPropExchange* pPX)
{
    return pPX ? static_cast<XTP_COMMANDBARS_PROPEXCHANGE_PARAM*>(pPX->m_pOwner) : nullptr;
}

// Loading: a stored value outside [nMin, nMax] refuses the data with the archive's generic
// exception (values that would name no type, position or style).
void XTPCheckLayoutValue(CXTPPropExchange* pPX, LONG nValue, LONG nMin, LONG nMax);

// One 32-bit key for a member of another integer type.
template <class T>
void XTPExchangeLong(CXTPPropExchange* pPX, LPCTSTR pszKey, T& value, LONG nDefault)
{
    LONG n = (LONG)value;
    XTPPropExchangeLong(pPX, pszKey, &n, nDefault);
    value = (T)n;
}

// The same for an enumeration or a bounded number: a loaded value outside [nMin, nMax] refuses the
// data before the member changes.
template <class T>
void XTPExchangeRange(CXTPPropExchange* pPX, LPCTSTR pszKey, T& value, LONG nDefault, LONG nMin, LONG nMax)
{
    LONG n = (LONG)value;
    XTPPropExchangeLong(pPX, pszKey, &n, nDefault);
    XTPCheckLayoutValue(pPX, n, nMin, nMax);
    value = (T)n;
}

// A size whose loaded parts lie outside [0, nMax] refuses the data.
inline void XTPExchangeSize(CXTPPropExchange* pPX, LPCTSTR pszKey, SIZE& size, LONG nMax)
{
    SIZE sz = size;
    XTPPropExchangeSize(pPX, pszKey, &sz, CSize(0, 0));
    XTPCheckLayoutValue(pPX, sz.cx, 0, nMax);
    XTPCheckLayoutValue(pPX, sz.cy, 0, nMax);
    size = sz;
}

// Bounds of stored sizes: no icon, button or border is larger than XTP_COMMANDBARS_MAX_ICON, no
// control wider than XTP_COMMANDBARS_MAX_EXTENT or taller than XTP_COMMANDBARS_MAX_ICON, no bar
// remembers a width beyond a screen's coordinates. Larger values come only from damaged data and
// would make windows of gigabytes.
constexpr LONG XTP_COMMANDBARS_MAX_ICON = 1024;
constexpr LONG XTP_COMMANDBARS_MAX_EXTENT = 4096;
constexpr LONG XTP_COMMANDBARS_MAX_WIDTH = 32767;

// Releases a reference-counted object (a section, a control) that was never handed on.
struct CXTPLayoutReleaser
{
    void operator()(CCmdTarget* pTarget) const
    {
        if (pTarget)
            pTarget->InternalRelease();
    }
};
using CXTPLayoutSectionPtr = std::unique_ptr<CXTPPropExchange, CXTPLayoutReleaser>;

// Loading: the object the section's class record makes, a pBaseClass, with one reference that
// becomes the caller's. No object made raises the archive's bad-class exception, a class record
// newer than the program its bad-schema one (its keys would be read as others).
CCmdTarget* XTPLoadLayoutObject(CXTPPropExchange* pSection, CRuntimeClass* pBaseClass);

// Popup bars get collected ids from here up; bars keep the ids below it.
constexpr UINT XTP_COMMANDBARS_FIRST_COLLECTED_ID = 0x1000000;
// A loaded layout whose sub-bars nest deeper than this is refused: menus never go so deep, and
// every walk over a chain of bars (copies, comparisons, releases) follows it down.
constexpr int XTP_COMMANDBARS_MAX_NESTING = 64;

// The bars of a layout, each held by one reference.
class CXTPCommandBarList
{
public:
    CXTPCommandBarList() = default;
    ~CXTPCommandBarList() { RemoveAll(); }

    CXTPCommandBarList(const CXTPCommandBarList&) = delete;
    CXTPCommandBarList& operator=(const CXTPCommandBarList&) = delete;

    int GetCount() const { return (int)m_arrBars.GetSize(); }
    // Null out of range.
    CXTPCommandBar* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arrBars.GetSize() ? m_arrBars[nIndex] : nullptr;
    }
    BOOL Contains(const CXTPCommandBar* pBar) const;
    // The first bar with that id; null for none.
    CXTPCommandBar* FindBar(UINT nBarID) const;
    // Takes a reference.
    void Add(CXTPCommandBar* pBar);
    // Takes over the caller's reference.
    void AddOwned(CXTPCommandBar* pBar) { m_arrBars.Add(pBar); }
    // Unlinks every popup control of the bars from its sub-bar, so that dropping a loaded list
    // never walks a long chain of bars; then releases the bars.
    void ReleaseUnlinked();
    void RemoveAll();

private:
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrBars;
};

// Whether pTarget is pFrom or lies below it: the sub-bars of its controls' and original controls'
// popups, followed down, each bar visited once.
BOOL XTPCommandBarReaches(CXTPCommandBar* pFrom, CXTPCommandBar* pTarget);

// The deepest chain of sub-bars below any bar of the list (0: no sub-bar), each bar visited once.
int XTPCommandBarNestingDepth(const CXTPCommandBarList& list);
