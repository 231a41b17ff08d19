// Drop shadows beside popup bars and popup controls: small windows to the right of and below the
// owner, kept in step with it through the hook manager (shown and hidden with it, put away when it
// goes: a few windows are kept hidden for the next popups).
//
// Where the system can compose layered windows (UpdateLayeredWindow is there and the screen has
// more than 8 bits per pixel) a shadow is 4 pixels deep and fades out: along its length, row r
// (1 outermost to 4 innermost) has alpha 15·r·m and the shadow colour scaled by r/4; the 4 x 4
// corner squares have alpha 3·i·j·m and the colour scaled by i·j/20, i and j counting from the
// outer corner; m is 1 with xtpShadowForced set, else 2. Elsewhere a shadow is 2 opaque
// pixels in colour index 16 (the button shadow).
//
// A new shadow that meets a shadow of a neighbouring popup is joined to it, so that a popup's
// bottom shadow runs on under its parent's right shadow and a submenu's right shadow continues its
// parent's bottom shadow.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/hooks/XTPHookManager.h"

#include <vector>

enum XTPShadowOptions
{
    // Shadows even where the system's drop-shadow setting is off, and the lighter alpha ramp
    // (m = 1). The only way to shadows without layered windows.
    xtpShadowForced = 1,
    // Cuts the excluded rectangle and the owners' windows out of each new shadow. With both bits
    // set, single controls get shadows too (SetShadowRect).
    xtpShadowExcludeOwners = 2,
};

typedef BOOL(WINAPI* PFNUPDATELAYEREDWINDOW)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

class CXTPShadowManager : public CCmdTarget
{
public:
    class CShadowWnd;
    // What a layered shadow shows: its side, size, factor m and colour.
    struct LayeredImageKey
    {
        int nSide, cx, cy, nFactor;
        COLORREF clr;
        bool operator==(const LayeredImageKey&) const = default;
    };
    typedef CList<CShadowWnd*, CShadowWnd*> CShadowList;

    // The shadow sides.
    enum
    {
        sideRight = 0,
        sideBottom = 1,
        sideRegion = 2, // the one pixel a complex window region leaves at the bottom right
    };

    CXTPShadowManager();
    ~CXTPShadowManager() override;

    // A right and a bottom shadow for the popup (and a region shadow when its window region is
    // complex); nothing unless xtpShadowForced is set or layered shadows are available and the
    // system's drop-shadow setting is on. rcExclude (screen) is cut out with xtpShadowExcludeOwners.
    void SetShadow(CWnd* pShadowOwner, const CRect& rcExclude = CRect(0, 0, 0, 0));
    // A right and a bottom shadow beside a control's rectangle (screen) on its owner, only with
    // both option bits set.
    void SetShadowRect(const CRect& rcControl, CWnd* pShadowOwner);
    // Takes the owner's shadows away (hidden; a few kept for the next popups, the rest destroyed).
    void RemoveShadow(CWnd* pShadowOwner);
    // Moves the owner's shadows (dx mirrored for a right-to-left owner); they lose their regions.
    void OffsetShadow(CWnd* pShadowOwner, int dx, int dy);

    void SetShadowOptions(int nOptions) { m_nShadowOptions = nOptions; }
    int GetShadowOptions() const { return m_nShadowOptions; }
    void SetShadowColor(COLORREF clr) { m_clrShadow = clr; }
    COLORREF GetShadowColor() const { return m_clrShadow; }
    // Non-zero (the default): shadow windows get the class styles CS_SAVEBITS | CS_OWNDC.
    void SetUseSaveBits(BOOL bUseSaveBits) { m_bUseSaveBits = bUseSaveBits; }

    BOOL IsAlphaShadow() const { return m_bAlphaShadow; }
    // The shadows standing, oldest first.
    const CShadowList& GetShadows() const { return m_lstShadow; }

private:
    friend class CShadowWnd;

    void CreateShadow(int nSide, const CRect& rcOwner, const CRect& rcExclude, CWnd* pShadowOwner, BOOL bControlShadow);
    // Moves a new shadow's rectangle to join the shadows of other popups standing in the list.
    void JoinShadow(CShadowWnd* pShadow, CRect& rcShadow) const;
    void CutShadowRegion(CShadowWnd* pShadow, const CRect& rcShadow, const CRect& rcExclude) const;
    void DestroyShadow(CShadowWnd* pShadow);
    // A hidden spare made for the same parent and kind of shadow, one of that side if there is one,
    // taken from the spares (or null).
    CShadowWnd* TakeSpare(HWND hWndParent, int nSide);
    // A memory DC with the layered pixels of a shadow (see ComputeLayeredPixels) selected; null when
    // no bitmap can be had. The last few are kept, since popups open again and again at the same
    // sizes.
    HDC LayeredImage(const LayeredImageKey& key);

    struct LayeredImageEntry
    {
        LayeredImageKey key;
        HDC hDC;
        HBITMAP hBitmap;
        HGDIOBJ hOldBitmap;
    };

    PFNUPDATELAYEREDWINDOW m_pfnUpdateLayeredWindow = nullptr;
    BOOL m_bAlphaShadow = FALSE;
    int m_nShadowOptions = 0;
    COLORREF m_clrShadow = 0;
    BOOL m_bUseSaveBits = TRUE;
    CShadowList m_lstShadow;
    std::vector<LayeredImageEntry> m_arrLayeredImages; // the most recently used last
    CShadowList m_lstSpare;                            // hidden, ownerless, holding no reference
};

// One shadow window; it receives its owner's messages through the hook manager and holds a
// reference to its manager.
class CXTPShadowManager::CShadowWnd : public CWnd, public CXTPHookManagerHookAble
{
public:
    explicit CShadowWnd(CXTPShadowManager* pManager);
    ~CShadowWnd() override;

    // Makes the window (once): a tool-window popup beside the owner, under the owner's parent.
    BOOL Create(BOOL bLayered, BOOL bUseSaveBits);
    // Follows the owner: hidden and shown with it, put away when it is destroyed. Always 0.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // The premultiplied pixels of a layered shadow of that side and size: row y (0 at the top) at
    // pRow0 + y * nStride, so a negative stride from the last row fills a bottom-up bitmap.
    static void ComputeLayeredPixels(int nSide, int cx, int cy, COLORREF clrShadow, int nFactor, DWORD* pRow0,
                                     ptrdiff_t nStride);

    int m_nSide = sideRight;
    BOOL m_bRegionSet = FALSE;
    CWnd* m_pShadowOwner = nullptr;
    BOOL m_bControlShadow = FALSE;
    CXTPShadowManager* m_pManager;

protected:
    friend class CXTPShadowManager;
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Gives the layered window the image of its side at that size, unless it shows it already.
    void UpdateLayeredBitmap(int cx, int cy);

    BOOL m_bLayered = FALSE;  // made as a layered window
    BOOL m_bSaveBits = FALSE; // made with the save-bits class styles
    LayeredImageKey m_imageShown = {-1, 0, 0, 0, 0};
};
