-- Loads the game's scripts, in dependency order.
ENGINE_Log("Loader: loading the game scripts")
dofile("../Data/LScripts/Main/Tweak.lua")
dofile("../Data/LScripts/Main/Cfg.lua")
dofile("../Data/LScripts/Main/Definitions.lua")
dofile("../Data/LScripts/Game/Game.lua")
dofile("../Data/LScripts/Game/Editor.lua")
dofile("../Data/LScripts/Game/Objects.lua")
dofile("../Data/LScripts/Game/Frontend.lua")
