/*
 * Carries out the editor's menu commands by turning them into Lua statements, render-flag changes
 * and calls on the world's two path-finders. Families of commands share a handler that looks the
 * command's ID up in a table near the top, so a new member needs a table row and a message-map
 * entry. The frame's flags hold the switches, and the update handlers take the menu marks from
 * them or from the engine. Loading a level sets the loaded and paused flags, and starting it
 * clears both.
 */
#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "app/dialogs/ConnectWayPointsDlg.h"
#include "app/EditorGame.h"
#include "app/EngineHost.h"
#include "app/dialogs/FileSystemDlg.h"
#include "app/dialogs/GenerateWaypointsDlg.h"
#include "app/LuaText.h"
#include "app/dialogs/SaveLevelDlg.h"
#include "app/ScriptFunctions.h"
#include "app/dialogs/SelectFloorsDlg.h"
#include "app/dialogs/SetValueDlg.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "resources/resource.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace
{

// The render switches of menu 127 and the bit each toggles.
const std::map<UINT, uint64_t> kRenderBits = {
    {ID_RENDER_VISIBILITY, 0x1},      {ID_RENDER_ZONES, 0x2},      {ID_RENDER_BOXES, 0x8},
    {ID_RENDER_TEXTURES, 0x10},       {ID_RENDER_LIGHTMAPS, 0x20}, {ID_RENDER_WIREFRAME, 0x40},
    {ID_RENDER_JOINTS, 0x200},        {ID_RENDER_MODELS, 0x1000},  {ID_RENDER_HAVOK_PRIMITIVES, 0x4000},
    {ID_RENDER_VOLUMETRICS, 0x20000},
};
// These bits stay out of kRenderBits because they are not simply flipped: the first two follow the
// frame's own switches through SetRenderBit, and the third is set on entering the editor from the
// game.
constexpr uint64_t kFloorsBit = 0x800;
constexpr uint64_t kNewPathfinderBit = 0x200000;
constexpr uint64_t kEnteredFromGameBit = 0x1000000;

// Ties an edit mode to the frame's flag and to the Lua statement that reports it. The flag is a
// pointer to member, so one handler can flip whichever flag the row names. The statement is a
// format whose single %s receives true or false.
struct EditMode
{
    bool CMainFrame::*flag;
    const char* statement;
};
const std::map<UINT, EditMode> kEditModes = {
    {ID_EDIT_AREAS, {&CMainFrame::m_bEditAreas, "Editor:OnMsg('OnEnableAreas',%s)"}},
    {ID_EDIT_LIGHTS, {&CMainFrame::m_bEditLights, "Editor:OnMsg('OnEnableLights',%s)"}},
    {ID_EDIT_SOUNDS, {&CMainFrame::m_bEditSounds, "Editor:OnMsg('OnEnableSounds',%s)"}},
    {ID_EDIT_BILLBOARDS_DECALS, {&CMainFrame::m_bEditBillboardsAndDecals, "Editor.EditBillboardsAndDecals=%s"}},
    {ID_EDIT_ACOUSTIC_ENVS, {&CMainFrame::m_bEditAcousticEnvs, "Editor:OnMsg('OnEnableAcousticEnvs',%s)"}},
};

// Gives null until the engine, its graphics device and the render settings all exist, so callers
// have one pointer to test. The device owns the settings; use the pointer within the command and
// do not keep it.
RenderSettings* Render()
{
    if (!GEngine || !GEngine->m_pGraphics)
        return nullptr;
    return GEngine->m_pGraphics->m_pRenderSettings.get();
}

const char* TrueFalse(bool value)
{
    return value ? "true" : "false";
}

// The dialogs the commands keep between uses: made at the first use, destroyed at exit, so a value
// entered once is offered the next time.
template <typename Dialog, typename Make>
Dialog& KeptDialog(std::unique_ptr<Dialog>& slot, Make make)
{
    // The exit callback holds a reference to the slot, so a slot must stay at its address until
    // exit. Both kinds used here do: the file-scope pointers, and the elements of g_numberPrompts,
    // which a std::map does not move when others are added.
    if (!slot)
    {
        slot = make();
        plat::AtFrameworkExit([&slot] { slot.reset(); });
    }
    return *slot;
}

// One prompt per command ID, filled in by PromptNumber. Since the key is the command, a factor
// entered for the lights is not offered for the items.
std::map<UINT, std::unique_ptr<CGenerateWaypointsDlg>> g_numberPrompts;
std::unique_ptr<CConnectWayPointsDlg> g_connectDlg;
std::unique_ptr<CSelectFloorsDlg> g_selectFloorsDlg;
std::unique_ptr<CSetValueDlg> g_scriptCommandDlg;

// The levels' save commands of the Objects menu and what each saves.
const std::map<UINT, std::vector<const char*>> kSaveObjects = {
    {ID_SAVE_LIGHTS, {"GObjects:Save('CLight')", "GObjects:Save('CEnvironment')"}},
    {ID_SAVE_AREAS, {"GObjects:Save('CArea')"}},
    {ID_SAVE_ITEMS, {"GObjects:Save('CItem')"}},
    {ID_SAVE_SOUNDS, {"GObjects:Save('CSound')"}},
};

// --- the path-finding commands --------------------------------------------------------------

// What a path-finding command's call works with. Both path-finders live in the engine's world.
struct PathfinderCall
{
    // These are references, so a call can be made only when both path-finders exist, even for a
    // command that uses just one. OnPathfinderCommand checks this before it builds the struct.
    Pathfinder& old;
    Pathfinder2& now;
    // Null when the render settings are missing; the command still runs then.
    const Viewport* view; // the render settings' viewport, for the new path-finder's selections
    bool waypoints;       // the frame's switches: way points shown, floors shown
    bool floors;
    // Stays 0 for a command that asked for no number.
    float value;           // a number prompt's answer
    // Null unless the row's prompt has its own dialog. It points at a kept dialog, which outlives
    // the call.
    const CDialog* dialog; // a dialog prompt, after OK
};
using PathfinderFn = void (*)(const PathfinderCall&);

// Which view a command needs shown; without it the command does nothing.
enum class Shown
{
    Any,
    Waypoints,
    Floors,
};

// For which path-finder a command asks first: a one-number prompt (title, label, first default; kept
// per command, so the last value is offered again) or a dialog of its own, also kept. The command
// acts only on OK.
enum class Asks
{
    // With Never, neither test in OnPathfinderCommand matches, so the command runs at once with
    // value 0 and a null dialog.
    Never,
    Both,
    OldOnly,
    NewOnly,
};
struct PathfinderPrompt
{
    // These defaults let a table row leave its prompt out. When dialog is set, the title, label
    // and value are not used.
    Asks asks = Asks::Never;
    const char* title = nullptr;
    const char* label = nullptr;
    float value = 0;
    CDialog& (*dialog)() = nullptr;
};

struct PathfinderCommand
{
    // Must be unique in the table, because the search stops at the first match. The message map
    // must also route the ID to OnPathfinderCommand, or the row is not reached.
    UINT nID;
    Shown shown;
    PathfinderFn old; // with the old path-finder chosen; null: nothing
    PathfinderFn now; // with the new one chosen; null: nothing
    PathfinderPrompt prompt;
};

// The cast is unchecked. It holds only for a row whose prompt returns g_connectDlg and asks for
// the path-finder in use; a row that asks nothing would leave c.dialog null.
const CConnectWayPointsDlg& ConnectDialog(const PathfinderCall& c)
{
    return static_cast<const CConnectWayPointsDlg&>(*c.dialog);
}

// The same condition as for ConnectDialog, here with g_selectFloorsDlg as the row's dialog.
const CSelectFloorsDlg& FloorsDialog(const PathfinderCall& c)
{
    return static_cast<const CSelectFloorsDlg&>(*c.dialog);
}

// Every way point when they are shown, else every floor when those are.
template <bool select>
void SelectAllOld(const PathfinderCall& c)
{
    if (c.waypoints)
        c.old.Selection(0.0f, nullptr, select ? 1 : 0);
    else if (c.floors)
        c.old.FloorSelection(nullptr, select ? 1 : 0);
}

// Makes the same choice between way points and floors as SelectAllOld, but the new path-finder's
// calls also take the viewport, and a bool in place of 1 or 0.
template <bool select>
void SelectAllNew(const PathfinderCall& c)
{
    if (c.waypoints)
        c.now.Selection(c.view, 0.0f, nullptr, select);
    else if (c.floors)
        c.now.FloorSelection(c.view, nullptr, select);
}

// Fills both columns of its row, so the old path-finder does the work even while the new one is
// chosen.
void MoveSelectedToZone(const PathfinderCall& c)
{
    c.old.MoveSelectedToZoneTheyreIn();
}

// Also in both columns and also the old path-finder's work.
void CleanStructures(const PathfinderCall& c)
{
    c.old.CleanStructures();
}

// The reverse case: the new path-finder does the import even while the old one is chosen.
void ImportOldWaypoints(const PathfinderCall& c)
{
    c.now.ImportFromOldPathfinder();
}

// value is the answer to the row's "Up Displ." prompt, which first offers 0.1.
void LevelWaypointsWithFloors(const PathfinderCall& c)
{
    c.old.LevelWaypointsWithFloors(c.value);
}

// Each row gives the ID, the view it needs, the action for the old path-finder, the one for the
// new, and perhaps a prompt. The lambdas must stay free of captures, or they no longer convert to
// PathfinderFn. A nullptr column makes the command do nothing with that path-finder chosen.
const PathfinderCommand kPathfinderCommands[] = {
    {ID_SELECT_ALL, Shown::Any, SelectAllOld<true>, SelectAllNew<true>},
    {ID_UNSELECT_ALL, Shown::Any, SelectAllOld<false>, SelectAllNew<false>},
    {ID_PREPARE_FLOORS, Shown::Any, [](const PathfinderCall& c) { c.old.PrepareFloors(); },
     [](const PathfinderCall& c) { c.now.PrepareFloors(); }},
    {ID_SELECT_ON_SELECTED_FLOORS, Shown::Waypoints,
     [](const PathfinderCall& c) { c.old.SelectUnselectWaypointsOnSelectedFloors(1); },
     [](const PathfinderCall& c) { c.now.Select_OnSelectedFloors(true); }},
    {ID_UNSELECT_ON_SELECTED_FLOORS, Shown::Waypoints,
     [](const PathfinderCall& c) { c.old.SelectUnselectWaypointsOnSelectedFloors(0); },
     [](const PathfinderCall& c) { c.now.Select_OnSelectedFloors(false); }},
    {ID_CONNECT_DISCONNECT, Shown::Waypoints, [](const PathfinderCall& c) { c.old.ConnectSelected(); },
     [](const PathfinderCall& c) { c.now.Selected_ConnectDisconnect(-0.1f, FLT_MAX, 1, 0); }},
    {ID_DISCONNECT_SELECTED, Shown::Waypoints, [](const PathfinderCall& c) { c.old.DisconnectSelected(); },
     [](const PathfinderCall& c) { c.now.Selected_ConnectDisconnect(1.0f, 0.0f, 0, 1); }},
    {ID_COPY_SELECTED, Shown::Waypoints, [](const PathfinderCall& c) { c.old.CopySelected(); },
     [](const PathfinderCall& c) {
         // The new path-finder's copy takes a vector, here 0.5 in the first component; the old
         // one's call takes no argument.
         c.now.Selected_Copy(Vector{0.5f, 0.0f, 0.0f});
     }},
    {ID_DELETE_SELECTED, Shown::Any,
     [](const PathfinderCall& c)
     {
         // Way points go first: with both views shown only the selected way points are removed and
         // the floors stay.
         if (c.waypoints)
             c.old.RemoveSelected();
         else if (c.floors)
             c.old.RemoveSelectedFloors();
     },
     [](const PathfinderCall& c)
     {
         if (c.waypoints)
             c.now.Selected_Remove();
         else if (c.floors)
             c.now.SelectedFloors_Remove();
     }},
    {ID_MOVE_SELECTED_TO_ZONE, Shown::Waypoints, MoveSelectedToZone, MoveSelectedToZone},
    {ID_SELECT_NOT_CONNECTED, Shown::Any,
     [](const PathfinderCall& c) { c.old.SelectWaypointsNotConnectedToAnythingInCurrentRoom(); },
     [](const PathfinderCall& c) { c.now.Select_NotConnectedToAnything(); }},
    {ID_INVERT_SELECTION, Shown::Any, [](const PathfinderCall& c) { c.old.InvertSelection(); },
     [](const PathfinderCall& c) { c.now.Select_Invert(); }},
    {ID_CLEAN_STRUCTURES, Shown::Any, CleanStructures, CleanStructures},
    {ID_SET_FOR_ALL_MONSTERS, Shown::Any, [](const PathfinderCall& c) { c.old.SetSelectedAsForAllMonsters(); },
     nullptr},
    {ID_SET_FOR_SMALL_MONSTERS, Shown::Any, [](const PathfinderCall& c) { c.old.SetSelectedAsForSmallMonstersOnly(); },
     nullptr},
    {ID_IMPORT_OLD_WAYPOINTS, Shown::Any, ImportOldWaypoints, ImportOldWaypoints},
    {ID_GENERATE_AUTOMATIC_STRUCTURES, Shown::Any, nullptr,
     [](const PathfinderCall& c)
     {
         GLog->Print("Recalculating automatic structures...");
         // Clearing has to come before generating, since the other way round it would throw the
         // new structures away.
         c.now.ClearAutomaticStructures();
         c.now.GenerateAutomaticStructures();
         GLog->Print("done.\n");
     }},
    {ID_SET_CURRENT_SET, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.GetCurrentSetFromSelected(); }},
    {ID_MAKE_NEW_SET, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.MakeNewSetFromSelected(); }},
    {ID_EXPAND_CURRENT_SET, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.ExpandCurrentSet(); }},
    {ID_CONTRACT_CURRENT_SET, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.ContractCurrentSet(); }},
    {ID_VALIDATE_SETS, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.ValidateSets(); }},
    {ID_MERGE_SETS, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.MergeSetsFromSelected(); }},
    {ID_MOVE_TO_CURRENT_SET, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.Selected_MoveToCurrentSet(); }},
    {ID_SELECT_ALL_IN_SET, Shown::Any, nullptr,
     [](const PathfinderCall& c) { c.now.Select_AllInSet(true, c.now.m_CurrentSet); }},
    {ID_UNSELECT_ALL_IN_SET, Shown::Any, nullptr,
     [](const PathfinderCall& c) { c.now.Select_AllInSet(false, c.now.m_CurrentSet); }},
    {ID_VIEW_MORE, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.ChangeViewLimits(true); }},
    {ID_VIEW_LESS, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.ChangeViewLimits(false); }},
    {ID_UNDO_DISPLACEMENT, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.ApplyUndo(); }},
    {ID_ENABLE_ALL_SETS, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.EnableSets(true); }},
    {ID_DISABLE_ALL_SETS, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.EnableSets(false); }},
    {ID_RANDOMIZE_SETS, Shown::Any, nullptr, [](const PathfinderCall& c) { c.now.RandomizeSets(); }},

    {ID_CONNECT_IN_DISTANCE,
     Shown::Waypoints,
     [](const PathfinderCall& c)
     {
         // OnPathfinderCommand returns early unless the dialog ended with OK, so these fields hold
         // confirmed values.
         const CConnectWayPointsDlg& d = ConnectDialog(c);
         c.old.ConnectDisconnectSelected(d.m_fMinDistance, d.m_fMaxDistance, d.m_bConnect, d.m_bDisconnect);
     },
     [](const PathfinderCall& c)
     {
         const CConnectWayPointsDlg& d = ConnectDialog(c);
         c.now.Selected_ConnectDisconnect(d.m_fMinDistance, d.m_fMaxDistance, d.m_bConnect, d.m_bDisconnect);
     },
     {Asks::Both, nullptr, nullptr, 0,
      []() -> CDialog&
      {
          // The constructor's values count only the first time. Later uses get the same object,
          // with the distances and switches last entered.
          return KeptDialog(g_connectDlg,
                            [] { return std::make_unique<CConnectWayPointsDlg>(1.0f, 10.0f, TRUE, TRUE, nullptr); });
      }}},
    {ID_SELECT_FLOORS_HIGHER_LOWER,
     Shown::Floors,
     [](const PathfinderCall& c)
     {
         const CSelectFloorsDlg& d = FloorsDialog(c);
         c.old.SelectUnselectFloorsOfAreaLowerHigherThan(d.m_bSelect, d.m_bLower, d.m_fArea);
     },
     [](const PathfinderCall& c)
     {
         // The dialog holds BOOL values; the comparison turns them into the bool that the new
         // path-finder's call takes.
         const CSelectFloorsDlg& d = FloorsDialog(c);
         c.now.Select_FloorsOfAreaLowerHigherThan(d.m_bSelect != FALSE, d.m_bLower != FALSE, d.m_fArea);
     },
     // Acts on OK only: a cancelled dialog selects nothing.
     {Asks::Both, nullptr, nullptr, 0,
      []() -> CDialog&
      {
          return KeptDialog(g_selectFloorsDlg,
                            [] { return std::make_unique<CSelectFloorsDlg>(TRUE, TRUE, 1.0f, nullptr); });
      }}},
    {ID_REMOVE_COLLIDING_CONNECTIONS,
     Shown::Waypoints,
     [](const PathfinderCall& c) { c.old.RemoveConnectionsCollidingWithGeometryInSelected(); },
     [](const PathfinderCall& c) { c.now.Selected_RemoveConnectionsCollidingWithGeometry(c.value); },
     {Asks::NewOnly, "Enter Displacement Threshold", "Threshold", 0.3f}},
    {ID_PREPARE_PORTAL_NODES,
     Shown::Any,
     [](const PathfinderCall& c) { c.old.PreparePortalNodes(c.value); },
     [](const PathfinderCall& c) { c.now.GenerateAutomaticStructures(); },
     {Asks::OldOnly, "Prepare Portal Nodes:", "Param", 10.0f}},
    {ID_GENERATE_FROM_FLOORS,
     Shown::Any,
     [](const PathfinderCall& c) { c.old.AddGridOnSelectedFloors(c.value); },
     [](const PathfinderCall& c) { c.now.SelectedFloors_AddGrid(c.value); },
     {Asks::Both, "Generate Waypoints from Floors", "Step", 5.0f}},
    {ID_SCALE_CONTENTS,
     Shown::Any,
     [](const PathfinderCall& c) { c.old.ScaleContents(c.value); },
     [](const PathfinderCall& c) { c.now.ScaleContents(c.value); },
     {Asks::Both, "Scale Contents", "Scale", 1.0f}},
    {ID_SELECT_OUTSIDE_ZONE,
     Shown::Any,
     [](const PathfinderCall& c) { c.old.SelectWaypointsOutsideOfCurrentZone(c.value); },
     nullptr,
     {Asks::Both, "Select Waypoints Outside of Current Zone", "P.Thickness", 10.0f}},
    // The old path-finder's, whichever is chosen.
    {ID_LEVEL_WAYPOINTS_WITH_FLOORS,
     Shown::Any,
     LevelWaypointsWithFloors,
     LevelWaypointsWithFloors,
     {Asks::Both, "Level Waypoints with Floors", "Up Displ.", 0.1f}},
    {ID_MERGE_CLOSE_WAYPOINTS,
     Shown::Any,
     nullptr,
     [](const PathfinderCall& c) { c.now.MergeWaypointsBelowDistance(c.value); },
     {Asks::NewOnly, "Merge Close Waypoints", "Below:", 0.01f}},
};

// Pairs of pack and target folder, extracted in this order. Several packs share a folder, and each
// folder named here must also be in the list that OnExtractGameData creates.
constexpr const char* kExtractPacks[][2] = {
    {"../Data/LevelsSingle.pak", "../Data/Levels"},     {"../Data/LevelsMulti.pak", "../Data/Levels"},
    {"../Data/MapsCommon.pak", "../Data/Maps"},         {"../Data/MapsSingle.pak", "../Data/Maps"},
    {"../Data/MapsMulti.pak", "../Data/Maps"},          {"../Data/MapsPatch.pak", "../Data/Maps"},
    {"../Data/TexturesCommon.pak", "../Data/Textures"}, {"../Data/TexturesSingle.pak", "../Data/Textures"},
    {"../Data/TexturesMulti.pak", "../Data/Textures"},  {"../Data/TexturesPatch.pak", "../Data/Textures"},
};

} // namespace

// Gives the class the run-time information that EditorView's DYNAMIC_DOWNCAST to CMainFrame
// depends on. In the map below, single IDs are often registered as a range of one, because
// ON_COMMAND_RANGE passes the ID to the handler and the table lookups need it.
IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_ENTER_EDITOR_FROM_GAME, &CMainFrame::OnEnterEditorFromGame)

    ON_COMMAND_RANGE(ID_RENDER_VISIBILITY, ID_RENDER_MODELS, &CMainFrame::OnRenderFlag)
    ON_COMMAND_RANGE(ID_RENDER_HAVOK_PRIMITIVES, ID_RENDER_HAVOK_PRIMITIVES, &CMainFrame::OnRenderFlag)
    ON_COMMAND_RANGE(ID_RENDER_VOLUMETRICS, ID_RENDER_VOLUMETRICS, &CMainFrame::OnRenderFlag)
    ON_COMMAND_RANGE(ID_RENDER_JOINTS, ID_RENDER_JOINTS, &CMainFrame::OnRenderFlag)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RENDER_VISIBILITY, ID_RENDER_MODELS, &CMainFrame::OnUpdateRenderFlag)
    ON_UPDATE_COMMAND_UI(ID_RENDER_HAVOK_PRIMITIVES, &CMainFrame::OnUpdateRenderFlag)
    ON_UPDATE_COMMAND_UI(ID_RENDER_VOLUMETRICS, &CMainFrame::OnUpdateRenderFlag)
    ON_UPDATE_COMMAND_UI(ID_RENDER_JOINTS, &CMainFrame::OnUpdateRenderFlag)
    ON_COMMAND(ID_RENDER_MONSTER_SIGHT, &CMainFrame::OnNothing)
    ON_COMMAND(ID_RENDER_PHYSICAL_MODEL, &CMainFrame::OnNothing)
    ON_UPDATE_COMMAND_UI(ID_RENDER_MONSTER_SIGHT, &CMainFrame::OnUpdateUncheckedSwitch)
    ON_UPDATE_COMMAND_UI(ID_RENDER_PHYSICAL_MODEL, &CMainFrame::OnUpdateUncheckedSwitch)

    ON_COMMAND_RANGE(ID_EDIT_AREAS, ID_EDIT_AREAS, &CMainFrame::OnEditMode)
    ON_COMMAND_RANGE(ID_EDIT_LIGHTS, ID_EDIT_SOUNDS, &CMainFrame::OnEditMode)
    ON_COMMAND_RANGE(ID_EDIT_BILLBOARDS_DECALS, ID_EDIT_BILLBOARDS_DECALS, &CMainFrame::OnEditMode)
    ON_COMMAND_RANGE(ID_EDIT_ACOUSTIC_ENVS, ID_EDIT_ACOUSTIC_ENVS, &CMainFrame::OnEditMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_AREAS, &CMainFrame::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_LIGHTS, &CMainFrame::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SOUNDS, &CMainFrame::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_BILLBOARDS_DECALS, &CMainFrame::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_ACOUSTIC_ENVS, &CMainFrame::OnUpdateEditMode)

    ON_COMMAND(ID_DISABLE_SCRIPTS, &CMainFrame::OnDisableScripts)
    ON_UPDATE_COMMAND_UI(ID_DISABLE_SCRIPTS, &CMainFrame::OnUpdateDisableScripts)
    ON_COMMAND(ID_DISABLE_AUDIO, &CMainFrame::OnDisableAudio)
    ON_UPDATE_COMMAND_UI(ID_DISABLE_AUDIO, &CMainFrame::OnUpdateDisableAudio)
    ON_COMMAND(ID_DISABLE_DATA_CACHE, &CMainFrame::OnDisableDataCache)
    ON_UPDATE_COMMAND_UI(ID_DISABLE_DATA_CACHE, &CMainFrame::OnUpdateDisableDataCache)

    ON_COMMAND(ID_START_LEVEL, &CMainFrame::OnStartLevel)
    ON_UPDATE_COMMAND_UI(ID_START_LEVEL, &CMainFrame::OnUpdateStartLevel)
    ON_COMMAND(ID_PAUSE_LEVEL, &CMainFrame::OnPauseLevel)
    ON_UPDATE_COMMAND_UI(ID_PAUSE_LEVEL, &CMainFrame::OnUpdatePauseLevel)
    ON_COMMAND(ID_LAUNCH_GAME_MODE, &CMainFrame::OnLaunchGameMode)
    ON_COMMAND(ID_SWITCH_TO_FULLSCREEN, &CMainFrame::OnSwitchToFullscreen)
    ON_COMMAND(ID_RELOAD_LEVEL_OBJECTS, &CMainFrame::OnReloadLevelObjects)
    ON_COMMAND(ID_RELOAD_LEVEL_OBJECTS_SCRIPTS, &CMainFrame::OnReloadLevelObjectsAndScripts)
    ON_COMMAND(ID_RELOAD_LEVEL_OBJECTS_SCRIPTS_MAP, &CMainFrame::OnReloadLevelObjectsScriptsAndMap)
    ON_COMMAND(ID_RELOAD_TEMPLATES, &CMainFrame::OnReloadTemplates)
    ON_COMMAND(ID_RELOAD_TEXTURES, &CMainFrame::OnReloadTextures)
    ON_COMMAND(ID_APPLY_TWEAKS, &CMainFrame::OnApplyTweaks)
    ON_COMMAND(ID_EDIT_TWEAKS, &CMainFrame::OnEditTweaks)
    ON_COMMAND(ID_FILE_SYSTEM_MONITOR, &CMainFrame::OnFileSystemMonitor)
    ON_COMMAND(ID_NEW_VIEW, &CMainFrame::OnNewView)

    ON_COMMAND(ID_FILE_NEW, &CMainFrame::OnCreateNewProject)
    ON_COMMAND(ID_SAVE_ALL_AS, &CMainFrame::OnSaveAllAs)
    ON_COMMAND(ID_SAVE_LEVEL_PROPERTIES, &CMainFrame::OnSaveLevelProperties)
    ON_COMMAND(ID_SAVE_LEVEL_AND_OBJECTS, &CMainFrame::OnSaveLevelAndObjects)
    ON_UPDATE_COMMAND_UI(ID_SAVE_LEVEL_AND_OBJECTS, &CMainFrame::OnUpdateSaveLevelAndObjects)
    ON_COMMAND(ID_SCRIPT_COMMAND, &CMainFrame::OnScriptCommand)
    ON_COMMAND(ID_EXTRACT_GAME_DATA, &CMainFrame::OnExtractGameData)
    ON_COMMAND(ID_LOAD_LEVEL, &CMainFrame::OnNothing)
    ON_COMMAND(ID_FILE_CLOSE, &CMainFrame::OnNothing)

    ON_COMMAND(ID_SCALE_LIGHTS, &CMainFrame::OnScaleLights)
    ON_COMMAND(ID_SCALE_ITEMS, &CMainFrame::OnScaleItems)
    ON_COMMAND_RANGE(ID_SAVE_LIGHTS, ID_SAVE_LIGHTS, &CMainFrame::OnSaveObjects)
    ON_COMMAND_RANGE(ID_SAVE_AREAS, ID_SAVE_AREAS, &CMainFrame::OnSaveObjects)
    ON_COMMAND_RANGE(ID_SAVE_ITEMS, ID_SAVE_ITEMS, &CMainFrame::OnSaveObjects)
    ON_COMMAND_RANGE(ID_SAVE_SOUNDS, ID_SAVE_SOUNDS, &CMainFrame::OnSaveObjects)
    ON_COMMAND(ID_NEW_OBJECT, &CMainFrame::OnNothing)
    ON_COMMAND(ID_RESET_SELECTED_OBJECT, &CMainFrame::OnNothing)
    ON_COMMAND(ID_SAVE_SELECTED_OBJECT, &CMainFrame::OnNothing)
    ON_COMMAND(ID_VIEW_MODES, &CMainFrame::OnNothing)
    ON_COMMAND(ID_TOOLBAR_SPARE, &CMainFrame::OnNothing)
    ON_COMMAND_RANGE(ID_PANE_PROPERTIES, ID_PANE_WATCH_BAR, &CMainFrame::OnNothingInRange)

    ON_COMMAND(ID_SHOW_WAYPOINTS, &CMainFrame::OnShowWaypoints)
    ON_UPDATE_COMMAND_UI(ID_SHOW_WAYPOINTS, &CMainFrame::OnUpdateShowWaypoints)
    ON_COMMAND(ID_SHOW_FLOORS, &CMainFrame::OnShowFloors)
    ON_UPDATE_COMMAND_UI(ID_SHOW_FLOORS, &CMainFrame::OnUpdateShowFloors)
    ON_COMMAND(ID_NEW_PATHFINDER, &CMainFrame::OnNewPathfinder)
    ON_UPDATE_COMMAND_UI(ID_NEW_PATHFINDER, &CMainFrame::OnUpdateNewPathfinder)
    ON_COMMAND_RANGE(ID_UNSELECT_ALL, ID_UNSELECT_ALL, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_PREPARE_FLOORS, ID_DELETE_SELECTED, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_CONNECT_DISCONNECT, ID_CONNECT_DISCONNECT, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_SELECT_NOT_CONNECTED, ID_SELECT_NOT_CONNECTED, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_INVERT_SELECTION, ID_CLEAN_STRUCTURES, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_SELECT_ON_SELECTED_FLOORS, ID_UNSELECT_ON_SELECTED_FLOORS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_COPY_SELECTED, ID_DISCONNECT_SELECTED, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_MOVE_SELECTED_TO_ZONE, ID_MOVE_SELECTED_TO_ZONE, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_IMPORT_OLD_WAYPOINTS, ID_IMPORT_OLD_WAYPOINTS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_SET_CURRENT_SET, ID_CONTRACT_CURRENT_SET, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_VIEW_MORE, ID_VIEW_MORE, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_VIEW_LESS, ID_GENERATE_AUTOMATIC_STRUCTURES, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_ENABLE_ALL_SETS, ID_DISABLE_ALL_SETS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_RANDOMIZE_SETS, ID_RANDOMIZE_SETS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND(ID_DRAW_DISABLED_SETS, &CMainFrame::OnDrawDisabledSets)
    ON_UPDATE_COMMAND_UI(ID_DRAW_DISABLED_SETS, &CMainFrame::OnUpdateDrawDisabledSets)
    ON_COMMAND_RANGE(ID_CONNECT_IN_DISTANCE, ID_CONNECT_IN_DISTANCE, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_SELECT_FLOORS_HIGHER_LOWER, ID_SELECT_FLOORS_HIGHER_LOWER, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_REMOVE_COLLIDING_CONNECTIONS, ID_REMOVE_COLLIDING_CONNECTIONS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_PREPARE_PORTAL_NODES, ID_PREPARE_PORTAL_NODES, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_GENERATE_FROM_FLOORS, ID_GENERATE_FROM_FLOORS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_SCALE_CONTENTS, ID_SCALE_CONTENTS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_SELECT_OUTSIDE_ZONE, ID_SELECT_OUTSIDE_ZONE, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_LEVEL_WAYPOINTS_WITH_FLOORS, ID_LEVEL_WAYPOINTS_WITH_FLOORS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND_RANGE(ID_MERGE_CLOSE_WAYPOINTS, ID_MERGE_CLOSE_WAYPOINTS, &CMainFrame::OnPathfinderCommand)
    ON_COMMAND(ID_LOAD_MAP, &CMainFrame::OnLoadMap)
    ON_COMMAND(ID_LOAD_MAP_WITHOUT_PORTALS, &CMainFrame::OnLoadMapWithoutPortals)
    ON_COMMAND(ID_MERGE_MAP, &CMainFrame::OnMergeMap)
    ON_COMMAND(ID_SAVE_MAP, &CMainFrame::OnSaveMap)
END_MESSAGE_MAP()

CString GetLevelName()
{
    // "NoName" stands for no script, no name and an unnamed level alike. The save commands compare
    // with it to decide whether a project must be created first.
    if (!GScript || !GScript->GetState())
        return "NoName";
    const ScriptObject name = GScript->Globals()["Lev"]["_Name"];
    return name.GetString() ? CString(name.GetString()) : CString("NoName");
}

CString WalkMapFloorsPath(const CString& mapPath, bool newPathfinder)
{
    const std::string path = static_cast<const char*>(mapPath);
    const size_t nameStart = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot counts as the start of an extension only after the last separator. In maps.v2\arena
    // the dot belongs to the folder, so the result is maps.v2\arena.fls and not maps.fls.
    const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    // For example, maps\arena.wps is cut to maps\arena and becomes maps\arena.fls for the new
    // path-finder; maps\arena.wpm becomes maps\arena.flm for the old one.
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    return (stem + (newPathfinder ? ".fls" : ".flm")).c_str();
}

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

// --- window ----------------------------------------------------------------------------------

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Done after the base call, so that a class name set there cannot replace this one with the
    // application's icon.
    cs.lpszClass =
        AfxRegisterWndClass(0, nullptr, nullptr, LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)));
    // The title stays the plain application title.
    cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Paused enables the start command and disables the pause command. The loaded flag makes the
    // first start send Game:OnPlay(true).
    m_bPaused = true;
    m_bLevelLoaded = true;
    // The window handle already exists when WM_CREATE arrives, so it can be handed over here.
    MuiSetMessageBoxMainWindow(m_hWnd);
    return 0;
}

// A non-null current game implies a non-null GEngine, which is why GEngine is used below without a
// test of its own.
void CMainFrame::OnActivate(UINT, CWnd*, BOOL)
{
    // The engine's input forgets the keys held while the editor was elsewhere; the framework's own
    // activation handling is left out on purpose.
    if (GetCurrentEngineGame() && GEngine->m_pInput)
        GEngine->m_pInput->Activate();
}

void CMainFrame::OnClose()
{
    // Written for the record; nothing reads them back.
    AfxGetApp()->WriteProfileInt("Settings", "DisabledAudio", m_bAudioDisabled ? 1 : 0);
    AfxGetApp()->WriteProfileInt("Settings", "DisabledDataCache", m_bDataCacheDisabled ? 1 : 0);
    // Called last, after the settings have been read from the frame's members, because it goes on
    // to close the frame.
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnLButtonDown(UINT nFlags, CPoint point)
{
    CMDIFrameWnd::OnLButtonDown(nFlags, point);
}

// Bound to commands that have no action here. In MFC a menu item without any command handler is
// greyed automatically, so this empty one keeps such items enabled.
void CMainFrame::OnNothing() {}

// The same for a range of IDs, whose handlers must accept the ID.
void CMainFrame::OnNothingInRange(UINT) {}

LRESULT CMainFrame::OnEnterEditorFromGame(WPARAM wParam, LPARAM)
{
    // Acts only on a wParam of 1; other values are ignored and answered with 0 as well.
    if (wParam != 1)
        return 0;
    if (RenderSettings* render = Render())
        render->m_Flags |= kEnteredFromGameBit;
    if (GEngine)
    {
        GEngine->SwitchToState(2);
        // The next level load loads the map again.
        if (GEngine->m_pWorld)
            GEngine->m_pWorld->m_MapName = std::string();
    }
    // The order matters: the reload sets the loaded and paused flags, and the start that follows
    // then sends Game:OnPlay(true) and clears both. Started first, the level would be left paused
    // by the reload.
    OnReloadLevelObjects();
    OnStartLevel();
    GScript->DoString("Game:SwitchPlayerToPhysics(true)");
    // The reload has reset the clock already; this second reset comes after the start and the
    // script call.
    ResetEngineFrameClock();
    return 0;
}

// --- view switches and edit modes ------------------------------------------------------------

void CMainFrame::SetRenderBit(uint64_t bit, bool on)
{
    // Sets the bit to a given state instead of flipping it, so repeating a call changes nothing
    // and the bit cannot drift from the frame's switch. Without render settings the request is
    // dropped.
    if (RenderSettings* render = Render())
        render->m_Flags = on ? (render->m_Flags | bit) : (render->m_Flags & ~bit);
}

void CMainFrame::OnRenderFlag(UINT nID)
{
    const auto bit = kRenderBits.find(nID);
    // The message map covers ranges of IDs, so one without a row here can arrive and is ignored.
    if (bit == kRenderBits.end())
        return;
    // XOR flips this one bit and leaves the rest: flags 0x11 with ID_RENDER_TEXTURES (0x10) become
    // 0x01, and a second use brings back 0x11.
    if (RenderSettings* render = Render())
        render->m_Flags ^= bit->second;
}

void CMainFrame::OnUpdateRenderFlag(CCmdUI* pCmdUI)
{
    const auto bit = kRenderBits.find(pCmdUI->m_nID);
    RenderSettings* render = Render();
    // The mark is read from the flags themselves, so it also shows changes made elsewhere. Without
    // render settings it is left as it was.
    if (bit != kRenderBits.end() && render)
        pCmdUI->SetCheck((render->m_Flags & bit->second) ? 1 : 0);
}

void CMainFrame::OnUpdateUncheckedSwitch(CCmdUI* pCmdUI)
{
    // The two commands using this are bound to OnNothing, so there is no state to show.
    pCmdUI->SetCheck(0);
}

void CMainFrame::OnEditMode(UINT nID)
{
    const auto mode = kEditModes.find(nID);
    if (mode == kEditModes.end())
        return;
    // A reference to the member named by the row, so flipping it changes the frame's own flag. Lua
    // then gets the new state: turning the areas on sends Editor:OnMsg('OnEnableAreas',true).
    bool& flag = this->*(mode->second.flag);
    flag = !flag;
    GScript->DoString(mode->second.statement, TrueFalse(flag));
}

void CMainFrame::OnUpdateEditMode(CCmdUI* pCmdUI)
{
    const auto mode = kEditModes.find(pCmdUI->m_nID);
    if (mode != kEditModes.end())
        pCmdUI->SetCheck((this->*(mode->second.flag)) ? 1 : 0);
}

// --- settings --------------------------------------------------------------------------------

void CMainFrame::OnDisableScripts()
{
    // The state is kept in the engine's game object and not in the frame, so without a game the
    // command has no effect.
    if (EngineGame* game = GetCurrentEngineGame())
        game->m_bScriptsEnabled = game->m_bScriptsEnabled ? 0 : 1;
}

void CMainFrame::OnUpdateDisableScripts(CCmdUI* pCmdUI)
{
    // The sense is reversed: the item is marked when the scripts are not enabled.
    if (EngineGame* game = GetCurrentEngineGame())
        pCmdUI->SetCheck(game->m_bScriptsEnabled == 0 ? 1 : 0);
}

void CMainFrame::OnDisableAudio()
{
    m_bAudioDisabled = !m_bAudioDisabled;
    // The flag has flipped even if there is no sound object. Switching the audio back on sets the
    // volume level to 1.0, not to an earlier one.
    if (GEngine && GEngine->m_pSound)
        GEngine->m_pSound->SetMasterVolumeLevel(m_bAudioDisabled ? 0.0f : 1.0f);
}

void CMainFrame::OnUpdateDisableAudio(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bAudioDisabled ? 1 : 0);
}

void CMainFrame::OnDisableDataCache()
{
    m_bDataCacheDisabled = !m_bDataCacheDisabled;
    // The Lua global has the same sense as the flag: true means that the cache is off.
    GScript->DoString("PrecacheDisabled = %s", TrueFalse(m_bDataCacheDisabled));
}

void CMainFrame::OnUpdateDisableDataCache(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bDataCacheDisabled ? 1 : 0);
}

// --- level and game --------------------------------------------------------------------------

void CMainFrame::OnStartLevel()
{
    if (GetCurrentEngineGame())
    {
        // The physics gets one tick of 0.001 before the script is told that play begins.
        if (GEngine->m_pPhysics)
            GEngine->m_pPhysics->Tick(0.001f, false);
        // The argument true marks the first start after a load. Once the flag is cleared below,
        // starting again after a pause sends Game:OnPlay() without it.
        GScript->DoString(m_bLevelLoaded ? "Game:OnPlay(true)" : "Game:OnPlay()");
    }
    // Both flags change even when there is no game, so the menu then also shows the level as
    // started.
    m_bLevelLoaded = false;
    m_bPaused = false;
}

void CMainFrame::OnUpdateStartLevel(CCmdUI* pCmdUI)
{
    // Start and pause are enabled by opposite values of the same flag, so exactly one of them is
    // available.
    pCmdUI->Enable(m_bPaused);
}

void CMainFrame::OnPauseLevel()
{
    // m_bLevelLoaded is left alone, which is how the next start is known to be a resumption and
    // not the first start after a load.
    m_bPaused = true;
    if (GetCurrentEngineGame())
        GScript->DoString("Game.Active = false");
}

void CMainFrame::OnUpdatePauseLevel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPaused);
}

void CMainFrame::OnLaunchGameMode()
{
    // The video mode changes first, then the level starts, and the player is switched to physics
    // last, once Game:OnPlay has run.
    ApplyVideoSettings(true);
    OnStartLevel();
    GScript->DoString("Game:SwitchPlayerToPhysics(true)");
}

void CMainFrame::OnSwitchToFullscreen()
{
    ApplyVideoSettings(true);
}

namespace
{

// Does nothing until the engine, its graphics device and the menu object all exist. Both reload
// commands call it just before their slow work.
void ActivateLoadingScreen()
{
    if (GEngine && GEngine->m_pGraphics && GEngine->m_pGraphics->m_pMenu)
        GEngine->m_pGraphics->m_pMenu->m_LoadingScreen.Activate(true, 0, "", "");
}

} // namespace

void CMainFrame::OnReloadLevelObjects()
{
    // Copied out of Lua before the load, which works on the same Lev value that the name is read
    // from.
    const CString name = GetLevelName();
    ActivateLoadingScreen();
    // The name sits inside a quoted literal, so it must be escaped: it's becomes 'it\'s', where
    // the bare quote would end the literal early.
    GScript->DoString("Game:LoadLevel('%s')", LuaEscape(name).c_str());
    // Leaves the level loaded but not running, so the start command is enabled and its first use
    // sends Game:OnPlay(true).
    m_bLevelLoaded = true;
    m_bPaused = true;
    ResetEngineFrameClock();
}

void CMainFrame::OnReloadLevelObjectsAndScripts()
{
    // Must be read first: the name lives in the Lua state that is released below.
    const CString name = GetLevelName();
    ActivateLoadingScreen();
    // Closes the game while its scripts are still there to run the call.
    GScript->DoString("Game:Close()");
    GScript->Release();
    GScript->Init();
    // The new Lua state knows nothing of the editor, so its functions are registered again before
    // the loader or any later script can call them.
    RegisterEditorScriptFunctions(*GScript);
    GScript->DoFile("../Data/LScripts/Loader.lua", true);
    // The setting went with the old state, so it is given again before Game:Init runs.
    GScript->DoString("CfgFile = %s", LuaLongString(theApp.m_strConfigName).c_str());
    GScript->DoString(name == "NoName" ? "Game:Init()" : "Game:Init(true)");
    GScript->DoString("Editor.Enabled = false");
    // Taken from the graphics device, which the script restart does not touch, and written into
    // the new Cfg table so that both agree before the level loads.
    const bool shadows =
        GEngine && GEngine->m_pGraphics && (GEngine->m_pGraphics->m_Flags & GraphicsDevice::FlagShadows);
    GScript->DoString("Cfg.Shadows = %d", shadows ? 1 : 0);
    GScript->DoString("Game:LoadLevel('%s')", LuaEscape(name).c_str());
    // Keeps the script's side in step with m_bPaused, set just below; OnPauseLevel sends the same
    // statement.
    GScript->DoString("Game.Active = false");
    m_bLevelLoaded = true;
    m_bPaused = true;
    ResetEngineFrameClock();
}

void CMainFrame::OnReloadLevelObjectsScriptsAndMap()
{
    // Emptying the map name makes the next level load read the map again, so it has to happen
    // before the reload.
    if (GEngine && GEngine->m_pWorld)
        GEngine->m_pWorld->m_MapName = std::string();
    OnReloadLevelObjectsAndScripts();
}

void CMainFrame::OnReloadTemplates()
{
    GScript->DoString("Game:ReloadTemplates()");
}

void CMainFrame::OnReloadTextures()
{
    if (GEngine && GEngine->m_pGraphics && GEngine->m_pGraphics->m_pMaterials)
        GEngine->m_pGraphics->m_pMaterials->ReloadTextures();
}

void CMainFrame::OnApplyTweaks()
{
    GScript->DoString("Tweak:Load()");
}

void CMainFrame::OnEditTweaks()
{
    theApp.LaunchProcess("wscite\\scite.exe tweak.ini", nullptr);
}

void CMainFrame::OnFileSystemMonitor()
{
    FileSystemDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnNewView()
{
    // Adds another MDI child. When windowed, EditorView gives the engine whichever child is
    // active, so activating a child moves the picture to it.
    CreateNewChild(RUNTIME_CLASS(CChildFrame), IDR_MAINFRAME, nullptr, nullptr);
}

// --- file menu -------------------------------------------------------------------------------

void CMainFrame::OnCreateNewProject()
{
    if (GEngine && GEngine->m_pWorld)
        GEngine->m_pWorld->m_MapName = std::string();
    // The new level exists before the dialog asks for its name. Cancelling does not bring the
    // earlier level back, and the level stays "NoName".
    GScript->DoString("Game:NewLevel('NoName')");
    CSaveLevelDlg dialog(this, "Create New Project");
    dialog.DoModal();
}

void CMainFrame::OnSaveAllAs()
{
    CSaveLevelDlg dialog(this, "");
    dialog.DoModal();
}

void CMainFrame::OnSaveLevelProperties()
{
    const CString name = GetLevelName();
    // An unnamed level has nowhere to be saved yet, so the user is sent to the save dialog
    // instead.
    if (name == "NoName")
        OnSaveAllAs();
    else
        GScript->DoString("GObjects:SaveToCurrentLevel('%s')", LuaEscape(name).c_str());
}

void CMainFrame::OnSaveLevelAndObjects()
{
    const CString name = GetLevelName();
    if (name == "NoName")
        OnSaveAllAs();
    else
        GScript->DoString("Game:SaveLevel('%s',true)", LuaEscape(name).c_str());
}

void CMainFrame::OnUpdateSaveLevelAndObjects(CCmdUI* pCmdUI)
{
    // Available only between a load and the first start, because OnStartLevel clears the flag and
    // pausing does not set it again.
    pCmdUI->Enable(m_bLevelLoaded);
}

void CMainFrame::OnScriptCommand()
{
    // The dialog is kept, so the last command is offered again for editing or repeating.
    CSetValueDlg& dialog =
        KeptDialog(g_scriptCommandDlg, [] { return std::make_unique<CSetValueDlg>(nullptr, "LUA Script Command:"); });
    if (dialog.DoModal() != IDOK)
        return;
    // The clock is reset once after the modal dialog and once after the command, as either can
    // take any length of time.
    ResetEngineFrameClock();
    // DoText takes the typed text as it is, whereas DoString expects a format, in which a % sign
    // would be read as a conversion.
    GScript->DoText(dialog.m_strValue);
    ResetEngineFrameClock();
}

void CMainFrame::OnExtractGameData()
{
    if (MessageBox("Press 'OK' to start extract data (a few minutes)!", "Extract Game Data", MB_OKCANCEL) != IDOK)
        return;

    // Collects one line for each folder or pack that failed. A failure does not stop the rest; an
    // empty string at the end means success.
    std::string failed;
    auto fail = [&failed](const std::string& what) { failed += "\n" + what; };
    // A folder that exists already is no failure, so the extraction can be repeated.
    for (const char* folder : {"../Data/Textures", "../Data/Levels", "../Data/Maps"})
        if (!CreateDirectoryA(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            fail(folder);

    for (const auto& pack : kExtractPacks)
    {
        // Run so that the function's answer comes back: the bundled scripts answer true or false.
        const std::string statement =
            std::string("return FS.ExtractPack('") + LuaEscape(pack[0]) + "','" + LuaEscape(pack[1]) + "')";
        bool extracted = false;
        // The second argument asks for one result, which is left on the Lua stack when the run
        // succeeds. When it fails, extracted stays false and nothing is popped.
        if (GScript->DoText(statement.c_str(), 1))
        {
            lua_State* L = GScript->GetState();
            // Nil counts as success, so a function that returns nothing is accepted; of the values
            // returned, only false marks a failure.
            extracted = lua_isnil(L, -1) || lua_toboolean(L, -1);
            // Takes the one result off again; without this the stack would grow with each pack.
            lua_pop(L, 1);
        }
        if (!extracted)
            fail(pack[0]);
    }

    if (failed.empty())
        MessageBox("Successful", "Extract Game Data", MB_OK);
    else
        MessageBox(("These packs could not be extracted:" + failed).c_str(), "Extract Game Data", MB_OK | MB_ICONERROR);
}

// --- objects menu ----------------------------------------------------------------------------

bool CMainFrame::PromptNumber(UINT nID, const char* title, const char* label, float defaultValue, float* value)
{
    // Looking up a new ID creates an empty slot, which KeptDialog then fills. The title, label and
    // default matter only at that first use; later calls show the kept dialog with its last value.
    std::unique_ptr<CGenerateWaypointsDlg>& slot = g_numberPrompts[nID];
    CGenerateWaypointsDlg& dialog =
        KeptDialog(slot, [&] { return std::make_unique<CGenerateWaypointsDlg>(title, label, defaultValue, nullptr); });
    if (dialog.DoModal() != IDOK)
        return false;
    *value = dialog.m_fValue;
    // The caller's value is written only on OK, so after a false return it is unchanged.
    return true;
}

void CMainFrame::OnScaleLights()
{
    float factor = 0;
    if (!PromptNumber(ID_SCALE_LIGHTS, "Scale Lights", "Factor", 1.0f, &factor))
        return;
    // Lights are saved and scaled as two classes, so both get the factor. %f writes six decimals:
    // 1.5 is sent as GObjects:Rescale(1.500000,'CLight').
    GScript->DoString("GObjects:Rescale(%f,'CLight')", factor);
    GScript->DoString("GObjects:Rescale(%f,'CEnvironment')", factor);
}

void CMainFrame::OnScaleItems()
{
    float factor = 0;
    if (PromptNumber(ID_SCALE_ITEMS, "Scale Items", "Factor", 1.0f, &factor))
        GScript->DoString("GObjects:Rescale(%f,'CItem')", factor);
}

void CMainFrame::OnSaveObjects(UINT nID)
{
    const auto saves = kSaveObjects.find(nID);
    if (saves == kSaveObjects.end())
        return;
    // Objects are saved into a named project, so an unnamed level is refused before any statement
    // runs.
    if (GetLevelName() == "NoName")
    {
        MessageBox("You must first create project.", AfxGetAppName(), MB_OK);
        return;
    }
    // The statement is passed as an argument and not as the format, so a % sign in it would not be
    // taken for a conversion.
    for (const char* statement : saves->second)
        GScript->DoString("%s", statement);
}

// --- path-finding ----------------------------------------------------------------------------

Pathfinder* CMainFrame::OldPathfinder() const
{
    // The world owns the path-finder, and the pointer is null without an engine or a world.
    // Callers ask again for each command instead of keeping it.
    return GEngine && GEngine->m_pWorld ? GEngine->m_pWorld->m_pPathfinder.get() : nullptr;
}

Pathfinder2* CMainFrame::NewPathfinder() const
{
    return GEngine && GEngine->m_pWorld ? GEngine->m_pWorld->m_pPathfinder2.get() : nullptr;
}

void CMainFrame::OnShowWaypoints() {}

void CMainFrame::OnUpdateShowWaypoints(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShowWaypoints ? 1 : 0);
}

void CMainFrame::OnShowFloors()
{
    m_bShowFloors = !m_bShowFloors;
    // The switch lives in three places that must agree: the frame's flag, the Lua editor and the
    // render bit. Lua gets 1 or 0 here, not the true or false that the edit modes send.
    GScript->DoString("Editor:OnMsg('OnEnableFloorsEdit',%d)", m_bShowFloors ? 1 : 0);
    SetRenderBit(kFloorsBit, m_bShowFloors);
}

void CMainFrame::OnUpdateShowFloors(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShowFloors ? 1 : 0);
}

void CMainFrame::OnNewPathfinder()
{
    // The choice is copied to the render flags and to the world. The handlers in this class go by
    // the frame's flag, so a new place that changes the choice must update all three.
    m_bNewPathfinder = !m_bNewPathfinder;
    SetRenderBit(kNewPathfinderBit, m_bNewPathfinder);
    if (GEngine && GEngine->m_pWorld)
        GEngine->m_pWorld->m_bNewPathfinder = m_bNewPathfinder ? 1 : 0;
}

void CMainFrame::OnUpdateNewPathfinder(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bNewPathfinder ? 1 : 0);
}

void CMainFrame::OnPathfinderCommand(UINT nID)
{
    const auto command = std::find_if(std::begin(kPathfinderCommands), std::end(kPathfinderCommands),
                                      [nID](const PathfinderCommand& c) { return c.nID == nID; });
    if (command == std::end(kPathfinderCommands))
        return;
    // Checked before any prompt appears, so the user is not asked for a value that a hidden view
    // would make useless.
    if ((command->shown == Shown::Waypoints && !m_bShowWaypoints) ||
        (command->shown == Shown::Floors && !m_bShowFloors))
        return;
    // May be null where the row has no action for the chosen path-finder; that is tested below,
    // before the call.
    const PathfinderFn fn = m_bNewPathfinder ? command->now : command->old;
    const PathfinderPrompt& prompt = command->prompt;
    float value = 0;
    const CDialog* dialog = nullptr;
    // Both asks whichever path-finder is chosen; otherwise the row must name the chosen one.
    // ID_PREPARE_PORTAL_NODES is OldOnly: the old path-finder asks first, offering 10, and the new
    // one runs without asking.
    if (prompt.asks == Asks::Both || prompt.asks == (m_bNewPathfinder ? Asks::NewOnly : Asks::OldOnly))
    {
        // A dialog of the row's own takes precedence over the number prompt. Cancelling either one
        // ends the command before anything is changed.
        if (prompt.dialog)
        {
            CDialog& asked = prompt.dialog();
            if (asked.DoModal() != IDOK)
                return;
            dialog = &asked;
        }
        else if (!PromptNumber(nID, prompt.title, prompt.label, prompt.value, &value))
            return;
    }
    // Fetched after the modal dialog, so no pointer is held while it runs. Both must exist, since
    // PathfinderCall refers to both.
    Pathfinder* old = OldPathfinder();
    Pathfinder2* now = NewPathfinder();
    if (!fn || !old || !now)
        return;
    RenderSettings* render = Render();
    // The values fill PathfinderCall by position, so their order must match its fields. The struct
    // is a temporary that lives until the call returns, so a command must not keep a reference to
    // it.
    fn({*old, *now, render ? &render->m_Viewport : nullptr, m_bShowWaypoints, m_bShowFloors, value, dialog});
}

void CMainFrame::OnDrawDisabledSets()
{
    // The switch is kept in the new path-finder itself and changes only while that one is chosen.
    if (Pathfinder2* pf = NewPathfinder(); pf && m_bNewPathfinder)
        pf->m_bDrawDisabledSets = pf->m_bDrawDisabledSets ? 0 : 1;
}

void CMainFrame::OnUpdateDrawDisabledSets(CCmdUI* pCmdUI)
{
    Pathfinder2* pf = NewPathfinder();
    pCmdUI->SetCheck(m_bNewPathfinder && pf && pf->m_bDrawDisabledSets ? 1 : 0);
}

namespace
{

// OFN_NOCHANGEDIR asks the dialog to leave the working directory as it was; the relative ../Data
// paths in this program depend on it.
constexpr DWORD kOpenMapFlags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
constexpr DWORD kSaveMapFlags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;

// The walk-map file dialog; an empty path when the user cancelled.
CString AskWalkMapPath(CWnd* owner, bool open, bool newPathfinder)
{
    const char* filter = newPathfinder
                             ? (open ? "New WalkMap Files (*.wps)|*.wps||" : "New WalkMap Files (*.wps)|*.wps")
                             : (open ? "WalkMap Files (*.wpm)|*.wpm||" : "WalkMap Files (*.wpm)|*.wpm");
    const char* extension = newPathfinder ? "wps" : "wpm";
    const char* name = newPathfinder ? "*.wps" : "*.wpm";
    CFileDialog dialog(open ? TRUE : FALSE, extension, name, open ? kOpenMapFlags : kSaveMapFlags, filter, owner);
    // Relative to the working directory, like the engine's data paths.
    dialog.m_ofn.lpstrInitialDir = "..\\Data\\Maps";
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

} // namespace

void CMainFrame::LoadWalkMap(bool withoutPortals)
{
    const CString path = AskWalkMapPath(this, true, m_bNewPathfinder);
    if (path.IsEmpty())
        return;
    // The floors lie beside the walk map under the same name, so the user picks one file and the
    // second path is derived: arena.wps leads to arena.fls.
    const CString floors = WalkMapFloorsPath(path, m_bNewPathfinder);
    if (m_bNewPathfinder)
    {
        if (Pathfinder2* pf = NewPathfinder())
        {
            // withoutPortals affects the contents only; the floors load the same way in both
            // cases.
            pf->LoadContents(path, 1.0f, withoutPortals);
            pf->LoadFloors(floors, 1.0f);
        }
    }
    else if (Pathfinder* old = OldPathfinder())
    {
        old->LoadContents(path, 1.0f, withoutPortals);
        old->LoadFloors(floors, 1.0f);
    }
}

void CMainFrame::OnLoadMap()
{
    LoadWalkMap(false);
}

void CMainFrame::OnLoadMapWithoutPortals()
{
    LoadWalkMap(true);
}

void CMainFrame::OnMergeMap()
{
    // Only the new path-finder can merge, so with the old one chosen the command ends before a
    // file dialog appears.
    if (!m_bNewPathfinder)
        return;
    const CString path = AskWalkMapPath(this, true, true);
    if (path.IsEmpty())
        return;
    // Only the contents are merged; no floors path is derived or read here.
    if (Pathfinder2* pf = NewPathfinder())
        pf->MergeContents(path, 1.0f);
}

void CMainFrame::OnSaveMap()
{
    // Asked before the file name, and only for the new path-finder, whose SaveContents takes it.
    // For the old one it stays false and unused.
    bool final = false;
    if (m_bNewPathfinder)
        final = AfxMessageBox("Save as Final Build (generate set/portal structures)?", MB_YESNO) == IDYES;
    const CString path = AskWalkMapPath(this, false, m_bNewPathfinder);
    if (path.IsEmpty())
        return;
    const CString floors = WalkMapFloorsPath(path, m_bNewPathfinder);
    if (m_bNewPathfinder)
    {
        if (Pathfinder2* pf = NewPathfinder())
        {
            // Writes the same pair of files that LoadWalkMap reads, with the same scale argument
            // of 1.0.
            pf->SaveContents(path, 1.0f, final);
            pf->SaveFloors(floors, 1.0f);
        }
    }
    else if (Pathfinder* old = OldPathfinder())
    {
        old->SaveContents(path, 1.0f);
        old->SaveFloors(floors, 1.0f);
    }
}
