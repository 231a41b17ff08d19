/*
 * Checks how command targets find handlers through their message maps and how they count
 * references. Small targets note each handler call in m_calls, and the tests call OnCmdMsg
 * directly with an ID and a code, so no window is needed. CFrameTarget offers a command to
 * m_pRouteFirst before its own map, which gives the tests a two-step route. Updates take the same
 * route through CCmdUI::DoUpdate, with CRecordingCmdUI keeping what the handlers set. The last
 * tests cover the reference count and the interfaces handed out by a target.
 */
#include "platform/framework/Afx.h"
#include "platform/win/ComBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The list view's click notification.
constexpr UINT kNmClick = 0U - 2U;

// The control IDs are adjacent, so ID_EDIT to ID_LIST also serves as a range of exactly two
// controls.
enum : UINT
{
    ID_OPEN = 100,
    ID_SAVE = 101,
    ID_PANE_FIRST = 244,
    ID_PANE_LAST = 252,
    ID_UNHANDLED = 300,
    ID_EDIT = 1001,
    ID_LIST = 1002,
};

// A CCmdUI that remembers what handlers asked for.
class CRecordingCmdUI : public CCmdUI
{
public:
    explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
    // DoUpdate also comes through here when it sets a state because no update handler did. The
    // base is called first so that it learns of the change too.
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_nEnabled = bOn;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCTSTR lpszText) override { m_text = lpszText; }
    // -1 differs from both TRUE and FALSE, so an item left alone can be told from a disabled one.
    int m_nEnabled = -1; // -1: never set
    int m_nCheck = -1;
    std::string m_text;
};

class CDocTarget : public CCmdTarget
{
public:
    std::vector<std::string> m_calls;
    // The result of OnSaveEx: FALSE lets the command travel on although the handler has run.
    BOOL m_bSaveExHandles = TRUE;

    void OnOpen() { m_calls.push_back("doc open"); }
    BOOL OnSaveEx(UINT nID)
    {
        m_calls.push_back("doc save " + std::to_string(nID));
        return m_bSaveExHandles;
    }
    // Sets only the check mark and asks for the routing to go on, so a later target can still
    // decide whether the item is enabled.
    void OnUpdateSave(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->ContinueRouting();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDocTarget, CCmdTarget)
    ON_COMMAND(ID_OPEN, &CDocTarget::OnOpen)
    ON_COMMAND_EX(ID_SAVE, &CDocTarget::OnSaveEx)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &CDocTarget::OnUpdateSave)
END_MESSAGE_MAP()

class CFrameTarget : public CCmdTarget
{
public:
    std::vector<std::string> m_calls;
    // Not owned. Null leaves only the frame's own map.
    CCmdTarget* m_pRouteFirst = nullptr;

    // Routes to the first target, then to its own map: the shape of a frame passing commands to
    // its active view or document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // All arguments are passed on unchanged, so commands, updates and mere handler queries
        // follow the same route. TRUE from the first target ends it there.
        if (m_pRouteFirst && m_pRouteFirst->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    void OnOpen() { m_calls.push_back("frame open"); }
    void OnSave() { m_calls.push_back("frame save"); }
    void OnPane(UINT nID) { m_calls.push_back("pane " + std::to_string(nID)); }
    // Does not ask to continue, so the update ends here.
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // Writes the ID into the text, which shows that one range handler sees which item it is
    // updating.
    void OnUpdatePane(CCmdUI* pCmdUI) { pCmdUI->SetText(std::to_string(pCmdUI->m_nID).c_str()); }
    void OnEditChange() { m_calls.push_back("edit change"); }
    void OnListDblClk() { m_calls.push_back("list dblclk"); }
    void OnControlRange(UINT nID) { m_calls.push_back("control " + std::to_string(nID)); }
    void OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_calls.push_back("list click from " + std::to_string(pNMHDR->idFrom));
        *pResult = 42;
    }

    DECLARE_MESSAGE_MAP()
};

// The table ties IDs and codes to handlers. EN_KILLFOCUS is mapped for both controls by one range
// entry, while the other control entries match a single ID.
BEGIN_MESSAGE_MAP(CFrameTarget, CCmdTarget)
    ON_COMMAND(ID_OPEN, &CFrameTarget::OnOpen)
    ON_COMMAND(ID_SAVE, &CFrameTarget::OnSave)
    ON_UPDATE_COMMAND_UI(ID_SAVE, &CFrameTarget::OnUpdateSave)
    ON_COMMAND_RANGE(ID_PANE_FIRST, ID_PANE_LAST, &CFrameTarget::OnPane)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PANE_FIRST, ID_PANE_LAST, &CFrameTarget::OnUpdatePane)
    ON_EN_CHANGE(ID_EDIT, &CFrameTarget::OnEditChange)
    ON_LBN_DBLCLK(ID_LIST, &CFrameTarget::OnListDblClk)
    ON_CONTROL_RANGE(EN_KILLFOCUS, ID_EDIT, ID_LIST, &CFrameTarget::OnControlRange)
    ON_NOTIFY(kNmClick, ID_LIST, &CFrameTarget::OnListClick)
END_MESSAGE_MAP()

// A derived map falls back to its base's entries.
class CMainTarget : public CFrameTarget
{
protected:
    // Not virtual: it replaces the base's handler only because the derived map is searched first.
    void OnOpen() { m_calls.push_back("main open"); }
    DECLARE_MESSAGE_MAP()
};

// Only ID_OPEN is listed, so ID_SAVE is found in CFrameTarget's map.
BEGIN_MESSAGE_MAP(CMainTarget, CFrameTarget)
    ON_COMMAND(ID_OPEN, &CMainTarget::OnOpen)
END_MESSAGE_MAP()

// A control that handles its own notifications.
class CListControl : public CCmdTarget
{
public:
    std::vector<std::string> m_calls;
    // TRUE makes the double-click handler report the notification as not handled.
    BOOL m_bPassOn = FALSE;

protected:
    void OnReflectedClick(NMHDR*, LRESULT* pResult)
    {
        m_calls.push_back("reflected click");
        *pResult = 7;
    }
    BOOL OnReflectedDblClk()
    {
        m_calls.push_back("reflected dblclk");
        return !m_bPassOn;
    }
    DECLARE_MESSAGE_MAP()
};

// Reflect entries name a code but no ID, as the notification is about the control itself.
BEGIN_MESSAGE_MAP(CListControl, CCmdTarget)
    ON_NOTIFY_REFLECT(kNmClick, &CListControl::OnReflectedClick)
    ON_CONTROL_REFLECT_EX(LBN_DBLCLK, &CListControl::OnReflectedDblClk)
END_MESSAGE_MAP()

TEST(MessageMap, CommandsGoToTheFirstTargetOnTheRouteThatHandlesThem)
{
    CDocTarget doc;
    CMainTarget frame;
    frame.m_pRouteFirst = &doc;

    EXPECT_TRUE(frame.OnCmdMsg(ID_OPEN, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc.m_calls, std::vector<std::string>{"doc open"});
    EXPECT_TRUE(frame.m_calls.empty());

    // ON_COMMAND_EX returning FALSE passes the command on.
    doc.m_bSaveExHandles = FALSE;
    // The overall result is still TRUE, because the frame's own entry handles the command after
    // the document has declined it.
    EXPECT_TRUE(frame.OnCmdMsg(ID_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc.m_calls.back(), "doc save 101");
    EXPECT_EQ(frame.m_calls, std::vector<std::string>{"frame save"});

    // Without the document, the most derived class's entry wins over the base's.
    frame.m_pRouteFirst = nullptr;
    EXPECT_TRUE(frame.OnCmdMsg(ID_OPEN, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(frame.m_calls.back(), "main open");
    // No map on the route has an entry for this ID, so the search ends with FALSE.
    EXPECT_FALSE(frame.OnCmdMsg(ID_UNHANDLED, CN_COMMAND, nullptr, nullptr));
}

TEST(MessageMap, RangesPassTheIdAndEndAtTheirBounds)
{
    // The IDs run from 243 to 253, one step outside each end. Only 244, 248 and 252 may leave a
    // trace.
    CFrameTarget frame;
    for (UINT nID : {ID_PANE_FIRST - 1u, 244u, 248u, 252u, ID_PANE_LAST + 1u})
        frame.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(frame.m_calls, (std::vector<std::string>{"pane 244", "pane 248", "pane 252"}));

    CRecordingCmdUI ui(250);
    EXPECT_TRUE(ui.DoUpdate(&frame, TRUE));
    EXPECT_EQ(ui.m_text, "250");
    EXPECT_EQ(ui.m_nEnabled, TRUE); // no update handler enabled it, but a command handler exists
}

TEST(MessageMap, ControlNotificationsMatchCodeAndId)
{
    CFrameTarget frame;
    // The low word carries the notification code and the high word the message it came with.
    EXPECT_TRUE(frame.OnCmdMsg(ID_EDIT, MAKELONG(EN_CHANGE, WM_COMMAND), nullptr, nullptr));
    // A high word of 0 means WM_COMMAND too.
    EXPECT_TRUE(frame.OnCmdMsg(ID_LIST, LBN_DBLCLK, nullptr, nullptr));
    EXPECT_FALSE(frame.OnCmdMsg(ID_LIST, EN_CHANGE, nullptr, nullptr));
    // 1002 is the last ID of the EN_KILLFOCUS range, so this also checks that the upper bound is
    // included.
    EXPECT_TRUE(frame.OnCmdMsg(ID_LIST, EN_KILLFOCUS, nullptr, nullptr));

    // kNmClick is 0xFFFFFFFE, and MAKELONG keeps only its low word, 0xFFFE. The entry must still
    // match that shortened code.
    NMHDR hdr = {nullptr, ID_LIST, (UINT)kNmClick};
    LRESULT result = 0;
    AFX_NOTIFY notify = {&result, &hdr};
    EXPECT_TRUE(frame.OnCmdMsg(ID_LIST, MAKELONG(kNmClick, WM_NOTIFY), &notify, nullptr));
    EXPECT_EQ(result, 42);
    // The same code as a WM_COMMAND notification, or from another control, is not handled.
    EXPECT_FALSE(frame.OnCmdMsg(ID_LIST, MAKELONG(kNmClick, WM_COMMAND), nullptr, nullptr));
    // The header still names ID_LIST, yet the call fails: the ID passed to OnCmdMsg decides, not
    // idFrom.
    EXPECT_FALSE(frame.OnCmdMsg(ID_EDIT, MAKELONG(kNmClick, WM_NOTIFY), &notify, nullptr));

    EXPECT_EQ(frame.m_calls,
              (std::vector<std::string>{"edit change", "list dblclk", "control 1002", "list click from 1002"}));
}

TEST(MessageMap, ReflectedNotificationsReachTheControlsOwnMap)
{
    CListControl list;
    NMHDR hdr = {nullptr, ID_LIST, (UINT)kNmClick};
    LRESULT result = 0;
    AFX_NOTIFY notify = {&result, &hdr};
    // Adding WM_REFLECT_BASE to the message selects the reflect entries. The ID is 0 here, since
    // they do not depend on it.
    EXPECT_TRUE(list.OnCmdMsg(0, MAKELONG(kNmClick, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr));
    EXPECT_EQ(result, 7);
    // Not reflected: the control's map has nothing for it.
    EXPECT_FALSE(list.OnCmdMsg(0, MAKELONG(kNmClick, WM_NOTIFY), &notify, nullptr));

    EXPECT_TRUE(list.OnCmdMsg(0, MAKELONG(LBN_DBLCLK, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr));
    list.m_bPassOn = TRUE;
    // The handler runs this time too, which is why the list below holds two double-clicks, but its
    // FALSE leaves the notification for others.
    EXPECT_FALSE(list.OnCmdMsg(0, MAKELONG(LBN_DBLCLK, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr));
    EXPECT_EQ(list.m_calls, (std::vector<std::string>{"reflected click", "reflected dblclk", "reflected dblclk"}));
}

TEST(CmdUI, DisablesItemsWithoutAnyHandlerOnlyWhenAsked)
{
    CFrameTarget frame;
    struct Case
    {
        UINT nID;
        BOOL bDisableIfNoHandler;
        int expectEnabled;
    };
    const Case cases[] = {
        {ID_UNHANDLED, TRUE, FALSE}, // no handler at all
        {ID_UNHANDLED, FALSE, -1},   // left alone
        {ID_OPEN, TRUE, TRUE},       // a command handler, no update handler
        {ID_SAVE, TRUE, FALSE},      // the update handler decides
        {ID_EDIT, TRUE, FALSE},      // a control notification is not a command handler
    };
    for (const Case& c : cases)
    {
        // A fresh object for each case, so that no state set for one ID carries over to the next.
        CRecordingCmdUI ui(c.nID);
        ui.DoUpdate(&frame, c.bDisableIfNoHandler);
        EXPECT_EQ(ui.m_nEnabled, c.expectEnabled) << c.nID;
    }
    EXPECT_TRUE(frame.m_calls.empty()) << "an update must not run command handlers";
}

TEST(CmdUI, ContinueRoutingLetsTheNextTargetUpdateTheItemToo)
{
    CDocTarget doc;
    CFrameTarget frame;
    frame.m_pRouteFirst = &doc;
    CRecordingCmdUI ui(ID_SAVE);
    EXPECT_TRUE(ui.DoUpdate(&frame, TRUE));
    EXPECT_EQ(ui.m_nCheck, 1);       // the document's handler
    EXPECT_EQ(ui.m_nEnabled, FALSE); // then the frame's
    // The request to continue counts for one handler only. The document raised it, and it is down
    // again once the frame's handler has run without asking.
    EXPECT_FALSE(ui.m_bContinueRouting);
}

TEST(CmdTarget, HandlerInfoReportsTheTargetWithoutCallingIt)
{
    CDocTarget doc;
    CFrameTarget frame;
    frame.m_pRouteFirst = &doc;
    // Passing this structure turns the call into a query: it is filled in and no handler runs.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(frame.OnCmdMsg(ID_OPEN, CN_COMMAND, nullptr, &info));
    // The document comes first on the route, so it is reported even though the frame maps the same
    // ID.
    EXPECT_EQ(info.pTarget, &doc);
    ASSERT_NE(info.pEntry, nullptr);
    EXPECT_EQ(info.pEntry->nID, (UINT)ID_OPEN);
    EXPECT_TRUE(doc.m_calls.empty());
}

TEST(CmdTarget, FinalReleaseDeletesTheObject)
{
    struct CCounted : CCmdTarget
    {
        // Points outside the object, so the test can still read the flag after the object has
        // deleted itself.
        bool* m_pDeleted;
        explicit CCounted(bool* pDeleted) : m_pDeleted(pDeleted) {}
        ~CCounted() override { *m_pDeleted = true; }
    };
    bool bDeleted = false;
    auto* pObject = new CCounted(&bDeleted);
    // A new target starts with a count of 1. External and internal calls work on the same counter,
    // so the values go 2, 3, 2, 1 and finally 0, which deletes the object.
    EXPECT_EQ(pObject->ExternalAddRef(), 2u);
    EXPECT_EQ(pObject->InternalAddRef(), 3u);
    EXPECT_EQ(pObject->ExternalRelease(), 2u);
    EXPECT_EQ(pObject->InternalRelease(), 1u);
    EXPECT_FALSE(bDeleted);
    EXPECT_EQ(pObject->ExternalRelease(), 0u);
    EXPECT_TRUE(bDeleted);
}

TEST(CmdTarget, ExternalQueryInterfaceHandsOutCountedInterfacesItImplements)
{
    // One interface, counted by its target.
    struct CTarget : CCmdTarget
    {
        // A separate interface object inside the target. It forwards all three calls to its owner,
        // so references to the interface keep the target's count.
        struct XUnknown : IUnknown
        {
            CTarget* m_pOwner = nullptr;
            STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
            {
                return (HRESULT)m_pOwner->ExternalQueryInterface(&riid, ppv);
            }
            STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->ExternalAddRef(); }
            STDMETHODIMP_(ULONG) Release() override { return m_pOwner->ExternalRelease(); }
        } m_xUnknown;
        // The nested object has no implicit link to the target around it, so the pointer must be
        // set before the interface is used.
        CTarget() { m_xUnknown.m_pOwner = this; }
        // Only looks the interface up and does not count. The reference is added by
        // ExternalQueryInterface, as the counts below show.
        IUnknown* GetInterface(const void* iid) override
        {
            return IsEqualIID(*static_cast<const IID*>(iid), IID_IUnknown) ? &m_xUnknown : nullptr;
        }
    } target;

    // Starts as a non-null pointer, so the check below proves that a failed query clears it.
    void* pv = &target;
    EXPECT_EQ((HRESULT)target.ExternalQueryInterface(&IID_IDispatch, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    // A failed query must not add a reference, or the target's count would never return to its
    // start.
    EXPECT_EQ(target.m_dwRef, 1);
    EXPECT_EQ((HRESULT)target.ExternalQueryInterface(&IID_IUnknown, nullptr), E_POINTER);

    ASSERT_EQ((HRESULT)target.ExternalQueryInterface(&IID_IUnknown, &pv), S_OK);
    EXPECT_EQ(pv, &target.m_xUnknown);
    EXPECT_EQ(target.m_dwRef, 2);
    IUnknown* pUnknown = static_cast<IUnknown*>(pv);
    // Raises the count from 2 to 3, and the two releases bring it back to 1. It must not reach 0
    // here, because the final release deletes the object and this target is a local variable.
    EXPECT_EQ(pUnknown->QueryInterface(IID_IUnknown, &pv), S_OK);
    EXPECT_EQ(pUnknown->Release(), 2u);
    EXPECT_EQ(pUnknown->Release(), 1u);

    // A plain target implements none.
    CCmdTarget plain;
    EXPECT_EQ((HRESULT)plain.ExternalQueryInterface(&IID_IUnknown, &pv), E_NOINTERFACE);
}

} // namespace
