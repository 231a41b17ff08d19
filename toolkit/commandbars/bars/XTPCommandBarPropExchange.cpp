// Layout persistence of bars and popup bars: their keys in stored order, collecting the bars of a
// layout into one list with ids and resolving the popups' references after loading.
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{

// The bars the popups of a collection open.
template <class Fn>
void ForEachSubBar(CXTPControls* pControls, Fn fn)
{
    // The original controls may be missing, so a null collection counts as an empty one.
    if (!pControls)
        return;
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        if (CXTPCommandBar* pSub = pControls->GetAt(i)->GetCommandBar())
            fn(pSub);
    }
}

// The bars one step below pBar: through its controls and its original controls.
template <class Fn>
void ForEachChildBar(CXTPCommandBar* pBar, Fn fn)
{
    // A bar must have its own controls: they are dereferenced on the next step, and only the
    // original ones may be null. A bar opened from both collections is reported twice, so the
    // callers below have to cope with repeats.
    CXTPControls* pControls = pBar->GetControls();
    ForEachSubBar(pControls, fn);
    ForEachSubBar(pControls->GetOriginalControls(), fn);
}

// Every popup of a collection let go of its sub-bar.
void UnlinkPopups(CXTPControls* pControls)
{
    if (!pControls)
        return;
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        if (auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControls->GetAt(i)))
            pPopup->SetCommandBar(nullptr);
    }
}

} // namespace

// Returns an object the caller must release, and never null: every failure leaves as an exception,
// badClass when nothing was made and badSchema when the section is newer than this code knows.
CCmdTarget* XTPLoadLayoutObject(CXTPPropExchange* pSection, CRuntimeClass* pBaseClass)
{
    // Declared outside the try block so that the handler can still reach an object made before the
    // exception.
    CObject* pObject = nullptr;
    BOOL bMade = FALSE;
    try
    {
        bMade = pSection->ExchangeObjectInstance(pObject, pBaseClass);
    }
    catch (...)
    {
        // Made, but the archive refused to map it.
        if (pObject)
            static_cast<CCmdTarget*>(pObject)->InternalRelease();
        throw;
    }
    if (!bMade || !pObject)
        AfxThrowArchiveException(CArchiveException::badClass);
    // From here the guard owns the object, so the schema exception below cannot leak it; release()
    // hands the reference to the caller on success.
    std::unique_ptr<CCmdTarget, CXTPLayoutReleaser> pMade(static_cast<CCmdTarget*>(pObject));
    if (pSection->m_nSchema > XTP_SCHEMA_CURRENT)
        AfxThrowArchiveException(CArchiveException::badSchema);
    return pMade.release();
}

// ---- the list of a layout ----

BOOL CXTPCommandBarList::Contains(const CXTPCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    {
        if (m_arrBars[i] == pBar)
            return TRUE;
    }
    return FALSE;
}

// Gives the first bar with the id, without adding a reference: the pointer is good only while the
// list or someone else holds the bar.
CXTPCommandBar* CXTPCommandBarList::FindBar(UINT nBarID) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    {
        if (m_arrBars[i]->GetBarID() == nBarID)
            return m_arrBars[i];
    }
    return nullptr;
}

// Takes a reference for each entry and does not look for duplicates; a bar added twice is also
// released twice. CollectCommandBars asks Contains first.
void CXTPCommandBarList::Add(CXTPCommandBar* pBar)
{
    if (!pBar)
        return;
    pBar->InternalAddRef();
    m_arrBars.Add(pBar);
}

// Bars that open each other in a ring would keep one another alive after the list let go. All
// links are cut first, while the list's references still hold every bar, and only then are the
// references dropped.
void CXTPCommandBarList::ReleaseUnlinked()
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    {
        CXTPControls* pControls = m_arrBars[i]->GetControls();
        UnlinkPopups(pControls);
        UnlinkPopups(pControls->GetOriginalControls());
    }
    RemoveAll();
}

void CXTPCommandBarList::RemoveAll()
{
    // Taken out first: releasing a bar may release others that are still in the list.
    CArray<CXTPCommandBar*, CXTPCommandBar*> arrBars;
    arrBars.Copy(m_arrBars);
    m_arrBars.RemoveAll();
    // Copy moved bare pointers, so each reference taken by Add is given back exactly once here.
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        arrBars[i]->InternalRelease();
}

// Walks everything that can be opened from pFrom. If A opens B and B opens C, A reaches C but C
// does not reach A. A bar reaches itself, because pFrom is the first one compared.
BOOL XTPCommandBarReaches(CXTPCommandBar* pFrom, CXTPCommandBar* pTarget)
{
    if (!pFrom || !pTarget)
        return FALSE;
    std::unordered_set<CXTPCommandBar*> seen{pFrom};
    std::vector<CXTPCommandBar*> pending{pFrom};
    while (!pending.empty())
    {
        CXTPCommandBar* pBar = pending.back();
        pending.pop_back();
        if (pBar == pTarget)
            return TRUE;
        ForEachChildBar(pBar,
                        [&](CXTPCommandBar* pSub)
                        {
                            // Marked when queued, not when visited, so a bar opened from several
                            // places is queued once and a cycle comes to an end.
                            if (seen.insert(pSub).second)
                                pending.push_back(pSub);
                        });
    }
    return FALSE;
}

// Counts steps, not bars: a bar that opens nothing has depth 0, the chain A, B, C gives 2, and an
// empty list gives 0.
int XTPCommandBarNestingDepth(const CXTPCommandBarList& list)
{
    // Depth-first from each bar, children before their parent, every depth kept for the next
    // start; a bar met again on the way down (a cycle) counts as a leaf.
    std::unordered_map<CXTPCommandBar*, int> depth;
    std::unordered_set<CXTPCommandBar*> onPath;
    struct CFrame
    {
        CXTPCommandBar* pBar;
        std::vector<CXTPCommandBar*> children;
        size_t nNext;
    };
    auto makeFrame = [](CXTPCommandBar* p)
    {
        CFrame frame{p, {}, 0};
        ForEachChildBar(p, [&](CXTPCommandBar* pSub) { frame.children.push_back(pSub); });
        return frame;
    };
    int nDeepest = 0;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CXTPCommandBar* pRoot = list.GetAt(i);
        // Already measured below an earlier start.
        if (depth.count(pRoot))
            continue;
        std::vector<CFrame> stack;
        stack.push_back(makeFrame(pRoot));
        onPath.insert(pRoot);
        while (!stack.empty())
        {
            CFrame& frame = stack.back();
            if (frame.nNext < frame.children.size())
            {
                CXTPCommandBar* pChild = frame.children[frame.nNext++];
                if (depth.count(pChild) || onPath.count(pChild))
                    continue;
                onPath.insert(pChild);
                // push_back may move the frames, so the reference to the current one is dead
                // afterwards; the loop has to fetch the top again.
                stack.push_back(makeFrame(pChild));
                continue;
            }
            int nDepth = 0;
            for (CXTPCommandBar* pChild : frame.children)
            {
                // A child without a depth is still on the path, so it adds just one step. With A
                // opening B and B opening A, starting at A: B gets 0 + 1 = 1 and A gets 1 + 1 = 2.
                auto it = depth.find(pChild);
                nDepth = std::max(nDepth, (it != depth.end() ? it->second : 0) + 1);
            }
            depth[frame.pBar] = nDepth;
            nDeepest = std::max(nDeepest, nDepth);
            onPath.erase(frame.pBar);
            stack.pop_back();
        }
    }
    return nDeepest;
}

// ---- bars ----

void CXTPCommandBar::DoPropExchange(CXTPPropExchange* pPX)
{
    // A key added in a later schema sits behind a test of m_nSchema, so an older layout is not
    // asked for it and the member keeps its value. A new key needs such a test too.
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam = XTPGetPropExchangeParam(pPX);
    const BOOL bLoading = pPX->IsLoading();
    const UINT nSchema = pPX->m_nSchema;

    XTPExchangeRange(pPX, _T("Type"), m_barType, xtpBarTypeNormal, xtpBarTypeMenuBar, xtpBarTypeRibbon);
    XTPExchangeRange(pPX, _T("Position"), m_barPosition, xtpBarTop, xtpBarTop, xtpBarNone);
    XTPExchangeLong(pPX, _T("BarID"), m_nBarID, 0);
    XTPExchangeLong(pPX, _T("Flags"), m_dwFlags, 0);
    XTPExchangeLong(pPX, _T("Style"), m_dwStyle, 0);
    XTPPropExchangeString(pPX, _T("Title"), &m_strTitle, _T(""));
    XTPPropExchangeBool(pPX, _T("Customizable"), &m_bCustomizable, TRUE);
    XTPExchangeRange(pPX, _T("MRUWidth"), m_nMRUWidth, 0, 0, XTP_COMMANDBARS_MAX_WIDTH);
    if (nSchema > 2)
        XTPExchangeSize(pPX, _T("IconSize"), m_szIcon, XTP_COMMANDBARS_MAX_ICON);

    // Set before the controls are loaded further down, so the bar already knows its manager by
    // then.
    if (bLoading && pParam)
        m_pCommandBars = pParam->pCommandBars;

    if (nSchema > 17)
    {
        XTPExchangeSize(pPX, _T("ButtonSize"), m_szButton, XTP_COMMANDBARS_MAX_ICON);
        // This setting has more values than yes and no: its default is 2. It passes through a
        // BOOL, which is an int, and must not be reduced to TRUE or FALSE on the way.
        BOOL bTextBelow = (BOOL)m_nShowTextBelowIcons;
        XTPPropExchangeBool(pPX, _T("ShowTextBelowIcons"), &bTextBelow, 2);
        m_nShowTextBelowIcons = (int)bTextBelow;
        BOOL bAnimation = m_bAnimate;
        XTPPropExchangeBool(pPX, _T("EnableAnimation"), &bAnimation, FALSE);
        // A loaded value goes through the setter, not straight into the member; storing leaves the
        // bar alone.
        if (bLoading)
            EnableAnimation(bAnimation);
    }
    if (nSchema > 18)
    {
        XTPExchangeRange(pPX, _T("DefaultButtonStyle"), m_buttonStyle, xtpButtonAutomatic, xtpButtonAutomatic,
                         xtpButtonCaptionAndDescription);
    }

    // Without a section the controls stay as they are.
    CXTPLayoutSectionPtr pSection(pPX->GetSection(_T("Controls")));
    if (pSection)
        m_pControls->DoPropExchange(pSection.get());
}

// Depth-first, a parent before the bars its popups open. nNextID is shared by the whole walk, so
// the new ids follow one another in the order of the list. The bar is added before its controls
// are searched; with the Contains test this stops a bar that opens itself through others.
void CXTPCommandBar::CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                        XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    if (list.Contains(this))
        return;
    // Tool bars keep their ids: the program finds them by id.
    list.Add(this);
    // An id below the collected range was chosen by someone and stays. Zero, or an id from an
    // earlier collecting, is replaced by a fresh one.
    if (!IsKindOf(RUNTIME_CLASS(CXTPToolBar)) && (m_nBarID == 0 || m_nBarID >= XTP_COMMANDBARS_FIRST_COLLECTED_ID))
        m_nBarID = nNextID++;
    m_pControls->CollectCommandBars(nNextID, list, pParam);
}

void CXTPCommandBar::ResolveCommandBars(CXTPCommandBarList& list)
{
    // Each bar linked resolves in turn, from a list rather than by recursion: a loaded chain of
    // bars may be as long as the data.
    std::vector<CXTPCommandBar*> pending{this};
    while (!pending.empty())
    {
        CXTPCommandBar* pBar = pending.back();
        pending.pop_back();
        auto resolve = [&](CXTPControls* pControls)
        {
            if (!pControls)
                return;
            for (int i = 0; i < pControls->GetCount(); ++i)
            {
                // The control answers with the bar to resolve next, or null if there is none to
                // follow.
                if (CXTPCommandBar* pSub = pControls->GetAt(i)->ResolveCommandBars(list, pBar))
                    pending.push_back(pSub);
            }
        };
        resolve(pBar->m_pControls);
        resolve(pBar->m_pControls->GetOriginalControls());
    }
}

// ---- popup bars ----

void CXTPPopupBar::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPCommandBar::DoPropExchange(pPX);

    const UINT nSchema = pPX->m_nSchema;
    XTPPropExchangeBool(pPX, _T("TearOffPopup"), &m_bTearOffPopup, FALSE);
    XTPPropExchangeString(pPX, _T("TearOffCaption"), &m_strTearOffCaption, _T(""));
    XTPExchangeLong(pPX, _T("TearOffId"), m_nTearOffID, 0);
    XTPExchangeRange(pPX, _T("TearOffWidth"), m_nTearOffWidth, 0, 0, XTP_COMMANDBARS_MAX_WIDTH);
    if (nSchema > 3)
    {
        XTPPropExchangeRect(pPX, _T("Borders"), &m_rcBorders, CRect(2, 4, 2, 4));
        // The sides are widths, not coordinates, so each is checked by itself: 0 up to the icon
        // limit, with no demand that right exceeds left.
        for (LONG nSide : {m_rcBorders.left, m_rcBorders.top, m_rcBorders.right, m_rcBorders.bottom})
            XTPCheckLayoutValue(pPX, nSide, 0, XTP_COMMANDBARS_MAX_ICON);
        XTPPropExchangeBool(pPX, _T("ShowShadow"), &m_bShowShadow, TRUE);
    }
    if (nSchema >= 9)
        XTPPropExchangeBool(pPX, _T("DoubleGripper"), &m_bDoubleGripper, FALSE);
    if (nSchema >= 19)
        XTPPropExchangeBool(pPX, _T("ContextMenu"), &m_bContextMenu, FALSE);
    // Only for layouts older than schema 20; from 20 on nothing is forced here.
    if (pPX->IsLoading() && nSchema < 20)
        SetShowGripper(TRUE);
}
