// Tick counts, performance counters, Sleep and the wall clock, all read from the platform clock.
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelUtil.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace plat
{
namespace
{

constexpr int64_t kEpochDelta100ns = 116444736000000000LL; // 1601-01-01 to 1970-01-01

// Microseconds between the platform clock and UTC, fixed at the first reading, so the wall clock
// moves exactly as the platform clock does (the virtual clock included).
int64_t WallOffsetUs()
{
    // A function-local static is initialised once even if several threads get here together, so
    // they all share one offset. Reading system_clock again on later calls would let adjustments
    // of the host's clock leak into the wall time.
    static const int64_t offset = []
    {
        const int64_t utcUs =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        return utcUs - static_cast<int64_t>(Clock::NowUs());
    }();
    return offset;
}

int64_t UnixUsNow()
{
    return WallOffsetUs() + static_cast<int64_t>(Clock::NowUs());
}

uint64_t Ticks(const FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Inverse of Ticks: the first cast keeps the low 32 bits, the shift brings down the high ones.
FILETIME FromTicks(uint64_t ticks)
{
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

// struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. Weekdays
// start at Sunday = 0 on both sides and are copied unchanged.
void FillSystemTime(const struct tm& tm, int milliseconds, LPSYSTEMTIME st)
{
    st->wYear = static_cast<WORD>(tm.tm_year + 1900);
    st->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st->wDay = static_cast<WORD>(tm.tm_mday);
    st->wHour = static_cast<WORD>(tm.tm_hour);
    st->wMinute = static_cast<WORD>(tm.tm_min);
    st->wSecond = static_cast<WORD>(tm.tm_sec);
    st->wMilliseconds = static_cast<WORD>(milliseconds);
}

void FillFromUnixUs(int64_t unixUs, bool local, LPSYSTEMTIME st)
{
    // Rounds down, also before 1970, so that the millisecond part never goes negative. For -1 us,
    // plain division would give second 0; this gives second -1, and the next line yields (-1 +
    // 1000000) / 1000 = 999 ms.
    const time_t seconds = static_cast<time_t>(unixUs >= 0 ? unixUs / 1000000 : (unixUs - 999999) / 1000000);
    const int ms = static_cast<int>((unixUs - static_cast<int64_t>(seconds) * 1000000) / 1000);
    struct tm tm
    {
    };
    if (local)
        localtime_r(&seconds, &tm);
    else
        gmtime_r(&seconds, &tm);
    FillSystemTime(tm, ms, st);
}

} // namespace
} // namespace plat

using namespace plat;

DWORD GetTickCount()
{
    // The cast wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction of two readings
    // still gives the right interval across one wrap.
    return static_cast<DWORD>(Clock::NowMs());
}

ULONGLONG GetTickCount64()
{
    return Clock::NowMs();
}

DWORD timeGetTime()
{
    return static_cast<DWORD>(Clock::NowMs());
}

UINT timeBeginPeriod(UINT uPeriod)
{
    // No timer resolution is changed; only a period of 0 is refused.
    return uPeriod ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

UINT timeEndPeriod(UINT uPeriod)
{
    return uPeriod ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount)
{
    if (!lpPerformanceCount)
        return FALSE;
    lpPerformanceCount->QuadPart = static_cast<LONGLONG>(Clock::NowUs());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency)
{
    if (!lpFrequency)
        return FALSE;
    // Must match the unit of QueryPerformanceCounter, which reports microseconds: one million
    // counts per second.
    lpFrequency->QuadPart = 1000000;
    return TRUE;
}

void Sleep(DWORD dwMilliseconds)
{
    // A zero sleep only gives up the time slice; it takes no scheduler lock and registers no wait.
    if (dwMilliseconds == 0)
    {
        std::this_thread::yield();
        return;
    }
    std::unique_lock<std::mutex> lock(SchedLock());
    WaitSpec spec;
    spec.kind = WaitKind::Sleep;
    // INFINITE needs its own case: added as a number, it would become a deadline about 49.7 days
    // ahead. As the predicate below is always false, only the deadline can end the wait.
    spec.deadline = dwMilliseconds == INFINITE ? kNoDeadline : Clock::NowMs() + dwMilliseconds;
    spec.what = "Sleep";
    BlockUntil(
        lock, [] { return false; }, spec);
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime)
{
    if (lpSystemTime)
        FillFromUnixUs(UnixUsNow(), false, lpSystemTime);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    if (lpSystemTime)
        FillFromUnixUs(UnixUsNow(), true, lpSystemTime);
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime)
{
    if (lpSystemTimeAsFileTime)
        *lpSystemTimeAsFileTime = FileTimeFromUnixNs(UnixUsNow() * 1000);
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime)
{
    // Values with the top bit set are refused, which also keeps the signed conversion below from
    // turning negative.
    if (!lpFileTime || !lpSystemTime || Ticks(*lpFileTime) >= 0x8000000000000000ULL)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t unix100ns = static_cast<int64_t>(Ticks(*lpFileTime)) - kEpochDelta100ns;
    // Converts 100 ns units to microseconds, rounding down on both sides of 1970: -1 becomes -((1
    // + 9) / 10) = -1 us, not 0.
    FillFromUnixUs(unix100ns >= 0 ? unix100ns / 10 : -((-unix100ns + 9) / 10), false, lpSystemTime);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime)
{
    if (!lpSystemTime || !lpFileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SYSTEMTIME& st = *lpSystemTime;
    // The year limits keep the result between 0 and the largest signed 64-bit tick count.
    // wDayOfWeek is ignored.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > 31 ||
        st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct tm tm
    {
    };
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    // timegm normalises the fields in place: 31 April becomes 1 May, so tm_mday changes from 31 to
    // 1 and the check below catches it.
    const time_t seconds = timegm(&tm);
    if (tm.tm_mday != st.wDay) // the day does not exist in that month
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpFileTime = FromTicks(
        static_cast<uint64_t>(static_cast<int64_t>(seconds) * 10000000 + st.wMilliseconds * 10000 + kEpochDelta100ns));
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime)
{
    if (!lpFileTime || !lpLocalFileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t ticks = static_cast<int64_t>(Ticks(*lpFileTime));
    const time_t seconds = static_cast<time_t>((ticks - kEpochDelta100ns) / 10000000);
    struct tm tm
    {
    };
    // Uses the UTC offset in force at the converted instant, so a summer date gets summer time
    // even in winter. One hour east adds 3600 * 10000000 ticks.
    localtime_r(&seconds, &tm);
    *lpLocalFileTime = FromTicks(static_cast<uint64_t>(ticks + static_cast<int64_t>(tm.tm_gmtoff) * 10000000));
    return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2)
{
    const uint64_t a = Ticks(*lpFileTime1), b = Ticks(*lpFileTime2);
    // Compares rather than subtracts, since a 64-bit difference may not fit in a LONG.
    return a < b ? -1 : (a > b ? 1 : 0);
}
