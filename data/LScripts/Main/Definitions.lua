-- Constants shared by the game's scripts.
VB_VERSION = "1.0"

GameModes = {
    {Name = "Free For All", Key = "ServerMapsFFA"},
    {Name = "Team Deathmatch", Key = "ServerMapsTDM"},
    {Name = "Swapshot", Key = "ServerMapsSWS"},
    {Name = "The Ember Carrier", Key = "ServerMapsTEC"},
    {Name = "Sky Reavers", Key = "ServerMapsSKR"},
    {Name = "Capture The Flag", Key = "ServerMapsCTF"},
    {Name = "Duel", Key = "ServerMapsDUE"},
    {Name = "Last Man Standing", Key = "ServerMapsLMS"},
}

PrecacheDisabled = false
