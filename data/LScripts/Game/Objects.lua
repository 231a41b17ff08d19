-- The level's game objects, by class.
GObjects = {
    Classes = {CLight = {}, CEnvironment = {}, CArea = {}, CItem = {}, CSound = {}},
    Saved = {},
}

function GObjects:SaveToCurrentLevel(name)
    ENGINE_Log("GObjects:SaveToCurrentLevel(" .. tostring(name) .. ")")
    self.Saved[#self.Saved + 1] = "level " .. tostring(name)
end

function GObjects:Save(class)
    ENGINE_Log("GObjects:Save(" .. tostring(class) .. ")")
    self.Saved[#self.Saved + 1] = class
end

function GObjects:Rescale(factor, class)
    ENGINE_Log("GObjects:Rescale(" .. tostring(factor) .. ", " .. tostring(class) .. ")")
    for _, object in ipairs(self.Classes[class] or {}) do
        object.Scale = (object.Scale or 1) * factor
    end
end
