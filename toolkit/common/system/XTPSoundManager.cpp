#include "toolkit/common/system/XTPSoundManager.h"

#include <cstdio>

namespace
{

// SND_ALIAS | SND_NOWAIT | SND_NODEFAULT: a named system sound, skipped when the device is busy
// and silent when the alias is not set.
constexpr DWORD kSoundFlags = 0x12002;
constexpr DWORD kPollMs = 5;
constexpr DWORD kStopWaitMs = 100;
constexpr int kStopWaits = 10;

} // namespace

CXTPSoundManager::CXTPSoundManager() : m_pState(std::make_shared<CSharedState>()) {}

CXTPSoundManager::~CXTPSoundManager()
{
    if (!m_hThread)
        return;
    m_pState->bStop = true;
    DWORD dwExitCode = 0;
    for (int nWait = 0; ::GetExitCodeThread(m_hThread, &dwExitCode) && dwExitCode == STILL_ACTIVE; ++nWait)
    {
        if (nWait == kStopWaits)
        {
            std::fprintf(stderr, "menu sounds: the sound thread did not stop within %d ms; left running\n",
                         kStopWaits * (int)kStopWaitMs);
            break;
        }
        ::WaitForSingleObject(m_hThread, kStopWaitMs);
    }
    ::CloseHandle(m_hThread);
}

void CXTPSoundManager::StartThread()
{
    m_pState->nRequest = xtpSoundNone;
    m_pState->bStop = false;
    // The worker holds its own reference to the shared state.
    auto* pState = new std::shared_ptr<CSharedState>(m_pState);
    m_hThread = ::CreateThread(nullptr, 0, &SoundThreadProc, pState, CREATE_SUSPENDED, nullptr);
    if (!m_hThread)
    {
        delete pState;
        return;
    }
    ::SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
    ::ResumeThread(m_hThread);
}

void CXTPSoundManager::PlaySystemSound(XTPSoundManagerState state)
{
    if (!m_bSystemSounds)
        return;
    if (!m_hThread)
        StartThread();
    m_pState->nRequest = state;
}

DWORD WINAPI CXTPSoundManager::SoundThreadProc(LPVOID lpParam)
{
    std::unique_ptr<std::shared_ptr<CSharedState>> pOwned(static_cast<std::shared_ptr<CSharedState>*>(lpParam));
    CSharedState& state = **pOwned;
    while (!state.bStop)
    {
        // Taken before it plays: a request made while the sound plays stays for the next turn.
        switch (state.nRequest.exchange(xtpSoundNone))
        {
        case xtpSoundMenuCommand:
            ::PlaySoundA("MenuCommand", nullptr, kSoundFlags);
            break;
        case xtpSoundMenuPopup:
            ::PlaySoundA("MenuPopup", nullptr, kSoundFlags);
            break;
        default:
            break;
        }
        ::Sleep(kPollMs);
    }
    ::PlaySoundA(nullptr, nullptr, SND_PURGE);
    return 0;
}

CXTPSoundManager* XTPSoundManager()
{
    static CProcessLocal<CXTPSoundManager> instance;
    return instance.GetData();
}
