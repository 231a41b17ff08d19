#include "toolkit/markup/shapes/XTPMarkupImage.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <climits>
#include <cwchar>
#include <string>

CXTPMarkupDependencyProperty* CXTPMarkupImage::m_pSourceProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Image", CXTPMarkupImage, CXTPMarkupFrameworkElement, &CXTPMarkupImage::RegisterMarkupClass)

namespace
{

std::string ToAnsi(LPCWSTR lpszText)
{
    const int nLength = ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
    if (nLength <= 0)
        return std::string();
    std::string str((size_t)nLength, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, &str[0], nLength, nullptr, nullptr);
    str.resize((size_t)nLength - 1);
    return str;
}

// Only a regular file is opened: a folder, a device or a pipe could block the reader or never end.
BOOL IsRegularFile(LPCSTR lpszPath)
{
    const DWORD dwAttributes = ::GetFileAttributesA(lpszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES &&
           !(dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// The leading decimal number of the text (an optional sign first); 0 without digits and for a
// number that does not fit 32 bits.
int ReadCommandId(LPCWSTR lpszText)
{
    const BOOL bNegative = *lpszText == L'-';
    if (*lpszText == L'-' || *lpszText == L'+')
        ++lpszText;
    long long nValue = 0;
    for (; *lpszText >= L'0' && *lpszText <= L'9'; ++lpszText)
    {
        nValue = nValue * 10 + (*lpszText - L'0');
        if (nValue > INT_MAX)
            return 0;
    }
    return (int)(bNegative ? -nValue : nValue);
}

// One icon of the whole bitmap, as command 0 (a list of ids would take 0 for a gap, so none is given:
// the strip's first image goes to id 0).
void SetBitmapIcon(CXTPImageManager* pManager, HBITMAP hBitmap, BOOL bAlpha)
{
    BITMAP bm = {};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    pManager->SetIconsFromBitmap(hBitmap, nullptr, 1, CSize(bm.bmWidth, bm.bmHeight), xtpImageNormal, bAlpha);
    ::DeleteObject(hBitmap);
}

} // namespace

void CXTPMarkupImage::RegisterMarkupClass()
{
    m_pSourceProperty = CXTPMarkupDependencyProperty::Register(
        L"Source", CXTPMarkupString::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupImage::~CXTPMarkupImage()
{
    ReleaseImage();
}

void CXTPMarkupImage::ReleaseImage()
{
    // The icon's images live in its manager: the icon goes first.
    if (m_pIcon)
        m_pIcon->InternalRelease();
    m_pIcon = nullptr;
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = nullptr;
}

void CXTPMarkupImage::Load()
{
    CXTPMarkupString* pSource = MarkupDynamicCast<CXTPMarkupString>(GetValue(m_pSourceProperty));
    if (!pSource)
        return;
    ReleaseImage();
    LPCWSTR lpszSource = pSource->GetBuffer();
    CXTPImageManagerIcon* pIcon = nullptr;
    if (std::wcsncmp(lpszSource, L"file://", 7) == 0)
    {
        m_pImageManager = new CXTPImageManager();
        m_pImageManager->SetMaskColor(kMaskColor);
        const std::string strPath = ToAnsi(lpszSource + 7);
        if (!strPath.empty() && IsRegularFile(strPath.c_str()))
        {
            BOOL bAlpha = FALSE;
            if (HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromFile(strPath.c_str(), &bAlpha))
                SetBitmapIcon(m_pImageManager, hBitmap, bAlpha);
        }
        pIcon = m_pImageManager->GetImage(0, 0);
    }
    else if (std::wcsncmp(lpszSource, L"res://", 6) == 0)
    {
        m_pImageManager = new CXTPImageManager();
        m_pImageManager->SetMaskColor(kMaskColor);
        const std::string strName = ToAnsi(lpszSource + 6);
        BOOL bAlpha = FALSE;
        if (HBITMAP hBitmap =
                CXTPImageManagerIcon::LoadBitmapFromResource(AfxGetResourceHandle(), strName.c_str(), &bAlpha))
            SetBitmapIcon(m_pImageManager, hBitmap, bAlpha);
        else
            m_pImageManager->SetIconFromResource(strName.c_str(), 0);
        pIcon = m_pImageManager->GetImage(0, 0);
    }
    else
    {
        const int nCommand = ReadCommandId(lpszSource);
        if (nCommand < 1)
            return;
        // Contexts have no image manager of their own: command ids name the process-wide one's.
        m_pImageManager = XTPImageManager();
        m_pImageManager->InternalAddRef();
        pIcon = m_pImageManager->GetImage((UINT)nCommand, 0);
    }
    if (pIcon)
    {
        pIcon->InternalAddRef();
        m_pIcon = pIcon;
    }
}

CSize CXTPMarkupImage::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, CSize /*szAvailableSize*/)
{
    Load();
    return m_pIcon ? CSize(m_pIcon->GetWidth(), m_pIcon->GetHeight()) : CSize(0, 0);
}

void CXTPMarkupImage::OnRender(CXTPMarkupDrawingContext* pDC)
{
    if (!m_pIcon)
        return;
    CDC* pCDC = CDC::FromHandle(pDC->GetSafeHdc());
    m_pIcon->DrawScaled(pCDC, CPoint(0, 0), GetRenderSize());
}
