// vexrc: compiles resource scripts into a C++ source that registers the resources of one module.
//
//   vexrc --module NAME [--program] [--windres PATH] [--cpp PATH] [-I DIR]... [-D DEF]...
//         --output FILE.cpp [--depfile FILE.d] SCRIPT.rc...
//
// Each script goes through the C preprocessor, our rewriting step (tool bars, PNG images, file
// names) and windres, which writes a .res in the platform's binary formats; the entries of all
// scripts are then embedded. Diagnostics read "file:line: message"; on any error nothing is written.
#include "tools/rc/Embed.h"
#include "tools/rc/ResFile.h"
#include "tools/rc/ScriptPrep.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace
{

struct Options
{
    std::string module;
    bool program = false;
    // The build tells the tool where it found them; the command line may override.
    std::string windres = VEXRC_WINDRES;
    std::string cpp = VEXRC_CPP;
    std::vector<std::string> includeDirs;
    std::vector<std::string> defines;
    std::string output;
    std::string depfile;
    std::vector<std::string> scripts;
};

bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        auto value = [&](std::string& into)
        {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--module")
        {
            if (!value(o.module))
                return false;
        }
        else if (a == "--program")
        {
            o.program = true;
        }
        else if (a == "--windres")
        {
            if (!value(o.windres))
                return false;
        }
        else if (a == "--cpp")
        {
            if (!value(o.cpp))
                return false;
        }
        else if (a == "-I")
        {
            if (!value(v))
                return false;
            o.includeDirs.push_back(v);
        }
        else if (a == "-D")
        {
            if (!value(v))
                return false;
            o.defines.push_back(v);
        }
        else if (a == "--output")
        {
            if (!value(o.output))
                return false;
        }
        else if (a == "--depfile")
        {
            if (!value(o.depfile))
                return false;
        }
        else if (!a.empty() && a[0] == '-')
        {
            return false;
        }
        else
        {
            o.scripts.push_back(a);
        }
    }
    return !o.module.empty() && !o.windres.empty() && !o.output.empty() && !o.scripts.empty();
}

// Runs a program and collects what it writes to stdout and stderr together.
int Run(const std::vector<std::string>& args, const fs::path& logFile, std::string& log)
{
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        FILE* f = std::fopen(logFile.c_str(), "w");
        if (f)
        {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text of line `number` of a file, without its indentation; empty when there is none.
std::string SourceLine(const std::string& path, long number)
{
    std::ifstream in(path);
    std::string line;
    for (long i = 0; i < number && std::getline(in, line); ++i)
    {
    }
    if (!in)
        return std::string();
    size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// windres starts each diagnostic with its own path; the file and line that follow are what a
// reader needs, and the offending line is shown below its message.
void ReportToolOutput(const std::string& log, const std::string& tool)
{
    std::istringstream lines(log);
    std::string line;
    std::string prefix = fs::path(tool).filename().string() + ": ";
    while (std::getline(lines, line))
    {
        size_t at = line.find(prefix);
        if (at != std::string::npos)
            line = line.substr(at + prefix.size());
        std::cerr << line << "\n";
        size_t colon = line.find(':');
        size_t second = colon == std::string::npos ? colon : line.find(':', colon + 1);
        if (second == std::string::npos)
            continue;
        char* end = nullptr;
        long number = std::strtol(line.c_str() + colon + 1, &end, 10);
        if (end != line.c_str() + second || number <= 0)
            continue;
        std::string source = SourceLine(line.substr(0, colon), number);
        if (!source.empty())
            std::cerr << "    " << source << "\n";
    }
}

bool ReadFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes next to the target and renames, so that a reader never sees a half-written file.
bool WriteAtomically(const fs::path& path, const std::string& text)
{
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec)
        fs::remove(tmp, ec);
    return !ec;
}

// The dependency file the preprocessor wrote: "target: a b \" continued on further lines.
void ReadDepfile(const fs::path& path, std::set<std::string>& deps)
{
    std::string text;
    if (!ReadFile(path, text))
        return;
    std::istringstream words(text);
    std::string w;
    bool first = true;
    while (words >> w)
    {
        if (first)
        {
            first = false;
            continue;
        }
        if (w != "\\")
            deps.insert(fs::absolute(w).lexically_normal().string());
    }
}

std::string Key(const vexrc::ResId& id)
{
    return id.isOrdinal ? "#" + std::to_string(id.ordinal) : id.text;
}

bool Compile(const Options& o, const fs::path& work, std::vector<vexrc::ResEntry>& all, std::set<std::string>& deps)
{
    std::set<std::tuple<std::string, std::string, uint16_t>> seen;
    for (size_t i = 0; i < o.scripts.size(); ++i)
    {
        fs::path script = fs::absolute(o.scripts[i]).lexically_normal();
        deps.insert(script.string());
        std::string n = std::to_string(i);
        fs::path pre = work / (n + ".i"), prepared = work / (n + ".rc"), res = work / (n + ".res");
        std::vector<std::string> cpp = {o.cpp, "-xc", "-DRC_INVOKED", "-I", script.parent_path().string()};
        for (const std::string& d : o.includeDirs)
            cpp.insert(cpp.end(), {"-I", d});
        for (const std::string& d : o.defines)
            cpp.push_back("-D" + d);
        cpp.insert(cpp.end(),
                   {"-MD", "-MF", (work / (n + ".d")).string(), "-MT", "x", script.string(), "-o", pre.string()});
        std::string log;
        if (Run(cpp, work / "log", log) != 0)
        {
            ReportToolOutput(log, o.cpp);
            return false;
        }
        std::cerr << log;
        ReadDepfile(work / (n + ".d"), deps);

        std::string text;
        if (!ReadFile(pre, text))
            return false;
        std::vector<std::string> errors;
        vexrc::PrepOptions prep{o.includeDirs, work.string()};
        prep.includeDirs.insert(prep.includeDirs.begin(), script.parent_path().string());
        std::optional<vexrc::PrepResult> rewritten = vexrc::PrepareScript(text, prep, &errors);
        for (const std::string& e : errors)
            std::cerr << e << "\n";
        if (!rewritten)
            return false;
        deps.insert(rewritten->files.begin(), rewritten->files.end());
        if (!WriteAtomically(prepared, rewritten->text))
            return false;

        // The text is already preprocessed; windres only has to read it. Scripts are UTF-8.
        std::vector<std::string> windres = {
            o.windres, "--preprocessor=cat", "--codepage=65001", "-i", prepared.string(), "-O", "res",
            "-o",      res.string()};
        if (Run(windres, work / "log", log) != 0)
        {
            ReportToolOutput(log, o.windres);
            return false;
        }
        ReportToolOutput(log, o.windres);

        std::string bytes, error;
        if (!ReadFile(res, bytes))
            return false;
        auto entries = vexrc::ParseResFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
        if (!entries)
        {
            std::cerr << script.string() << ": error: " << error << "\n";
            return false;
        }
        for (vexrc::ResEntry& e : *entries)
        {
            if (!seen.insert({Key(e.type), Key(e.name), e.language}).second)
            {
                std::cerr << script.string() << ": error: resource " << Key(e.name) << " of type " << Key(e.type)
                          << " is defined twice in module " << o.module << "\n";
                return false;
            }
            all.push_back(std::move(e));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o))
    {
        std::cerr << "usage: vexrc --module NAME [--program] [--windres PATH] [--cpp PATH] [-I DIR]... [-D DEF]...\n"
                     "             --output FILE.cpp [--depfile FILE.d] SCRIPT.rc...\n";
        return 2;
    }
    fs::path output = fs::absolute(o.output);
    std::error_code ec;
    fs::create_directories(output.parent_path(), ec);
    std::string pattern = (output.parent_path() / ".vexrc-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        std::cerr << "vexrc: cannot create a work folder beside " << output.string() << "\n";
        return 1;
    }
    fs::path work = pattern;

    std::vector<vexrc::ResEntry> entries;
    std::set<std::string> deps;
    bool ok = Compile(o, work, entries, deps);
    if (ok)
        ok = WriteAtomically(output, vexrc::GenerateModuleSource(o.module, o.program, entries, o.scripts));
    if (ok && !o.depfile.empty())
    {
        std::string text = output.string() + ":";
        for (const std::string& d : deps)
            text += " \\\n  " + d;
        ok = WriteAtomically(o.depfile, text + "\n");
    }
    fs::remove_all(work, ec);
    if (!ok)
    {
        // An earlier run's output would look current to the build; remove it so the error stays.
        fs::remove(output, ec);
        return 1;
    }
    return 0;
}
