/*
 * Wraps Lua for the engine: Script opens or borrows a state, runs files and text in it, calls its
 * functions and registers the ENGINE_ functions, while ScriptObject and ScriptTableIterator hold
 * and walk values read from it. Such values are registry references paired with a shared Life
 * record, which tells them whether the state is still open. A load or call that fails in DoFile,
 * DoText or Call ends in ReportError, which tries the script's own _ALERT and falls back to the
 * log. Init has to open the state before the engine's own Script can run anything.
 */
#include "engine/Script.h"

#include "engine/EngineFunctions.h"
#include "engine/FileManager.h"
#include "engine/HostPath.h"
#include "engine/LogBuffer.h"
#include "engine/SKRSystem.h"
#include "engine/Transcript.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUser.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <vector>

// Whether the state that values were read from still exists. The owning Script keeps it and
// marks it dead on Release; every ScriptObject holds a share, so late reads give nil, not a crash.
struct Script::Life
{
    lua_State* L = nullptr;
    bool alive = true;
};

namespace
{

Script g_script;

// The registry slot where an owned state keeps a pointer to its Life, so that a Script wrapping
// the state of a registered function finds it.
const char* const kLifeKey = "ENGINE_SCRIPT_LIFE";

// Gives a Script that wraps a raw state the same record as the Script that owns it, so one Release
// turns the values read through either of them to nil.
std::shared_ptr<Script::Life> FindLife(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kLifeKey);
    auto* holder = static_cast<std::shared_ptr<Script::Life>*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (holder)
        return *holder;
    // A state that no Script made: values read through the wrapper live as long as it does.
    auto life = std::make_shared<Script::Life>();
    life->L = L;
    return life;
}

// The __gc of the holder userdata. Lua frees only the bytes, so the shared_ptr built in them has
// to be destroyed by hand, or its share of the Life would never be given up.
int FreeLifeHolder(lua_State* L)
{
    auto* holder = static_cast<std::shared_ptr<Script::Life>*>(lua_touserdata(L, 1));
    if (holder)
        holder->~shared_ptr();
    return 0;
}

// Stack: table, key -> value. Run under lua_pcall, so metamethods cannot escape.
int IndexHelper(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

// Stack: table, key -> key, value, or nothing at the end.
int NextHelper(lua_State* L)
{
    // Cuts or pads the stack to table and key; a key that was not passed becomes nil, which
    // lua_next takes as the start of the table.
    lua_settop(L, 2);
    if (lua_next(L, 1))
        return 2;
    return 0;
}

// Converting a double outside the range of int is undefined in C++, so both ends are tested first:
// 3e9 gives INT_MAX, -3e9 gives INT_MIN, 2.9 gives 2, and NaN gives def.
int ClampToInt(double v, int def)
{
    if (std::isnan(v))
        return def;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

float ClampToFloat(double v)
{
    if (std::isnan(v))
        return static_cast<float>(v);
    // The largest finite float, written as a double. Anything beyond it becomes an infinity here,
    // 1e39 for instance, instead of going through an out-of-range cast.
    const double limit = 3.4028234663852886e38;
    if (v > limit)
        return INFINITY;
    if (v < -limit)
        return -INFINITY;
    return static_cast<float>(v);
}

// Lua's dofile and loadfile, reading through the file manager.
int LoadEngineFile(lua_State* L, const char* path)
{
    // Leaves one value on the stack either way, the compiled chunk or an error message, and
    // returns a status like Lua's own loaders.
    std::string data, why;
    if (!engine::ReadEngineFile(path, data, &why))
    {
        const std::string message = engine::CannotRead(path, why);
        lua_pushlstring(L, message.data(), message.size());
        return LUA_ERRFILE;
    }
    // The leading @ marks the chunk name as a file name, so Lua's messages begin with the path and
    // line.
    std::string chunkName = std::string("@") + path;
    return luaL_loadbuffer(L, data.data(), data.size(), chunkName.c_str());
}

int LuaDoFile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    // lua_error does not return, and in a C build of Lua it jumps past destructors. The loader
    // reports by status, so its strings are already gone when the error is raised here.
    if (LoadEngineFile(L, path) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // The path still sits in slot 1, so everything above it is a result: a chunk that returns two
    // values leaves a height of 3.
    return lua_gettop(L) - 1;
}

int LuaLoadFile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    if (LoadEngineFile(L, path) == 0)
        return 1;
    lua_pushnil(L);
    // Puts nil below the message, so the script receives nil, message, as from the standard
    // loadfile.
    lua_insert(L, -2);
    return 2;
}

// Lua's os.exit ends the process the way the program's own exits do: at once, without running the
// destructors of objects the running chunk may sit inside (the windows of the call that runs it).
int LuaOsExit(lua_State* L)
{
    ExitProcess(static_cast<UINT>(luaL_optint(L, 1, EXIT_SUCCESS)));
}

int LuaTranscript(lua_State* L)
{
    std::vector<std::string> texts = engine::Transcript().Texts();
    lua_createtable(L, static_cast<int>(texts.size()), 0);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        lua_pushlstring(L, texts[i].data(), texts[i].size());
        // Lua arrays count from 1, so texts[0] becomes entry 1. The call pops the string and
        // leaves the table on top.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int LuaTranscriptClear(lua_State*)
{
    engine::Transcript().Clear();
    return 0;
}

int LuaLog(lua_State* L)
{
    size_t n = 0;
    const char* text = luaL_optlstring(L, 1, "", &n);
    GLog->Write(std::string(text, n) + "\n");
    return 0;
}

int LuaExtractPack(lua_State* L)
{
    const char* pack = luaL_checkstring(L, 1);
    const char* folder = luaL_checkstring(L, 2);
    lua_pushboolean(L, GPack::Extract(pack, folder));
    return 1;
}

int LuaCreateFolder(lua_State* L)
{
    std::error_code ec;
    std::string path = engine::DiskPath(luaL_checkstring(L, 1));
    std::filesystem::create_directories(path, ec);
    // The answer comes from the folder's presence, because create_directories returns false for
    // one that already exists. An existing folder gives true, a plain file of that name false.
    lua_pushboolean(L, std::filesystem::is_directory(path, ec));
    return 1;
}

int LuaDiskPath(lua_State* L)
{
    std::string path = engine::DiskPath(luaL_checkstring(L, 1));
    lua_pushlstring(L, path.data(), path.size());
    return 1;
}

int LuaInput(lua_State* L)
{
    int code = static_cast<int>(luaL_checkinteger(L, 1));
    int kind = static_cast<int>(luaL_checkinteger(L, 2));
    // False when there is no engine or it has no input manager, as on a dedicated server.
    bool taken = GEngine && GEngine->m_pInput;
    if (taken)
        GEngine->m_pInput->Inject(code, kind);
    lua_pushboolean(L, taken);
    return 1;
}

// A menu command for the window that owns the engine's message boxes (the editor's main frame), as a
// user choosing it would send; it arrives when the editor next takes its messages. The transcript
// notes it, so that what a script chose shows beside what the editor then did.
int LuaCommand(lua_State* L)
{
    const WPARAM id = static_cast<WPARAM>(luaL_checkinteger(L, 1));
    engine::Record("ENGINE_Command", static_cast<unsigned long>(id));
    HWND owner = MuiGetMessageBoxOwner();
    // PostMessage only queues the command: true means it was queued, not that it has been carried
    // out. Without an owner window nothing is sent.
    lua_pushboolean(L, owner && PostMessage(owner, WM_COMMAND, id, 0));
    return 1;
}

// true; or false and, when the file is there but cannot be read, what is wrong with it.
int LuaFileExists(lua_State* L)
{
    std::string data, why;
    // Found out by reading the whole file, so this costs as much as loading it.
    const bool readable = engine::ReadEngineFile(luaL_checkstring(L, 1), data, &why);
    lua_pushboolean(L, readable);
    if (readable || why.empty())
        return 1;
    lua_pushlstring(L, why.data(), why.size());
    return 2;
}

// ENGINE_WriteFile(path, text): the file on disk replaced as a whole (see plat::ReplaceFileContents),
// made readable by the user only when it is new. true, or nil and the message naming the file and
// the system's reason.
int LuaWriteFile(lua_State* L)
{
    size_t size = 0;
    const char* text = luaL_checklstring(L, 2, &size);
    const plat::FileWriteResult written =
        plat::ReplaceFileContents(engine::DiskPath(luaL_checkstring(L, 1)), std::string_view(text, size), 0600);
    if (written)
    {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushnil(L);
    lua_pushlstring(L, written.message.data(), written.message.size());
    return 2;
}

// ENGINE_KeepFile(path): a copy of the file on disk beside it, under the first free name of
// path..".bad", path..".bad2", ... (readable by the user only), so that what it holds survives a
// save over it. The copy's name; false when there is no file on disk to keep; nil and a message
// when it cannot be kept.
int LuaKeepFile(lua_State* L)
{
    const std::string path = luaL_checkstring(L, 1);
    auto fail = [L](const std::string& message)
    {
        lua_pushnil(L);
        lua_pushlstring(L, message.data(), message.size());
        return 2;
    };
    std::string data, why;
    if (!engine::ReadDiskFile(path, data, &why))
    {
        if (why.empty())
        {
            lua_pushboolean(L, 0);
            return 1;
        }
        return fail(engine::CannotRead(path.c_str(), why));
    }
    for (int n = 1; n <= 100; ++n)
    {
        const std::string name = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        // Trying to create the file is itself the test for a free name, with no gap between
        // looking and writing. Only EEXIST moves on: if path.bad is taken, n = 2 tries path.bad2.
        // Any other error ends the search.
        const plat::FileWriteResult written = plat::WriteNewFile(engine::DiskPath(name), data, 0600);
        if (written)
        {
            lua_pushlstring(L, name.data(), name.size());
            return 1;
        }
        if (written.error != EEXIST)
            return fail(written.message);
    }
    return fail("cannot keep " + path + ": " + path + ".bad to " + path + ".bad100 are all taken");
}

} // namespace

Script* GScript = &g_script;

Script::Script() = default;

// Borrows a state without owning it, so the destructor leaves it open. Made inside a registered
// function, it sees that call's stack, and GetInt(1, 0) reads the first argument.
Script::Script(lua_State* L) : m_L(L), m_owner(false)
{
    if (L)
        m_life = FindLife(L);
}

Script::~Script()
{
    if (m_owner)
    {
        // No transcript entry: this is the engine's own end, not a call of the editor.
        m_life->alive = false;
        // Closing runs the holder's __gc, which drops the registry's share of the Life.
        // ScriptObjects that outlive this Script keep the record, find it dead and leave the
        // closed state alone.
        lua_close(m_L);
    }
}

bool Script::Init()
{
    // A second Init closes the old state first, and values still held from it read as nil from
    // then on.
    if (m_owner)
        Release();
    engine::Record("Script::Init");
    m_L = luaL_newstate();
    if (!m_L)
        return false;
    m_owner = true;
    m_life = std::make_shared<Life>();
    m_life->L = m_L;

    // Lua's userdata gives raw bytes, and placement new builds the shared_ptr in them. The
    // metatable with __gc is attached only afterwards, so the collector cannot destroy a pointer
    // that was never built.
    auto* holder = static_cast<std::shared_ptr<Life>*>(lua_newuserdata(m_L, sizeof(std::shared_ptr<Life>)));
    new (holder) std::shared_ptr<Life>(m_life);
    lua_createtable(m_L, 0, 1);
    lua_pushcfunction(m_L, FreeLifeHolder);
    lua_setfield(m_L, -2, "__gc");
    lua_setmetatable(m_L, -2);
    lua_setfield(m_L, LUA_REGISTRYINDEX, kLifeKey);

    luaL_openlibs(m_L);
    OpenEngineLibrary();
    return true;
}

void Script::OpenEngineLibrary()
{
    // Has to follow luaL_openlibs: dofile, loadfile and os.exit replace the standard ones, which
    // would win if they were installed second.
    lua_register(m_L, "dofile", LuaDoFile);
    lua_register(m_L, "loadfile", LuaLoadFile);
    lua_register(m_L, "ENGINE_Transcript", LuaTranscript);
    lua_register(m_L, "ENGINE_TranscriptClear", LuaTranscriptClear);
    lua_register(m_L, "ENGINE_Log", LuaLog);
    lua_register(m_L, "ENGINE_ExtractPack", LuaExtractPack);
    lua_register(m_L, "ENGINE_FileExists", LuaFileExists);
    lua_register(m_L, "ENGINE_WriteFile", LuaWriteFile);
    lua_register(m_L, "ENGINE_KeepFile", LuaKeepFile);
    lua_register(m_L, "ENGINE_CreateFolder", LuaCreateFolder);
    lua_register(m_L, "ENGINE_DiskPath", LuaDiskPath);
    lua_register(m_L, "ENGINE_Input", LuaInput);
    lua_register(m_L, "ENGINE_Command", LuaCommand);
    lua_getglobal(m_L, "os");
    if (lua_istable(m_L, -1))
    {
        lua_pushcfunction(m_L, LuaOsExit);
        lua_setfield(m_L, -2, "exit");
    }
    lua_pop(m_L, 1);
}

void Script::Release()
{
    engine::Record("Script::Release");
    // A borrowed state is left as it is; only the Script that opened one may close it.
    if (!m_owner)
        return;
    // Marked dead before the close, so a ScriptObject destroyed during or after lua_close does not
    // try to release its reference in that state.
    m_life->alive = false;
    m_life.reset();
    lua_close(m_L);
    m_L = nullptr;
    m_owner = false;
}

void Script::ReportError(const char* message)
{
    if (!m_L)
    {
        GLog->Write(std::string("Script error: ") + message + "\n");
        return;
    }
    // _ALERT runs protected, and its own failure goes straight to the log without coming back
    // here, so a broken handler cannot recurse. Each path leaves the stack as it was.
    lua_getglobal(m_L, "_ALERT");
    if (lua_isfunction(m_L, -1))
    {
        lua_pushstring(m_L, message);
        if (lua_pcall(m_L, 1, 0, 0) == 0)
            return;
        // _ALERT itself failed: both texts go to the log.
        const char* alertError = lua_tostring(m_L, -1);
        GLog->Write(std::string("Script error: ") + message + "\n_ALERT failed: " + (alertError ? alertError : "?") +
                    "\n");
        lua_pop(m_L, 1);
        return;
    }
    lua_pop(m_L, 1);
    GLog->Write(std::string("Script error: ") + message + "\n");
}

// Finishes what a luaL_load function began and expects its chunk or message on top of the stack.
// On success nResults values stay there for the caller to pop; on failure the message is removed
// and reported.
bool Script::RunLoaded(int loadStatus, int nResults)
{
    if (loadStatus == 0)
        loadStatus = lua_pcall(m_L, 0, nResults, 0);
    if (loadStatus == 0)
        return true;
    const char* message = lua_tostring(m_L, -1);
    // A copy, since the popped string could be collected while _ALERT runs.
    std::string text = message ? message : "(error object is not a string)";
    lua_pop(m_L, 1);
    ReportError(text.c_str());
    return false;
}

bool Script::DoFile(const char* path, bool mustExist)
{
    engine::Record("Script::DoFile", path, mustExist);
    if (!m_L || !path)
        return false;
    std::string data, why;
    if (!engine::ReadEngineFile(path, data, &why))
    {
        // A file that is there but cannot be read is reported even when it need not exist.
        if (mustExist || !why.empty())
            ReportError(engine::CannotRead(path, why).c_str());
        return false;
    }
    std::string chunkName = std::string("@") + path;
    return RunLoaded(luaL_loadbuffer(m_L, data.data(), data.size(), chunkName.c_str()), 0);
}

bool Script::DoString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The finished text goes to DoText, which does no formatting, so percent signs in it are not
    // expanded again. Script text that holds its own percent signs belongs in DoText.
    std::string text = engine::FormatV(format, args);
    va_end(args);
    return DoText(text.c_str());
}

bool Script::DoText(const char* text)
{
    return DoText(text, 0);
}

bool Script::DoText(const char* text, int nResults)
{
    // DoText and DoString both show in the transcript under this one name.
    engine::Record("Script::DoString", text);
    if (!m_L || !text)
        return false;
    return RunLoaded(luaL_loadstring(m_L, text), nResults);
}

// Pushes the function, then one argument for each conversion in types, and calls it. Call("f", 1,
// "%d%s", 5, "a") runs f(5, "a") with a count of 2. On success the nResults values stay on the
// stack for the caller to pop; on failure the stack goes back to its old height.
bool Script::Call(const char* name, int nResults, const char* types, ...)
{
    std::vector<std::string> recorded{engine::ArgText(name), engine::ArgText(types)};
    if (!m_L || !name)
    {
        engine::Transcript().Record("Script::Call", recorded);
        return false;
    }
    int base = lua_gettop(m_L);
    lua_getglobal(m_L, name);
    // Tested while the value is on top but acted on only after the arguments are read, so the
    // transcript shows them for a missing function too.
    bool isFunction = lua_isfunction(m_L, -1);

    va_list args;
    va_start(args, types);
    int count = 0;
    for (const char* t = types ? types : ""; *t; ++t)
    {
        // The letter right after the percent sign decides, and widths are not understood: "%5d"
        // passes nothing.
        if (*t != '%' || !t[1])
            continue;
        ++t;
        switch (*t)
        {
        case 'd':
        case 'i':
        {
            // Variadic arguments arrive promoted, a bool as int and a float as double, which is
            // why %b below reads an int and %f a double.
            int v = va_arg(args, int);
            lua_pushinteger(m_L, v);
            recorded.push_back(engine::ArgText(v));
            break;
        }
        case 'u':
        {
            unsigned v = va_arg(args, unsigned);
            // Pushed as a number because lua_Integer may be only 32 bits wide, where 4294967295
            // would turn negative.
            lua_pushnumber(m_L, v);
            recorded.push_back(engine::ArgText(v));
            break;
        }
        case 'f':
        case 'g':
        {
            double v = va_arg(args, double);
            lua_pushnumber(m_L, v);
            recorded.push_back(engine::ArgText(v));
            break;
        }
        case 's':
        {
            const char* v = va_arg(args, const char*);
            if (v)
                lua_pushstring(m_L, v);
            else
                lua_pushnil(m_L);
            recorded.push_back(engine::ArgText(v));
            break;
        }
        case 'b':
        {
            int v = va_arg(args, int);
            lua_pushboolean(m_L, v);
            recorded.push_back(engine::ArgText(v != 0));
            break;
        }
        default:
            // Goes on with the loop and skips the count below. A break would count an argument
            // that was never pushed, and lua_pcall would take the wrong slot for the function.
            continue; // not an argument conversion
        }
        ++count;
    }
    va_end(args);
    engine::Transcript().Record("Script::Call", recorded);

    if (!isFunction)
    {
        // Drops the value that is not a function together with all the arguments pushed above it.
        lua_settop(m_L, base);
        GLog->Write(std::string("Script: no function ") + name + "\n");
        return false;
    }
    if (lua_pcall(m_L, count, nResults, 0) != 0)
    {
        std::string text = lua_tostring(m_L, -1) ? lua_tostring(m_L, -1) : "(error object is not a string)";
        lua_settop(m_L, base);
        ReportError(text.c_str());
        return false;
    }
    return true;
}

void Script::RegisterFunction(const char* name, lua_CFunction function)
{
    engine::Record("Script::RegisterFunction", name);
    if (!m_L || !name)
        return;
    lua_pushcfunction(m_L, function);
    lua_setglobal(m_L, name);
}

void Script::RegisterLibrary(const char* name, const luaL_Reg* functions, bool replace)
{
    engine::Record("Script::RegisterLibrary", name, replace);
    if (!m_L || !name)
        return;
    lua_getglobal(m_L, name);
    // An existing table is extended unless replace is set: adding b to a library that holds a
    // keeps both, while replacing leaves b alone. A name that holds something other than a table
    // gets a new one.
    if (replace || !lua_istable(m_L, -1))
    {
        lua_pop(m_L, 1);
        lua_newtable(m_L);
    }
    // The list ends at the entry with a null name; a null list adds nothing.
    for (const luaL_Reg* f = functions; f && f->name; ++f)
    {
        lua_pushcfunction(m_L, f->func);
        lua_setfield(m_L, -2, f->name);
    }
    lua_setglobal(m_L, name);
}

ScriptObject Script::Globals() const
{
    if (!m_L)
        return ScriptObject();
    // LUA_GLOBALSINDEX is a pseudo-index and no stack slot, so the table is pushed first for
    // FromTop to take.
    lua_pushvalue(m_L, LUA_GLOBALSINDEX);
    return ScriptObject::FromTop(m_L, m_life);
}

int Script::GetArgCount() const
{
    // Equals the number of arguments only while a registered function has pushed nothing of its
    // own.
    return m_L ? lua_gettop(m_L) : 0;
}

const char* Script::GetString(int index, const char* def) const
{
    // A number gives def here, because lua_tostring would turn it into a string in its stack slot.
    // Indices below 1 are refused, which keeps out Lua's relative and pseudo-indices.
    if (!m_L || index < 1 || index > lua_gettop(m_L) || lua_type(m_L, index) != LUA_TSTRING)
        return def;
    return lua_tostring(m_L, index);
}

int Script::GetInt(int index, int def) const
{
    // lua_isnumber also accepts text that reads as a number, so the string "12" gives 12.
    if (!m_L || index < 1 || index > lua_gettop(m_L) || !lua_isnumber(m_L, index))
        return def;
    return ClampToInt(lua_tonumber(m_L, index), def);
}

bool Script::GetBool(int index, bool def) const
{
    // Only nil or a missing argument gives def. Lua's truth rules decide the rest, so 0 and the
    // empty string are true.
    if (!m_L || index < 1 || index > lua_gettop(m_L) || lua_isnil(m_L, index))
        return def;
    return lua_toboolean(m_L, index) != 0;
}

float Script::GetFloat(int index, float def) const
{
    if (!m_L || index < 1 || index > lua_gettop(m_L) || !lua_isnumber(m_L, index))
        return def;
    return ClampToFloat(lua_tonumber(m_L, index));
}

// ---- ScriptObject ----

ScriptObject ScriptObject::FromTop(lua_State* L, const std::shared_ptr<Script::Life>& life)
{
    ScriptObject o;
    o.m_life = life;
    // Prefers the state in the Life to the one passed in: a value read inside a coroutine is then
    // kept with the main state, which outlasts the coroutine. Threads of one state share the
    // registry, so the reference holds in both.
    o.m_L = life ? life->L : L;
    // Pops the value. A nil takes no slot and comes back as LUA_REFNIL, which Push turns into nil
    // again.
    o.m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return o;
}

// The gate for each use of the state: null for an empty object and for one whose state has been
// closed.
lua_State* ScriptObject::Live() const
{
    if (!m_life || !m_life->alive || !m_L)
        return nullptr;
    return m_L;
}

ScriptObject::~ScriptObject()
{
    if (lua_State* L = Live())
        luaL_unref(L, LUA_REGISTRYINDEX, m_ref);
}

ScriptObject::ScriptObject(const ScriptObject& other)
{
    *this = other;
}

ScriptObject& ScriptObject::operator=(const ScriptObject& other)
{
    // Without this the reference released below would be the very one about to be copied.
    if (this == &other)
        return *this;
    if (lua_State* L = Live())
        luaL_unref(L, LUA_REGISTRYINDEX, m_ref);
    m_life = other.m_life;
    m_L = other.m_L;
    // If the other object's state is closed, this stays, so no slot number from the old state is
    // left behind.
    m_ref = LUA_NOREF;
    if (lua_State* L = other.Live())
    {
        // Each object owns a registry slot of its own, so the value is fetched and referenced a
        // second time, and either copy can go without harming the other.
        lua_rawgeti(L, LUA_REGISTRYINDEX, other.m_ref);
        m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    return *this;
}

// Pushes exactly one value when it returns a state and nothing when it returns null, so a caller
// pops only in the first case.
lua_State* ScriptObject::Push() const
{
    lua_State* L = Live();
    if (!L)
        return nullptr;
    if (m_ref == LUA_NOREF || m_ref == LUA_REFNIL)
        lua_pushnil(L);
    else
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
    return L;
}

// Looks up a key under lua_pcall and leaves the stack as it found it. pushKey must push one value
// when it returns true and none when it returns false. A dead object gives an empty result; a
// value that is no table, a refused key or a failing metamethod gives nil.
ScriptObject ScriptObject::IndexWith(bool (*pushKey)(lua_State* L, const void* key), const void* key) const
{
    lua_State* L = Push();
    if (!L)
        return ScriptObject();
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_pushnil(L);
        return FromTop(L, m_life);
    }
    lua_pushcfunction(L, IndexHelper);
    // Moves the helper below the table, since lua_pcall wants the function first: helper, table,
    // then the key.
    lua_insert(L, -2);
    if (!pushKey(L, key))
    {
        // Only the helper and the table are there to drop, as a refused key pushed nothing.
        lua_pop(L, 2);
        lua_pushnil(L);
        return FromTop(L, m_life);
    }
    if (lua_pcall(L, 2, 1, 0) != 0)
    {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    return FromTop(L, m_life);
}

ScriptObject ScriptObject::operator[](const char* key) const
{
    return IndexWith(
        [](lua_State* L, const void* k)
        {
            if (!k)
                return false;
            lua_pushstring(L, static_cast<const char*>(k));
            return true;
        },
        key);
}

ScriptObject ScriptObject::operator[](int index) const
{
    // The address of the parameter is enough, because the key is read before IndexWith returns.
    return IndexWith(
        [](lua_State* L, const void* k)
        {
            lua_pushinteger(L, *static_cast<const int*>(k));
            return true;
        },
        &index);
}

ScriptObject ScriptObject::operator[](const ScriptObject& key) const
{
    const lua_State* L = Live();
    if (!L || key.Live() != L)
        return ScriptObject(); // a key of another (or a closed) state names nothing here
    return IndexWith(
        [](lua_State* L, const void* k)
        {
            // nil is no key: the lookup reads nil.
            const auto* keyObject = static_cast<const ScriptObject*>(k);
            if (!keyObject->Push())
                return false;
            if (lua_isnil(L, -1))
            {
                lua_pop(L, 1);
                return false;
            }
            return true;
        },
        &key);
}

int ScriptObject::GetType() const
{
    lua_State* L = Push();
    if (!L)
        return LUA_TNIL;
    int type = lua_type(L, -1);
    lua_pop(L, 1);
    return type;
}

bool ScriptObject::IsNil() const
{
    return GetType() == LUA_TNIL;
}
bool ScriptObject::IsTable() const
{
    return GetType() == LUA_TTABLE;
}

const char* ScriptObject::GetString() const
{
    lua_State* L = Push();
    if (!L)
        return nullptr;
    // The registry keeps the string alive, so its text stays valid while this object lives.
    const char* s = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    lua_pop(L, 1);
    return s;
}

int ScriptObject::GetInt(int def) const
{
    lua_State* L = Push();
    if (!L)
        return def;
    int v = lua_isnumber(L, -1) ? ClampToInt(lua_tonumber(L, -1), def) : def;
    lua_pop(L, 1);
    return v;
}

bool ScriptObject::GetBool(bool def) const
{
    lua_State* L = Push();
    if (!L)
        return def;
    bool v = lua_isnone(L, -1) ? def : lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return v;
}

float ScriptObject::GetFloat(float def) const
{
    return ClampToFloat(GetDouble(def));
}

double ScriptObject::GetDouble(double def) const
{
    lua_State* L = Push();
    if (!L)
        return def;
    double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : def;
    lua_pop(L, 1);
    return v;
}

int ScriptObject::GetCount() const
{
    lua_State* L = Push();
    if (!L)
        return 0;
    int type = lua_type(L, -1);
    // lua_objlen calls no metamethod. A string gives its bytes; a table with holes gives a border,
    // a position followed by nil, which need not be the number of its entries.
    int n = (type == LUA_TTABLE || type == LUA_TSTRING) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    lua_pop(L, 1);
    return n;
}

// ---- ScriptTableIterator ----

ScriptTableIterator::ScriptTableIterator(const ScriptObject& table) : m_table(table)
{
    m_done = !m_table.IsTable();
}

// Moves to the next entry and has to be called before the first one is read. While the walk goes
// on, existing fields may be changed or cleared, but Lua does not define the order or result once
// new keys are added.
bool ScriptTableIterator::Next()
{
    if (m_done)
        return false;
    lua_State* L = m_table.Push();
    if (!L)
    {
        m_done = true;
        return false;
    }
    lua_pushcfunction(L, NextHelper);
    lua_insert(L, -2);
    // Before the first entry the key object is empty and pushes nothing; the nil pushed in its
    // place starts the walk.
    if (!m_key.Push())
        lua_pushnil(L);
    // The height before the three pushes. From a height of 4 they make 7, so top is 4; a pair then
    // leaves 6, a difference of 2, while the end of the table leaves 0 and an error 1.
    int top = lua_gettop(L) - 3;
    if (lua_pcall(L, 2, LUA_MULTRET, 0) != 0 || lua_gettop(L) - top != 2)
    {
        // The end of the table, or a key that the table no longer has.
        lua_settop(L, top);
        // The key is emptied below, and an empty key would start the walk again, so this flag is
        // what keeps a finished iterator finished.
        m_done = true;
        m_key = ScriptObject();
        m_value = ScriptObject();
        return false;
    }
    auto life = m_table.m_life;
    // FromTop pops what it takes, and the value lies above the key, so the value has to be taken
    // first.
    m_value = ScriptObject::FromTop(L, life);
    m_key = ScriptObject::FromTop(L, life);
    return true;
}

ScriptTableIterator::KeyKind ScriptTableIterator::GetKeyKind() const
{
    switch (m_key.GetType())
    {
    case LUA_TNUMBER:
        return KeyNumber;
    case LUA_TSTRING:
        return KeyString;
    case LUA_TLIGHTUSERDATA:
        return KeyPointer;
    default:
        // Also the answer before the first Next and after the last, when the key is nil.
        return KeyOther;
    }
}

double ScriptTableIterator::GetKeyNumber() const
{
    lua_State* L = m_key.Push();
    if (!L)
        return 0;
    // A key that is not a number gives 0 as well, so GetKeyKind is needed to tell it from a real
    // key 0.
    double v = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    return v;
}

const char* ScriptTableIterator::GetKeyString() const
{
    // Null for a key that is not a string; a numeric key is not turned into text, which would
    // confuse the next lua_next.
    return m_key.GetString();
}

void* ScriptTableIterator::GetKeyPointer() const
{
    lua_State* L = m_key.Push();
    if (!L)
        return nullptr;
    void* p = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, -1) : nullptr;
    lua_pop(L, 1);
    return p;
}

ScriptTableIterator::ValueKind ScriptTableIterator::GetValueKind() const
{
    switch (m_value.GetType())
    {
    case LUA_TNUMBER:
        return ValueNumber;
    case LUA_TBOOLEAN:
        return ValueBoolean;
    case LUA_TSTRING:
        return ValueString;
    case LUA_TTABLE:
        return ValueTable;
    case LUA_TFUNCTION:
        return ValueFunction;
    default:
        // Covers userdata and threads, and also nil, which is what the value reads as before the
        // first Next and after the last.
        return ValueOther;
    }
}
