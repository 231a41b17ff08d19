// The menu sounds, played on a worker thread so that opening a menu or running a command never
// waits for the sound system.
//
// The worker starts with the first request (suspended, at below-normal priority, then resumed),
// takes the pending request every 5 ms and plays it; a newer request replaces one not yet taken, and
// a request made while a sound plays is taken after that sound's call returns. Stopping sets a flag
// and waits for the worker (at most 10 x 100 ms). A worker still busy after that (a play call that
// does not return) is left running and reported, never killed in the middle of a call; it shares
// only its request and stop flags with the manager, so it touches nothing of a destroyed manager.
#pragma once

#include "platform/framework/Afx.h"

#include <atomic>
#include <memory>

enum XTPSoundManagerState
{
    xtpSoundNone = 0,
    xtpSoundMenuCommand = 1,
    xtpSoundMenuPopup = 2,
};

class CXTPSoundManager
{
public:
    CXTPSoundManager();
    ~CXTPSoundManager();

    CXTPSoundManager(const CXTPSoundManager&) = delete;
    CXTPSoundManager& operator=(const CXTPSoundManager&) = delete;

    // Asks for "MenuCommand" (xtpSoundMenuCommand) or "MenuPopup" (xtpSoundMenuPopup), starting the
    // worker on first use; nothing when sounds are off.
    void PlaySystemSound(XTPSoundManagerState state);

    // The worker, null until the first request.
    HANDLE GetThreadHandle() const { return m_hThread; }

private:
    // What the manager and its worker share; it lives as long as either of them.
    struct CSharedState
    {
        std::atomic<int> nRequest{xtpSoundNone};
        std::atomic<bool> bStop{false};
    };

    void StartThread();
    static DWORD WINAPI SoundThreadProc(LPVOID lpParam);

    std::shared_ptr<CSharedState> m_pState;
    // No call in this program turns the sounds off; the switch is kept as the flag only.
    BOOL m_bSystemSounds = TRUE;
    HANDLE m_hThread = nullptr;
};

// The process-wide sound manager, made on first use and destroyed at exit.
CXTPSoundManager* XTPSoundManager();
