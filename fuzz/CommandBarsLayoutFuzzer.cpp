// A saved command-bar layout loaded from arbitrary bytes over a frame whose manager holds the
// program's default bars. A refused load must leave the default layout exactly in place (the
// manager stores the same bytes as before); an accepted one must lay out, store and load again.
// Either way nothing may crash, hang or leak.
//
// Seeds: fuzz/corpus/commandbars_layout (a stored default layout, a customised one with popups,
// originals and a bar of the user's own, a bar with a combo box and an edit control, the
// hand-made one-bar stream of the layout tests, a bar with a gallery dropping down a popup and a
// progress control holding a position beyond its range, and a bar of every special control, the
// custom control naming the top dock bar's window, with a dialog bar; and ribbons: a default one,
// a customizable one with tabs, groups, a context tab, a system button and quick access controls,
// a minimised one and one with its quick access toolbar below; the customizable one damaged, with
// its quick access count far beyond the data, and with that list's section where a value stands).
// Every input also loads into a frame whose menu bar is a ribbon.
//   build-fuzz/bin/fuzz_commandbars_layout -max_total_time=60 <new folder> fuzz/corpus/commandbars_layout
// The target writes its seeds into a folder named by VEX_WRITE_LAYOUT_SEEDS and ends. The menu-bar
// seeds (document menus at schemas 4 and 5, and a whole MDI layout with popups two levels deep)
// need the test program's menu resources: its menu-bar tests write them when the variable is set.
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDialogBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControlBitmap.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlCheckBox.h"
#include "toolkit/commandbars/controls/XTPControlHyperlink.h"
#include "toolkit/commandbars/controls/XTPControlMarkupLabel.h"
#include "toolkit/commandbars/controls/lists/XTPControlOleItems.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/XTPControlCustom.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/XTPControlProgress.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/lists/XTPControlRecentFileList.h"
#include "toolkit/commandbars/controls/XTPControlSelector.h"
#include "toolkit/commandbars/controls/lists/XTPControlWindowList.h"
#include "toolkit/commandbars/controls/lists/XTPControlWorkspaceActions.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/system/XTPRibbonSystemButton.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include "platform/framework/docview/FrameWnd.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<BYTE>;

// The themes are a layer above the command bars: a flat one of the target's own stands in, so that
// loaded bars measure and lay out as with any theme.
class CFlatTheme : public CXTPPaintManager
{
public:
    static CXTPPaintManager* Create() { return new CFlatTheme; }

    void DrawSplitButtonFrame(CDC*, CXTPControl*, CRect) override {}
    CSize DrawListBoxControl(CDC*, CXTPControl*, CRect, BOOL, BOOL, CXTPCommandBars*) override { return CSize(80, 20); }
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(200, 200, 200));
    }
    COLORREF GetStateTextColor(BOOL, BOOL, BOOL, BOOL, BOOL, XTPBarType, XTPBarPosition) override { return 0; }
    void DrawControlFace(CDC*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL, XTPBarType, XTPBarPosition) override {}
    CSize DrawCommandBarSeparator(CDC*, CXTPCommandBar*, CXTPControl*, BOOL) override { return CSize(6, 6); }
    void AdjustExcludeRect(CRect&, CXTPControl*, BOOL) override {}
    CSize DrawTearOffGripper(CDC*, CRect, BOOL, BOOL) override { return CSize(0, 9); }
    void DrawPopupBarResizeGripper(CDC*, CRect, int) override {}
    void DrawControlImage(CDC*, CPoint, CSize, CXTPImageManagerIcon*, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL) override {}
    CSize DrawDialogBarGripper(CDC*, CXTPCommandBar*, BOOL) override { return CSize(0, 17); }
    XTPPaintTheme GetThemeType() const override { return xtpThemeDefault; }
};

Bytes Save(CXTPCommandBars* pCommandBars)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pCommandBars->SaveLayout(ar);
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nLength);
    std::free(pData);
    return bytes;
}

BOOL Load(CXTPCommandBars* pCommandBars, const BYTE* pData, size_t nSize, int* pnCause)
{
    CMemFile file(const_cast<BYTE*>(pData), (UINT)nSize);
    CArchive ar(&file, CArchive::load);
    return pCommandBars->LoadLayout(ar, pnCause, TRUE);
}

void AddButton(CXTPCommandBar* pBar, int nId, LPCTSTR lpszCaption)
{
    pBar->GetControls()->Add(new CXTPControlButton, nId)->SetCaption(lpszCaption);
}

// A frame with the program's default bars; bCustomise adds what a user might have changed.
class CHost
{
public:
    explicit CHost(BOOL bCustomise = FALSE)
    {
        m_pFrame = new CFrameWnd;
        if (!m_pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)))
            std::abort();
        m_pCommandBars = new CXTPCommandBars;
        if (!m_pCommandBars->AttachFrame(m_pFrame))
            std::abort();

        CXTPToolBar* pStandard = m_pCommandBars->Add("Standard", xtpBarTop, 100);
        AddButton(pStandard, 1001, "&Open");
        AddButton(pStandard, 1002, "&Save");
        auto* pPopup = static_cast<CXTPControlPopup*>(pStandard->GetControls()->AddNew(xtpControlPopup, 0));
        pPopup->SetCaption("&More");
        AddButton(pPopup->GetCommandBar(), 1003, "&Print");
        auto* pSub = static_cast<CXTPControlPopup*>(pPopup->GetCommandBar()->GetControls()->AddNew(xtpControlPopup, 0));
        pSub->SetCaption("&Recent");
        AddButton(pSub->GetCommandBar(), 1004, "One");
        pStandard->GetControls()->CreateOriginalControls();
        CXTPToolBar* pFormat = m_pCommandBars->Add("Format", xtpBarLeft, 101);
        AddButton(pFormat, 1101, "&Bold");
        pFormat->GetControls()->CreateOriginalControls();

        if (bCustomise)
        {
            AddButton(pStandard, 1005, "&Close");
            pStandard->GetControl(0)->SetCustomStyle(xtpButtonIconAndCaption);
            pStandard->GetControl(1)->GetDocTemplatesAssigned().SetAt(129, TRUE);
            m_pCommandBars->FloatCommandBar(pFormat);
            CXTPToolBar* pMine = m_pCommandBars->Add("Mine", xtpBarBottom, 300);
            pMine->SetBuiltIn(FALSE);
            AddButton(pMine, 1001, "Open");
            auto* pShared = static_cast<CXTPControlPopup*>(pMine->GetControls()->Add(new CXTPControlPopup, 0));
            pShared->SetCommandBar(pPopup->GetCommandBar());
        }
        m_pFrame->RecalcLayout();
    }
    ~CHost()
    {
        m_pCommandBars->InternalRelease();
        m_pFrame->DestroyWindow();
    }
    CHost(const CHost&) = delete;
    CHost& operator=(const CHost&) = delete;

    CXTPCommandBars* CommandBars() const { return m_pCommandBars; }
    CFrameWnd* Frame() const { return m_pFrame; }

private:
    CFrameWnd* m_pFrame;
    CXTPCommandBars* m_pCommandBars;
};

// The frame's menu bar a ribbon (under the flat theme it keeps its construction metrics): a tab
// with a group, and a quick access control.
CXTPRibbonBar* AddRibbon(CHost& host)
{
    auto* pRibbon =
        static_cast<CXTPRibbonBar*>(host.CommandBars()->Add("Ribbon", xtpBarTop, 200, RUNTIME_CLASS(CXTPRibbonBar)));
    auto* pTab = new CXTPRibbonTab;
    pTab->SetCaption("&Home");
    pRibbon->GetControlTab()->AddItem(0, pTab);
    auto* pGroup = pTab->GetGroups()->InsertAt(-1, new CXTPRibbonGroup);
    pGroup->SetCaption("Clipboard");
    CXTPControlButton paste;
    paste.SetID(1201);
    paste.SetCaption("&Paste");
    pGroup->InsertControlCopy(&paste);
    pTab->Select();
    pRibbon->GetQuickAccessControls()->Add(new CXTPControlButton, 1002)->SetCaption("Save");
    host.Frame()->RecalcLayout();
    return pRibbon;
}

// Draws the bar as its window would be painted, into a bitmap of its size.
void Paint(CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    if (rc.IsRectEmpty() || rc.Width() > 4096 || rc.Height() > 4096)
        return;
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBITMAP hBitmap = ::CreateBitmap(rc.Width(), rc.Height(), 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    pBar->DrawCommandBar(CDC::FromHandle(hDC), rc);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

// A customizable ribbon's stored layout: groups of several control kinds, a context tab, the
// system button and nQuickAccess quick access controls after the default ribbon's own, shown below
// the ribbon or above it.
Bytes CustomisedRibbonLayout(int nQuickAccess, BOOL bBelow)
{
    CHost host;
    CXTPRibbonBar* pRibbon = AddRibbon(host);
    pRibbon->SetCustomizable(TRUE);
    CXTPRibbonGroup* pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
    CXTPControlPopup popup;
    popup.SetID(1202);
    popup.SetCaption("&Paste Special");
    pGroup->InsertControlCopy(&popup);
    CXTPControlCheckBox check;
    check.SetID(1203);
    check.SetCaption("Ruler");
    pGroup->InsertControlCopy(&check);
    CXTPControlEdit edit;
    edit.SetID(1204);
    pGroup->InsertControlCopy(&edit);
    CXTPControlComboBox combo;
    combo.SetID(1205);
    pGroup->InsertControlCopy(&combo);
    auto* pContext = new CXTPRibbonTab;
    pContext->SetCaption("Design");
    pContext->SetContextColor(1);
    pContext->SetContextCaption("Table Tools");
    pRibbon->GetControlTab()->AddItem(1, pContext);
    pRibbon->GetControls()->Add(new CXTPRibbonControlSystemButton, 1210, nullptr, 0)->SetCaption("&File");
    for (int i = 0; i < nQuickAccess; ++i)
        pRibbon->GetQuickAccessControls()->Add(new CXTPControlButton, 1001 + i)->SetCaption(i ? "Close" : "Open");
    pRibbon->ShowQuickAccessBelowRibbon(bBelow);
    host.Frame()->RecalcLayout();
    return Save(host.CommandBars());
}

void WriteSeed(const std::string& folder, const char* pszName, const Bytes& bytes)
{
    std::ofstream out(folder + "/" + pszName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::StartHeadless();
    XTPToolkitStartup();
    CXTPPaintManager::RegisterTheme(xtpThemeDefault, &CFlatTheme::Create);
    if (const char* pszFolder = std::getenv("VEX_WRITE_LAYOUT_SEEDS"))
    {
        {
            CHost host;
            WriteSeed(pszFolder, "seed-default", Save(host.CommandBars()));
        }
        {
            CHost host(TRUE);
            WriteSeed(pszFolder, "seed-customised", Save(host.CommandBars()));
        }
        {
            // One bar of one button, without a frame.
            CXTPCommandBars* pCommandBars = new CXTPCommandBars;
            auto* pBar = new CXTPToolBar;
            pBar->SetTitle("Std");
            pBar->SetBarID(200);
            pBar->SetPosition(xtpBarTop);
            AddButton(pBar, 5, "Go");
            pCommandBars->AddToolBar(pBar);
            WriteSeed(pszFolder, "seed-one-button", Save(pCommandBars));
            pCommandBars->InternalRelease();
        }
        {
            // A tool bar with an editable combo box holding items and an edit control with spin
            // buttons, beside the default bars.
            CHost host;
            CXTPToolBar* pBar = host.CommandBars()->Add("Fields", xtpBarTop, 102);
            auto* pCombo = static_cast<CXTPControlComboBox*>(pBar->GetControls()->AddNew(xtpControlComboBox, 1201));
            pCombo->SetDropDown(TRUE);
            pCombo->SetEditHint("Find");
            pCombo->SetAutoComplete(TRUE);
            pCombo->SetDropDownItemCount(5);
            for (const char* pszItem : {"alpha", "beta", "gamma"})
                pCombo->AddString(pszItem);
            auto* pEdit = static_cast<CXTPControlEdit*>(pBar->GetControls()->AddNew(xtpControlEdit, 1202));
            pEdit->ShowLabel(TRUE);
            pEdit->ShowSpinButtons(TRUE);
            pEdit->SetEditHint("0");
            pBar->GetControls()->CreateOriginalControls();
            host.Frame()->RecalcLayout();
            WriteSeed(pszFolder, "seed-combo-edit", Save(host.CommandBars()));
        }
        {
            CXTPCommandBars* pCommandBars = new CXTPCommandBars;
            auto* pBar = new CXTPToolBar;
            pBar->SetTitle("Styles");
            pBar->SetBarID(201);
            pBar->SetPosition(xtpBarTop);
            auto* pGallery = static_cast<CXTPControlGallery*>(pBar->GetControls()->Add(new CXTPControlGallery, 7));
            pGallery->SetResizable(TRUE);
            pGallery->SetMargin(CRect(1, 2, 3, 4));
            pGallery->ShowLabels(FALSE);
            CXTPPopupBar* pDropDown = CXTPPopupBar::CreatePopupBar(pCommandBars);
            AddButton(pDropDown, 9, "More");
            pGallery->SetCommandBar(pDropDown);
            pDropDown->InternalRelease();
            auto* pProgress = static_cast<CXTPControlProgress*>(pBar->GetControls()->Add(new CXTPControlProgress, 8));
            pProgress->SetRange(-10, 250);
            pProgress->SetPos(300);
            pCommandBars->AddToolBar(pBar);
            WriteSeed(pszFolder, "seed-gallery-progress", Save(pCommandBars));
            pCommandBars->InternalRelease();
        }
        {
            // A bar holding every special control, a menu of the lists, and a dialog bar.
            CXTPCommandBars* pCommandBars = new CXTPCommandBars;
            auto* pBar = new CXTPToolBar;
            pBar->SetTitle("Special");
            pBar->SetBarID(201);
            pBar->SetPosition(xtpBarTop);
            CXTPControls* pControls = pBar->GetControls();
            pControls->Add(new CXTPControlLabel, 10)->SetCaption("Label");
            pControls->Add(new CXTPControlCheckBox, 11)->SetCaption("Check");
            pControls->Add(new CXTPControlRadioButton, 12)->SetCaption("Radio");
            pControls->Add(new CXTPControlMarkupLabel, 13)->SetCaption("<TextBlock>Mark</TextBlock>");
            pControls->Add(new CXTPControlBitmap, 14);
            CXTPControl* pLink = pControls->Add(new CXTPControlHyperlink, 15);
            pLink->SetCaption("Link");
            pLink->SetTooltip("https://example.org/");
            pControls->Add(new CXTPControlSelector, 16);
            {
                // A custom control whose stored window id is the top dock bar's: loaded over a frame,
                // it names the window the bar lies in.
                CWnd parent, child;
                parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 100, 40), nullptr, 0);
                child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 60, 20), &parent,
                               AFX_IDW_DOCKBAR_TOP);
                auto* pCustom = static_cast<CXTPControlCustom*>(pControls->Add(new CXTPControlCustom, 18));
                pCustom->SetControl(&child);
                pCustom->SetBorders(CRect(1, 2, 3, 4));
                pCustom->SetVerticalOptions(xtpVerticalButton);
                child.DestroyWindow();
                parent.DestroyWindow();
            }
            CXTPControl* pMenu = pControls->AddNew(xtpControlPopup, 17);
            pMenu->SetCaption("&Window");
            CXTPControls* pItems = pMenu->GetCommandBar()->GetControls();
            pItems->Add(new CXTPControlWindowList, 35000);
            pItems->Add(new CXTPControlRecentFileList, 57616);
            pItems->Add(new CXTPControlWorkspaceActions, 35002);
            pItems->Add(new CXTPControlOleItems, 57872);
            pCommandBars->AddToolBar(pBar);
            auto* pDialogBar = new CXTPDialogBar;
            pDialogBar->SetTitle("Dialog");
            pDialogBar->SetBarID(202);
            pDialogBar->SetPosition(xtpBarLeft);
            pCommandBars->AddToolBar(pDialogBar);
            WriteSeed(pszFolder, "seed-special-controls", Save(pCommandBars));
            pCommandBars->InternalRelease();
        }
        {
            CHost host;
            AddRibbon(host);
            WriteSeed(pszFolder, "seed-ribbon-default", Save(host.CommandBars()));
        }
        const Bytes customised = CustomisedRibbonLayout(1, FALSE);
        WriteSeed(pszFolder, "seed-ribbon-customised", customised);
        {
            // Damaged ones: the quick access list's count far beyond the data, and that list's
            // section (its count and first control) where the "ShowQuickAccessBelow" value stands. Each
            // place is where the layout first differs from one with that one thing changed.
            auto firstDifference = [&](const Bytes& other)
            {
                return size_t(std::mismatch(customised.begin(), customised.end(), other.begin(), other.end()).first -
                              customised.begin());
            };
            const size_t nCount = firstDifference(CustomisedRibbonLayout(2, FALSE));
            const size_t nBelow = firstDifference(CustomisedRibbonLayout(1, TRUE));
            const size_t nSection = customised.size() - CustomisedRibbonLayout(0, FALSE).size() + 4;
            Bytes beyond = customised;
            const BYTE far[4] = {0xFF, 0xFF, 0xFF, 0x7F};
            std::copy(far, far + 4, beyond.begin() + (std::ptrdiff_t)nCount);
            WriteSeed(pszFolder, "seed-ribbon-count-beyond", beyond);
            Bytes section(customised.begin(), customised.begin() + (std::ptrdiff_t)nBelow);
            section.insert(section.end(), customised.begin() + (std::ptrdiff_t)nCount,
                           customised.begin() + (std::ptrdiff_t)(nCount + nSection));
            section.insert(section.end(), customised.begin() + (std::ptrdiff_t)(nBelow + 4), customised.end());
            WriteSeed(pszFolder, "seed-ribbon-section-for-value", section);
        }
        {
            CHost host;
            AddRibbon(host)->SetRibbonMinimized(TRUE);
            WriteSeed(pszFolder, "seed-ribbon-minimised", Save(host.CommandBars()));
        }
        {
            CHost host;
            AddRibbon(host)->ShowQuickAccessBelowRibbon(TRUE);
            WriteSeed(pszFolder, "seed-ribbon-below", Save(host.CommandBars()));
        }
        std::exit(0);
    }
    return 0;
}

namespace
{

// One host's check: a refused layout leaves its bars exactly as they were; a taken one lays out,
// paints, stores, and loads again into the same bars. The host is made again only after a load
// changed it; the last one stays to the end of the process (still reachable, so no leak), since
// windows cannot go after the platform's exit handlers ran.
void CheckHost(CHost*& pHost, Bytes& before, BOOL bRibbon, const uint8_t* data, size_t size)
{
    if (!pHost)
    {
        pHost = new CHost;
        if (bRibbon)
            AddRibbon(*pHost);
        before = Save(pHost->CommandBars());
    }
    CXTPCommandBars* pCommandBars = pHost->CommandBars();

    int nCause = 0;
    if (!Load(pCommandBars, data, size, &nCause))
    {
        if (nCause == CArchiveException::none || Save(pCommandBars) != before)
        {
            std::fprintf(stderr, "a refused layout (cause %d) changed the bars in use\n", nCause);
            std::abort();
        }
        return;
    }

    pHost->Frame()->RecalcLayout();
    for (int i = 0; i < pCommandBars->GetCount(); ++i)
    {
        CXTPToolBar* pBar = pCommandBars->GetAt(i);
        if (pBar->GetSafeHwnd())
        {
            pBar->OnRecalcLayout();
            Paint(pBar);
        }
    }
    const Bytes after = Save(pCommandBars);
    if (!Load(pCommandBars, after.data(), after.size(), &nCause))
    {
        std::fprintf(stderr, "a stored layout (%zu bytes) was refused with cause %d\n", after.size(), nCause);
        std::abort();
    }
    delete pHost;
    pHost = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes over the default bars, and over a frame whose menu bar is a ribbon.
    static CHost* s_pHost = nullptr;
    static Bytes s_before;
    static CHost* s_pRibbonHost = nullptr;
    static Bytes s_ribbonBefore;
    CheckHost(s_pHost, s_before, FALSE, data, size);
    CheckHost(s_pRibbonHost, s_ribbonBefore, TRUE, data, size);
    return 0;
}
