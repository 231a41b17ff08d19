// Storing a control's keys into bytes and loading them into another control, for the layout tests
// of the controls.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <cstdlib>
#include <vector>

namespace cbtest
{

// The control's keys under the schema, with the schema marker in front.
inline std::vector<BYTE> StoreControl(CXTPControl* pControl, UINT nSchema = XTP_SCHEMA_CURRENT)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = nSchema;
        px.ExchangeSchema();
        pControl->DoPropExchange(&px);
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + nLength);
    std::free(pBytes);
    return bytes;
}

// Loads the bytes into pControl; FALSE when the archive reported an error (the exception taken).
inline BOOL LoadControl(CXTPControl* pControl, const std::vector<BYTE>& bytes)
{
    CMemFile input(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&input, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    try
    {
        px.ExchangeSchema();
        pControl->DoPropExchange(&px);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

} // namespace cbtest
