// The command lines on arbitrary arguments. The first byte chooses the path; the rest holds the
// arguments, separated by zero bytes:
// - the program's own: its arguments become its command line (GetCommandLine), which the
//   platform's splitting (SplitCommandLine, CommandLineToArgvW) gives back as they were, and the
//   editor's options (GetCommandLineOption, HasCommandLineFlag) find what follows their names;
// - the engine's, from the program's: the engine started with the program's command line (as the
//   editor starts it) reads the map, interface and game that the program's arguments name;
// - the engine's, from the console: the line the dedicated-server console composes of a map, a
//   port, a private flag and an address gives the engine exactly those.
//
// Seeds: fuzz/corpus/command_line (the editor's options, quotes, backslashes and blanks in
// arguments, map names of every kind), written by the target when VEX_WRITE_SEEDS names a folder.
// Dictionary: fuzz/CommandLine.dict.
#include "app/CommandLine.h"
#include "app/VexEditorApp.h"
#include "app/server/DedicatedServerDlg.h"
#include "engine/Engine.h"
#include "platform/kernel/Kernel.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> Arguments(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    return args;
}

void SetProgramArguments(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    plat::SetCommandLine(int(args.size()), argv.data());
}

std::wstring Wide(const std::string& s)
{
    std::wstring w(s.size() + 1, L'\0');
    w.resize(size_t(MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), int(w.size()))));
    return w;
}

std::string Narrow(const std::wstring& w)
{
    std::string s(w.size() * 4 + 1, '\0');
    s.resize(
        size_t(WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), int(s.size()), nullptr, nullptr)));
    return s;
}

bool IsUtf8(const std::string& s)
{
    return Narrow(Wide(s)) == s;
}

// The program's arguments, through its command line, back to arguments.
void ProgramLine(const std::vector<std::string>& args)
{
    // The program's name is written without escapes, as it is split, and ends at a quote: a name
    // holding one has no command line.
    if (args[0].find('"') != std::string::npos)
        return;
    SetProgramArguments(args);
    const std::string line = GetCommandLineA();
    const std::vector<std::string> split = plat::SplitCommandLine(line);
    if (split != args)
        std::abort();

    int nWide = 0;
    LPWSTR* wide = CommandLineToArgvW(Wide(line).c_str(), &nWide);
    if (!wide)
        std::abort();
    if (nWide != int(plat::SplitCommandLine(line).size()))
        std::abort();
    for (int i = 0; i < nWide; ++i)
        if (IsUtf8(split[size_t(i)]) && Narrow(wide[i]) != split[size_t(i)])
            std::abort();
    LocalFree(wide);

    // The editor's options: the argument after the first that equals the name, never the program's.
    for (const char* name : {"-script", "-scriptfile", "-cfg", "-lscripts", "-dedicated", "-windowed"})
    {
        const char* value = GetCommandLineOption(name);
        const char* const* argv = plat::ArgVector();
        const int argc = plat::ArgCount();
        int at = 1;
        while (at < argc && std::strcmp(argv[at], name) != 0)
            ++at;
        if (value != (at + 1 < argc ? argv[at + 1] : nullptr))
            std::abort();
        if (HasCommandLineFlag(name) != (at < argc))
            std::abort();
    }
}

// The engine as the editor starts it: the program's command line and " -game editorgame".
void EngineFromProgram(const std::vector<std::string>& parts)
{
    const std::string map = parts.size() > 1 ? parts[1] : "", address = parts.size() > 2 ? parts[2] : "";
    SetProgramArguments({"vexedit.exe", "+map", map, "+interface", address, "-windowed"});
    SKRSystem engine;
    engine.ParseCommandLine((std::string(GetCommandLineA()) + " -game editorgame").c_str());
    if (engine.m_ServerMap != map || engine.m_Interface != address || engine.m_GameName != "editorgame" ||
        !engine.m_bWindowed)
        std::abort();
}

// The console's line for its settings.
void EngineFromConsole(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    const int nPort = data[0] | data[1] << 8;
    const bool bPrivate = data[2] & 1;
    const std::vector<std::string> parts = Arguments(data + 3, size - 3);
    const std::string map = parts[0], address = parts.size() > 1 ? parts[1] : "";
    // The console offers no map without a name, or whose name holds a double quote or a control
    // character (its maps page says so in the log), and only the dotted addresses it found.
    auto offered = [](const std::string& name) {
        return std::none_of(name.begin(), name.end(),
                            [](char c) { return c == '"' || uint8_t(c) < 0x20 || c == 0x7F; });
    };
    if (map.empty() || !offered(map) || !offered(address) || address.find(' ') != std::string::npos)
        return;
    const std::string line = CDedicatedServerDlg::ComposeCommandLine(map.c_str(), nPort, bPrivate, address.c_str());
    SKRSystem engine;
    engine.ParseCommandLine(line.c_str());
    if (!engine.m_bDedicatedServer || engine.m_ServerMap != map || engine.m_ServerPort != nPort ||
        engine.m_bPrivateServer != bPrivate || engine.m_Interface != (address.size() > 5 ? address : ""))
        std::abort();
}

enum Path : uint8_t
{
    pathProgram,
    pathEngineFromProgram,
    pathEngineFromConsole,
    pathCount
};

void WriteSeeds()
{
    using namespace std::string_literals;
    const std::pair<const char*, std::string> seeds[] = {
        {"program-options", "\x00vexedit.exe\0-cfg\0my config.ini\0-windowed\0-script\0print('a b')"s},
        {"program-quotes", "\x00"
                           "C:\\Games\\Vex Edit\\vexedit.exe\0say \"hi\"\0back\\\\\0tail\\\"\0\0\t"s},
        {"program-last-option", "\x00vexedit\0-dedicated\0-cfg"s},
        {"engine-plain", "\x01\0Arena\x00"
                         "10.0.0.5"s},
        {"engine-blanks-quotes", "\x01\0The \"Old\" Canyon\0C:\\maps\\\0"s},
        {"console-plain", "\x02\x72\x13\x00"
                          "Arena\x00"
                          "192.168.1.20"s},
        {"console-private-blanks", "\x02\x01\x00\x01"
                                   "Duel of Two\x00"s},
        {"console-backslashes", "\x02\xff\xff\x00"
                                "C:\\Levels\\My Arena\\"s},
    };
    for (const auto& [name, bytes] : seeds)
        fuzzsupport::WriteSeed(std::string("seed-") + name, bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    switch (Path(data[0] % pathCount))
    {
    case pathProgram:
        ProgramLine(Arguments(data + 1, size - 1));
        break;
    case pathEngineFromProgram:
        EngineFromProgram(Arguments(data + 1, size - 1));
        break;
    default:
        EngineFromConsole(data + 1, size - 1);
        break;
    }
    return 0;
}
