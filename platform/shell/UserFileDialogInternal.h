// What the file dialogs share between their headless answer (UserFileDialogs.cpp) and their real
// window (UserFileDialogWindow.cpp): the checks the OFN_ flags ask for, and how an answer is given.
#pragma once

#include "platform/shell/CommDlg.h"

#include <optional>
#include <string>

namespace plat::user::filedialog
{

enum class Check
{
    Ok,
    NoName,     // the path ends in a separator
    NoFolder,   // OFN_PATHMUSTEXIST / OFN_FILEMUSTEXIST: its folder is not there
    NoFile,     // OFN_FILEMUSTEXIST (open): the file is not there
    NotReplaced // OFN_OVERWRITEPROMPT (save): the person declined to replace the file
};

// Adds the default extension to a name without one, then checks the path as the flags ask; the
// overwrite prompt is a message box owned by `askOwner`.
Check CheckAnswer(const OPENFILENAMEA& ofn, bool save, std::string* path, HWND askOwner, const std::string& caption);
size_t NameOffset(const std::string& path);
// "description|pattern|..." as recorded.
std::string DescribeFilter(LPCSTR filter);

// The real dialog: the chosen path (checked), or nothing for cancel. Updates nFilterIndex.
std::optional<std::string> RunFileDialogWindow(OPENFILENAMEA* ofn, bool save, const std::string& caption);

} // namespace plat::user::filedialog
