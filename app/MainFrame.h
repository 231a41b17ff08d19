// The editor's MDI main window: the editor's switches, the commands that reach the engine or Lua,
// and the message the game's scripts post to hand control back to the editor.
#pragma once

#include "platform/framework/Afx.h"

#include <cstdint>

class Pathfinder;
class Pathfinder2;

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    bool m_bPaused = true;
    bool m_bLevelLoaded = true;
    bool m_bShowWaypoints = false;
    bool m_bShowFloors = false;
    bool m_bNewPathfinder = false;
    bool m_bEditAreas = false;
    bool m_bEditLights = false;
    bool m_bEditSounds = false;
    bool m_bEditBillboardsAndDecals = false;
    bool m_bEditAcousticEnvs = false;
    bool m_bDataCacheDisabled = false;
    bool m_bAudioDisabled = false;

    // Level commands the 0x89FB handler runs as well.
    afx_msg void OnReloadLevelObjects();
    afx_msg void OnStartLevel();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnEnterEditorFromGame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNothing();
    afx_msg void OnNothingInRange(UINT nID);

    // View switches (menu 127) and edit modes.
    afx_msg void OnRenderFlag(UINT nID);
    afx_msg void OnUpdateRenderFlag(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUncheckedSwitch(CCmdUI* pCmdUI);
    afx_msg void OnEditMode(UINT nID);
    afx_msg void OnUpdateEditMode(CCmdUI* pCmdUI);

    // Settings.
    afx_msg void OnDisableScripts();
    afx_msg void OnUpdateDisableScripts(CCmdUI* pCmdUI);
    afx_msg void OnDisableAudio();
    afx_msg void OnUpdateDisableAudio(CCmdUI* pCmdUI);
    afx_msg void OnDisableDataCache();
    afx_msg void OnUpdateDisableDataCache(CCmdUI* pCmdUI);

    // Level and game.
    afx_msg void OnUpdateStartLevel(CCmdUI* pCmdUI);
    afx_msg void OnPauseLevel();
    afx_msg void OnUpdatePauseLevel(CCmdUI* pCmdUI);
    afx_msg void OnLaunchGameMode();
    afx_msg void OnSwitchToFullscreen();
    afx_msg void OnReloadLevelObjectsAndScripts();
    afx_msg void OnReloadLevelObjectsScriptsAndMap();
    afx_msg void OnReloadTemplates();
    afx_msg void OnReloadTextures();
    afx_msg void OnApplyTweaks();
    afx_msg void OnEditTweaks();
    afx_msg void OnFileSystemMonitor();
    afx_msg void OnNewView();

    // File menu.
    afx_msg void OnCreateNewProject();
    afx_msg void OnSaveAllAs();
    afx_msg void OnSaveLevelProperties();
    afx_msg void OnSaveLevelAndObjects();
    afx_msg void OnUpdateSaveLevelAndObjects(CCmdUI* pCmdUI);
    afx_msg void OnScriptCommand();
    afx_msg void OnExtractGameData();

    // Objects menu.
    afx_msg void OnScaleLights();
    afx_msg void OnScaleItems();
    afx_msg void OnSaveObjects(UINT nID);

    // Path-finding.
    afx_msg void OnShowWaypoints();
    afx_msg void OnUpdateShowWaypoints(CCmdUI* pCmdUI);
    afx_msg void OnShowFloors();
    afx_msg void OnUpdateShowFloors(CCmdUI* pCmdUI);
    afx_msg void OnNewPathfinder();
    afx_msg void OnUpdateNewPathfinder(CCmdUI* pCmdUI);
    // Every path-finding command of kPathfinderCommands (MainFrame.cpp).
    afx_msg void OnPathfinderCommand(UINT nID);
    afx_msg void OnDrawDisabledSets();
    afx_msg void OnUpdateDrawDisabledSets(CCmdUI* pCmdUI);
    afx_msg void OnLoadMap();
    afx_msg void OnLoadMapWithoutPortals();
    afx_msg void OnMergeMap();
    afx_msg void OnSaveMap();

    DECLARE_MESSAGE_MAP()

private:
    // The one-number prompt of a command, made at its first use and kept until exit. Returns the
    // value entered, or false when the user cancelled.
    bool PromptNumber(UINT nID, const char* title, const char* label, float defaultValue, float* value);
    void LoadWalkMap(bool withoutPortals);
    Pathfinder* OldPathfinder() const;
    Pathfinder2* NewPathfinder() const;
    void SetRenderBit(uint64_t bit, bool on);
};

// The level's name, Lev._Name; "NoName" when the level is unnamed or the value is missing or not
// a string.
CString GetLevelName();
// The floors file that goes with a walk map: the file name's last extension, whatever its case,
// replaced by ".fls" (new path-finder) or ".flm" (old), or added when there is none.
CString WalkMapFloorsPath(const CString& mapPath, bool newPathfinder);
