// A custom control's stored keys loaded from arbitrary bytes into a bar of a manager whose site holds
// child windows of a few ids, then placed, laid out both ways, enabled and removed: whatever the
// borders, size, vertical option and window id say, the load ends cleanly or in a CArchiveException,
// and the control then attaches at most a window that exists. (No paint theme is registered here, so
// nothing is measured or drawn through one.)
// The target writes its seeds into a folder named by VEX_WRITE_CONTROL_CUSTOM_SEEDS and ends.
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
#include <fstream>
#include <string>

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

// Stores a control with the given schema into a seed file of the folder.
void WriteSeed(const char* pszFolder, const char* pszName, CXTPControlCustom* pControl, UINT nSchema)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = nSchema;
        px.ExchangeSchema();
        pControl->DoPropExchange(&px);
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pBytes = file.Detach();
    std::ofstream(std::string(pszFolder) + "/" + pszName, std::ios::binary)
        .write(reinterpret_cast<const char*>(pBytes), nLength);
    std::free(pBytes);
}

// The seeds: a control holding the site's child 2, a vertical one with borders and its own size, and
// one stored by schema 5 (no window id).
void WriteSeeds(const char* pszFolder, Scene& scene)
{
    auto* pChild = new CXTPControlCustom;
    pChild->SetParent(&scene.bar);
    pChild->SetControl(&scene.children[1]);
    pChild->SetBorders(CRect(1, 2, 3, 4));
    WriteSeed(pszFolder, "site_child.bin", pChild, XTP_SCHEMA_CURRENT);
    WriteSeed(pszFolder, "schema5.bin", pChild, 5);
    pChild->InternalRelease();

    auto* pVertical = new CXTPControlCustom;
    pVertical->SetParent(&scene.bar);
    pVertical->SetSize(CSize(40, 22));
    pVertical->SetVerticalOptions(xtpVerticalButton);
    pVertical->SetCaption("Vertical");
    WriteSeed(pszFolder, "vertical_button.bin", pVertical, XTP_SCHEMA_CURRENT);
    pVertical->InternalRelease();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::StartHeadless();
    if (const char* pszFolder = std::getenv("VEX_WRITE_CONTROL_CUSTOM_SEEDS"))
    {
        WriteSeeds(pszFolder, *new Scene);
        std::exit(0);
    }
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
