-- Rendering settings, the file system helpers, the console and the menu.
R3D = {Resolution = nil, FullScreen = nil}

function R3D.ApplyVideoSettings(resolution, fullScreen)
    ENGINE_Log("R3D.ApplyVideoSettings(" .. tostring(resolution) .. ", " .. tostring(fullScreen) .. ")")
    R3D.Resolution = resolution
    R3D.FullScreen = fullScreen
end

FS = {}

-- True when every file of the pack was written under folder.
function FS.ExtractPack(pack, folder)
    local ok = ENGINE_ExtractPack(pack, folder)
    ENGINE_Log("FS.ExtractPack(" .. pack .. ", " .. folder .. ") " .. (ok and "done" or "failed"))
    return ok
end

CONSOLE = {Messages = {}}

function CONSOLE.AddMessage(text)
    ENGINE_Log("CONSOLE.AddMessage(" .. tostring(text) .. ")")
    CONSOLE.Messages[#CONSOLE.Messages + 1] = text
    if DSConsole_AddMessage then
        DSConsole_AddMessage(text)
    end
end

-- A command typed into the server console.
function Hud_OnConsoleCommand(command)
    ENGINE_Log("Hud_OnConsoleCommand(" .. tostring(command) .. ")")
    CONSOLE.AddMessage("> " .. tostring(command))
end

VexMenu = {showStartMovies = true, mapsOnServer = {}}
