// The engine's script object over a real Lua 5.1 state, and the readers of Lua values.
//
// Every chunk runs protected. An error's text (Lua's own message, "[string \"...\"]:1: ..." or
// "path.lua:3: ...") goes to the Lua global _ALERT when it is a function, else to the log.
// File paths go through the file manager (pack mounts) and the platform's path folding; the
// standard dofile and loadfile read the same way, so scripts can include scripts inside packs.
//
// Every state also holds the engine's own functions for the game's scripts:
//   ENGINE_Transcript()              the transcript's entries as texts "Name(arg, arg)", in order
//   ENGINE_TranscriptClear()         empties the transcript
//   ENGINE_Log(text)                 a line in the engine's log
//   ENGINE_ExtractPack(pack, folder) writes a pack's files under folder; true on success
//   ENGINE_FileExists(path)          whether the file manager can read path
//   ENGINE_CreateFolder(path)        makes the folder (and its parents); true when it exists
//   ENGINE_DiskPath(path)            the path on this system, letter case folded (for io.open)
//   ENGINE_Input(code, kind)         an input event of the next frame; false while no input object
//   ENGINE_Command(id)               posts the menu command id to the message boxes' owner window
//                                    (recorded in the transcript as "ENGINE_Command(id)")
// and calls two functions of theirs when they exist: ENGINE_OnStart(dedicated, map, port) when
// the engine system starts, ENGINE_OnTick(frame, milliseconds, inactive) after every frame.
#pragma once

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <memory>
#include <string>

class ScriptObject;

class Script
{
public:
    // An empty script object: Init makes its state.
    Script();
    // Wraps a state it does not own (the state a registered function receives), to read the
    // function's arguments and to run chunks on it.
    explicit Script(lua_State* L);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Opens a fresh state with the standard libraries and the engine's own functions.
    bool Init();
    // Closes the state this object owns; Lua values read from it read as nil from then on.
    void Release();
    lua_State* GetState() const { return m_L; }

    // Runs a file. With mustExist a missing file is an error reported like any other; without it
    // a missing file is skipped quietly. True when the chunk ran without error.
    bool DoFile(const char* path, bool mustExist);
    // Formats the chunk printf-style, then runs it. User text goes through DoText, never here.
    bool DoString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Runs the text unchanged.
    bool DoText(const char* text);
    // The same, leaving the chunk's first nResults results on the stack when it ran (the caller
    // pops them); nothing is left after an error.
    bool DoText(const char* text, int nResults);
    // Calls the global function `name` with the arguments the type string names: a run of
    // "%d"/"%i" (int), "%u" (unsigned), "%f"/"%g" (double), "%s" (string, null is nil) and
    // "%b" (bool passed as int). The values are pushed as Lua values, never formatted into a chunk.
    // nResults results stay on the stack for the caller. False when the function is missing or failed.
    bool Call(const char* name, int nResults, const char* types, ...);

    void RegisterFunction(const char* name, lua_CFunction function);
    // A table of functions under a global name (the list ends with {nullptr, nullptr}).
    // With replace the table is made new; without it the functions join an existing table.
    void RegisterLibrary(const char* name, const luaL_Reg* functions, bool replace);

    // The global table.
    ScriptObject Globals() const;

    // Arguments of a registered function, counting from 1; the default stands for a missing
    // argument or one of another type.
    int GetArgCount() const;
    const char* GetString(int index, const char* def = nullptr) const;
    int GetInt(int index, int def = 0) const;
    bool GetBool(int index, bool def = false) const;
    float GetFloat(int index, float def = 0.0f) const;

    // Reports an error text as the engine does: _ALERT when it is a function, else the log.
    void ReportError(const char* message);

    struct Life; // the owned state's liveness, shared with the values read from it

private:
    bool RunLoaded(int loadStatus, int nResults);
    void OpenEngineLibrary();

    lua_State* m_L = nullptr;
    bool m_owner = false;
    std::shared_ptr<Life> m_life;
};

// A Lua value held by reference. Reading a missing field gives a nil value, never an error.
class ScriptObject
{
public:
    ScriptObject() = default;
    ~ScriptObject();
    ScriptObject(const ScriptObject& other);
    ScriptObject& operator=(const ScriptObject& other);

    ScriptObject operator[](const char* key) const;
    ScriptObject operator[](int index) const;
    // By a key read from the same state (a table iterator's key of any type); nil for a key of
    // another state.
    ScriptObject operator[](const ScriptObject& key) const;

    // Null when the value is not a string (numbers included). Valid while this object lives.
    const char* GetString() const;
    int GetInt(int def = 0) const;        // numbers (truncated) and numeric strings
    bool GetBool(bool def = false) const; // Lua truth: nil and false are false; def for no value
    float GetFloat(float def = 0.0f) const;
    double GetDouble(double def = 0.0) const; // numbers and numeric strings, at full precision
    bool IsNil() const;
    bool IsTable() const;
    int GetType() const;  // LUA_TNIL, LUA_TNUMBER, ...
    int GetCount() const; // the length of a table or string, else 0

    // Pushes the value (nil when gone) on the state's stack; returns the state, or null.
    lua_State* Push() const;

private:
    friend class Script;
    friend class ScriptTableIterator;
    // Takes the value at the top of L's stack (popping it).
    static ScriptObject FromTop(lua_State* L, const std::shared_ptr<Script::Life>& life);
    lua_State* Live() const;
    // The value at a key that pushKey puts on the stack (false: no key, the value is nil).
    ScriptObject IndexWith(bool (*pushKey)(lua_State* L, const void* key), const void* key) const;

    std::shared_ptr<Script::Life> m_life;
    lua_State* m_L = nullptr;
    int m_ref = LUA_NOREF;
};

// Walks a table's entries (in Lua's order).
class ScriptTableIterator
{
public:
    enum KeyKind
    {
        KeyNumber,
        KeyString,
        KeyPointer,
        KeyOther
    };
    enum ValueKind
    {
        ValueNumber,
        ValueBoolean,
        ValueString,
        ValueTable,
        ValueFunction,
        ValueOther
    };

    explicit ScriptTableIterator(const ScriptObject& table);
    // Moves to the next entry; false at the end (and at once for a value that is no table).
    bool Next();

    KeyKind GetKeyKind() const;
    double GetKeyNumber() const;
    const char* GetKeyString() const; // null unless the key is a string
    void* GetKeyPointer() const;      // the light userdata of a pointer key
    ValueKind GetValueKind() const;
    const ScriptObject& Key() const { return m_key; }
    const ScriptObject& Value() const { return m_value; }

private:
    ScriptObject m_table;
    ScriptObject m_key;
    ScriptObject m_value;
    bool m_done = false;
};

extern Script* GScript;
