// A custom control's stored keys loaded from arbitrary bytes into a bar of a manager whose site holds
// child windows of a few ids, then placed, laid out both ways, enabled and removed: whatever the
// borders, size, vertical option and window id say, the load ends cleanly or in a CArchiveException,
// and the control then attaches at most a window that exists. (No paint theme is registered here, so
// nothing is measured or drawn through one.)
#include "fuzz/FuzzSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlCustom.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

struct Scene
{
    Scene()
    {
        site.CreateEx(0, AfxRegisterWndClass(0), "site", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
        commandBars.SetSite(&site);
        bar.SetCommandBars(&commandBars);
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 40), &site, 0);
        for (int i = 0; i < 3; ++i)
            children[i].CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 10), &site,
                                 1 + i);
    }
    CWnd site;
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
    CWnd children[3];
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::StartHeadless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Scene* pScene = new Scene;
    CXTPControlCustom* pControl = new CXTPControlCustom;
    pControl->SetParent(&pScene->bar);
    BOOL bLoaded = FALSE;
    {
        CMemFile file(const_cast<BYTE*>(data), (UINT)size);
        CArchive ar(&file, CArchive::load, 128);
        CXTPPropExchangeArchive px(ar);
        try
        {
            px.ExchangeSchema();
            pControl->DoPropExchange(&px);
            bLoaded = TRUE;
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
    }
    HWND hwnd = pControl->GetControlHwnd();
    if (hwnd && hwnd != pScene->children[0].GetSafeHwnd() && hwnd != pScene->children[1].GetSafeHwnd() &&
        hwnd != pScene->children[2].GetSafeHwnd())
        std::abort(); // only a window that exists is ever attached
    if (bLoaded)
    {
        pScene->bar.GetControls()->AddControl(pControl);
        if (hwnd)
        {
            const CSize sz = pControl->GetSize(nullptr);
            pControl->SetRect(CRect(CPoint(2, 3), sz));
        }
        pControl->OnBeforeLayout(LM_VERTDOCK);
        pControl->OnBeforeLayout(LM_HORZDOCK | LM_HORZ);
        pControl->SetEnabled(FALSE);
        pControl->SetEnabled(TRUE);
        pScene->bar.GetControls()->Remove(pControl);
        // Back to the site for the next input.
        for (CWnd& child : pScene->children)
            ::SetParent(child.GetSafeHwnd(), pScene->site.GetSafeHwnd());
    }
    else
    {
        pControl->InternalRelease();
    }
    return 0;
}
