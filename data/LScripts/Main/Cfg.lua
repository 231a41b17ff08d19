-- The configuration. Cfg:Load() runs the statements of the file CfgFile ("Cfg.Key = value"),
-- Cfg:Save() writes every value back there, strings quoted with %q so any text survives. The file
-- is replaced as a whole (never left half written) and a failed save is an error naming the file
-- and the reason. A file that Load could not use is kept beside it by the next Save.
Cfg = {
    -- Dedicated server, general
    ServerName = "Vexbane Server",
    ServerPassword = "",
    MaxPlayers = 8,
    MaxSpectators = 2,
    ServerPort = 4974,
    PublicServer = false,
    ServerFPS = 45,
    LimitServerFPS = false,
    -- Modes and maps
    GameMode = "Free For All",
    ServerMaps = {},
    ServerMapsFFA = {"Arena", "Canyon"},
    ServerMapsTDM = {"Arena"},
    ServerMapsSWS = {},
    ServerMapsTEC = {},
    ServerMapsSKR = {},
    ServerMapsCTF = {"Canyon"},
    ServerMapsDUE = {"Duel1"},
    ServerMapsLMS = {},
    -- Rules
    FragLimit = 20,
    TimeLimit = 15,
    CaptureLimit = 5,
    LMSLives = 3,
    WeaponsStay = true,
    WeaponRespawnTime = 30,
    AllowBunnyhopping = false,
    AllowForwardRJ = true,
    AllowBrightskins = false,
    PowerupDrop = true,
    Powerups = true,
    TeamDamage = false,
    ClientConsoleLockdown = false,
    -- Voting
    UserMapChange = true,
    UserReloadMap = true,
    UserGameMode = true,
    UserKick = true,
    UserMaxPlayers = false,
    UserMaxSpectators = false,
    UserTimeLimit = true,
    UserFragLimit = true,
    UserCaptureLimit = true,
    UserLMSLives = true,
    UserPowerups = false,
    UserPowerupDrop = false,
    UserWeaponsStay = false,
    UserWeaponRespawnTime = false,
    UserTeamDamage = false,
    UserAllowBunnyhopping = false,
    UserAllowBrightskins = false,
    UserAllowForwardRJ = false,
    UserStartupWeapon = false,
    -- Video (Resolution stays nil until chosen)
    Shadows = 0,
}

local function LuaValue(v)
    local t = type(v)
    if t == "string" then
        return string.format("%q", v)
    elseif t == "number" or t == "boolean" then
        return tostring(v)
    elseif t == "table" then
        local parts = {}
        for _, x in ipairs(v) do
            local text = LuaValue(x)
            if text then
                parts[#parts + 1] = text
            end
        end
        return "{" .. table.concat(parts, ", ") .. "}"
    end
    return nil -- functions and the rest are not configuration
end

-- The files Load found but could not use: Save keeps a copy before it writes over one.
local unusable = {}

function Cfg:Load()
    local file = CfgFile or "config.ini"
    local chunk, problem = loadfile(file)
    if chunk then
        -- The file may only set Cfg's values.
        setfenv(chunk, {Cfg = self})
        local ok, err = pcall(chunk)
        if ok then
            unusable[file] = nil
            ENGINE_Log("Cfg:Load " .. file)
            return true
        end
        problem = tostring(err)
    else
        local readable, why = ENGINE_FileExists(file)
        if not readable and not why then
            ENGINE_Log("Cfg:Load " .. file .. " (not found, defaults kept)")
            return false
        end
    end
    unusable[file] = true
    ENGINE_Log("Cfg:Load " .. problem .. " (defaults kept for what it did not set; the next save first keeps a copy "
        .. "of " .. file .. " beside it)")
    return false
end

function Cfg:Save()
    local file = CfgFile or "config.ini"
    local keys = {}
    for k, v in pairs(self) do
        if type(k) == "string" and LuaValue(v) then
            keys[#keys + 1] = k
        end
    end
    table.sort(keys)
    local lines = {}
    for _, k in ipairs(keys) do
        lines[#lines + 1] = "Cfg." .. k .. " = " .. LuaValue(self[k]) .. "\n"
    end
    if unusable[file] then
        local kept, why = ENGINE_KeepFile(file)
        if kept == nil then
            error("Cfg:Save: " .. why, 0)
        end
        unusable[file] = nil
        if kept then
            ENGINE_Log("Cfg:Save kept " .. file .. ", which could not be loaded, as " .. kept)
        end
    end
    local saved, why = ENGINE_WriteFile(file, table.concat(lines))
    if not saved then
        error("Cfg:Save: " .. why, 0)
    end
    ENGINE_Log("Cfg:Save " .. file)
    return true
end
