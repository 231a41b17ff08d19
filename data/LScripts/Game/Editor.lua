-- The editor's side of the game: its switches and messages.
Editor = {
    Enabled = true,
    EditBillboardsAndDecals = false,
    Switches = {},
}

function Editor:OnMsg(message, value)
    ENGINE_Log("Editor:OnMsg(" .. tostring(message) .. ", " .. tostring(value) .. ")")
    self.Switches[message] = value
end
