// Counted wide strings, variants, and the accessibility events NotifyWinEvent records.
#include "platform/win/OleAcc.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace
{

TEST(Bstr, KeepsItsLengthBeforeTheCharactersAndATerminatorAfter)
{
    BSTR bstr = SysAllocString(L"abc");
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(SysStringLen(bstr), 3u);
    // The byte length is the character count times the size of OLECHAR, and it leaves out the
    // terminator.
    EXPECT_EQ(SysStringByteLen(bstr), 3u * sizeof(OLECHAR));
    EXPECT_STREQ(bstr, L"abc");
    SysFreeString(bstr);

    // Embedded zeros count; a null source gives room to fill.
    const OLECHAR text[] = {L'a', 0, L'b'};
    // The array has no terminator of its own. The explicit length carries the copy past the zero
    // at index 1, and the function adds the terminator found at index 3.
    bstr = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(bstr), 3u);
    EXPECT_EQ(bstr[2], L'b');
    EXPECT_EQ(bstr[3], 0);
    SysFreeString(bstr);
    bstr = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(SysStringLen(bstr), 2u);
    SysFreeString(bstr);

    // Null is a valid BSTR that counts as empty: it has length 0 and may be freed.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Variant, ClearFreesWhatItOwnsOnly)
{
    // Lives on the stack, so Release only counts and never deletes.
    struct CCounted : IUnknown
    {
        ULONG m_nRef = 1;
        STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
        STDMETHODIMP_(ULONG) Release() override { return --m_nRef; }
    } unknown;

    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);
    v.vt = VT_UNKNOWN;
    // The variant takes over the single reference without an AddRef. Clearing it must therefore
    // release exactly once, taking the count from 1 to 0.
    v.punkVal = &unknown;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(unknown.m_nRef, 0u);

    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(L"freed"); // the leak check sees it go
    VariantClear(&v);

    // A reference belongs to someone else.
    LONG value = 4;
    // With VT_BYREF the variant holds only a pointer, so clearing resets the type and leaves the
    // pointed-to value alone.
    v.vt = VT_BYREF | VT_I4;
    v.plVal = &value;
    VariantClear(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(WinEvents, NotifyWinEventIsBoundFromUser32AndRecordsEachEvent)
{
    using PFNNOTIFY = void (*)(DWORD, HWND, LONG, LONG);
    HMODULE hUser32 = GetModuleHandleA("user32.dll");
    ASSERT_NE(hUser32, nullptr);
    auto pfn = reinterpret_cast<PFNNOTIFY>(reinterpret_cast<void*>(GetProcAddress(hUser32, "NotifyWinEvent")));
    ASSERT_NE(pfn, nullptr);
    // No window is created: the value only has to come back unchanged in the record.
    HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    pfn(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, 3);
    // One event goes through the looked-up pointer and one through a direct call; both must land
    // in the same list, in call order.
    NotifyWinEvent(EVENT_OBJECT_SHOW, nullptr, OBJID_WINDOW, CHILDID_SELF);
    const std::vector<plat::WinEventRecord> events = plat::WinEventRecords();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, (DWORD)EVENT_OBJECT_FOCUS);
    EXPECT_EQ(events[0].hwnd, hwnd);
    EXPECT_EQ(events[0].idObject, OBJID_CLIENT);
    EXPECT_EQ(events[0].idChild, 3);
    EXPECT_EQ(events[1].event, (DWORD)EVENT_OBJECT_SHOW);
    // Emptying the list keeps these two events from being counted by whatever runs next. The copy
    // in events is not affected.
    plat::ClearWinEventRecords();
    EXPECT_TRUE(plat::WinEventRecords().empty());
}

TEST(Guid, IdsCompareByValue)
{
    IID copy = IID_IAccessible;
    EXPECT_TRUE(IsEqualIID(copy, IID_IAccessible));
    // Flipping one bit of the last byte must be enough to make the ids differ, so the comparison
    // has to reach the end of the structure.
    copy.Data4[7] ^= 1;
    EXPECT_FALSE(IsEqualIID(copy, IID_IAccessible));
    EXPECT_FALSE(IsEqualIID(IID_IUnknown, IID_IDispatch));
}

} // namespace
