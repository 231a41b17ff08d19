/*
 * Rewrites a preprocessed script in place, line by line, so that the line count never changes. A
 * first pass gives each line its original file and number; the second tracks block depth and,
 * outside blocks, turns tool bars into raw data and file names into absolute paths. The numbering
 * has to come first, because both error messages and the search for files read it. Errors are
 * collected while the passes go on, and one is enough to withhold the result.
 */
#include "tools/rc/ScriptPrep.h"

#include "tools/rc/ImageConvert.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace vexrc
{
namespace
{

// The text of a string keeps its quotes and L prefix, so joined tokens still form valid script.
// isString tells a quoted "BEGIN" from the keyword.
struct Token
{
    std::string text;
    bool isString = false;
};

// The characters that end a word. A NUL byte is not among them: strchr would find the string's own
// terminator for it, and the word loop below would then stand still.
bool EndsWord(char c)
{
    return c != '\0' && std::strchr(" \t\r\",|{}()", c) != nullptr;
}

// Each branch moves i forward, so the loop ends on any input. Blanks are dropped, and a literal
// left open runs to the end of the line.
std::vector<Token> Tokenize(const std::string& line)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size())
    {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
        }
        else if (c == '"' || (c == 'L' && i + 1 < line.size() && line[i + 1] == '"'))
        {
            size_t start = i;
            i += c == 'L' ? 2 : 1;
            // A doubled quote is a quote inside the string; a backslash escapes the next character.
            while (i < line.size())
            {
                if (line[i] == '\\')
                {
                    // A backslash at the very end pushes i one past the line; the std::min below
                    // clips the length for that case.
                    i += 2;
                }
                else if (line[i] == '"')
                {
                    if (i + 1 < line.size() && line[i + 1] == '"')
                    {
                        i += 2;
                    }
                    else
                    {
                        ++i;
                        break;
                    }
                }
                else
                {
                    ++i;
                }
            }
            tokens.push_back({line.substr(start, std::min(i, line.size()) - start), true});
        }
        else if (c == ',' || c == '|' || c == '{' || c == '}' || c == '(' || c == ')')
        {
            tokens.push_back({std::string(1, c), false});
            ++i;
        }
        else
        {
            // The branches above took all the characters that end a word, so at least one
            // character is consumed here.
            size_t start = i;
            while (i < line.size() && !EndsWord(line[i]))
                ++i;
            tokens.push_back({line.substr(start, i - start), false});
        }
    }
    return tokens;
}

std::string Upper(std::string s)
{
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Compares without regard to case, but only if word is given in capitals.
bool IsWord(const Token& t, const char* word)
{
    return !t.isString && Upper(t.text) == word;
}
bool IsBegin(const Token& t)
{
    return IsWord(t, "BEGIN") || (!t.isString && t.text == "{");
}
bool IsEnd(const Token& t)
{
    return IsWord(t, "END") || (!t.isString && t.text == "}");
}

bool IsMemoryFlag(const Token& t)
{
    static const std::set<std::string> flags = {"DISCARDABLE", "MOVEABLE",   "FIXED",  "PURE",     "IMPURE",
                                                "PRELOAD",     "LOADONCALL", "SHARED", "NONSHARED"};
    return !t.isString && flags.count(Upper(t.text)) != 0;
}

// Gives the content of a literal as a path: L"res\\a.ico" becomes res/a.ico. Callers pass only
// string tokens, so a leading L is the prefix and not part of a name.
std::string Unquote(const std::string& s)
{
    std::string in = s;
    if (!in.empty() && in[0] == 'L')
        in.erase(0, 1);
    if (in.size() >= 2 && in.front() == '"' && in.back() == '"')
        in = in.substr(1, in.size() - 2);
    std::string out;
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] == '"' && i + 1 < in.size() && in[i + 1] == '"')
        {
            out += '"';
            ++i;
        }
        else if (in[i] == '\\')
        {
            // Scripts may write folder separators as backslashes, single or doubled.
            out += '/';
            if (i + 1 < in.size() && in[i + 1] == '\\')
                ++i;
        }
        else
        {
            out += in[i];
        }
    }
    return out;
}

// Takes the half-open range from..to, with one space between tokens; an empty range gives an empty
// string.
std::string Join(const std::vector<Token>& tokens, size_t from, size_t to)
{
    std::string out;
    for (size_t i = from; i < to; ++i)
    {
        if (!out.empty())
            out += ' ';
        out += tokens[i].text;
    }
    return out;
}

class Preparer
{
public:
    Preparer(const PrepOptions& options, std::vector<std::string>* errors) : m_options(options), m_errors(errors) {}

    std::optional<PrepResult> Run(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        // The <= keeps the empty line after a final newline: "a\n" splits into "a" and "", which
        // join again to "a\n".
        while (start <= text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        m_lines = std::move(lines);
        m_places.resize(m_lines.size());
        NumberLines();
        // Scripts are text: a NUL byte (the preprocessor keeps one inside a literal) would cut a
        // string short where windres reads it.
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            if (m_lines[i].find('\0') != std::string::npos)
                Error(i, "the script holds a NUL byte");
        }
        // Stops only after all lines are checked, so one run reports every bad marker and NUL
        // byte.
        if (m_failed)
            return std::nullopt;
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            if (IsMarker(m_lines[i]))
                continue;
            std::vector<Token> tokens = Tokenize(m_lines[i]);
            if (m_depth == 0 && tokens.size() >= 2 && IsWord(tokens[1], "TOOLBAR"))
            {
                // Toolbar returns the last line it consumed. Its BEGIN and END are both behind
                // that line, so the depth needs no update.
                i = Toolbar(i, tokens);
                continue;
            }
            // The depth is still the one before this line, so a statement that opens a block on
            // its own line is judged as top level.
            if (m_depth == 0)
                FileStatement(i, tokens);
            for (const Token& t : tokens)
            {
                if (IsBegin(t))
                    ++m_depth;
                // A stray END must not take the depth below zero, or later top-level statements
                // would no longer be recognized.
                if (IsEnd(t) && m_depth > 0)
                    --m_depth;
            }
        }
        if (m_failed)
            return std::nullopt;
        PrepResult result;
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            result.text += m_lines[i];
            if (i + 1 < m_lines.size())
                result.text += '\n';
        }
        // The set has removed duplicates and sorted the names, so the list does not depend on the
        // order of statements.
        result.files.assign(m_files.begin(), m_files.end());
        return result;
    }

private:
    struct Place
    {
        std::string file;
        long line = 0;
    };

    static bool IsMarker(const std::string& line)
    {
        size_t i = line.find_first_not_of(" \t");
        return i != std::string::npos && line[i] == '#';
    }

    // Follows the preprocessor's line markers ("# 12 "file" flags") so that every line knows its
    // place in the original script or header.
    void NumberLines()
    {
        // Holds the place of the next line, not of the current one. After # 12 "a.rc" the
        // following lines are a.rc:12 and a.rc:13. A # line without a number falls through and
        // counts as an ordinary line.
        Place place;
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            const std::string& l = m_lines[i];
            if (IsMarker(l))
            {
                std::vector<Token> t = Tokenize(l.substr(l.find('#') + 1));
                size_t k = !t.empty() && t[0].text == "line" ? 1 : 0;
                if (k < t.size() && !t[k].text.empty() && std::isdigit(static_cast<unsigned char>(t[k].text[0])))
                {
                    const std::optional<long> number = LineNumber(t[k].text);
                    if (!number)
                    {
                        // Reported where the marker stands, in the file and line it interrupts.
                        m_places[i] = place;
                        Error(i, "the line marker's line number " + t[k].text + " is out of range");
                        ++place.line;
                        continue;
                    }
                    place.line = *number;
                    // A marker without a file name changes only the number and stays in the
                    // current file.
                    if (k + 1 < t.size() && t[k + 1].isString)
                        place.file = Unquote(t[k + 1].text);
                    m_places[i] = place;
                    continue;
                }
            }
            m_places[i] = place;
            ++place.line;
        }
    }

    // A marker's line number, as far as the lines after it can still be counted without overflow;
    // the preprocessor writes at most 4294967295.
    static std::optional<long> LineNumber(const std::string& text)
    {
        constexpr unsigned long kMaxLine = 4294967295UL;
        // strtoul sets errno on overflow but does not clear it on success, so an old value would
        // look like a failure.
        errno = 0;
        char* end = nullptr;
        const unsigned long n = std::strtoul(text.c_str(), &end, 10);
        // The end test rejects trailing characters, as in 12abc. The caller has seen a leading
        // digit, so no sign or blank can get this far.
        if (errno != 0 || *end != '\0' || n > kMaxLine)
            return std::nullopt;
        return static_cast<long>(n);
    }

    // Reads m_places, so the entry for this line must be filled before the call. It does not stop
    // the work; callers decide how to go on.
    void Error(size_t line, const std::string& message)
    {
        m_errors->push_back(m_places[line].file + ":" + std::to_string(m_places[line].line) + ": error: " + message);
        m_failed = true;
    }

    // name TOOLBAR [flags] width, height / BEGIN / BUTTON id | SEPARATOR ... / END
    size_t Toolbar(size_t header, const std::vector<Token>& tokens)
    {
        // Example: "5 TOOLBAR FIXED 16, 15" with two buttons around a separator becomes "5 241
        // FIXED", "BEGIN 1, 16, 15, 3", ", 100", ", 0", ", 101" and "END". Tokens 0 and 1 are the
        // name and the keyword, so flags start at 2.
        size_t k = 2;
        while (k < tokens.size() && IsMemoryFlag(tokens[k]))
            ++k;
        // The size ends at a BEGIN on the same line or at the end of the line.
        size_t stop = k;
        while (stop < tokens.size() && !IsBegin(tokens[stop]))
            ++stop;
        size_t comma = k;
        while (comma < stop && tokens[comma].text != ",")
            ++comma;
        // True when the width is absent, when there is no comma (comma equals stop), or when
        // nothing follows the comma.
        if (comma == k || comma + 1 >= stop)
        {
            Error(header, "TOOLBAR needs a button width and height ('name TOOLBAR width, height')");
            // The main loop resumes after the header, so errors further down are still reported.
            return header;
        }
        std::string size = Join(tokens, k, comma) + ", " + Join(tokens, comma + 1, stop);
        std::string head = tokens[0].text + " 241 " + Join(tokens, 2, k);
        size_t begin = header;
        bool beginOnHeader = stop < tokens.size();
        if (!beginOnHeader)
        {
            begin = header + 1;
            // Markers and blank lines may stand between header and BEGIN; they stay as they are to
            // keep the numbering right.
            while (begin < m_lines.size() && (IsMarker(m_lines[begin]) || Tokenize(m_lines[begin]).empty()))
                ++begin;
            std::vector<Token> b = begin < m_lines.size() ? Tokenize(m_lines[begin]) : std::vector<Token>();
            // BEGIN has to be alone, because its whole line is replaced by the data line below.
            if (b.size() != 1 || !IsBegin(b[0]))
            {
                Error(begin < m_lines.size() ? begin : header, "expected BEGIN after the TOOLBAR header");
                return header;
            }
        }
        int count = 0;
        size_t i = begin + 1;
        for (; i < m_lines.size(); ++i)
        {
            if (IsMarker(m_lines[i]))
                continue;
            std::vector<Token> item = Tokenize(m_lines[i]);
            if (item.empty())
                continue;
            if (item.size() == 1 && IsEnd(item[0]))
                break;
            if (IsWord(item[0], "SEPARATOR") && item.size() == 1)
            {
                // The leading comma continues the list from the BEGIN line, so each item can keep
                // its own line.
                m_lines[i] = ", 0";
            }
            else if (IsWord(item[0], "BUTTON") && item.size() >= 2)
            {
                m_lines[i] = ", " + Join(item, 1, item.size());
            }
            else if (IsWord(item[0], "BUTTON"))
            {
                Error(i, "BUTTON needs a command id");
            }
            else
            {
                Error(i, "unexpected '" + item[0].text + "' in TOOLBAR (expected BUTTON, SEPARATOR or END)");
            }
            ++count;
        }
        if (i == m_lines.size())
        {
            Error(header, "TOOLBAR without END");
            // This is the line count, so the main loop ends too.
            return i;
        }
        // Written last, because the count stands before the items and is known only after they are
        // read.
        std::string data = "BEGIN 1, " + size + ", " + std::to_string(count);
        if (beginOnHeader)
        {
            m_lines[header] = head + " " + data;
        }
        else
        {
            m_lines[header] = head;
            m_lines[begin] = data;
        }
        // A closing brace is replaced as well, to pair with the BEGIN written above.
        m_lines[i] = "END";
        return i;
    }

    // name type [flags] file
    void FileStatement(size_t line, const std::vector<Token>& tokens)
    {
        // First words of lines that can stand outside a block without naming a resource, such as a
        // dialog's CAPTION or FONT.
        static const std::set<std::string> headerWords = {"STYLE",   "EXSTYLE",    "CAPTION",  "CLASS",
                                                          "FONT",    "MENU",       "LANGUAGE", "CHARACTERISTICS",
                                                          "VERSION", "STRINGTABLE"};
        // Types whose content follows in a block, so the last word of the line is no file name.
        static const std::set<std::string> blockTypes = {"MENU",        "MENUEX",       "DIALOG",
                                                         "DIALOGEX",    "ACCELERATORS", "STRINGTABLE",
                                                         "VERSIONINFO", "DLGINIT",      "TEXTINCLUDE"};
        if (tokens.size() < 3 || tokens[0].isString || headerWords.count(Upper(tokens[0].text)))
            return;
        if (!tokens[1].isString && blockTypes.count(Upper(tokens[1].text)))
            return;
        // Commas, bars and block marks occur in inline data and dialog headers, not in a plain
        // file statement.
        for (const Token& t : tokens)
        {
            if (!t.isString && (t.text == "," || t.text == "|" || IsBegin(t) || IsEnd(t)))
                return;
        }
        // Between type and file only memory flags may stand. With three tokens there is nothing to
        // check.
        for (size_t k = 2; k + 1 < tokens.size(); ++k)
        {
            if (!IsMemoryFlag(tokens[k]))
                return;
        }
        const Token& fileToken = tokens.back();
        // An unquoted word needs a dot or slash to count as a file. Otherwise "1 RCDATA FIXED",
        // with its block on the next line, would be searched for as a file named FIXED.
        if (!fileToken.isString && fileToken.text.find_first_of("./") == std::string::npos)
            return;

        std::string name = fileToken.isString ? Unquote(fileToken.text) : fileToken.text;
        std::optional<std::string> path = Resolve(line, name);
        if (!path)
        {
            Error(line, "cannot find the file '" + name + "'");
            return;
        }
        // Recorded before any conversion, so the dependency list names the PNG and not the
        // temporary image.
        m_files.insert(*path);
        std::string type = tokens[1].isString ? Unquote(tokens[1].text) : Upper(tokens[1].text);
        std::string ext = Upper(fs::path(*path).extension().string());
        if (ext == ".PNG" && (type == "BITMAP" || type == "ICON" || type == "CURSOR"))
        {
            std::optional<std::string> converted = ConvertPng(line, *path, type);
            if (!converted)
                return;
            path = converted;
        }
        // The path is quoted even if the script's was not, since an absolute path may contain
        // spaces.
        m_lines[line] = Join(tokens, 0, tokens.size() - 1) + " \"" + *path + "\"";
    }

    // The first existing candidate wins. The search starts beside the file that the line came
    // from, which for an included script is not the main script.
    std::optional<std::string> Resolve(size_t line, const std::string& name)
    {
        fs::path p(name);
        std::vector<fs::path> candidates;
        if (p.is_absolute())
        {
            candidates.push_back(p);
        }
        else
        {
            candidates.push_back(fs::path(m_places[line].file).parent_path() / p);
            for (const std::string& dir : m_options.includeDirs)
                candidates.push_back(fs::path(dir) / p);
        }
        for (const fs::path& c : candidates)
        {
            // With an error code, a missing or unreachable candidate counts as not found instead
            // of throwing.
            std::error_code ec;
            if (fs::is_regular_file(c, ec))
                return fs::absolute(c, ec).lexically_normal().string();
        }
        return std::nullopt;
    }

    std::optional<std::string> ConvertPng(size_t line, const std::string& path, const std::string& type)
    {
        std::string error;
        std::optional<RgbaImage> image = ReadPng(path, &error);
        if (!image)
        {
            Error(line, error);
            return std::nullopt;
        }
        std::vector<uint8_t> bytes =
            type == "BITMAP" ? EncodeBmpFile(*image) : EncodeIconFile(*image, type == "CURSOR");
        const char* ext = type == "BITMAP" ? ".bmp" : type == "ICON" ? ".ico" : ".cur";
        // The counter keeps images with the same stem apart: image0_logo.bmp, image1_logo.ico. It
        // restarts at 0 for each script, so with a shared work folder a script must be compiled
        // before the next one is prepared.
        fs::path out = fs::path(m_options.workDir) /
                       ("image" + std::to_string(m_converted++) + "_" + fs::path(path).stem().string() + ext);
        std::ofstream file(out, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file)
        {
            Error(line, "cannot write '" + out.string() + "'");
            return std::nullopt;
        }
        return out.string();
    }

    // Held by reference, so the options must outlive this object.
    const PrepOptions& m_options;
    std::vector<std::string>* m_errors;
    std::vector<std::string> m_lines;
    // Runs parallel to m_lines: the same index means the same line.
    std::vector<Place> m_places;
    std::set<std::string> m_files;
    int m_depth = 0;
    int m_converted = 0;
    bool m_failed = false;
};

} // namespace

// Uses a fresh Preparer per call, so depth, counter and failure flag never carry over. An empty
// result comes with at least one new entry in *errors.
std::optional<PrepResult> PrepareScript(const std::string& preprocessed, const PrepOptions& options,
                                        std::vector<std::string>* errors)
{
    return Preparer(options, errors).Run(preprocessed);
}

} // namespace vexrc
