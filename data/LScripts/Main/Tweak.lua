-- Tweakable values. Tweak:Load() reads "name = number" lines of tweak.ini when it exists.
Tweak = {
    File = "tweak.ini",
    PlayerSpeed = 7.5,
    Gravity = 9.81,
}

function Tweak:Load()
    ENGINE_Log("Tweak:Load")
    local f = io.open(ENGINE_DiskPath(self.File), "r")
    if not f then
        return false
    end
    for line in f:lines() do
        local name, value = line:match("^%s*([%a_][%w_]*)%s*=%s*([-%d%.eE]+)%s*$")
        if name and tonumber(value) then
            self[name] = tonumber(value)
        end
    end
    f:close()
    return true
end
