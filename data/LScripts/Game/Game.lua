-- The game object the editor drives. Each operation logs what it was asked to do.
Lev = {_Name = "NoName", _Class = "CLevel"}

Game = {
    Active = false,
    Paused = false,
    PlayerPhysics = false,
    ServerBackup = nil,
}

local LevelsFolder = "../Data/Levels/"

local function LevelFile(name)
    return LevelsFolder .. name .. "/Level.lua"
end

function Game:Init(withLevel)
    ENGINE_Log("Game:Init(" .. tostring(withLevel) .. ")")
    self.Active = false
end

function Game:NewLevel(name)
    ENGINE_Log("Game:NewLevel(" .. name .. ")")
    Lev = {_Name = name, _Class = "CLevel"}
end

-- Loads the level's description when the level exists (a folder or a pack entry).
function Game:LoadLevel(name)
    ENGINE_Log("Game:LoadLevel(" .. tostring(name) .. ")")
    Lev = {_Name = name, _Class = "CLevel"}
    if name ~= "NoName" and ENGINE_FileExists(LevelFile(name)) then
        local level = dofile(LevelFile(name))
        if type(level) == "table" then
            for k, v in pairs(level) do
                Lev[k] = v
            end
        end
    end
    return true
end

-- Writes the level's description into its folder.
function Game:SaveLevel(name, withObjects)
    ENGINE_Log("Game:SaveLevel(" .. name .. ", " .. tostring(withObjects) .. ")")
    if not ENGINE_CreateFolder(LevelsFolder .. name) then
        error("cannot create the folder of level " .. name)
    end
    local f = assert(io.open(ENGINE_DiskPath(LevelFile(name)), "w"))
    f:write("return {\n    Title = ", string.format("%q", name), ",\n}\n")
    f:close()
    Lev._Name = name
    return true
end

function Game:OnPlay(fromLoad)
    ENGINE_Log("Game:OnPlay(" .. tostring(fromLoad) .. ")")
    self.Active = true
end

function Game:Pause(paused)
    ENGINE_Log("Game:Pause(" .. tostring(paused) .. ")")
    self.Paused = paused
end

function Game:Close()
    ENGINE_Log("Game:Close()")
    self.Active = false
end

function Game:SwitchPlayerToPhysics(on)
    ENGINE_Log("Game:SwitchPlayerToPhysics(" .. tostring(on) .. ")")
    self.PlayerPhysics = on
end

function Game:ReloadTemplates()
    ENGINE_Log("Game:ReloadTemplates()")
end

-- Kept before a server starts, so a later run can restore what the console changed.
function Game_BackupServerSettings()
    ENGINE_Log("Game_BackupServerSettings()")
    Game.ServerBackup = {}
    for k, v in pairs(Cfg) do
        if type(v) ~= "function" then
            Game.ServerBackup[k] = v
        end
    end
end

-- The engine calls this when it starts: from then on the game (or the server) runs and has a
-- console.
function ENGINE_OnStart(dedicated, map, port)
    ENGINE_Log("ENGINE_OnStart(" .. tostring(dedicated) .. ", " .. tostring(map) .. ", " .. tostring(port) .. ")")
    Console = {Lines = {}}
    if dedicated and map ~= "" then
        Game:LoadLevel(map)
    end
end
