// What the ribbon benchmarks share: the ribbon theme over the program's image set, and one tab's
// six groups (large buttons, stacked buttons, a resizable gallery beside large buttons, a grouped row
// of icon buttons, more large buttons, stacked and large ones) with the icons and the gallery's
// items they show.
#pragma once

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include <functional>
#include <string>
#include <vector>

namespace ribbonbench
{

constexpr int kGalleryId = 5000;

// A solid 32-bit icon of that size for the command.
inline void AddIcon(CXTPImageManager* pImageManager, UINT nId, int nSize)
{
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, nSize, nSize, &pBits);
    auto* pPixels = reinterpret_cast<DWORD*>(pBits);
    for (int i = 0; i < nSize * nSize; ++i)
        pPixels[i] = 0xFF000000u | (nId * 2654435761u >> 8);
    pImageManager->SetIcon(CXTPImageManagerIconHandle(hBitmap), nId, CSize(nSize, nSize));
    ::DeleteObject(hBitmap);
}

// One control of the tab: a button (large when it has a large icon) or the gallery.
struct ControlSpec
{
    int nId;
    BOOL bLarge;
    BOOL bBeginGroup;
    XTPButtonStyle style; // its own style (automatic: the ribbon's choice)
};

struct GroupSpec
{
    const char* caption;
    BOOL bGrouping;
    std::vector<ControlSpec> controls;
};

inline std::vector<GroupSpec> TabSpec()
{
    std::vector<GroupSpec> groups;
    auto large = [](int nId) { return ControlSpec{nId, TRUE, FALSE, xtpButtonAutomatic}; };
    auto stacked = [](int nId) { return ControlSpec{nId, FALSE, FALSE, xtpButtonAutomatic}; };
    groups.push_back({"Clipboard", FALSE, {large(1000), large(1001), large(1002)}});
    groups.push_back({"Font", FALSE, {}});
    for (int i = 0; i < 6; ++i)
        groups.back().controls.push_back(stacked(1100 + i));
    groups.push_back({"Styles", FALSE, {{kGalleryId, FALSE, FALSE, xtpButtonAutomatic}, large(1200), large(1201)}});
    groups.push_back({"Paragraph", TRUE, {}});
    for (int i = 0; i < 9; ++i)
        groups.back().controls.push_back({1300 + i, FALSE, i % 3 == 0 && i > 0, xtpButtonIcon});
    groups.push_back({"Insert", FALSE, {}});
    for (int i = 0; i < 5; ++i)
        groups.back().controls.push_back(large(1400 + i));
    groups.push_back({"Editing", FALSE, {stacked(1500), stacked(1501), stacked(1502), large(1503), large(1504)}});
    return groups;
}

// The source control of a spec (one reference for the caller).
inline CXTPControl* MakeControl(const ControlSpec& spec, CXTPControlAction* pGalleryAction)
{
    CXTPControl* pControl = nullptr;
    if (spec.nId == kGalleryId)
    {
        auto* pGallery = new CXTPControlGallery;
        pGallery->SetAction(pGalleryAction);
        pGallery->ShowBorders(TRUE);
        pGallery->SetResizable(TRUE);
        pGallery->SetWidth(200);
        pGallery->SetHeight(60);
        pControl = pGallery;
    }
    else
    {
        pControl = new CXTPControlButton;
        pControl->SetID(spec.nId);
        pControl->SetCaption(("Command " + std::to_string(spec.nId)).c_str());
    }
    pControl->SetBeginGroup(spec.bBeginGroup);
    pControl->SetStyle(spec.style);
    return pControl;
}

// The toolkit started with the ribbon theme installed (the program's image set is its own).
inline void StartRibbonTheme()
{
    XTPToolkitStartup();
    XTPThemesStartup();
    CXTPPaintManager::SetTheme(xtpThemeRibbon);
}

inline BOOL HasImages()
{
    return XTPOffice2007Images()->IsValid();
}

// The gallery's action and its 20 items, in the manager (actions enabled).
inline CXTPControlAction* AddGalleryAction(CXTPCommandBars* pCommandBars)
{
    pCommandBars->EnableActions();
    CXTPControlAction* pGalleryAction = pCommandBars->CreateAction(kGalleryId);
    CXTPControlGalleryItems* pItems = CXTPControlGalleryItems::CreateItems(pGalleryAction);
    pItems->SetItemSize(CSize(40, 30));
    for (int i = 0; i < 20; ++i)
        pItems->AddItem(6000 + i, ("Style " + std::to_string(i)).c_str());
    return pGalleryAction;
}

// The tab's groups added to the list, with the icons of their controls in the bar's image manager.
// Each source control is shown to onControl before its copy in the group takes its place.
inline void AddTabGroups(CXTPRibbonBar* pRibbon, CXTPRibbonGroups* pGroups, CXTPControlAction* pGalleryAction,
                         const std::function<void(const ControlSpec&, CXTPControl*)>& onControl = {})
{
    CXTPImageManager* pImageManager = pRibbon->GetImageManager();
    const int nLarge = pRibbon->GetLargeIconSize().cx;
    int nGroupId = 100;
    for (const GroupSpec& groupSpec : TabSpec())
    {
        auto* pGroup = new CXTPRibbonGroup;
        pGroup->SetCaption(groupSpec.caption);
        pGroup->SetID(nGroupId++);
        pGroup->SetControlsGrouping(groupSpec.bGrouping);
        pGroups->InsertAt(-1, pGroup);
        for (const ControlSpec& spec : groupSpec.controls)
        {
            if (spec.nId != kGalleryId)
                AddIcon(pImageManager, (UINT)spec.nId, 16);
            if (spec.bLarge)
                AddIcon(pImageManager, (UINT)spec.nId, nLarge);
            CXTPControl* pSource = MakeControl(spec, pGalleryAction);
            pGroup->InsertControlCopy(pSource);
            if (onControl)
                onControl(spec, pSource);
            pSource->InternalRelease();
        }
    }
}

} // namespace ribbonbench
