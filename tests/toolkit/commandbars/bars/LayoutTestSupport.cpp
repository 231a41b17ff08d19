/*
 * Moves command-bar state between the toolkit and byte vectors through memory archives. The
 * storing helpers write through an archive over a memory file, close the archive so that its
 * buffer reaches the file, and let BytesOf take the file's block. The loading helpers open an
 * archive over a private copy of the bytes; LoadWith turns an archive exception into its cause,
 * while the two layout readers hand back what the command bars report.
 */
#include "tests/toolkit/commandbars/bars/LayoutTestSupport.h"

#include "toolkit/common/persistence/XTPPropExchange.h"

namespace layouttest
{

namespace
{

Bytes BytesOf(CMemFile& file)
{
    // The length is read before Detach, which leaves the file empty. The detached block belongs to
    // this function, so it is freed once copied.
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nLength);
    std::free(pData);
    return bytes;
}

template <class Fn>
int CatchArchiveCause(Fn fn)
{
    try
    {
        fn();
    }
    catch (CArchiveException* e)
    {
        // The cause is copied out before Delete destroys the exception object.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return CArchiveException::none;
}

} // namespace

Bytes StoreWith(const std::function<void(CXTPPropExchange*)>& fn, XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_pOwner = pParam;
        px.ExchangeSchema();
        fn(&px);
        ar.Close();
    }
    return BytesOf(file);
}

int LoadWith(const Bytes& bytes, const std::function<void(CXTPPropExchange*)>& fn,
             XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    // The file needs a writable buffer, so it gets a copy; declared first, the copy outlives the
    // file and the archive.
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    return CatchArchiveCause(
        [&]
        {
            CXTPPropExchangeArchive px(ar);
            px.m_pOwner = pParam;
            px.ExchangeSchema();
            fn(&px);
        });
}

CTestCommandBars::~CTestCommandBars()
{
    CArray<CXTPToolBar*, CXTPToolBar*> arrBars;
    // The list is emptied before any bar is released, so the base destructor, which runs
    // afterwards, finds none of them in it.
    arrBars.Copy(m_arrBars);
    m_arrBars.RemoveAll();
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i)
        arrBars[i]->InternalRelease();
}

void CTestCommandBars::Append(CXTPToolBar* pToolBar)
{
    pToolBar->InternalAddRef();
    pToolBar->SetCommandBars(this);
    m_arrBars.Add(pToolBar);
}

Bytes SaveLayoutOf(CXTPCommandBars& commandBars, BOOL bSaveOriginalControls)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        commandBars.SaveLayout(ar, bSaveOriginalControls);
        ar.Close();
    }
    return BytesOf(file);
}

BOOL LoadLayoutInto(CXTPCommandBars& commandBars, const Bytes& bytes, int* pnCause, BOOL bSilent)
{
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    return commandBars.LoadLayout(ar, pnCause, bSilent);
}

BOOL ReadLayoutOf(CXTPCommandBars& commandBars, const Bytes& bytes, CXTPCommandBarList& list, int* pnCause,
                  CXTPImageManager* pIcons)
{
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    return commandBars.ReadLayout(ar, list, pnCause, pIcons);
}

CXTPToolBar* NewToolBar(LPCTSTR lpszTitle, UINT nBarID)
{
    auto* pToolBar = new CXTPToolBar;
    pToolBar->SetTitle(lpszTitle);
    pToolBar->SetBarID(nBarID);
    return pToolBar;
}

} // namespace layouttest
