/*
 * Checks the platform layer's versions of Win32 services: virtual memory, global memory blocks,
 * the clipboard, host lookup and sounds. The tests call the Win32 functions and use plat hooks to
 * stand in for the outside world, such as the desktop's text, the host's addresses or a sound that
 * takes time. These hooks and the recorded sounds are shared by the whole process, so a test that
 * changes a hook sets it back before it ends.
 */
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinBase.h"
#include "platform/kernel/WinSock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Makes a movable block with the text and its terminator. Movable is the kind the clipboard takes,
// and a successful SetClipboardData makes the block the clipboard's, so the tests do not free it.
HGLOBAL GlobalText(const std::string& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

// Copies the text out before unlocking and leaves the block to its owner. A null handle gives
// "<null>", so a missing format shows up as a failed comparison instead of a crash.
std::string TextOf(HANDLE h)
{
    if (!h)
        return "<null>";
    std::string text(static_cast<const char*>(GlobalLock(h)));
    GlobalUnlock(h);
    return text;
}

// Walks the list up to its null end. inet_ntoa reuses its buffer, so each result is copied into a
// string before the next call.
std::vector<std::string> Addresses(const hostent* host)
{
    std::vector<std::string> out;
    for (char** a = host->h_addr_list; *a; ++a)
    {
        in_addr addr;
        std::memcpy(&addr.S_un.S_addr, *a, 4);
        out.push_back(inet_ntoa(addr));
    }
    return out;
}

} // namespace

// Takes one region through reserving, committing, decommitting and releasing, then places a new
// one at the same address.
TEST(VirtualMemory, PagesAreCommittedZeroedDecommittedAndReleasedWithinTheirRegion)
{
    const SIZE_T size = 1024 * 1024;
    auto* base = static_cast<BYTE*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % (64 * 1024), 0u) << "aligned to the granularity";

    // A page in the middle, asked for from inside it: the page's start comes back.
    BYTE* page = static_cast<BYTE*>(VirtualAlloc(base + 8192 + 10, 100, MEM_COMMIT, PAGE_READWRITE));
    // The request began at offset 8202, which rounds down to the page at 8192; its 100 bytes end
    // inside that page.
    ASSERT_EQ(page, base + 8192);
    // The OR is zero only if both the first and the last byte of the page are.
    EXPECT_EQ(page[0] | page[4095], 0);
    page[10] = 7;
    EXPECT_EQ(VirtualAlloc(page, 4096, MEM_COMMIT, PAGE_READWRITE), page);
    EXPECT_EQ(page[10], 7) << "committing again keeps the contents";
    EXPECT_TRUE(VirtualFree(page, 4096, MEM_DECOMMIT));
    ASSERT_EQ(VirtualAlloc(page, 4096, MEM_COMMIT, PAGE_READWRITE), page);
    EXPECT_EQ(page[10], 0) << "decommitted pages come back zeroed";

    // Outside any region, or past its end.
    EXPECT_EQ(VirtualAlloc(base + size - 4096, 8192, MEM_COMMIT, PAGE_READWRITE), nullptr);
    // The request started one page before the region's end but wanted two pages.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
    // A region is released whole, by its base and no size.
    EXPECT_FALSE(VirtualFree(page, 0, MEM_RELEASE));
    EXPECT_FALSE(VirtualFree(base, size, MEM_RELEASE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    EXPECT_FALSE(VirtualFree(base, 0, MEM_RELEASE)) << "already released";

    // The address given is where the region goes (here, where the one above was).
    auto* again = static_cast<BYTE*>(VirtualAlloc(base + 100, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    // base + 100 is rounded down to the 64 KB granularity, which gives base again.
    ASSERT_EQ(again, base);
    // The byte at the address first asked for lies inside the region and can be written, as the
    // region was committed in the same call.
    again[100] = 1;
    EXPECT_EQ(VirtualAlloc(base, 4096, MEM_RESERVE, PAGE_READWRITE), nullptr) << "taken";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
    EXPECT_TRUE(VirtualFree(again, 0, MEM_RELEASE));

    // Bad requests.
    EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_RESERVE, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 4096, MEM_RESERVE, 0x40), nullptr);
    // Neither reserving nor committing was asked for.
    EXPECT_EQ(VirtualAlloc(nullptr, 4096, 0, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(VirtualMemory, LargePageRegionsAreWholeLargePagesAlignedToTheirSize)
{
    const SIZE_T large = GetLargePageMinimum();
    ASSERT_GT(large, 0u);
    // One small page more than a large page is no whole number of large pages, so it is refused.
    EXPECT_EQ(VirtualAlloc(nullptr, large + 4096, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, large, MEM_RESERVE | MEM_LARGE_PAGES, PAGE_READWRITE), nullptr)
        << "reserved and committed at once";
    auto* base = static_cast<BYTE*>(
        VirtualAlloc(nullptr, 2 * large, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % large, 0u);
    EXPECT_EQ(base[0] | base[2 * large - 1], 0);
    base[2 * large - 1] = 3;
    EXPECT_EQ(base[2 * large - 1], 3);
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(GlobalMemory, MovableBlocksLockCountAndResize)
{
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 10u);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), h); // a movable block's handle is not its address
    EXPECT_EQ(p[9], 0);                  // zero-initialised
    // Locking again returns the same address and raises the count to 2. The first unlock brings it
    // to 1 and returns true, the second to 0 and returns false.
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_TRUE(GlobalUnlock(h));  // still locked once
    EXPECT_FALSE(GlobalUnlock(h)); // now unlocked
    // False also stands for failure, so NO_ERROR is what marks this as the normal last unlock.
    EXPECT_EQ(GetLastError(), (DWORD)NO_ERROR);
    EXPECT_EQ(GlobalHandle(p), h);
    // From here on the returned handle is used, since resizing need not give back the old one.
    HGLOBAL bigger = GlobalReAlloc(h, 100, GMEM_MOVEABLE);
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(GlobalSize(bigger), 100u);
    // Null means success here; a failed free returns the handle.
    EXPECT_EQ(GlobalFree(bigger), nullptr);
    EXPECT_EQ(GlobalFree(bigger), bigger); // already freed: the handle comes back
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

    HGLOBAL fixed = GlobalAlloc(GPTR, 4);
    EXPECT_EQ(GlobalLock(fixed), fixed);             // a fixed block's handle is its address
    // Without GMEM_MOVEABLE the block would have to grow from 4 to 64 bytes where it stands.
    EXPECT_EQ(GlobalReAlloc(fixed, 64, 0), nullptr); // may not move
    EXPECT_EQ(LocalFree(fixed), nullptr);
}

TEST(Clipboard, HoldsFormatsAndSynthesizesText)
{
    // Not a real window: the value is merely stored and compared.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLIPBOARD_NOT_OPEN);
    const DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    const UINT custom = RegisterClipboardFormat("Vexbane Entities");
    EXPECT_GE(custom, 0xC000u);
    // Names are matched without regard to case, and the first spelling is the one reported below.
    EXPECT_EQ(RegisterClipboardFormat("VEXBANE entities"), custom);
    EXPECT_NE(RegisterClipboardFormat("Other"), custom);
    char name[64];
    EXPECT_EQ(GetClipboardFormatName(custom, name, sizeof name), 16);
    EXPECT_STREQ(name, "Vexbane Entities");

    EXPECT_NE(SetClipboardData(CF_TEXT, GlobalText("caf\xC3\xA9")), nullptr);
    EXPECT_NE(SetClipboardData(custom, GlobalText("entity data")), nullptr);
    EXPECT_TRUE(CloseClipboard());
    // Emptying and setting two formats between one open and close count as a single change.
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence + 1);

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(custom));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    // Two formats were set; CF_OEMTEXT and CF_UNICODETEXT are derived from CF_TEXT and counted as
    // well.
    EXPECT_EQ(CountClipboardFormats(), 4);

    // Another thread cannot open it while it is open here.
    ASSERT_TRUE(OpenClipboard(nullptr));
    BOOL otherOpened = TRUE;
    // The clipboard belongs to the thread that opened it. Joining first makes sure the result is
    // written before it is checked.
    std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(otherOpened);
    EXPECT_EQ(TextOf(GetClipboardData(custom)), "entity data");
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(wide))), L"caf\u00E9");
    GlobalUnlock(wide);
    // The UTF-8 bytes C3 A9 become the single byte 0x82 in the OEM code page.
    EXPECT_EQ(TextOf(GetClipboardData(CF_OEMTEXT)), "caf\x82");
    std::vector<UINT> listed;
    // Each format returned is the starting point for the next call; 0 both starts and ends the
    // walk.
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        listed.push_back(f);
    // Formats that were set come first, in the order they were set, then the derived ones.
    EXPECT_EQ(listed, (std::vector<UINT>{CF_TEXT, custom, CF_OEMTEXT, CF_UNICODETEXT}));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST(Clipboard, MirrorsTheDesktopsText)
{
    std::vector<std::string> published;
    std::string desktop = "from the desktop";
    // The first function receives text the program puts on the clipboard, the second supplies the
    // desktop's. Both refer to local variables, so the mirror must be removed before the test
    // returns.
    plat::SetClipboardMirror({[&](const std::string& t) { published.push_back(t); },
                              [&]() -> std::optional<std::string> { return desktop; }});
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "from the desktop");
    EmptyClipboard();
    SetClipboardData(CF_TEXT, GlobalText("from the editor"));
    CloseClipboard();
    EXPECT_EQ(published, std::vector<std::string>{"from the editor"});
    desktop = "from the editor"; // the desktop now shows what was published: nothing new comes in
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "from the editor");
    CloseClipboard();
    EXPECT_EQ(published.size(), 1u); // an unchanged clipboard is not published again
    plat::SetClipboardMirror({});
}

// Goes through start-up, lookup and clean-up in order, since a lookup before WSAStartup fails.
TEST(Sockets, LocalHostAnswersTheSettableAddressList)
{
    WSADATA data;
    EXPECT_EQ(gethostbyname("anything"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    // Version 2.2 is asked for and 1.1 is granted, the highest on offer. Asking for 1.0 below is
    // refused, being lower than what is supported.
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    EXPECT_EQ(data.wHighVersion, MAKEWORD(1, 1));
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);

    char name[256];
    ASSERT_EQ(gethostname(name, sizeof name), 0);
    EXPECT_EQ(gethostname(name, 1), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);

    plat::SetLocalHostAddresses({"10.1.2.3", "192.168.7.9"});
    hostent* host = gethostbyname(name);
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host->h_name, name);
    EXPECT_EQ(host->h_addrtype, AF_INET);
    EXPECT_EQ(host->h_length, 4);
    EXPECT_EQ(Addresses(host), (std::vector<std::string>{"10.1.2.3", "192.168.7.9"}));
    EXPECT_EQ(static_cast<unsigned char>(host->h_addr[0]), 10);

    plat::SetLocalHostAddresses({});
    host = gethostbyname(name);
    ASSERT_NE(host, nullptr);
    // A host without addresses is still found; its list just ends at once.
    EXPECT_EQ(host->h_addr_list[0], nullptr);

    plat::UseMachineHostAddresses();
    host = gethostbyname(name);
    ASSERT_NE(host, nullptr);
    for (const std::string& a : Addresses(host))
        EXPECT_NE(a.rfind("127.", 0), 0u) << a; // never loopback

    EXPECT_EQ(Addresses(gethostbyname("localhost")), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(Addresses(gethostbyname("172.16.0.5")), std::vector<std::string>{"172.16.0.5"});
    // The bytes 1, 2, 3, 4 lie in memory in that order, which a little-endian machine reads as
    // 0x04030201.
    EXPECT_EQ(inet_addr("1.2.3.4"), 0x04030201u);
    EXPECT_EQ(inet_addr("not an address"), (ULONG)INADDR_NONE);

    plat::SetHostLookupFails(true);
    EXPECT_EQ(gethostbyname(name), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    plat::SetHostLookupFails(false);

    EXPECT_EQ(WSACleanup(), 0);
    // One start-up succeeded and the refused one does not count, so a second clean-up has nothing
    // to undo.
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
}

TEST(Sounds, AreRecordedNotPlayed)
{
    EXPECT_TRUE(Beep(440, 250));
    // Refused as too low a frequency, and it leaves no record: six calls give five records.
    EXPECT_FALSE(Beep(5, 10));
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_TRUE(PlaySound("Sounds\\Click.wav", nullptr, SND_FILENAME | SND_ASYNC));
    // The pointer holds a number, not the address of a string, so it is recorded as "#101".
    EXPECT_TRUE(PlaySound(MAKEINTRESOURCE(101), nullptr, SND_RESOURCE));
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    using K = plat::SoundRecord::Kind;
    std::vector<plat::SoundRecord> r = plat::SoundRecords();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].kind, K::Beep);
    EXPECT_EQ(r[0].frequency, 440u);
    EXPECT_EQ(r[0].duration, 250u);
    EXPECT_EQ(r[1].kind, K::MessageBeep);
    EXPECT_EQ(r[1].type, 0x30u);
    EXPECT_EQ(r[2].kind, K::Play);
    EXPECT_EQ(r[2].sound, "Sounds\\Click.wav");
    EXPECT_EQ(r[2].flags, (DWORD)(SND_FILENAME | SND_ASYNC));
    EXPECT_EQ(r[3].sound, "#101");
    EXPECT_EQ(r[4].sound, "");
    plat::ClearSoundRecords();
    EXPECT_TRUE(plat::SoundRecords().empty());
}

// Holds a sound on a second thread to show that the caller is blocked until the hold is lifted.
TEST(Sounds, AHeldPlayWaitsUntilReleasedAndAPurgeIsNeverHeld)
{
    plat::HoldSoundPlays(true);
    EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE)); // returns at once
    DWORD tid = 0;
    // The thread exits with 7 if PlaySound succeeds, so the exit code carries its result back to
    // the test.
    HANDLE hThread = CreateThread(
        nullptr, 0, [](LPVOID) -> DWORD { return PlaySound("MenuPopup", nullptr, SND_ALIAS) ? 7 : 0; }, nullptr, 0,
        &tid);
    ASSERT_NE(hThread, nullptr);
    // Once the thread is known to be blocked, the checks below no longer depend on timing.
    ASSERT_TRUE(plat::WaitUntilThreadBlocked(tid));
    EXPECT_EQ(plat::HeldSoundPlays(), 1);
    // The purge is record 0 and the held sound record 1.
    ASSERT_EQ(plat::SoundRecords().size(), 2u); // recorded before it waits
    EXPECT_EQ(plat::SoundRecords()[1].sound, "MenuPopup");
    // A timeout of 0 just asks whether the thread has ended.
    EXPECT_EQ(WaitForSingleObject(hThread, 0), (DWORD)WAIT_TIMEOUT);

    // This has to come before the endless wait below, which would otherwise never return.
    plat::HoldSoundPlays(false);
    ASSERT_EQ(WaitForSingleObject(hThread, INFINITE), (DWORD)WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(hThread, &code);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(plat::HeldSoundPlays(), 0);
    CloseHandle(hThread);
}
