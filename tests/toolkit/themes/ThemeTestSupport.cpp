/*
 * Builds a fixed scene of command bars, popup menu, list items, status bar and message bar, and
 * renders it under a chosen theme into one bitmap that reference tests compare. RenderShellCase
 * sets the colour scheme and image module, installs the theme, then lets a CThemeShell build,
 * render and destroy itself while that theme is still installed. Build has to succeed before
 * Render, which uses the windows, rectangles and control states that Build left behind. Screen and
 * canvas share one origin, so a window's screen position is also its place in the picture. The
 * paint manager is global state: it measures the controls during Build and draws them during
 * Render.
 */
#include "tests/toolkit/themes/ThemeTestSupport.h"

#include <algorithm>
#include <vector>

#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/themes/XTPThemesStartup.h"

namespace themetest
{

namespace
{

// Neither the four fill colours nor their halved edge colours equal this magenta, so only the
// untouched margin of an icon becomes transparent.
constexpr COLORREF kIconMask = RGB(255, 0, 255);

// Converts a COLORREF, which keeps red in its lowest byte, to the canvas's pixel layout with alpha
// on top and blue lowest. RGB(40, 90, 200) becomes 0xFF285AC8.
uint32_t Raw(COLORREF clr)
{
    return 0xFF000000u | (uint32_t)GetRValue(clr) << 16 | (uint32_t)GetGValue(clr) << 8 | GetBValue(clr);
}

// Prints the window, children included, at its place on the screen (the canvas lies at the origin).
void PrintWindowInPlace(CDC* pDC, CWnd* pWnd)
{
    CRect rcWindow;
    pWnd->GetWindowRect(&rcWindow);
    // The returned bitmap belongs to this function. It is selected out of the memory DC before it
    // is deleted, because GDI does not delete a bitmap that is still selected into a DC.
    HBITMAP hWindow = vextest::PrintWindowImage(pWnd->GetSafeHwnd());
    CDC dcWindow;
    dcWindow.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dcWindow.GetSafeHdc(), hWindow);
    pDC->BitBlt(rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(), &dcWindow, 0, 0, SRCCOPY);
    ::SelectObject(dcWindow.GetSafeHdc(), hOld);
    ::DeleteObject(hWindow);
}

} // namespace

// Draws the four icons side by side in one 64 x 16 strip and registers them in a single call. The
// position in the strip ties an icon to its id, so ids and fills must keep the same order and
// length.
void AddTestIcons()
{
    const UINT ids[] = {kIconBlue, kIconGreen, kIconRed, kIconYellow};
    const COLORREF fills[] = {RGB(40, 90, 200), RGB(40, 160, 60), RGB(200, 50, 40), RGB(230, 200, 40)};
    const int nCount = (int)std::size(ids);
    gditest::Canvas strip(16 * nCount, 16, kIconMask);
    for (int i = 0; i < nCount; ++i)
    {
        // Halving each channel gives the darker ring: blue (40, 90, 200) gets the edge (20, 45,
        // 100).
        const COLORREF clrEdge = RGB(GetRValue(fills[i]) / 2, GetGValue(fills[i]) / 2, GetBValue(fills[i]) / 2);
        // The loops cover 2 to 13 in both directions, which is 12 pixels. Rows and columns 0, 1,
        // 14 and 15 of each cell keep the mask colour the canvas was filled with.
        for (int y = 2; y < 14; ++y)
        {
            for (int x = 2; x < 14; ++x)
            {
                const BOOL bEdge = x == 2 || y == 2 || x == 13 || y == 13;
                // Cell i starts at column 16 * i, so the red icon (i = 2) fills columns 34 to 45
                // of the strip.
                strip.Raw(16 * i + x, y) = Raw(bEdge ? clrEdge : fills[i]);
            }
        }
    }
    // Detach hands the bitmap over to this function, which deletes it once the image manager has
    // read the icons.
    HBITMAP hBitmap = strip.Detach();
    // The mask colour is a setting of the shared image manager. It is changed only for this import
    // and then put back, so that later imports are not masked with magenta.
    const COLORREF clrOldMask = XTPImageManager()->SetMaskColor(kIconMask);
    EXPECT_TRUE(XTPImageManager()->SetIconsFromBitmap(hBitmap, ids, nCount, CSize(16, 16)));
    XTPImageManager()->SetMaskColor(clrOldMask);
    ::DeleteObject(hBitmap);
}

// ---- the fixture ----

void ThemeTest::SetUp()
{
    // The base fixture comes first, since the theme registration and the icons build on the
    // environment it prepares. TearDown undoes this in the opposite order.
    cbtest::CommandBarsTest::SetUp();
    XTPThemesStartup();
    AddTestIcons();
}

void ThemeTest::TearDown()
{
    // The global paint manager goes before the base fixture is torn down, so no theme installed by
    // one test survives into the next.
    CXTPPaintManager::ReleaseGlobal();
    cbtest::CommandBarsTest::TearDown();
}

CXTPPaintManager* ThemeTest::UseTheme(XTPPaintTheme theme, BOOL bPalette)
{
    // SetTheme changes the global paint manager, so the pointer is fetched only afterwards. A
    // pointer kept from an earlier UseTheme call must not be used after this one.
    CXTPPaintManager::SetTheme(theme);
    CXTPPaintManager* pPaintManager = XTPPaintManager();
    if (bPalette)
        InstallPalette(pPaintManager);
    return pPaintManager;
}

void InstallPalette(CXTPPaintManager* pPaintManager)
{
    // Entry i gets the colour that PaletteIndexAt later maps back to i, which is what lets a
    // single pixel identify the entry a theme painted with.
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
        pPaintManager->GetColorEntry(i)->SetCustomValue(cbtest::PaletteColor(i));
    // This has to follow the loop: run earlier, it would derive colours from entries that do not
    // hold their palette values yet.
    pPaintManager->RefreshMetrics();
}

int PaletteIndexAt(tktest::MemoryDC& dc, int x, int y)
{
    return cbtest::PaletteIndex(dc.Pixel(x, y));
}

CStateControl* AddStateControl(CXTPCommandBar& bar, XTPControlType type, LPCTSTR lpszCaption, UINT nIcon)
{
    // The control is handed to the bar's collection and is not deleted here. The returned pointer
    // is for adjusting its state and is valid only as long as the bar keeps the control.
    auto* pControl = new CStateControl(type);
    bar.GetControls()->AddControl(pControl);
    pControl->SetCaption(lpszCaption);
    if (nIcon)
        pControl->SetIconId((int)nIcon);
    return pControl;
}

// ---- the shell ----

CThemeShell::CThemeShell()
{
    // The hide button is drawn hot while the expand button keeps the default state 0, so one
    // picture shows a caption button in both states.
    m_hideButton.m_nSelectedState = TRUE;
}

CThemeShell::~CThemeShell()
{
    // The order matters: the menu bar goes before the popup it opened, and the site, which is the
    // menu bar's parent window, goes last. The theme must still be installed while this runs.
    m_menuBar.DestroyBar();
    if (m_pPopupBar)
    {
        // m_pPopupBar is null when Build stopped before creating the popup. Otherwise its window
        // is destroyed first, and InternalRelease then gives up the reference held since
        // CreatePopupBar.
        m_pPopupBar->DestroyWindow();
        m_pPopupBar->InternalRelease();
    }
    // The casts, here and in Render, give all list elements one pointer type; without them the
    // range-for could not deduce the list's element type.
    for (CXTPCommandBar* pBar :
         {&m_toolBar, &m_largeBar, &m_verticalBar, &m_floatingBar, static_cast<CXTPCommandBar*>(&m_dialogBar)})
        pBar->DestroyWindow();
    m_pFrameHost.reset();
    m_site.DestroyWindow();
}

// Works in two passes: the first measures every visible control, the second places them. The
// window may have to grow in between, and the row rectangle given to each control depends on its
// final height. The bar must already have its window, because the client DC and the client
// rectangle come from it.
void CThemeShell::LayOut(CXTPCommandBar& bar)
{
    CXTPPaintManager* pPaintManager = bar.GetPaintManager();
    CClientDC dc(&bar);
    const CRect rcBorders = pPaintManager->GetCommandBarBorders(&bar);
    const BOOL bVertical = bar.GetPosition() == xtpBarLeft || bar.GetPosition() == xtpBarRight;
    const BOOL bFloating = bar.GetPosition() == xtpBarFloating;
    // FALSE asks the paint manager for the size only, without drawing. A bar without a gripper
    // gets an empty size, so its controls start right at the border.
    const CSize szGripper =
        bar.GetShowGripper() || bFloating ? pPaintManager->DrawCommandBarGripper(&dc, &bar, FALSE) : CSize(0, 0);
    const CSize szSeparator = pPaintManager->DrawCommandBarSeparator(&dc, &bar, nullptr, FALSE);

    // Start of the first control. A docked bar begins after its gripper, below it when vertical
    // and to its right when horizontal. A floating bar begins 3 pixels in and one pixel below its
    // caption: a caption 15 high gives y = 3 + 15 + 1 = 19.
    CPoint pt(rcBorders.left, rcBorders.top);
    if (bFloating)
        pt = CPoint(3, 3 + szGripper.cy + 1);
    else if (bVertical)
        pt.y += szGripper.cy;
    else
        pt.x += szGripper.cx;
    // A docked horizontal bar's row is as high as its tallest control reports: the window grows
    // to hold it, so that no control is drawn below the bar.
    std::vector<CSize> sizes(size_t(bar.GetControlCount()));
    int nRowHeight = 0;
    for (int i = 0; i < bar.GetControlCount(); ++i)
    {
        if (bar.GetControl(i)->IsVisible())
            sizes[size_t(i)] = pPaintManager->DrawControl(&dc, bar.GetControl(i), FALSE);
        // Entries match the control indices, hidden ones included, so that the second pass can
        // look up a size by the same i. Hidden controls are not measured and keep their default
        // entry.
        nRowHeight = std::max(nRowHeight, (int)sizes[size_t(i)].cy);
    }
    CRect rcClient = CXTPClientRect(&bar);
    // Only ever enlarges the bar. With borders of 1 and 1 and a tallest control of 30, the bar
    // needs 32 pixels, so a client area 26 high grows and one 56 high stays as it is.
    if (!bVertical && !bFloating && rcBorders.top + nRowHeight + rcBorders.bottom > rcClient.Height())
    {
        bar.SetWindowPos(nullptr, 0, 0, rcClient.Width(), rcBorders.top + nRowHeight + rcBorders.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Read again because the row rectangle below must reach to the new bottom edge.
        rcClient = CXTPClientRect(&bar);
    }
    // All controls share this rectangle. It spans the bar between its side borders when vertical,
    // and between its top and bottom borders when horizontal, and starts after the gripper in
    // both.
    const CRect rcRow = bVertical ? CRect(rcBorders.left, pt.y, rcClient.right - rcBorders.right, rcClient.bottom)
                                  : CRect(pt.x, rcBorders.top, rcClient.right, rcClient.bottom - rcBorders.bottom);
    for (int i = 0; i < bar.GetControlCount(); ++i)
    {
        CXTPControl* pControl = bar.GetControl(i);
        if (!pControl->IsVisible())
            continue;
        // The control at index 0 gets no gap even when it begins a group, as there is nothing
        // before it to separate.
        if (pControl->GetBeginGroup() && i > 0)
        {
            if (bVertical)
                pt.y += szSeparator.cy;
            else
                pt.x += szSeparator.cx;
        }
        const CSize sz = sizes[size_t(i)];
        pControl->SetRect(CRect(pt, sz));
        pControl->SetRowRect(rcRow);
        if (bVertical)
            pt.y += sz.cy;
        else
            pt.x += sz.cx;
    }
}

// Builds the real frame in the band between kFrameTop and kFloatingTop, with the floating bar
// below it. A failed ASSERT returns from this function only, which is why Build checks for a fatal
// failure right after the call.
void CThemeShell::BuildFrame()
{
    m_pFrameHost = std::make_unique<cbtest::CFrameHost>(CRect(0, kFrameTop, kWidth, kFloatingTop));
    CXTPCommandBars* pCommandBars = m_pFrameHost->CommandBars();
    ASSERT_NE(pCommandBars, nullptr);

    // The menu bar heads the top dock bar; its second item is hot.
    m_pFrameMenuBar =
        static_cast<CXTPMenuBar*>(pCommandBars->Add("Menu Bar", xtpBarTop, 0, RUNTIME_CLASS(CXTPMenuBar)));
    ASSERT_NE(m_pFrameMenuBar, nullptr);
    for (LPCTSTR lpszCaption : {"&File", "&Edit", "&View", "&Help"})
        m_pFrameMenuBar->GetControls()->Add(new CXTPControlPopup, 0)->SetCaption(lpszCaption);

    // A tool bar of every button kind, more than its row holds: the rest hide behind its expand
    // button.
    m_pFrameToolBar = pCommandBars->Add("Standard", xtpBarTop);
    ASSERT_NE(m_pFrameToolBar, nullptr);
    CXTPControls* pControls = m_pFrameToolBar->GetControls();
    pControls->Add(new CXTPControlButton, kIconBlue);
    pControls->Add(new CXTPControlButton, kIconGreen)->SetChecked(TRUE);
    pControls->Add(new CXTPControlButton, kIconRed)->SetEnabled(FALSE);
    // Created as a popup and then switched to the split-button type, so one icon button with a
    // separate drop-down part appears among the plain ones.
    CXTPControl* pSplit = pControls->Add(new CXTPControlPopup, kIconYellow);
    pSplit->SetType(xtpControlSplitButtonPopup);
    pSplit->SetBeginGroup(TRUE);
    CXTPControl* pBelow = pControls->Add(new CXTPControlButton, kIconBlue);
    pBelow->SetCaption("Below");
    pBelow->SetStyle(xtpButtonIconAndCaptionBelow);
    pBelow->SetBeginGroup(TRUE);
    CXTPControl* pCaption = pControls->Add(new CXTPControlButton, kIconGreen);
    pCaption->SetCaption("Caption");
    pCaption->SetStyle(xtpButtonIconAndCaption);
    // Icons cycle through the four ids, which works because those ids are consecutive. A group
    // begins at i = 0, 4, 8 up to 24, which makes seven groups of four.
    for (int i = 0; i < 28; ++i)
        pControls->Add(new CXTPControlButton, kIconBlue + i % 4)->SetBeginGroup(i % 4 == 0);

    // The fields on a bar of their own in the next row: a combo box and an edit with spin buttons.
    m_pFrameFieldBar = pCommandBars->Add("Fields", xtpBarTop);
    ASSERT_NE(m_pFrameFieldBar, nullptr);
    auto* pCombo = static_cast<CXTPControlComboBox*>(m_pFrameFieldBar->GetControls()->Add(new CXTPControlComboBox, 0));
    pCombo->SetWidth(100);
    pCombo->AddString("Combo");
    pCombo->SetCurSel(0);
    auto* pEdit = static_cast<CXTPControlEdit*>(m_pFrameFieldBar->GetControls()->Add(new CXTPControlEdit, 0));
    pEdit->SetCaption("Count");
    pEdit->SetStyle(xtpButtonCaption);
    pEdit->SetWidth(110);
    pEdit->ShowSpinButtons();
    pEdit->SetEditText("12");
    pEdit->SetBeginGroup(TRUE);

    // A dialog bar docked at the bottom: its caption band is its gripper.
    m_pFrameDialogBar =
        static_cast<CXTPDialogBar*>(pCommandBars->Add("Layers", xtpBarBottom, 0, RUNTIME_CLASS(CXTPDialogBar)));
    ASSERT_NE(m_pFrameDialogBar, nullptr);
    m_pFrameDialogBar->SetSize(CSize(200, 30));
    m_pFrameDialogBar->SetCaption("Layers");
    m_pFrameDialogBar->SetCaptionVisible(TRUE);
    m_pFrameDialogBar->OnRecalcLayout();
    // The frame is laid out once the three top bars and the bottom bar exist, so that they all
    // take part. The floating bar is added later and sized by hand below.
    m_pFrameHost->Layout();

    // A floating tool bar below the frame, with its caption, hide and expand buttons.
    m_pFloatingToolBar = pCommandBars->Add("Floating", xtpBarFloating);
    ASSERT_NE(m_pFloatingToolBar, nullptr);
    for (int i = 0; i < 6; ++i)
    {
        CXTPControl* pButton = m_pFloatingToolBar->GetControls()->Add(new CXTPControlButton, kIconBlue + i % 4);
        pButton->SetBeginGroup(i == 3);
        pButton->SetChecked(i == 1);
    }
    // The size must be known before the window can take it. The same layout is then committed once
    // more with the window at its final place and size.
    const CSize sz = m_pFloatingToolBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
    m_pFloatingToolBar->SetWindowPos(nullptr, 8, kFloatingTop, sz.cx, sz.cy, SWP_NOZORDER);
    m_pFloatingToolBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
}

void CThemeShell::Build()
{
    // A single monitor of 800 x 800 at the origin contains the whole 640 x 680 canvas, so windows
    // can sit at the same coordinates on the screen as in the picture.
    tktest::SetMonitors({{CRect(0, 0, 800, 800), CRect(0, 0, 800, 800)}});
    // The site covers the upper 360 rows, above the real frame, and is the menu bar's parent
    // window.
    ASSERT_TRUE(m_site.CreateSite(CRect(0, 0, kWidth, kFrameTop)));
    BuildFrame();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The menu bar, its first item about to open the popup menu.
    m_menuBar.SetType(xtpBarTypeMenuBar);
    m_menuBar.SetPosition(xtpBarTop);
    m_menuBar.SetSite(&m_site);
    m_pFile = static_cast<CXTPControlPopup*>(m_menuBar.GetControls()->AddNew(xtpControlPopup, 100));
    m_pFile->SetCaption("&File");
    AddStateControl(m_menuBar, xtpControlPopup, "&Edit");
    AddStateControl(m_menuBar, xtpControlPopup, "&View")->m_nSelectedState = 1;
    // The controls are added before the window is created, and LayOut runs after it, since it
    // needs the window's DC and client area.
    ASSERT_TRUE(
        m_menuBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 220, 24), &m_site, 0));
    LayOut(m_menuBar);

    // The popup menu: every kind of item.
    m_pPopupBar = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pFile->SetCommandBar(m_pPopupBar);
    m_pPopupBar->SetTearOffPopup("Tools", 600);
    AddStateControl(*m_pPopupBar, xtpControlButton, "&New", kIconBlue)->m_nSelectedState = 1;
    AddStateControl(*m_pPopupBar, xtpControlButton, "&Open", kIconGreen);
    AddStateControl(*m_pPopupBar, xtpControlButton, "&Checked")->SetChecked(TRUE);
    AddStateControl(*m_pPopupBar, xtpControlButton, "Checked &icon", kIconRed)->SetChecked(TRUE);
    AddStateControl(*m_pPopupBar, xtpControlRadioButton, "&Radio")->SetChecked(TRUE);
    AddStateControl(*m_pPopupBar, xtpControlButton, "&Disabled", kIconYellow)->SetEnabled(FALSE);
    CStateControl* pDisabledCheck = AddStateControl(*m_pPopupBar, xtpControlButton, "Disabled chec&k");
    pDisabledCheck->SetChecked(TRUE);
    pDisabledCheck->SetEnabled(FALSE);
    AddStateControl(*m_pPopupBar, xtpControlSplitButtonPopup, "&Split", kIconGreen)->SetBeginGroup(TRUE);
    AddStateControl(*m_pPopupBar, xtpControlPopup, "Sub-&menu");
    AddStateControl(*m_pPopupBar, xtpControlLabel, "Label")->SetBeginGroup(TRUE);
    AddStateControl(*m_pPopupBar, xtpControlButton, "Rarely &used")->SetExpanded(TRUE);
    // Opens the popup through the menu bar's own path instead of placing it by hand. All items are
    // added beforehand, so the popup opens with its full content.
    ASSERT_TRUE(m_menuBar.SetPopuped(0, TRUE));
    ASSERT_TRUE(m_pPopupBar->IsVisible());

    // A docked tool bar with a button in each state.
    m_toolBar.SetPosition(xtpBarTop);
    struct ButtonState
    {
        int nSelected;
        int nPressed;
        // BOOL is an int, so this field can also carry 2, the indeterminate state, through to
        // SetChecked.
        BOOL bChecked;
        BOOL bEnabled;
        BOOL bPopuped;
        BOOL bBeginGroup;
    };
    const ButtonState states[] = {
        {0, 0, 0, TRUE, FALSE, FALSE},  // normal
        {1, 0, 0, TRUE, FALSE, FALSE},  // hot
        {1, 1, 0, TRUE, FALSE, FALSE},  // pressed
        {0, 2, 0, TRUE, FALSE, FALSE},  // pressed in (keyboard)
        {0, 0, 1, TRUE, FALSE, TRUE},   // checked
        {1, 0, 1, TRUE, FALSE, FALSE},  // checked and hot
        {0, 0, 2, TRUE, FALSE, FALSE},  // indeterminate
        {0, 0, 0, FALSE, FALSE, TRUE},  // disabled
        {0, 0, 1, FALSE, FALSE, FALSE}, // disabled and checked
        {2, 0, 0, TRUE, FALSE, TRUE},   // keyboard-selected
        {1, 0, 0, TRUE, TRUE, FALSE},   // popped up
    };
    const UINT icons[] = {kIconBlue, kIconGreen, kIconRed, kIconYellow};
    int nIcon = 0;
    for (const ButtonState& s : states)
    {
        // Icons are assigned round robin: the fifth state is back at blue. The popped-up state
        // needs a popup-type button, while the other states use a plain one.
        CStateControl* pButton =
            AddStateControl(m_toolBar, s.bPopuped ? xtpControlButtonPopup : xtpControlButton, "", icons[nIcon++ % 4]);
        pButton->SetStyle(xtpButtonIcon);
        // These members are what the overridden getters return, so the drawn state does not depend
        // on where the mouse is or on the bar's tracking.
        pButton->m_nSelectedState = s.nSelected;
        pButton->m_nPressedState = s.nPressed;
        pButton->m_bPopupedState = s.bPopuped;
        pButton->SetChecked(s.bChecked);
        pButton->SetEnabled(s.bEnabled);
        pButton->SetBeginGroup(s.bBeginGroup);
    }
    // One that did not fit: the expand button shows that controls are hidden.
    AddStateControl(m_toolBar, xtpControlButton, "Hidden", kIconBlue)->SetHideFlag(xtpHideWrap, TRUE);
    ASSERT_TRUE(cbtest::CreateBarWindow(m_toolBar, CRect(230, 0, 636, 26)));
    LayOut(m_toolBar);
    CClientDC dcToolBar(&m_toolBar);
    // A measuring call, made after LayOut has settled the bar's height. Unlike the floating bar's
    // two buttons, m_toolBarExpand gets no SetRect here, so this is its only preparation before
    // Render draws it.
    m_toolBar.GetPaintManager()->DrawSpecialControl(&dcToolBar, xtpButtonExpandToolbar, &m_toolBarExpand, &m_toolBar,
                                                    FALSE);

    // Split buttons, ordinary and with the caption below, and caption buttons.
    m_largeBar.SetPosition(xtpBarTop);
    CStateControl* pSplit = AddStateControl(m_largeBar, xtpControlSplitButtonPopup, "Split", kIconBlue);
    pSplit->SetStyle(xtpButtonIconAndCaption);
    pSplit->m_nSelectedState = 1;
    // Hot and popped up at once, next to a split button that is only hot, so both looks of the
    // drop-down part can be compared.
    CStateControl* pSplitOpen = AddStateControl(m_largeBar, xtpControlSplitButtonPopup, "", kIconGreen);
    pSplitOpen->SetStyle(xtpButtonIcon);
    pSplitOpen->m_nSelectedState = 1;
    pSplitOpen->m_bPopupedState = TRUE;
    CStateControl* pLarge = AddStateControl(m_largeBar, xtpControlSplitButtonPopup, "Large split", kIconRed);
    pLarge->SetStyle(xtpButtonIconAndCaptionBelow);
    pLarge->SetBeginGroup(TRUE);
    pLarge->m_nSelectedState = 1;
    AddStateControl(m_largeBar, xtpControlButton, "Big", kIconYellow)->SetStyle(xtpButtonIconAndCaptionBelow);
    CStateControl* pCaption = AddStateControl(m_largeBar, xtpControlButton, "Caption");
    pCaption->SetStyle(xtpButtonCaption);
    pCaption->SetBeginGroup(TRUE);
    pCaption->m_nSelectedState = 1;
    pCaption->m_nPressedState = 1;
    // Fields: a hot edit with its label, an idle combo box.
    CStateControl* pEdit = AddStateControl(m_largeBar, xtpControlEdit, "Find");
    pEdit->SetStyle(xtpButtonCaption);
    pEdit->SetBeginGroup(TRUE);
    pEdit->SetWidth(70);
    pEdit->m_nSelectedState = 1;
    AddStateControl(m_largeBar, xtpControlComboBox, "")->SetWidth(60);
    // Starts 56 pixels high. LayOut raises that if the theme measures a large button as taller.
    ASSERT_TRUE(cbtest::CreateBarWindow(m_largeBar, CRect(230, 30, 636, 86)));
    LayOut(m_largeBar);

    // List items.
    AddStateControl(m_listOwner, xtpControlButton, "Plain", kIconBlue);
    AddStateControl(m_listOwner, xtpControlButton, "Selected", kIconGreen);
    AddStateControl(m_listOwner, xtpControlPopup, "Sub-menu");
    AddStateControl(m_listOwner, xtpControlComboBox, "Combo");

    // A tool bar docked at the left.
    m_verticalBar.SetPosition(xtpBarLeft);
    AddStateControl(m_verticalBar, xtpControlButton, "", kIconBlue)->SetStyle(xtpButtonIcon);
    CStateControl* pHot = AddStateControl(m_verticalBar, xtpControlButton, "", kIconGreen);
    pHot->SetStyle(xtpButtonIcon);
    pHot->m_nSelectedState = 1;
    CStateControl* pChecked = AddStateControl(m_verticalBar, xtpControlButton, "", kIconRed);
    pChecked->SetStyle(xtpButtonIcon);
    pChecked->SetChecked(TRUE);
    pChecked->SetBeginGroup(TRUE);
    AddStateControl(m_verticalBar, xtpControlButton, "", kIconYellow)->SetStyle(xtpButtonIcon);
    ASSERT_TRUE(cbtest::CreateBarWindow(m_verticalBar, CRect(230, 110, 256, 320)));
    LayOut(m_verticalBar);

    // A floating tool bar with its caption and the caption's buttons.
    m_floatingBar.SetPosition(xtpBarFloating);
    m_floatingBar.SetTitle("Floating");
    AddStateControl(m_floatingBar, xtpControlButton, "", kIconBlue)->SetStyle(xtpButtonIcon);
    CStateControl* pFloatHot = AddStateControl(m_floatingBar, xtpControlButton, "", kIconGreen);
    pFloatHot->SetStyle(xtpButtonIcon);
    pFloatHot->m_nSelectedState = 1;
    ASSERT_TRUE(cbtest::CreateBarWindow(m_floatingBar, CRect(270, 110, 470, 180)));
    LayOut(m_floatingBar);
    {
        CClientDC dc(&m_floatingBar);
        const CSize szCaption = m_floatingBar.GetPaintManager()->DrawCommandBarGripper(&dc, &m_floatingBar, FALSE);
        // Both caption buttons are squares as high as the caption, set side by side from the right
        // edge. With a client width of 200 and a caption 15 high, nRight is 197, the hide button
        // spans 182 to 197 and the expand button 167 to 182, both from y = 3 to 18.
        const int nButton = szCaption.cy;
        const int nRight = CXTPClientRect(&m_floatingBar).right - 3;
        m_hideButton.SetRect(CRect(nRight - nButton, 3, nRight, 3 + nButton));
        m_expandButton.SetRect(CRect(nRight - 2 * nButton, 3, nRight - nButton, 3 + nButton));
    }

    // A dialog bar: its gripper is its caption band.
    m_dialogBar.SetPosition(xtpBarTop);
    // This bar has no controls, so it needs no LayOut; only its background and gripper matter.
    ASSERT_TRUE(cbtest::CreateBarWindow(m_dialogBar, CRect(480, 110, 636, 180)));

    // The message bar with a button and its close button.
    m_messageBar.SetClientRect(CRect(270, 190, 636, 220));
    CXTPMessageBarButton* pOptions = m_messageBar.AddButton(1, "Options");
    pOptions->SetRect(CRect(540, 196, 600, 214));
    m_messageBar.SetHighlightedButton(pOptions);
    m_messageBar.AddButton(SC_CLOSE, "")->SetRect(CRect(612, 197, 628, 213));

    // The status bar: a wide pane, two indicators (the last disabled) and the gripper.
    m_statusBar.SetClientRect(CRect(0, 336, kWidth, kFrameTop));
    // Neighbouring panes are 4 pixels apart (440 to 444, 504 to 508), which leaves room for a
    // separator in front of the second and third.
    const struct
    {
        int nLeft;
        int nRight;
        LPCTSTR lpszText;
        BOOL bEnabled;
    } panes[] = {{2, 440, "Ready", TRUE}, {444, 504, "CAP", TRUE}, {508, 568, "NUM", FALSE}};
    for (const auto& p : panes)
    {
        // m_panes owns the panes, and each pane points to m_statusBar. As m_panes is declared
        // after the status bar, it is destroyed first and no pane outlives its bar.
        auto pPane = std::make_unique<CXTPStatusBarPane>(&m_statusBar, 0);
        pPane->SetRect(CRect(p.nLeft, 339, p.nRight, kFrameTop - 1));
        pPane->SetPadding(CRect(2, 0, 2, 0));
        pPane->SetText(p.lpszText);
        pPane->SetEnabled(p.bEnabled);
        m_panes.push_back(std::move(pPane));
    }
}

void CThemeShell::DrawBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    // The bar paints in its own coordinates from (0, 0). Moving the viewport origin shifts that to
    // the window's screen position, and the old origin is restored for the next caller.
    const CPoint ptOld = pDC->SetViewportOrg(rcWindow.TopLeft());
    pBar->DrawCommandBar(pDC, CRect());
    pDC->SetViewportOrg(ptOld);
}

// Draws in layers, each background before what lies on it, and needs a Build that ran to its end,
// because the popup, the frame host and the floating bar are used without null checks.
HBITMAP CThemeShell::Render()
{
    gditest::Canvas canvas(kWidth, kHeight, RGB(255, 255, 255));
    CDC* pDC = CDC::FromHandle(canvas.dc());
    CXTPPaintManager* pPaintManager = XTPPaintManager();

    for (CXTPCommandBar* pBar : {&m_menuBar, static_cast<CXTPCommandBar*>(m_pPopupBar), &m_toolBar, &m_largeBar,
                                 &m_verticalBar, &m_floatingBar, static_cast<CXTPCommandBar*>(&m_dialogBar)})
        DrawBar(pDC, pBar);

    // What the bars' windows add: the tool bar's expand button, the floating caption's buttons.
    CRect rcWindow;
    m_toolBar.GetWindowRect(&rcWindow);
    CPoint ptOld = pDC->SetViewportOrg(rcWindow.TopLeft());
    pPaintManager->DrawSpecialControl(pDC, xtpButtonExpandToolbar, &m_toolBarExpand, &m_toolBar, TRUE);
    m_floatingBar.GetWindowRect(&rcWindow);
    // The return value is ignored on purpose: ptOld already holds the canvas's own origin from the
    // first call, and that is the one to restore.
    pDC->SetViewportOrg(rcWindow.TopLeft());
    pPaintManager->DrawSpecialControl(pDC, xtpButtonExpandFloating, &m_expandButton, &m_floatingBar, TRUE);
    pPaintManager->DrawSpecialControl(pDC, xtpButtonHideFloating, &m_hideButton, &m_floatingBar, TRUE);
    pDC->SetViewportOrg(ptOld);

    {
        // One measurement of the first control sets the height for all items. If it is 20, item 1
        // covers y = 246 to 266, as the list starts at 226. Item 1 is also the one drawn as
        // selected.
        CClientDC dcScreen(nullptr);
        const int nItem =
            pPaintManager->DrawListBoxControl(&dcScreen, m_listOwner.GetControl(0), CRect(), FALSE, FALSE, nullptr).cy;
        for (int i = 0; i < m_listOwner.GetControlCount(); ++i)
        {
            const CRect rcItem(m_rcList.left, m_rcList.top + i * nItem, m_rcList.right, m_rcList.top + (i + 1) * nItem);
            pPaintManager->DrawListBoxControl(pDC, m_listOwner.GetControl(i), rcItem, i == 1, TRUE, nullptr);
        }
    }
    pPaintManager->DrawPopupBarResizeGripper(pDC, m_rcResizeHeight, 2);
    pPaintManager->DrawPopupBarResizeGripper(pDC, m_rcResizeBoth, 1);

    pPaintManager->FillMessageBar(pDC, &m_messageBar);
    for (int i = 0; i < m_messageBar.GetButtonCount(); ++i)
        pPaintManager->DrawMessageBarButton(pDC, m_messageBar.GetButton(i));

    pPaintManager->FillStatusBar(pDC, &m_statusBar);
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        CXTPStatusBarPane* pPane = m_panes[i].get();
        // Separators stand in front of a pane, so the first pane has none.
        if (i > 0)
            pPaintManager->DrawStatusBarPaneSeparator(pDC, pPane->GetRect(), pPane);
        pPaintManager->DrawStatusBarPaneBorder(pDC, pPane->GetRect(), pPane, FALSE);
        pPaintManager->DrawStatusBarPane(pDC, pPane);
    }
    pPaintManager->DrawStatusBarGripper(pDC, m_statusBar.GetClientRect());

    // The real frame and the floating tool bar (a window of its own), as their windows paint.
    PrintWindowInPlace(pDC, m_pFrameHost->Frame());
    PrintWindowInPlace(pDC, m_pFloatingToolBar);
    // Ownership of the bitmap passes to the caller; the canvas no longer deletes it.
    return canvas.Detach();
}

// ---- the reference cases ----

const std::vector<ShellCase>& ShellCases()
{
    // Built once on first use and kept for the whole run, so the returned reference stays valid.
    // The names are lookup keys and also name the reference images, so renaming a case means
    // renaming its images. The two nativexp cases differ only in the visual-styles flag.
    static const std::vector<ShellCase> cases = {
        {"default", xtpThemeDefault, xtpSystemThemeUnknown},
        {"office", xtpThemeOffice, xtpSystemThemeUnknown},
        {"office2003_none", xtpThemeOffice2003, xtpSystemThemeUnknown},
        {"office2003_blue", xtpThemeOffice2003, xtpSystemThemeBlue},
        {"office2003_olive", xtpThemeOffice2003, xtpSystemThemeOlive},
        {"office2003_silver", xtpThemeOffice2003, xtpSystemThemeSilver},
        {"whidbey_none", xtpThemeWhidbey, xtpSystemThemeUnknown},
        {"whidbey_blue", xtpThemeWhidbey, xtpSystemThemeBlue},
        {"whidbey_olive", xtpThemeWhidbey, xtpSystemThemeOlive},
        {"whidbey_silver", xtpThemeWhidbey, xtpSystemThemeSilver},
        {"vs2008_none", xtpThemeVisualStudio2008, xtpSystemThemeUnknown},
        {"vs2008_blue", xtpThemeVisualStudio2008, xtpSystemThemeBlue},
        {"vs2008_olive", xtpThemeVisualStudio2008, xtpSystemThemeOlive},
        {"vs2008_silver", xtpThemeVisualStudio2008, xtpSystemThemeSilver},
        {"vs2008_aero", xtpThemeVisualStudio2008, xtpSystemThemeAero},
        {"office2007", xtpThemeOffice2007, xtpSystemThemeUnknown},
        {"nativexp_classic", xtpThemeNativeXP, xtpSystemThemeUnknown},
        {"nativexp_styled", xtpThemeNativeXP, xtpSystemThemeUnknown, true},
        {"ribbon", xtpThemeRibbon, xtpSystemThemeUnknown},
    };
    return cases;
}

std::vector<std::string> ShellCaseNames()
{
    std::vector<std::string> names;
    for (const ShellCase& c : ShellCases())
        names.push_back(c.name);
    return names;
}

// Finds the case by its name and returns null when there is none, so callers must be ready for a
// null bitmap.
HBITMAP RenderShell(const vextest::ReferenceCase& c)
{
    for (const ShellCase& shellCase : ShellCases())
    {
        if (c.name == shellCase.name)
            return RenderShellCase(shellCase);
    }
    return nullptr;
}

HBITMAP RenderShellCase(const ShellCase& shellCase, const std::function<void(CThemeShell&)>& inspect)
{
    if (shellCase.bVisualStyles)
    {
        fake_uxtheme::Install();
        EXPECT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    }
    // The scheme and the image module are set before the theme is installed, so that the theme
    // finds them when it sets up its colours and images.
    XTPColorManager()->SetCurrentSystemTheme(shellCase.scheme);
    // The skinned theme draws from the program's look set.
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    CXTPPaintManager::SetTheme(shellCase.theme);
    HBITMAP hBitmap = nullptr;
    {
        // The inner block ends the shell's life before the theme is changed below. Its bars and
        // windows are thus destroyed under the paint manager that measured and drew them.
        CThemeShell shell;
        shell.Build();
        // A failed ASSERT inside Build only returns from Build. Without this test Render would run
        // on a half-built shell; with it the result stays null.
        if (!::testing::Test::HasFatalFailure())
        {
            hBitmap = shell.Render();
            if (inspect)
                inspect(shell);
        }
    }
    // Only the visual-styles case switches back to the default theme here. The others leave their
    // theme and scheme installed, and ThemeTest::TearDown releases the paint manager.
    if (shellCase.bVisualStyles)
    {
        // The theme closes its classes while the stand-in is still there.
        CXTPPaintManager::SetTheme(xtpThemeDefault);
        fake_uxtheme::Uninstall();
    }
    return hBitmap;
}

} // namespace themetest
