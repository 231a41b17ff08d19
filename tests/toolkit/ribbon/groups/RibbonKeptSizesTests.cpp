// Sizes a ribbon group keeps from one layout pass to the next: every change that can alter a
// measured size shows in the next pass. Each case lays a tab out, changes one thing, lays it out
// again and checks the pass against the sizes measured afresh: every visible control as large as
// its GetSize says, every group as wide as its content or its caption (a collapsed group as its
// popup button), and the layout not the one before the change (so a size kept too long would show).
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

// The ids of the fixture's buttons: a large one (16- and 32-pixel icons), two stacked ones
// (16-pixel icons) and one without icons.
constexpr int kLarge = 100;
constexpr int kStacked = 101;
constexpr int kStacked2 = 102;
constexpr int kNoIcon = 103;

class RibbonKeptSizes;

struct KeptSizeCase
{
    const char* name;
    std::function<void(RibbonKeptSizes&)> prepare; // before the first pass (may be empty)
    std::function<void(RibbonKeptSizes&)> change;  // between the two passes
    int nLength = 600;                             // the width both passes lay out in
};

class RibbonKeptSizes : public RibbonTest, public testing::WithParamInterface<KeptSizeCase>
{
public:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pTab = AddTab(m_pRibbon, _T("Home"));
        m_pTab->Select();
        m_pGroup = AddGroup(m_pTab, _T("Clipboard"), 1);
        CXTPImageManager* pImages = m_pRibbon->GetImageManager();
        for (int nId : {kLarge, kStacked, kStacked2})
            cbtest::AddSolidIcon((UINT)nId, RGB(0, 128, 255), pImages);
        cbtest::AddSolidIcon((UINT)kLarge, RGB(0, 128, 255), pImages, m_pRibbon->GetLargeIconSize());
        AddButton(m_pGroup, kLarge, _T("Paste Special"));
        AddButton(m_pGroup, kStacked, _T("Cut"));
        AddButton(m_pGroup, kStacked2, _T("Copy"));
        AddButton(m_pGroup, kNoIcon, _T("Find"));
    }

    CXTPControl* Button(int nId) const
    {
        for (int i = 0; i < m_pGroup->GetCount(); ++i)
        {
            if (m_pGroup->GetAt(i)->GetID() == nId)
                return m_pGroup->GetAt(i);
        }
        return nullptr;
    }
    CXTPRibbonTheme* Theme() const { return dynamic_cast<CXTPRibbonTheme*>(m_pRibbon->GetPaintManager()); }
    CXTPImageManager* Images() const { return m_pRibbon->GetImageManager(); }
    CTestRibbonBar* Ribbon() const { return m_pRibbon; }
    CXTPCommandBars* Bars() { return CommandBars(); }
    // An image list of 16-pixel images holding nImages (the last one made is kept for AddToImageList).
    HIMAGELIST MakeImageList(int nImages)
    {
        m_hImageList = ::ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
        for (int i = 0; i < nImages; ++i)
            AddToImageList();
        return m_hImageList;
    }
    void AddToImageList()
    {
        HBITMAP hBitmap = ::CreateBitmap(16, 16, 1, 32, nullptr);
        ::ImageList_Add(m_hImageList, hBitmap, NULL);
        ::DeleteObject(hBitmap);
    }

    void Layout(int nLength)
    {
        CClientDC dc(m_pRibbon);
        m_pRibbon->m_rcGroups = CRect(0, 50, nLength, 143);
        m_pTab->GetGroups()->RepositionGroups(&dc, nLength, CRect(4, 3, 6, 0));
    }
    // The rectangles of the groups and of their visible controls.
    std::vector<CRect> Snapshot() const
    {
        std::vector<CRect> rects;
        CXTPRibbonGroups* pGroups = m_pTab->GetGroups();
        for (int g = 0; g < pGroups->GetCount(); ++g)
        {
            CXTPRibbonGroup* pGroup = pGroups->GetAt(g);
            rects.push_back(pGroup->GetRect());
            for (int i = 0; i < pGroup->GetCount(); ++i)
                rects.push_back(pGroup->GetAt(i)->IsVisible() ? pGroup->GetAt(i)->GetRect() : CRect());
        }
        return rects;
    }
    // The pass laid out what the controls and captions measure now.
    void ExpectMeasuredAfresh()
    {
        CClientDC dc(m_pRibbon);
        CXTPRibbonGroups* pGroups = m_pTab->GetGroups();
        for (int g = 0; g < pGroups->GetCount(); ++g)
        {
            CXTPRibbonGroup* pGroup = pGroups->GetAt(g);
            const CRect rcGroup = pGroup->GetRect();
            if (pGroup->IsCollapsed())
            {
                EXPECT_EQ(rcGroup.Width(), pGroup->GetControlGroupPopup()->GetSize(&dc).cx) << "collapsed group";
                continue;
            }
            int nRight = rcGroup.left;
            for (int i = 0; i < pGroup->GetCount(); ++i)
            {
                CXTPControl* pControl = pGroup->GetAt(i);
                if (!pControl->IsVisible())
                    continue;
                EXPECT_EQ(pControl->GetRect().Size(), pControl->GetSize(&dc)) << "control " << pControl->GetID();
                nRight = std::max(nRight, (int)pControl->GetRect().right);
            }
            // The content from the group's left edge, or the caption when wider, + 5.
            EXPECT_EQ(rcGroup.Width(), std::max(nRight - (int)rcGroup.left, pGroup->GetMinimumWidth(&dc)) + 5)
                << "group " << (LPCTSTR)pGroup->GetCaption();
        }
    }

    CXTPRibbonTab* m_pTab = nullptr;
    CXTPRibbonGroup* m_pGroup = nullptr;
    HIMAGELIST m_hImageList = NULL;
};

TEST_P(RibbonKeptSizes, AChangeShowsInTheNextPass)
{
    const KeptSizeCase& c = GetParam();
    if (c.prepare)
        c.prepare(*this);
    Layout(c.nLength);
    ExpectMeasuredAfresh();
    // A second pass with nothing changed lays out the same.
    const std::vector<CRect> before = Snapshot();
    Layout(c.nLength);
    EXPECT_EQ(Snapshot(), before);

    c.change(*this);
    Layout(c.nLength);
    EXPECT_NE(Snapshot(), before) << "the change alters no size: the case shows nothing";
    ExpectMeasuredAfresh();
}

// Binds the stacked button to an action of its id.
void BindAction(RibbonKeptSizes& t)
{
    t.Bars()->EnableActions();
    CXTPControlAction* pAction = t.Bars()->CreateAction(kStacked);
    pAction->SetCaption(_T("Cut"));
    t.Button(kStacked)->SetAction(pAction);
}

LOGFONT RegularFont(CXTPPaintManager* pPaintManager)
{
    LOGFONT lf = {};
    pPaintManager->GetRegularFont()->GetLogFont(&lf);
    return lf;
}

const KeptSizeCase kCases[] = {
    // The control's own state.
    {"Caption", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetCaption(_T("Cut to the clipboard")); }},
    {"CustomCaption", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetCustomCaption(_T("Cut it all out")); }},
    {"Prompt", [](RibbonKeptSizes& t) { t.Button(kNoIcon)->SetCaption(_T("")); },
     [](RibbonKeptSizes& t) { t.Button(kNoIcon)->SetPrompt(_T("Finds text\nFind\nFind and replace")); }},
    {"ActionCaption", BindAction,
     [](RibbonKeptSizes& t) { t.Bars()->FindAction(kStacked)->SetCaption(_T("Cut it all")); }},
    {"ActionIcon", BindAction, [](RibbonKeptSizes& t) { t.Bars()->FindAction(kStacked)->SetIconId(kLarge); }},
    {"ActionUnbound", BindAction, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetAction(nullptr); }},
    {"OwnStyle", {}, [](RibbonKeptSizes& t) { t.Button(kLarge)->SetStyle(xtpButtonIcon); }},
    {"CustomStyle", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetCustomStyle(xtpButtonIcon); }},
    {"IconId", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetIconId(kLarge); }},
    {"CustomIconId", {}, [](RibbonKeptSizes& t) { t.Button(kNoIcon)->SetCustomIconId(kStacked); }},
    {"CommandId", {}, [](RibbonKeptSizes& t) { t.Button(kNoIcon)->SetID(kLarge); }},
    {"OwnIconSize", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetIconSize(CSize(24, 24)); }},
    {"Width", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetWidth(90); }},
    {"Copy",
     {},
     [](RibbonKeptSizes& t)
     {
         CXTPControlButton source;
         source.SetID(kNoIcon);
         source.SetCaption(_T("Find everything"));
         t.Button(kNoIcon)->Copy(&source);
     }},
    {"Hidden", {}, [](RibbonKeptSizes& t) { t.Button(kStacked)->SetVisible(FALSE); }},
    {"ReplacedAtItsPlace",
     {},
     [](RibbonKeptSizes& t)
     {
         t.m_pGroup->Remove(t.Button(kStacked2));
         CXTPControlButton source;
         source.SetID(kStacked2 + 10);
         source.SetCaption(_T("Copy formatting"));
         t.m_pGroup->InsertControlCopy(&source, 2);
     }},
    // The icons.
    {"LargeIconPlaced",
     {},
     [](RibbonKeptSizes& t)
     { cbtest::AddSolidIcon((UINT)kStacked, RGB(0, 0, 0), t.Images(), t.Ribbon()->GetLargeIconSize()); }},
    {"IconMadeInASet",
     {},
     [](RibbonKeptSizes& t) { t.Images()->GetIconSet(kStacked)->CreateIcon((UINT)t.Ribbon()->GetLargeIconSize().cx); }},
    {"IconPlaced", {}, [](RibbonKeptSizes& t) { cbtest::AddSolidIcon((UINT)kNoIcon, RGB(0, 0, 0), t.Images()); }},
    {"IconsRemoved", {}, [](RibbonKeptSizes& t) { t.Images()->RemoveAll(); }},
    {"IconSetEmptied", {}, [](RibbonKeptSizes& t) { t.Images()->GetIconSet(kStacked)->RemoveAll(); }},
    {"ImageListAdded", {}, [](RibbonKeptSizes& t) { t.Images()->AddImageList(t.MakeImageList(1), kNoIcon, TRUE); }},
    // The list is the caller's: it grows without the manager being told.
    {"ImageListGrown", [](RibbonKeptSizes& t) { t.Images()->AddImageList(t.MakeImageList(0), kNoIcon, TRUE); },
     [](RibbonKeptSizes& t) { t.AddToImageList(); }},
    // The paint manager's fonts and metrics.
    {"Font",
     {},
     [](RibbonKeptSizes& t)
     {
         LOGFONT lf = RegularFont(t.Theme());
         lf.lfHeight = -24;
         t.Theme()->SetFontIndirect(&lf);
     }},
    // Another face of the same height: the letters' widths change, no metric does.
    {"FontFace",
     [](RibbonKeptSizes& t)
     {
         LOGFONT lf = RegularFont(t.Theme());
         t.Theme()->SetFontIndirect(&lf); // the control height from this font
     },
     [](RibbonKeptSizes& t)
     {
         LOGFONT lf = RegularFont(t.Theme());
         const int nControlHeight = t.Theme()->m_nControlHeight;
         lstrcpyn(lf.lfFaceName, _T("Times New Roman"), LF_FACESIZE);
         t.Theme()->SetFontIndirect(&lf);
         EXPECT_EQ(t.Theme()->m_nControlHeight, nControlHeight);
     }},
    {"FontsRefreshed",
     {},
     [](RibbonKeptSizes& t)
     {
         t.Theme()->m_nCustomFontHeight = 24;
         t.Theme()->RefreshMetrics();
     }},
    {"SplitLargeCaption", {}, [](RibbonKeptSizes& t) { t.Theme()->m_bSplitLargeCaption = FALSE; }},
    {"CaptionSpacing", {}, [](RibbonKeptSizes& t) { t.Theme()->m_bEnableCaptionSpacing = TRUE; }},
    {"FixedControlHeight", {}, [](RibbonKeptSizes& t) { t.Theme()->m_nFixedControlHeight = 30; }},
    // The bar.
    {"TextBelowIcons", {}, [](RibbonKeptSizes& t) { t.Bars()->GetCommandBarsOptions()->bShowTextBelowIcons = TRUE; }},
    {"LargeIconSize", {}, [](RibbonKeptSizes& t) { t.Bars()->GetCommandBarsOptions()->szLargeIcons = CSize(48, 48); }},
    {"ButtonSize", {}, [](RibbonKeptSizes& t) { t.Ribbon()->SetButtonSize(CSize(30, 30)); }},
    // The group's caption and its popup button.
    {"GroupCaption",
     {},
     [](RibbonKeptSizes& t) { t.m_pGroup->SetCaption(_T("A caption far wider than the group's controls")); }},
    {"OptionButton", [](RibbonKeptSizes& t) { t.m_pGroup->SetCaption(_T("A caption wider than the controls")); },
     [](RibbonKeptSizes& t) { t.m_pGroup->ShowOptionButton(TRUE); }},
    {"PopupCaption",
     {},
     [](RibbonKeptSizes& t)
     { t.m_pGroup->GetControlGroupPopup()->SetCaption(_T("A collapsed group with a long caption")); },
     40},
    // A gallery, measured in every pass.
    {"GalleryWidth",
     [](RibbonKeptSizes& t)
     {
         CXTPControlGallery source;
         source.SetID(300);
         source.SetWidth(80);
         source.SetHeight(60);
         t.m_pGroup->InsertControlCopy(&source);
     },
     [](RibbonKeptSizes& t) { t.m_pGroup->GetAt(t.m_pGroup->GetCount() - 1)->SetWidth(120); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RibbonKeptSizes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KeptSizeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ribbontest
