// One icon of a command at one width: its normal image, the images its owner set for the hot,
// checked, pressed and disabled states, and the faded, shadow and automatic disabled images it
// derives from them on first use.
#pragma once

#include "platform/framework/Afx.h"

#include "toolkit/common/images/XTPImageManagerIconHandle.h"

class CXTPImageManagerIconSet;
class CXTPImageManagerImageList;

enum XTPImageState
{
    xtpImageNormal = 0,
    xtpImageDisabled = 1,
    xtpImageHot = 2,
    xtpImageChecked = 3,
    xtpImagePressed = 4,
};

class CXTPImageManagerIcon : public CCmdTarget
{
public:
    // An icon of a set (pIconSet) or of an image list (pImageList), or of neither.
    CXTPImageManagerIcon(UINT nID, int nWidth, int nHeight, CXTPImageManagerIconSet* pIconSet = nullptr,
                         CXTPImageManagerImageList* pImageList = nullptr);
    ~CXTPImageManagerIcon() override;

    UINT GetID() const { return m_nID; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    CSize GetExtent() const { return CSize(m_nWidth, m_nHeight); }
    BOOL IsAlpha() const { return m_hIcon.IsAlpha(); }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    CXTPImageManagerImageList* GetImageList() const { return m_pImageList; }

    // The images by state, each falling back: hot to normal; checked and pressed to hot, then normal.
    CXTPImageManagerIconHandle& GetIcon() { return m_hIcon; }
    CXTPImageManagerIconHandle& GetHotIcon();
    CXTPImageManagerIconHandle& GetCheckedIcon();
    CXTPImageManagerIconHandle& GetPressedIcon();
    // The disabled image set explicitly, else the automatic one (made now with the default colours
    // when bCreate is set).
    CXTPImageManagerIconHandle& GetDisabledIcon(BOOL bCreate = TRUE);
    BOOL HasDisabledIcon() const;
    // Made on first use; the faded image falls back to the normal one when it cannot be made.
    CXTPImageManagerIconHandle& GetFadedIcon();
    CXTPImageManagerIconHandle& GetShadowIcon();
    // 1 disabled, 2 hot, 3 checked, 4 pressed, any other value the normal image.
    CXTPImageManagerIconHandle& GetIconForState(int nState);

    // The automatic disabled image: luminance grey (clrLight and clrDark -1), or between the two
    // colours. Nothing when it exists already.
    void CreateDisabledIcon(COLORREF clrLight = (COLORREF)-1, COLORREF clrDark = (COLORREF)-1);
    void CreateFadedIcon();
    void CreateShadowIcon();
    // Drops the faded, shadow and automatic disabled images.
    void Refresh();

    // Sets the image of a state (normal clears every other image first and takes the image's size).
    // FALSE when the image could not be copied.
    BOOL SetIcon(const CXTPImageManagerIconHandle& hIcon, XTPImageState imageState = xtpImageNormal);

    // Draws one of the icon's images at sz; a width of 0 is the icon's width, a height of 0 keeps
    // the icon's proportions. An image-list icon draws from its list whatever the image.
    void Draw(CDC* pDC, CPoint pt, CXTPImageManagerIconHandle& hIcon, CSize sz = CSize(0, 0));
    void DrawScaled(CDC* pDC, CPoint pt, CSize sz) { Draw(pDC, pt, m_hIcon, sz); }
    void DrawNormal(CDC* pDC, CPoint pt) { Draw(pDC, pt, m_hIcon); }
    // A one-colour silhouette: every pixel the image does not leave white, in clr. Alpha images
    // are not drawn.
    void DrawMono(CDC* pDC, CPoint pt, CXTPImageManagerIconHandle& hIcon, CSize sz, COLORREF clr);

    BOOL m_bDrawComposited = FALSE;

    // One icon with its state images in the archive's icon record.
    void Serialize(CArchive& ar) override;

    // A PNG or bitmap resource (a "PNG" resource first) or file as a bitmap the caller deletes;
    // *pbAlpha tells whether it carries alpha. Null when nothing loads.
    static HBITMAP LoadBitmapFromResource(HMODULE hModule, LPCTSTR lpszResource, BOOL* pbAlpha);
    static HBITMAP LoadBitmapFromFile(LPCTSTR lpszFileName, BOOL* pbAlpha);
    // The size of an icon's image (a monochrome icon: half its mask's height).
    static CSize GetIconExtent(HICON hIcon);
    // A new icon nNewWidth wide with the height in proportion (the caller destroys it); null for a
    // width of 0 or an empty extent.
    static HICON ScaleIcon(HICON hIcon, CSize szExtent, int nNewWidth);

private:
    friend class CXTPImageManager;
    friend class CXTPImageManagerIconSet;

    void InitHandles();
    void ClearAll();
    // Free-standing copies of hSource changed pixel by pixel (see the manager's header).
    template <class AlphaFn, class ColorFn>
    void MakeVariant(CXTPImageManagerIconHandle& hTarget, const CXTPImageManagerIconHandle& hSource, AlphaFn alphaFn,
                     ColorFn colorFn);
    void SerializeImage(CArchive& ar, CXTPImageManagerIconHandle& hIcon, UINT nSchema);

    UINT m_nID;
    int m_nWidth;
    int m_nHeight;
    CXTPImageManagerIconSet* m_pIconSet;
    CXTPImageManagerImageList* m_pImageList;
    CXTPImageManager* m_pImageManager;

    CXTPImageManagerIconHandle m_hIcon;
    CXTPImageManagerIconHandle m_hFaded;
    CXTPImageManagerIconHandle m_hShadow;
    CXTPImageManagerIconHandle m_hHot;
    CXTPImageManagerIconHandle m_hChecked;
    CXTPImageManagerIconHandle m_hPressed;
    CXTPImageManagerIconHandle m_hDisabled;
    CXTPImageManagerIconHandle m_hDisabledAuto;
};
