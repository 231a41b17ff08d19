// The output window: a log of text lines in a read-only edit control, fed directly or through its
// stream buffer. One object exists for the whole program (app/ProgramObjects.h); nothing in the
// program makes its window.
#pragma once

#include "app/server/EditLog.h"
#include "app/server/EditStreamBuf.h"
#include "platform/framework/Afx.h"

// Appends text to a log over an edit control and keeps the control at its bottom: lone line feeds
// become CR LF, the control scrolls down by its line count with redrawing off, and again after it
// when bScrollAgain. Nothing happens while the control has no window.
void AppendToEditLog(CEditLog& log, CEdit& edit, const char* text, bool bScrollAgain);

class COutputDlg : public CDialog
{
public:
    COutputDlg();

    BOOL OnInitDialog() override;
    void AddText(const char* text);

    CEditLog m_log;
    basic_editstreambuf<char, std::char_traits<char>, 512> m_streamBuf;
    CEdit m_edit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
