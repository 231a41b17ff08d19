// What Lua scripts hand to the editor's C++, and what the editor writes back into Lua, on values of
// every type made from arbitrary bytes. The first byte chooses the reader:
// - literals: a text written into a Lua statement as a quoted literal (both quotes) and as a long
//   bracket arrives in Lua unchanged (the configuration's name, the server's name and password);
// - resolution: Cfg.Resolution of any type reaches R3D.ApplyVideoSettings as the text it holds, or
//   as the default when it holds no text;
// - engine functions: the engine's and the editor's functions called with values of every type (the
//   paths go through the file manager's folding, which leaves a folded path as it is; the numbers
//   of input events, commands and posted messages); every Lua value read as a number, a flag or a
//   text the way the console's pages read their settings;
// - error positions: the external editor's command line made from a Lua error message names the
//   file and the line of the message, each one argument, whatever the file's name holds;
// - inspector: a table of any keys and values shown in the object inspector, opened three levels
//   deep, and the global table listed and sorted;
// - console pages: settings of any type shown in the dedicated-server console's pages and saved
//   again; what a page shows as it is (a whole number in its field's range, a short name, a flag)
//   comes back unchanged.
// Nothing may crash, and every reader gives what its value holds.
//
// Seeds: fuzz/corpus/script_values (values of every type for each reader), written by the target
// when VEX_WRITE_SEEDS names a folder. The engine logs to "../Logs/engine.log" from the current
// folder, as the program does: run the target in a folder of its own (scripts/fuzz.sh and CTest do).
#include "app/EngineHost.h"
#include "app/LuaText.h"
#include "app/ScriptFunctions.h"
#include "app/ScriptInspector.h"
#include "app/VexEditorApp.h"
#include "app/server/DedicatedServerGeneralDlg.h"
#include "app/server/DedicatedServerRulesDlg.h"
#include "app/server/DedicatedServerUserCfgDlg.h"
#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "engine/HostPath.h"
#include "platform/kernel/Kernel.h"
#include "platform/win/UserInteraction.h"
#include "resources/resource.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <utility>
#include <vector>

namespace
{

class Input : public fuzzsupport::Input
{
public:
    using fuzzsupport::Input::Input;
    double Double()
    {
        const uint64_t bits = Bits<uint64_t>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // A length byte, then as many bytes (zero bytes included).
    std::string Text() { return Bytes(Byte()); }
};

enum Kind : uint8_t
{
    kindNil,
    kindBool,
    kindSmallNumber,
    kindNumber,
    kindText,
    kindTable,
    kindFunction,
    kindCount
};

// Pushes a value of the kind the input chooses: numbers of any bit pattern (NaN, infinities, -0,
// huge and tiny), texts of any bytes, tables nested up to three levels with keys of every type.
void PushValue(lua_State* L, Input& in, int depth)
{
    switch (Kind(in.Byte() % kindCount))
    {
    case kindNil:
        lua_pushnil(L);
        break;
    case kindBool:
        lua_pushboolean(L, in.Byte() & 1);
        break;
    case kindSmallNumber:
        lua_pushnumber(L, double(int8_t(in.Byte())) / 2);
        break;
    case kindNumber:
        lua_pushnumber(L, in.Double());
        break;
    case kindText:
    {
        const std::string s = in.Text();
        lua_pushlstring(L, s.data(), s.size());
        break;
    }
    case kindTable:
    {
        lua_newtable(L);
        const int n = depth < 3 ? in.Byte() % 8 : 0;
        for (int i = 0; i < n && !in.Empty(); ++i)
        {
            PushValue(L, in, depth + 1);
            // nil and NaN cannot be keys.
            if (lua_isnil(L, -1) || (lua_type(L, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(L, -1))))
            {
                lua_pop(L, 1);
                continue;
            }
            PushValue(L, in, depth + 1);
            lua_rawset(L, -3);
        }
        break;
    }
    default:
        luaL_loadstring(L, "return 1");
        break;
    }
}

// The global `name` set to a value the input chooses.
void SetGlobal(Input& in, const char* name)
{
    lua_State* L = GScript->GetState();
    PushValue(L, in, 0);
    lua_setglobal(L, name);
}

void SetCfgField(Input& in, const char* key)
{
    lua_State* L = GScript->GetState();
    lua_getglobal(L, "Cfg");
    PushValue(L, in, 1);
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

std::string GlobalText(const char* name)
{
    const ScriptObject value = GScript->Globals()[name];
    lua_State* L = value.Push();
    size_t n = 0;
    const char* s = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &n) : nullptr;
    std::string text = s ? std::string(s, n) : std::string("(not a string)");
    lua_pop(L, 1);
    return text;
}

// ---- the readers ----

void Literals(Input& in)
{
    std::string text = in.Rest();
    text.resize(std::strlen(text.c_str())); // the editor's texts end at a zero byte
    const std::string statements[] = {
        "fuzz_value = \"" + LuaEscape(text.c_str()) + "\"",
        "fuzz_value = '" + LuaEscape(text.c_str()) + "'",
        "fuzz_value = " + LuaLongString(text.c_str()),
    };
    for (const std::string& statement : statements)
    {
        GScript->DoText("fuzz_value = nil");
        if (!GScript->DoText(statement.c_str()) || GlobalText("fuzz_value") != text)
            std::abort(); // the literal did not arrive as the text it was made of
    }
}

void Resolution(Input& in)
{
    GScript->DoText("Cfg = {}\nR3D = { ApplyVideoSettings = function(r, full) fuzz_resolution = r end }");
    SetCfgField(in, "Resolution");
    const ScriptObject stored = GScript->Globals()["Cfg"]["Resolution"];
    const char* text = stored.GetString();
    const std::string expected = text ? text : "640X480";
    ApplyVideoSettings(in.Byte() & 1);
    if (GlobalText("fuzz_resolution") != expected)
        std::abort();
}

void EngineFunctions(Input& in)
{
    lua_State* L = GScript->GetState();
    static const char* const kFunctions[][2] = {
        {"ENGINE_DiskPath", nullptr}, {"ENGINE_Input", nullptr}, {"ENGINE_Command", nullptr},
        {"ENGINE_Log", nullptr},      {"EDITOR", "PostMessage"}, {"DSConsole_AddMessage", nullptr},
        {"MsgBox", nullptr},
    };
    while (!in.Empty())
    {
        const auto& f = kFunctions[in.Byte() % std::size(kFunctions)];
        lua_getglobal(L, f[0]);
        if (f[1])
        {
            lua_getfield(L, -1, f[1]);
            lua_remove(L, -2);
        }
        const int nArgs = in.Byte() % 3;
        for (int i = 0; i < nArgs; ++i)
            PushValue(L, in, 2);
        // A wrong argument is the script's error, raised as a Lua error.
        if (lua_pcall(L, nArgs, 1, 0) == 0 && f[1] == nullptr && std::strcmp(f[0], "ENGINE_DiskPath") == 0)
        {
            // A folded path folds to itself.
            const std::string path = lua_tostring(L, -1);
            if (engine::DiskPath(path) != path)
                std::abort();
        }
        lua_pop(L, 1);
    }
}

void SettingsAndPaths(Input& in)
{
    // The console's pages read their settings as numbers, flags and texts, whatever a value holds.
    GScript->DoText("Cfg = {}");
    SetCfgField(in, "Setting");
    const int n = CfgInt("Setting");
    const BOOL b = CfgBool("Setting");
    const CString s = CfgString("Setting");
    const ScriptObject value = CfgValue("Setting");
    const int type = value.GetType();
    if ((type == LUA_TNIL || (type == LUA_TBOOLEAN && !value.GetBool())) != !b)
        std::abort(); // Lua's truth
    if (type != LUA_TNUMBER && type != LUA_TSTRING && n != 0)
        std::abort(); // a number only from a number or a numeric text
    if (type != LUA_TSTRING && !s.IsEmpty())
        std::abort();
    (void)value.GetFloat();

    // The pack and path keys of the texts the input holds.
    const std::string path = in.Text(), pattern = in.Text();
    const std::string key = engine::PathKey(path);
    if (engine::PathKey(key) != key)
        std::abort(); // a key is its own key
    if (!engine::WildcardMatch(path.c_str(), path.c_str()))
        std::abort(); // a name matches itself as a pattern
    engine::WildcardMatch(pattern.c_str(), path.c_str());
}

void ErrorPositions(Input& in)
{
    // A message reaches the editor as Lua's error text: up to its first zero byte.
    std::string message = in.Rest();
    message.resize(std::strlen(message.c_str()));
    ScriptErrorPosition position;
    const bool found = ParseScriptErrorPosition(message, &position);
    const std::string commandLine = ScriptEditorCommandLine(message);
    if (!found || position.stringChunk)
    {
        if (!commandLine.empty())
            std::abort();
        return;
    }
    // The editor gets the file and the line as its two arguments, however the name is spelt.
    const std::vector<std::string> args = plat::SplitCommandLine(commandLine);
    const std::vector<std::string> expected = {"wscite/scite.exe", "-open:" + position.file, "-goto:" + position.line};
    if (args != expected)
        std::abort();
}

struct InspectorHost
{
    CWnd host;
    CScriptInspector inspector;
    InspectorHost()
    {
        // Hidden: what the items hold and how the sheets are kept is fuzzed, not how they paint.
        host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr);
        inspector.Create(WS_VISIBLE, CRect(0, 0, 600, 400), &host, 100);
    }
};

void OpenAll(CNewTreeListCtrl& tree, HTREEITEM parent, int depth)
{
    for (HTREEITEM h = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); h;
         h = tree.GetNextSiblingItem(h))
    {
        CScriptInspector::RefreshBranch(&tree, h);
        tree.Expand(h, TVE_EXPAND);
        tree.GetItemText(h, 0);
        tree.GetItemText(h, 1);
        if (depth < 3)
            OpenAll(tree, h, depth + 1);
    }
}

void Inspector(Input& in)
{
    static InspectorHost* host = new InspectorHost;
    for (const char* name : {"Game", "Lev", "GObjects", "Player"})
        SetGlobal(in, name);
    CNewTreeListCtrl& main = host->inspector.GetSheet(CScriptInspector::sheetMain).GetTree();
    OpenAll(main, TVI_ROOT, 0);
    // The Globals sheet reads and sorts the whole global table, the values above among it (when the
    // input's last byte is 1: choosing a tab measures the strip, which is slow).
    if (in.Byte() == 1)
    {
        host->inspector.SelectTab(CScriptInspector::sheetGlobals);
        // As the tab strip tells its parent, which reflects it back to the strip.
        NMHDR nm = {host->inspector.m_hWnd, UINT_PTR(host->inspector.GetDlgCtrlID()), UINT(TCN_SELCHANGE)};
        host->host.SendMessage(WM_NOTIFY, nm.idFrom, LPARAM(&nm));
        host->inspector.SelectTab(CScriptInspector::sheetMain);
    }
    for (HTREEITEM h = main.GetRootItem(); h; h = main.GetNextSiblingItem(h))
        main.Expand(h, TVE_COLLAPSE);
}

// The dedicated-server console's pages, made once from the program's templates.
struct ConsolePages
{
    CWnd host;
    CDedicatedServerGeneralDlg general;
    CDedicatedServerRulesDlg rules;
    CDedicatedServerUserCfgDlg voting;
    ConsolePages()
    {
        host.CreateEx(0, AfxRegisterWndClass(0), "console", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        general.Create(IDD_SERVER_GENERAL, &host);
        rules.Create(IDD_SERVER_RULES, &host);
        voting.Create(IDD_SERVER_VOTING, &host);
    }
};

// A setting of the pages, and the whole numbers it holds as it stands (none for a flag or a text).
struct Setting
{
    const char* key;
    double low, high;
};
const Setting kNumbers[] = {
    {"ServerPort", 1, 65535},     {"MaxPlayers", 1, 16},     {"MaxSpectators", 0, 8},
    {"ServerFPS", 30, 120},       {"FragLimit", 0, INT_MAX}, {"TimeLimit", 0, INT_MAX},
    {"CaptureLimit", 0, INT_MAX}, {"LMSLives", 0, INT_MAX},  {"WeaponRespawnTime", 0, 600},
};
const char* const kFlags[] = {"PublicServer", "WeaponsStay", "AllowBunnyhopping",
                              "TeamDamage",   "UserKick",    "UserMapChange"};
const char* const kTexts[] = {"ServerName", "ServerPassword"};
constexpr int kMaxTextChars = 15;

// The settings of any type shown in the console's pages and saved again: what the pages can show as
// it is (a whole number in its field's range, a short printable name, any flag) comes back as it was.
void ConsolePagesRoundTrip(Input& in)
{
    static ConsolePages* pages = new ConsolePages;
    GScript->DoText("Cfg = {}");
    for (const Setting& n : kNumbers)
        SetCfgField(in, n.key);
    for (const char* key : kFlags)
        SetCfgField(in, key);
    for (const char* key : kTexts)
        SetCfgField(in, key);
    GScript->DoText("Cfg.LimitServerFPS = true");
    auto snapshot = [](const char* key) { return CfgValue(key); };
    std::vector<ScriptObject> numbers, flags, texts;
    for (const Setting& n : kNumbers)
        numbers.push_back(snapshot(n.key));
    for (const char* key : kFlags)
        flags.push_back(snapshot(key));
    for (const char* key : kTexts)
        texts.push_back(snapshot(key));

    pages->general.m_cbInterface.ResetContent(); // the page adds the addresses each time it loads
    pages->general.LoadFromConfig();
    pages->rules.LoadFromConfig();
    pages->voting.LoadFromConfig();
    pages->general.SaveToConfig();
    pages->rules.SaveToConfig();
    pages->voting.SaveToConfig();

    for (size_t i = 0; i < std::size(kNumbers); ++i)
    {
        const ScriptObject& was = numbers[i];
        const double d = was.GetType() == LUA_TNUMBER ? was.GetDouble() : NAN;
        if (d == std::floor(d) && d >= kNumbers[i].low && d <= kNumbers[i].high &&
            CfgValue(kNumbers[i].key).GetDouble() != d)
            std::abort(); // a setting the field shows as it is came back changed
    }
    for (size_t i = 0; i < std::size(kFlags); ++i)
        if (CfgValue(kFlags[i]).GetType() == LUA_TBOOLEAN && CfgBool(kFlags[i]) != flags[i].GetBool())
            std::abort();
    for (size_t i = 0; i < std::size(kTexts); ++i)
    {
        const char* was = texts[i].GetString();
        if (!was || std::strlen(was) > size_t(kMaxTextChars) ||
            !std::all_of(was, was + std::strlen(was), [](char c) { return c >= 0x20 && c < 0x7F; }))
            continue;
        if (CfgString(kTexts[i]) != was)
            std::abort();
    }
}

enum Reader : uint8_t
{
    readerLiterals,
    readerResolution,
    readerEngineFunctions,
    readerSettings,
    readerErrorPositions,
    readerInspector,
    readerConsolePages,
    readerCount
};

// ---- seeds ----

class Seed
{
public:
    explicit Seed(Reader reader) { m_bytes += char(reader); }
    Seed& Byte(uint8_t b)
    {
        m_bytes += char(b);
        return *this;
    }
    Seed& Raw(const std::string& s)
    {
        m_bytes += s;
        return *this;
    }
    Seed& Text(const std::string& s) { return Byte(uint8_t(s.size())).Raw(s); }
    Seed& Number(double d)
    {
        Byte(kindNumber);
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 0; i < 8; ++i)
            Byte(uint8_t(bits >> (8 * i)));
        return *this;
    }
    Seed& String(const std::string& s) { return Byte(kindText).Text(s); }
    Seed& Table(int n) { return Byte(kindTable).Byte(uint8_t(n)); }
    void Write(const std::string& name) const { fuzzsupport::WriteSeed("seed-" + name, m_bytes); }

private:
    std::string m_bytes;
};

void WriteSeeds()
{
    using namespace std::string_literals;
    Seed(readerLiterals).Raw("Vex server").Write("literal-plain");
    Seed(readerLiterals).Raw("say \"hi\" it's C:\\Games\\ ]] ]=] [[ \r\n\t\x01\x7f end]").Write("literal-escapes");
    Seed(readerResolution).String("1024x768").Byte(1).Write("resolution-text");
    Seed(readerResolution).String("800\"x'600\\").Byte(0).Write("resolution-quotes");
    Seed(readerResolution).Number(1280).Byte(0).Write("resolution-number");
    Seed(readerResolution).String("640X480\0garbage"s).Byte(0).Write("resolution-zero");
    Seed(readerEngineFunctions)
        .Byte(0)
        .Byte(1)
        .String("../Data\\LScripts/./Main/")
        .Byte(1)
        .Byte(2)
        .Number(65)
        .Number(NAN)
        .Byte(2)
        .Byte(1)
        .Number(1e300)
        .Byte(4)
        .Byte(2)
        .String("12")
        .Byte(kindBool)
        .Byte(1)
        .Byte(5)
        .Byte(1)
        .String("^1red ^^ and ^9")
        .Write("engine-functions");
    Seed(readerSettings).Number(4974).Text("Levels/../../x").Text("*.pa?").Write("settings-number");
    Seed(readerSettings).String(" 0x10 ").Text("A/b\\C").Text("a*b*c").Write("settings-numeric-text");
    Seed(readerSettings).Byte(kindBool).Byte(0).Text("").Text("*").Write("settings-false");
    Seed(readerSettings).Table(1).String("k").String("v").Text("..\\..").Text("?").Write("settings-table");
    Seed(readerErrorPositions).Raw("../Data/LScripts/Main/Cfg.lua:12: attempt to index nil").Write("position-file");
    Seed(readerErrorPositions).Raw("[string \"Cfg:Load()\"]:1: boom").Write("position-string");
    Seed(readerErrorPositions).Raw("C:\\Games\\say \"hi\".lua:7: a.lua:3: inner").Write("position-quotes");
    Seed(readerInspector)
        .Table(6)
        .String("_Class")
        .String("CGame")
        .String("_Name")
        .String("game")
        .Number(10)
        .Table(1)
        .String("a")
        .Number(1)
        .String("10")
        .Table(0)
        .Number(1.5)
        .String("one and a half")
        .Byte(kindBool)
        .Byte(1)
        .Byte(kindFunction)
        .Table(2)
        .Number(-0.0)
        .Number(1e308)
        .Number(INFINITY)
        .Number(-INFINITY)
        .String("")
        .Byte(kindNil)
        .Byte(1)
        .Write("inspector");
    Seed pages(readerConsolePages);
    for (double n : {4974.0, 8.0, 2.0, 60.0, 25.0, 1e300, -1.0, 0.5})
        pages.Number(n);
    pages.String("12")
        .Byte(kindBool)
        .Byte(1)
        .Byte(kindBool)
        .Byte(0)
        .Byte(kindNil)
        .String("yes")
        .Byte(kindSmallNumber)
        .Byte(0);
    pages.Byte(kindBool).Byte(1).String("Vex \"Server\"").String("pass\\word");
    pages.Write("console-pages");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    fuzzsupport::StartHeadless();
    plat::Clock::UseVirtual();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool bStarted = []
    {
        if (!GScript->Init())
            return false;
        RegisterEditorScriptFunctions(*GScript);
        // A statement that fails is a wrong literal, found by its value: no error box.
        return GScript->DoText("_ALERT = function(message) fuzz_error = message end");
    }();
    if (!bStarted)
        std::abort();
    // The message boxes scripts show take an answer at once.
    for (int i = 0; i < 16; ++i)
        plat::interaction::PushMessageBoxAnswer(IDOK);
    Input in(data, size);
    switch (Reader(in.Byte() % readerCount))
    {
    case readerLiterals:
        Literals(in);
        break;
    case readerResolution:
        Resolution(in);
        break;
    case readerEngineFunctions:
        EngineFunctions(in);
        break;
    case readerSettings:
        SettingsAndPaths(in);
        break;
    case readerErrorPositions:
        ErrorPositions(in);
        break;
    case readerInspector:
        Inspector(in);
        break;
    default:
        ConsolePagesRoundTrip(in);
        break;
    }
    plat::interaction::ClearAnswers();
    // What the engine logged and recorded is this input's alone.
    static std::unique_ptr<LogBuffer> log;
    auto fresh = std::make_unique<LogBuffer>("engine.log");
    GLog = fresh.get();
    log = std::move(fresh);
    engine::Transcript().Clear();
    lua_settop(GScript->GetState(), 0);
    return 0;
}
