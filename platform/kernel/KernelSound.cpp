// Sounds are recorded for tests to read; nothing is played.
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinBase.h"

#include <algorithm>
#include <mutex>

namespace plat
{
namespace
{

// Turns each accepted sound call into a SoundRecord in one list, which tests read, count and
// clear. Plays can also be held: while the switch is on, a play is recorded and then blocks in
// WaitWhileHeld until HoldSoundPlays(false). The list has its own lock, apart from the scheduler's
// lock that guards the hold state.
std::mutex g_soundsLock;
std::vector<SoundRecord> g_sounds;

// Under SchedLock(): the hold switch, the calls held now, and a count of releases.
bool g_holdPlays = false;
int g_heldPlays = 0;
uint64_t g_playReleases = 0;

void WaitWhileHeld()
{
    std::unique_lock<std::mutex> lock(SchedLock());
    if (!g_holdPlays)
        return;
    // Waiting for the count to move, not for the switch to go off, frees this call even if a test
    // turns the hold on again before the thread wakes.
    const uint64_t release = g_playReleases;
    ++g_heldPlays;
    WaitSpec spec;
    spec.what = "PlaySound held by HoldSoundPlays";
    BlockUntil(
        lock, [&] { return g_playReleases != release; }, spec);
    --g_heldPlays;
}

void Record(SoundRecord record)
{
    std::lock_guard<std::mutex> g(g_soundsLock);
    g_sounds.push_back(std::move(record));
}

BOOL RecordPlay(LPCSTR pszSound, DWORD flags)
{
    SoundRecord r;
    r.kind = SoundRecord::Kind::Play;
    r.flags = flags;
    // SND_RESOURCE has several bits and shares one with SND_MEMORY, so the whole mask is compared.
    // An id of 101 is recorded as "#101". For SND_MEMORY the pointer leads to sound data, not
    // text, and is not copied.
    if (pszSound && (flags & SND_RESOURCE) == SND_RESOURCE && IS_INTRESOURCE(pszSound))
        r.sound = "#" + std::to_string(reinterpret_cast<uintptr_t>(pszSound));
    else if (pszSound && !(flags & SND_MEMORY))
        r.sound = pszSound;
    // Recorded before the wait, so a test can see a play that is still held.
    Record(std::move(r));
    if (pszSound && !(flags & SND_PURGE))
        WaitWhileHeld();
    return TRUE;
}

} // namespace

std::vector<SoundRecord> SoundRecords()
{
    std::lock_guard<std::mutex> g(g_soundsLock);
    return g_sounds;
}

size_t MessageBeepCount()
{
    std::lock_guard<std::mutex> g(g_soundsLock);
    return (size_t)std::count_if(g_sounds.begin(), g_sounds.end(),
                                 [](const SoundRecord& r) { return r.kind == SoundRecord::Kind::MessageBeep; });
}

void ClearSoundRecords()
{
    std::lock_guard<std::mutex> g(g_soundsLock);
    g_sounds.clear();
}

void HoldSoundPlays(bool hold)
{
    std::lock_guard<std::mutex> lock(SchedLock());
    // Only a change from held to free counts as a release.
    if (g_holdPlays && !hold)
    {
        ++g_playReleases;
        WakeWaiters();
    }
    g_holdPlays = hold;
}

int HeldSoundPlays()
{
    std::lock_guard<std::mutex> lock(SchedLock());
    return g_heldPlays;
}

} // namespace plat

using namespace plat;

BOOL Beep(DWORD dwFreq, DWORD dwDuration)
{
    // A frequency out of range fails and leaves no record.
    if (dwFreq < 37 || dwFreq > 32767)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SoundRecord r;
    r.kind = SoundRecord::Kind::Beep;
    r.frequency = dwFreq;
    r.duration = dwDuration;
    Record(std::move(r));
    return TRUE;
}

BOOL MessageBeep(UINT uType)
{
    SoundRecord r;
    r.kind = SoundRecord::Kind::MessageBeep;
    r.type = uType;
    Record(std::move(r));
    return TRUE;
}

BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound)
{
    return RecordPlay(pszSound, fdwSound);
}

BOOL sndPlaySoundA(LPCSTR pszSound, UINT fuSound)
{
    return RecordPlay(pszSound, fuSound);
}
