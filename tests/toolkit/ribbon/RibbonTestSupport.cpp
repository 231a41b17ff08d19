/*
 * Gives ribbon tests fixed geometry and records what a ribbon asks of its window and its theme.
 * The fixture sets the image set first and then a theme with fixed metrics, so both stand before a
 * ribbon is made and filled with tabs, groups and controls. The recording overrides note a call
 * and pass it on to the base class, so the drawing itself goes on as usual. Stub controls and
 * groups answer with constants instead of measured sizes, and the keyed exchange turns stored
 * properties into text pairs that a case can edit before loading them back.
 */
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include <string>

namespace ribbontest
{

IMPLEMENT_SERIAL(CTestGroup, CXTPRibbonGroup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_DYNCREATE(CStubControl, CXTPControlButton)
IMPLEMENT_SERIAL(CLayoutGroup, CXTPRibbonGroup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

void CTestRibbonBar::Redraw(LPCRECT lpRect, BOOL bAnimate)
{
    // The lock count is read before the base class runs, so the entry tells the state the caller
    // met.
    m_redraws.push_back({lpRect ? CRect(*lpRect) : CRect(0, 0, 0, 0), m_nLockRedraw > 0});
    CXTPRibbonBar::Redraw(lpRect, bAnimate);
}

int CTestRibbonBar::CountRedrawsDone() const
{
    int nCount = 0;
    // Three calls of which one came under the lock add up to 0 + 1 + 1 = 2.
    for (const RedrawCall& call : m_redraws)
        nCount += call.bLocked ? 0 : 1;
    return nCount;
}

// ---- the recording theme ----

void CRecordingRibbonTheme::DrawRibbonGroup(CDC* pDC, IXTPRibbonGroupPaint* pGroup)
{
    m_calls.push_back("group " + std::string(pGroup->GetCaption()));
    CXTPRibbonTheme::DrawRibbonGroup(pDC, pGroup);
}

CSize CRecordingRibbonTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    if (bDraw)
        m_calls.push_back("separator " + std::string(pControl->GetCaption()));
    return CXTPRibbonTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
}

CSize CRecordingRibbonTheme::DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (bDraw && pDC)
        m_calls.push_back("control " + std::string(pControl->GetCaption()));
    return CXTPRibbonTheme::DrawToolBarControl(pDC, pControl, bDraw);
}

CSize CRecordingRibbonTheme::DrawRibbonGroupPopupButton(CDC* pDC, CXTPControl* pButton, BOOL bDraw)
{
    if (bDraw && pDC)
        m_calls.push_back("popup " + std::string(pButton->GetCaption()));
    return CXTPRibbonTheme::DrawRibbonGroupPopupButton(pDC, pButton, bDraw);
}

CSize CRecordingRibbonTheme::DrawRibbonGroupOption(CDC* pDC, CXTPControl* pOption, BOOL bDraw)
{
    if (bDraw && pDC)
        m_calls.push_back("option " + std::to_string(pOption->GetID()));
    return CXTPRibbonTheme::DrawRibbonGroupOption(pDC, pOption, bDraw);
}

// ---- the fixture ----

void RibbonTest::SetUp()
{
    cbtest::FrameHostTest::SetUp();
    XTPThemesStartup();
    // A failed assertion returns from SetUp here, so no theme is installed without its images.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(tktest::CodedSetModule()));
    UseRibbonTheme();
}

void RibbonTest::TearDown()
{
    if (m_pRibbon)
    {
        // The bar goes while the frame and manager still exist: first its window, then the
        // reference held since MakeRibbon.
        m_pRibbon->DestroyBar();
        m_pRibbon->InternalRelease();
        m_pRibbon = nullptr;
    }
    m_pHost.reset();
    // The paint manager and the image set are global and would otherwise outlive the case.
    CXTPPaintManager::ReleaseGlobal();
    XTPOffice2007Images()->SetHandle(NULL);
    cbtest::FrameHostTest::TearDown();
}

void RibbonTest::FixMetrics(CXTPRibbonTheme* pTheme)
{
    pTheme->m_nTabHeight = 23;
    pTheme->m_nRibbonCaptionHeight = 24;
    pTheme->m_nGroupCaptionHeight = 17;
    pTheme->m_nFixedControlHeight = 22;
    EXPECT_EQ(pTheme->GetControlHeight(), 22);
}

// Returns the theme read back from the global paint manager, not the argument; if that is no
// ribbon theme, the case fails and gets null. Each installation needs its metrics fixed again.
CXTPRibbonTheme* RibbonTest::UseRibbonTheme(CXTPRibbonTheme* pTheme)
{
    if (pTheme)
        CXTPPaintManager::SetCustomTheme(pTheme);
    else
        CXTPPaintManager::SetTheme(xtpThemeRibbon);
    auto* pInstalled = dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager());
    EXPECT_NE(pInstalled, nullptr);
    if (pInstalled)
        FixMetrics(pInstalled);
    return pInstalled;
}

// Call it once in a case: m_pRibbon holds one bar, and TearDown destroys that one.
CTestRibbonBar* RibbonTest::MakeRibbon()
{
    m_pRibbon = new CTestRibbonBar;
    m_pRibbon->SetCommandBars(CommandBars());
    m_pRibbon->SetPosition(xtpBarTop);
    EXPECT_TRUE(cbtest::CreateBarWindow(*m_pRibbon, CRect(10, 20, 610, 220)));
    return m_pRibbon;
}

void RibbonTest::UseLook()
{
    cbtest::UseFixedTestFonts();
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    UseRibbonTheme();
}

// ---- tabs, groups and controls ----

CXTPRibbonTab* AddTab(CXTPRibbonBar* pRibbon, LPCTSTR lpszCaption)
{
    auto* pTab = new CXTPRibbonTab;
    pTab->SetCaption(lpszCaption);
    CXTPRibbonControlTab* pStrip = pRibbon->GetControlTab();
    // The count serves as the index after the last tab: with two tabs the new one gets index 2.
    pStrip->AddItem(pStrip->GetItemCount(), pTab);
    return pTab;
}

// The class must derive from CXTPRibbonGroup and support CreateObject, because the static_cast
// checks nothing.
CXTPRibbonGroup* AddGroup(CXTPRibbonTab* pTab, LPCTSTR lpszCaption, int nId, CRuntimeClass* pClass)
{
    auto* pGroup = static_cast<CXTPRibbonGroup*>(pClass->CreateObject());
    pGroup->SetCaption(lpszCaption);
    pGroup->SetID(nId);
    return pTab->GetGroups()->InsertAt(-1, pGroup);
}

// ---- the group layout's corpus ----

CSize CStubControl::GetSize(CDC* /*pDC*/)
{
    // Only (0, 0) means that no size was given; (0, 22) would count as fixed.
    if (m_szFixed != CSize(0, 0))
        return m_szFixed;
    switch (GetStyle())
    {
    case xtpButtonIconAndCaptionBelow:
        return CSize(40, 66);
    case xtpButtonIcon:
        return CSize(23, 22);
    default:
        return CSize(60, 22);
    }
}

// AddStub hands the group a copy, so a fixed size not carried over here would be lost.
void CStubControl::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    if (auto* pStub = DYNAMIC_DOWNCAST(CStubControl, pControl))
        m_szFixed = pStub->m_szFixed;
}

int CLayoutGroup::GetMinimumWidth(CDC* /*pDC*/)
{
    return m_nCaptionWidth;
}

void CLayoutGroup::Copy(const CXTPRibbonGroup* pGroup)
{
    CXTPRibbonGroup::Copy(pGroup);
    if (auto* pSource = dynamic_cast<const CLayoutGroup*>(pGroup))
        m_nCaptionWidth = pSource->m_nCaptionWidth;
}

CXTPControl* AddStub(CXTPRibbonGroup* pGroup, int nId, BOOL bLargeIcon, CSize szFixed)
{
    // A group without a bar has no image manager to fill; the stub is then added without its icon.
    CXTPCommandBar* pBar = pGroup->GetParent();
    if (bLargeIcon && pBar)
        cbtest::AddSolidIcon((UINT)nId, RGB(0, 128, 255), pBar->GetImageManager(), pBar->GetLargeIconSize());
    auto* pSource = new CStubControl;
    pSource->SetID(nId);
    pSource->m_szFixed = szFixed;
    CXTPControl* pControl = pGroup->InsertControlCopy(pSource);
    // The group keeps its own copy, so the source is released and the caller gets the copy.
    pSource->InternalRelease();
    return pControl;
}

CXTPControl* AddButton(CXTPRibbonGroup* pGroup, int nId, LPCTSTR lpszCaption)
{
    CXTPControlButton source;
    source.SetID(nId);
    source.SetCaption(lpszCaption);
    return pGroup->InsertControlCopy(&source, -1);
}

namespace
{

std::string NameOf(CXTPControl* pControl)
{
    const CString strCaption = pControl->GetCaption();
    return strCaption.IsEmpty() ? "#" + std::to_string(pControl->GetID()) : std::string(strCaption);
}

} // namespace

std::vector<std::string> ControlNames(CXTPCommandBar* pBar)
{
    std::vector<std::string> names;
    for (int i = 0; i < pBar->GetControlCount(); ++i)
        names.push_back(NameOf(pBar->GetControl(i)));
    return names;
}

std::vector<std::string> GroupControlNames(CXTPRibbonGroup* pGroup)
{
    std::vector<std::string> names;
    for (int i = 0; i < pGroup->GetCount(); ++i)
        names.push_back(NameOf(pGroup->GetAt(i)));
    return names;
}

// ---- exchanges ----

bool KeyedStore::Has(const std::string& key) const
{
    for (const auto& entry : entries)
        if (entry.first == key)
            return true;
    return false;
}

// The first entry wins if a key was stored twice. Ask Has to tell a missing key from a stored text
// that reads the same.
std::string KeyedStore::Get(const std::string& key) const
{
    for (const auto& entry : entries)
        if (entry.first == key)
            return entry.second;
    return "(missing)";
}

// Takes out duplicates of the key too and keeps the order of the rest; an unknown key changes
// nothing.
void KeyedStore::Drop(const std::string& key)
{
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& entry : entries)
        if (entry.first != key)
            kept.push_back(entry);
    entries = kept;
}

CKeyedExchange::CKeyedExchange(KeyedStore& store, BOOL bLoading, std::string strPath)
    : m_store(store), m_strPath(std::move(strPath))
{
    // The flag belongs to the base class, so it cannot stand in the initialiser list.
    m_bLoading = bLoading;
}

BOOL CKeyedExchange::ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    const std::string key = m_strPath + pszPropName;
    if (vtProp != VT_I4 && vtProp != VT_BOOL && vtProp != VT_LPSTR)
        return FALSE;
    if (!m_bLoading)
    {
        // LONG and BOOL are both 32 bits wide, so one cast serves both; TRUE is stored as "1".
        std::string value = vtProp == VT_LPSTR ? std::string(*static_cast<CString*>(pvProp))
                                               : std::to_string(*static_cast<LONG*>(pvProp));
        m_store.entries.emplace_back(key, value);
        return TRUE;
    }
    if (!m_store.Has(key))
    {
        // With neither a stored value nor a default the load fails and the caller's variable stays
        // as it was.
        if (!pvDefault)
            return FALSE;
        if (vtProp == VT_LPSTR)
            *static_cast<CString*>(pvProp) = static_cast<LPCTSTR>(pvDefault);
        else
            *static_cast<LONG*>(pvProp) = *static_cast<const LONG*>(pvDefault);
        return TRUE;
    }
    // std::stol throws on text that does not begin with a number, so a case that edits an integer
    // entry must keep it numeric.
    const std::string value = m_store.Get(key);
    if (vtProp == VT_LPSTR)
        *static_cast<CString*>(pvProp) = value.c_str();
    else
        *static_cast<LONG*>(pvProp) = std::stol(value);
    return TRUE;
}

CXTPPropExchange* CKeyedExchange::GetSection(LPCTSTR pszSection)
{
    // The child writes to the same store under a longer path: "Groups", then "Group0", gives keys
    // starting with "Groups\Group0\". It is kept nowhere here, so the caller has to free it.
    auto* pSection = new CKeyedExchange(m_store, m_bLoading, m_strPath + pszSection + "\\");
    pSection->InheritFrom(this);
    return pSection;
}

CXTPControl* AddQuickAccessStub(CXTPRibbonBar* pRibbon, int nId, LPCTSTR lpszCaption)
{
    auto* pQuick = new CStubControl;
    pQuick->m_szFixed = CSize(22, 22);
    pQuick->SetCaption(lpszCaption);
    pQuick->SetStyle(xtpButtonCaption);
    // The control itself goes into the list, without the copy and release of AddStub.
    return pRibbon->GetQuickAccessControls()->Add(pQuick, nId);
}

} // namespace ribbontest
