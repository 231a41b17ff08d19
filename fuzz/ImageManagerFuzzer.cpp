// An image manager loaded from arbitrary bytes (the first byte chooses whether it shares bitmaps):
// a clean load or the archive exception, never another exception or a crash, and no allocation
// beyond the largest bitmap the PNG loader's limit allows, whatever counts and headers the stream
// holds. What loads is then drawn in every state and variant and stored again.
#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManager.h"

#include "fuzz/LargestAllocation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

void DrawEverything(CXTPImageManager& manager)
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBITMAP hCanvas = CXTPImageManager::Create32BPPDIBSection(hDC, 24, 24);
    HGDIOBJ hOld = ::SelectObject(hDC, hCanvas);
    CDC* pDC = CDC::FromHandle(hDC);
    XTPForEachAssoc(manager.GetImages(),
                    [&](UINT, CXTPImageManagerIconSet* pSet)
                    {
                        pSet->ForEachIcon(
                            [&](UINT, CXTPImageManagerIcon* pIcon)
                            {
                                for (int nState = 0; nState <= 4; ++nState)
                                    pIcon->Draw(pDC, CPoint(2, -3), pIcon->GetIconForState(nState), CSize(16, 0));
                                // The derived images go over every pixel; large ones would only slow the
                                // search.
                                const CSize szImage = pIcon->GetIcon().GetExtent();
                                if (szImage.cx > 64 || szImage.cy > 64)
                                    return;
                                pIcon->Draw(pDC, CPoint(0, 0), pIcon->GetFadedIcon(), CSize(16, 16));
                                pIcon->Draw(pDC, CPoint(0, 0), pIcon->GetShadowIcon(), CSize(16, 16));
                                pIcon->DrawMono(pDC, CPoint(0, 0), pIcon->GetIcon(), CSize(16, 16), RGB(1, 2, 3));
                            });
                    });
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hCanvas);
    ::DeleteDC(hDC);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CXTPImageManager manager;
    manager.SetUseResources(data[0] & 1);
    CMemFile file(const_cast<BYTE*>(data + 1), (UINT)(size - 1));
    bool bLoaded = false;
    size_t nLargest = 0;
    {
        CArchive ar(&file, CArchive::load, 128);
        fuzzsupport::LargestAllocation::Start();
        try
        {
            manager.Serialize(ar);
            bLoaded = true;
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
        catch (CException* e)
        {
            e->Delete();
            std::abort();
        }
        nLargest = fuzzsupport::LargestAllocation::Stop();
    }
    if (nLargest > XTP_PNG_MAX_PIXELS * 4 + 65536)
    {
        std::fprintf(stderr, "an allocation of %zu bytes for %zu bytes of input\n", nLargest, size);
        std::abort();
    }
    if (!bLoaded)
        return 0;
    DrawEverything(manager);
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        manager.Serialize(ar);
        ar.Close();
    }
    return 0;
}
