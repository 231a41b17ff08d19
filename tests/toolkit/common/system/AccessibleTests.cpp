// The accessibility mix-in: child ids from variants, the interface part's forwarding, reference
// counting through the owner, and the run-time bound user32 and oleacc functions.
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/system/XTPAccessible.h"

#include "platform/kernel/UserModules.h"
#include "platform/win/UserTesting.h"

#include <sstream>
#include <string>
#include <vector>

using namespace tktest;

namespace
{

// Sets the type only. The caller fills the value member that belongs to that type before anything
// reads it.
VARIANT Var(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

// Two special results must stay apart: 0 means the object itself, and -1 means that no child id
// could be read. An empty variant gives 0, while a null reference, an unsupported type or too long
// a chain of references gives -1.
TEST(AccessibleChildId, FollowsTheVariantsTypeAndAFewReferences)
{
    // The by-reference cases point at these locals, so they must live as long as the table.
    LONG l = 41;
    SHORT s = -3;
    VARIANT inner = Var(VT_I2);
    inner.iVal = 5;
    VARIANT byRefVariant = Var(VT_BYREF | VT_VARIANT);
    byRefVariant.pvarVal = &inner;
    // The table holds a copy of this variant, but the copy points at this local, which points at
    // itself. The walk never reaches a value, so only the limit on references ends it.
    VARIANT self = Var(VT_BYREF | VT_VARIANT);
    self.pvarVal = &self;

    struct Case
    {
        const char* name;
        VARIANT v;
        LONG expect;
    };
    std::vector<Case> cases = {
        {"empty: the object itself", Var(VT_EMPTY), 0},
        {"I4", Var(VT_I4), 7},
        {"I2", Var(VT_I2), -2},
        {"I4 by reference", Var(VT_BYREF | VT_I4), 41},
        {"I2 by reference", Var(VT_BYREF | VT_I2), -3},
        {"I4 by null reference", Var(VT_BYREF | VT_I4), -1},
        {"variant by reference wrapping I2 5", byRefVariant, 5},
        {"variant by null reference", Var(VT_BYREF | VT_VARIANT), -1},
        {"BSTR", Var(VT_BSTR), -1},
        {"a variant that refers to itself", self, -1},
    };
    // Values are filled in by position, so inserting or moving a row above means changing these
    // indexes too. Row 6 came with its pointer already set, and row 9 likewise.
    cases[1].v.lVal = 7;
    cases[2].v.iVal = -2;
    cases[3].v.plVal = &l;
    cases[4].v.piVal = &s;
    cases[5].v.plVal = nullptr;
    cases[7].v.pvarVal = nullptr;
    cases[8].v.bstrVal = nullptr;
    for (const Case& c : cases)
        EXPECT_EQ(CXTPAccessible::VariantToChildId(&c.v), c.expect) << c.name;
    EXPECT_EQ(CXTPAccessible::VariantToChildId(nullptr), -1);

    // A chain as deep as allowed still gives its value; one step deeper gives -1.
    std::vector<VARIANT> chain(CXTPAccessible::kMaxVariantReferences + 2, Var(VT_BYREF | VT_VARIANT));
    // The value sits in the last element, at index kMaxVariantReferences + 1. Starting from
    // chain[1] takes exactly kMaxVariantReferences steps to reach it, and starting from chain[0]
    // takes one more. With a limit of 3 there would be five elements, and chain[1] would reach
    // chain[4] in three steps.
    chain.back() = Var(VT_I4);
    chain.back().lVal = 9;
    // The links are addresses of elements, so the vector must not grow once they are set.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].pvarVal = &chain[i + 1];
    EXPECT_EQ(CXTPAccessible::VariantToChildId(&chain[1]), 9);
    EXPECT_EQ(CXTPAccessible::VariantToChildId(&chain[0]), -1);
}

// Records each operation's name and arguments, and answers 0x100 + the operation's number.
class CRecordingAccessible : public CXTPAccessible
{
public:
    // One entry per call, in call order, which lets the test pair them with its table by index.
    std::vector<std::string> m_calls;

    // Gives type and value, so a VT_I4 variant holding 3 reads "v3:3". It reads lVal whatever the
    // type, so callers should pass a variant that has it set.
    static std::string Arg(const VARIANT& v) { return "v" + std::to_string(v.vt) + ":" + std::to_string(v.lVal); }
    static std::string Arg(LONG n) { return std::to_string(n); }
    // Prints the address and not what it points to. Equal text therefore means that the very same
    // out pointer came through, and a null BSTR is handled like any other pointer.
    static std::string Arg(const void* p)
    {
        std::ostringstream s;
        s << p;
        return s.str();
    }

    // Joins the operation number and the arguments with spaces, so AccessibleNavigate(-7, v, &out)
    // becomes "18 -7 v3:3 " and the address of out. The fold over the comma operator keeps the
    // arguments in order, so swapped ones show up. The result, 0x112 for operation 18, differs for
    // each operation and shows that the return value is passed back as well.
    template <class... A>
    HRESULT Log(int nOperation, const A&... args)
    {
        std::string call = std::to_string(nOperation);
        ((call += " " + Arg(args)), ...);
        m_calls.push_back(call);
        return 0x100 + nOperation;
    }

    // The numbers run from 2 without gaps, in the order in which the forwarding test makes its
    // calls; that test works out its expected results from this.
    HRESULT GetAccessibleParent(IDispatch** a) override { return Log(2, a); }
    HRESULT GetAccessibleChildCount(LONG* a) override { return Log(3, a); }
    HRESULT GetAccessibleChild(VARIANT a, IDispatch** b) override { return Log(4, a, b); }
    HRESULT GetAccessibleName(VARIANT a, BSTR* b) override { return Log(5, a, b); }
    HRESULT GetAccessibleValue(VARIANT a, BSTR* b) override { return Log(6, a, b); }
    HRESULT GetAccessibleDescription(VARIANT a, BSTR* b) override { return Log(7, a, b); }
    HRESULT GetAccessibleRole(VARIANT a, VARIANT* b) override { return Log(8, a, b); }
    HRESULT GetAccessibleState(VARIANT a, VARIANT* b) override { return Log(9, a, b); }
    HRESULT GetAccessibleHelp(VARIANT a, BSTR* b) override { return Log(10, a, b); }
    HRESULT GetAccessibleHelpTopic(BSTR* a, VARIANT b, LONG* c) override { return Log(11, a, b, c); }
    HRESULT GetAccessibleKeyboardShortcut(VARIANT a, BSTR* b) override { return Log(12, a, b); }
    HRESULT GetAccessibleFocus(VARIANT* a) override { return Log(13, a); }
    HRESULT GetAccessibleSelection(VARIANT* a) override { return Log(14, a); }
    HRESULT GetAccessibleDefaultAction(VARIANT a, BSTR* b) override { return Log(15, a, b); }
    HRESULT AccessibleSelect(LONG a, VARIANT b) override { return Log(16, a, b); }
    HRESULT AccessibleLocation(LONG* a, LONG* b, LONG* c, LONG* d, VARIANT e) override
    {
        return Log(17, a, b, c, d, e);
    }
    HRESULT AccessibleNavigate(LONG a, VARIANT b, VARIANT* c) override { return Log(18, a, b, c); }
    HRESULT AccessibleHitTest(LONG a, LONG b, VARIANT* c) override { return Log(19, a, b, c); }
    HRESULT AccessibleDoDefaultAction(VARIANT a) override { return Log(20, a); }
    HRESULT PutAccessibleName(VARIANT a, BSTR b) override { return Log(21, a, b); }
    HRESULT PutAccessibleValue(VARIANT a, BSTR b) override { return Log(22, a, b); }
};

// Calls go in through the interface part and come out in the recording overrides. A method wired
// to the wrong operation changes the number, and a lost or swapped argument changes the text.
TEST(Accessible, EachInterfaceMethodReachesItsOperationWithTheSameArguments)
{
    CRecordingAccessible acc;
    IAccessible* pAcc = &acc.m_xAccessible;
    VARIANT v = Var(VT_I4);
    v.lVal = 3;
    // The out variables serve only for their addresses, since the recording overrides write
    // nothing to them.
    IDispatch* pDisp = nullptr;
    BSTR bstr = nullptr;
    LONG l1 = 0, l2 = 0, l3 = 0, l4 = 0;
    VARIANT out = Var(VT_EMPTY);
    using R = CRecordingAccessible;
    const std::string sv = R::Arg(v);

    // Elements of a braced list are evaluated from first to last, so the calls are made in table
    // order and row i matches m_calls[i]. Keep the rows in order of operation number.
    const std::vector<std::pair<HRESULT, std::string>> calls = {
        {pAcc->get_accParent(&pDisp), "2 " + R::Arg(&pDisp)},
        {pAcc->get_accChildCount(&l1), "3 " + R::Arg(&l1)},
        {pAcc->get_accChild(v, &pDisp), "4 " + sv + " " + R::Arg(&pDisp)},
        {pAcc->get_accName(v, &bstr), "5 " + sv + " " + R::Arg(&bstr)},
        {pAcc->get_accValue(v, &bstr), "6 " + sv + " " + R::Arg(&bstr)},
        {pAcc->get_accDescription(v, &bstr), "7 " + sv + " " + R::Arg(&bstr)},
        {pAcc->get_accRole(v, &out), "8 " + sv + " " + R::Arg(&out)},
        {pAcc->get_accState(v, &out), "9 " + sv + " " + R::Arg(&out)},
        {pAcc->get_accHelp(v, &bstr), "10 " + sv + " " + R::Arg(&bstr)},
        {pAcc->get_accHelpTopic(&bstr, v, &l1), "11 " + R::Arg(&bstr) + " " + sv + " " + R::Arg(&l1)},
        {pAcc->get_accKeyboardShortcut(v, &bstr), "12 " + sv + " " + R::Arg(&bstr)},
        {pAcc->get_accFocus(&out), "13 " + R::Arg(&out)},
        {pAcc->get_accSelection(&out), "14 " + R::Arg(&out)},
        {pAcc->get_accDefaultAction(v, &bstr), "15 " + sv + " " + R::Arg(&bstr)},
        {pAcc->accSelect(6, v), "16 6 " + sv},
        {pAcc->accLocation(&l1, &l2, &l3, &l4, v),
         "17 " + R::Arg(&l1) + " " + R::Arg(&l2) + " " + R::Arg(&l3) + " " + R::Arg(&l4) + " " + sv},
        {pAcc->accNavigate(-7, v, &out), "18 -7 " + sv + " " + R::Arg(&out)},
        {pAcc->accHitTest(10, 20, &out), "19 10 20 " + R::Arg(&out)},
        {pAcc->accDoDefaultAction(v), "20 " + sv},
        {pAcc->put_accName(v, bstr), "21 " + sv + " " + R::Arg(bstr)},
        {pAcc->put_accValue(v, bstr), "22 " + sv + " " + R::Arg(bstr)},
    };
    // Stops here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(acc.m_calls.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(acc.m_calls[i], calls[i].second);
        // Row 0 is operation 2, hence 0x102; row 16 is operation 18 and expects 0x112.
        EXPECT_EQ(calls[i].first, (HRESULT)(0x102 + i));
    }
}

TEST(Accessible, TheBaseAnswersNotImplementedButFalseForFocusAndSelection)
{
    CXTPAccessible acc;
    IAccessible* pAcc = &acc.m_xAccessible;
    VARIANT v = Var(VT_EMPTY);
    IDispatch* pDisp = nullptr;
    BSTR bstr = nullptr;
    LONG l = 0;
    VARIANT out = Var(VT_EMPTY);
    // The calls run while the array is being built; the index printed on failure is the position
    // in this list.
    const HRESULT notImplemented[] = {
        pAcc->get_accParent(&pDisp),
        pAcc->get_accChildCount(&l),
        pAcc->get_accChild(v, &pDisp),
        pAcc->get_accName(v, &bstr),
        pAcc->get_accValue(v, &bstr),
        pAcc->get_accDescription(v, &bstr),
        pAcc->get_accRole(v, &out),
        pAcc->get_accState(v, &out),
        pAcc->get_accHelp(v, &bstr),
        pAcc->get_accHelpTopic(&bstr, v, &l),
        pAcc->get_accKeyboardShortcut(v, &bstr),
        pAcc->get_accDefaultAction(v, &bstr),
        pAcc->accSelect(1, v),
        pAcc->accLocation(&l, &l, &l, &l, v),
        pAcc->accNavigate(1, v, &out),
        pAcc->accHitTest(1, 1, &out),
        pAcc->accDoDefaultAction(v),
        pAcc->put_accName(v, bstr),
        pAcc->put_accValue(v, bstr),
        // IDispatch is not offered.
        pAcc->GetTypeInfoCount(nullptr),
        pAcc->GetTypeInfo(0, 0, nullptr),
        pAcc->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr),
        pAcc->Invoke(0, IID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr),
    };
    for (size_t i = 0; i < std::size(notImplemented); ++i)
        EXPECT_EQ(notImplemented[i], E_NOTIMPL) << i;
    // S_FALSE is a success code, so a caller that tests with SUCCEEDED sees no error here, unlike
    // with the E_NOTIMPL answers above.
    EXPECT_EQ(pAcc->get_accFocus(&out), S_FALSE);
    EXPECT_EQ(pAcc->get_accSelection(&out), S_FALSE);
}

// A command target with the accessibility part, as bars and controls are.
class CAccessibleOwner : public CCmdTarget, public CXTPAccessible
{
public:
    // Names the object that holds the reference count and answers queries for the interface part.
    CCmdTarget* GetCmdTarget() override { return this; }
    // Hands out the interface part without adding a reference; the query that asks for it does the
    // counting. IDispatch and IUnknown lead to the same pointer because IAccessible derives from
    // both.
    IUnknown* GetInterface(const void* iid) override
    {
        const IID& riid = *static_cast<const IID*>(iid);
        if (IsEqualIID(riid, IID_IAccessible) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IUnknown))
            return &m_xAccessible;
        return nullptr;
    }
};

// A command target starts with a count of 1. AddRef makes it 2 and the successful query 3, while
// the failed query clears the pointer and leaves the count alone. The two releases bring it back
// to 1; it must not reach 0, where a command target deletes itself, since this owner is on the
// stack.
TEST(Accessible, ReferencesAndQueriesGoToTheOwnersCommandTarget)
{
    CAccessibleOwner owner;
    IAccessible* pAcc = &owner.m_xAccessible;
    EXPECT_EQ(pAcc->AddRef(), 2u);
    EXPECT_EQ(owner.m_dwRef, 2);

    void* pv = nullptr;
    ASSERT_EQ(pAcc->QueryInterface(IID_IAccessible, &pv), S_OK);
    EXPECT_EQ(pv, pAcc);
    EXPECT_EQ(owner.m_dwRef, 3);
    EXPECT_EQ(pAcc->QueryInterface(IID_NULL, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(pAcc->Release(), 2u);
    EXPECT_EQ(pAcc->Release(), 1u);
}

TEST(Accessible, WithoutAnOwnerTheInterfaceCountsNothingAndOffersNothing)
{
    CXTPAccessible acc;
    IAccessible* pAcc = &acc.m_xAccessible;
    EXPECT_EQ(pAcc->AddRef(), 0u);
    EXPECT_EQ(pAcc->Release(), 0u);
    // Starts out non-null so that the check below proves that the failed query cleared it.
    void* pv = &acc;
    EXPECT_EQ(pAcc->QueryInterface(IID_IAccessible, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    // With nowhere to store a result, the query must still fail in the ordinary way and not write
    // through the null pointer.
    EXPECT_EQ(pAcc->QueryInterface(IID_IAccessible, nullptr), E_NOINTERFACE);
}

TEST(Accessible, EventsGoToNotifyWinEventWhereUser32HasIt)
{
    // Just a recognisable value to compare in the record; no window is created for it.
    HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242));
    {
        CXTPAccessible acc;
        acc.AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, 3);
    }
    const std::vector<plat::WinEventRecord> events = plat::WinEventRecords();
    // Fatal on a mismatch, because the lines below read events[0].
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, (DWORD)EVENT_OBJECT_FOCUS);
    EXPECT_EQ(events[0].hwnd, hwnd);
    EXPECT_EQ(events[0].idObject, OBJID_CLIENT);
    EXPECT_EQ(events[0].idChild, 3);

    // A user32 without the function: nothing happens.
    plat::InstallFakeModule("user32.dll", {});
    {
        // A new object has to look the function up again. If the binding were shared with the
        // first object, this call would still be recorded and the final count would be 2.
        CXTPAccessible acc;
        acc.AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, 4);
    }
    // Removed before the last check, so that later cases do not run with the empty user32.
    plat::RemoveFakeModule("user32.dll");
    EXPECT_EQ(plat::WinEventRecords().size(), 1u);
}

// Counts calls that reach the fakes, not lookups of the functions.
int g_nFromWindowCalls = 0;
int g_nFromObjectCalls = 0;

// Returns the object id disguised as a pointer, so the test can see that the argument arrived and
// that the result came back. The pointer is only ever compared, never followed.
HRESULT WINAPI FakeAccessibleObjectFromWindow(HWND, DWORD dwId, REFIID, void** ppv)
{
    ++g_nFromWindowCalls;
    *ppv = reinterpret_cast<void*>(static_cast<uintptr_t>(dwId));
    return S_OK;
}

// Returns wParam + 1, so 41 in gives 42 out, a value that could not come from a failed call.
LRESULT WINAPI FakeLresultFromObject(REFIID, WPARAM wParam, LPUNKNOWN)
{
    ++g_nFromObjectCalls;
    return (LRESULT)wParam + 1;
}

TEST(Accessible, OleaccIsOptionalAndEachFunctionIsBoundOnce)
{
    // The counts are the program's: this case counts from nothing, whatever ran before it.
    g_nFromWindowCalls = 0;
    g_nFromObjectCalls = 0;
    {
        // No fake library is installed yet, so both wrappers must report E_FAIL without calling
        // anything. The object lives only in this block, and the checks below start with a new
        // one.
        CXTPAccessible acc;
        void* pv = nullptr;
        EXPECT_EQ(acc.AccessibleObjectFromWindow(nullptr, 0, IID_IAccessible, &pv), E_FAIL);
        EXPECT_EQ(acc.LresultFromObject(IID_IAccessible, 0, nullptr), (LRESULT)E_FAIL);
    }

    plat::InstallFakeModule("oleacc.dll",
                            {{"AccessibleObjectFromWindow", reinterpret_cast<void*>(&FakeAccessibleObjectFromWindow)},
                             {"LresultFromObject", reinterpret_cast<void*>(&FakeLresultFromObject)}});
    // Created after the fake library is in place; its first calls find the functions there.
    CXTPAccessible acc;
    void* pv = nullptr;
    EXPECT_EQ(acc.AccessibleObjectFromWindow(nullptr, 7, IID_IAccessible, &pv), S_OK);
    EXPECT_EQ(pv, reinterpret_cast<void*>(7));
    EXPECT_EQ(acc.LresultFromObject(IID_IAccessible, 41, nullptr), 42);
    // Bound on first use: the functions are still called once the library is gone from the table.
    plat::RemoveFakeModule("oleacc.dll");
    // New arguments, 8 here and 1 below, show that these are real calls and not remembered
    // results.
    EXPECT_EQ(acc.AccessibleObjectFromWindow(nullptr, 8, IID_IAccessible, &pv), S_OK);
    EXPECT_EQ(acc.LresultFromObject(IID_IAccessible, 1, nullptr), 2);
    // Two calls each, one before and one after the library was removed. The failed attempts at the
    // start never reached the fakes and so do not count.
    EXPECT_EQ(g_nFromWindowCalls, 2);
    EXPECT_EQ(g_nFromObjectCalls, 2);
}

} // namespace
