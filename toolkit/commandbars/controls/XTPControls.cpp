#include "toolkit/commandbars/controls/XTPControls.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"

IMPLEMENT_DYNCREATE(CXTPControls, CCmdTarget)

CXTPControls::CXTPControls() = default;

CXTPControls::~CXTPControls()
{
    // Whatever still holds a control must not find this collection or its bar through it.
    for (INT_PTR i = m_arrControls.GetSize() - 1; i >= 0; --i)
    {
        CXTPControl* pControl = m_arrControls[i];
        pControl->SetControls(nullptr);
        pControl->SetParent(nullptr);
        pControl->InternalRelease();
    }
    m_arrControls.RemoveAll();
}

CXTPControl* CXTPControls::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrControls.GetSize() ? m_arrControls[nIndex] : nullptr;
}

BOOL CXTPControls::Contains(const CXTPControl* pControl) const
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        if (m_arrControls[i] == pControl)
            return TRUE;
    }
    return FALSE;
}

CXTPControl* CXTPControls::AddControl(CXTPControl* pControl)
{
    return InsertAt(pControl, GetCount());
}

CXTPControl* CXTPControls::InsertAt(CXTPControl* pControl, int nBefore)
{
    if (!pControl)
        return nullptr;
    if (nBefore < 0 || nBefore > GetCount())
        nBefore = GetCount();
    m_arrControls.InsertAt(nBefore, pControl);
    RefreshIndexes();
    OnControlAdded(pControl);
    if (m_pParent)
        m_pParent->OnControlsChanged();
    return pControl;
}

void CXTPControls::Remove(CXTPControl* pControl)
{
    int nIndex = -1;
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        if (m_arrControls[i] == pControl)
            nIndex = (int)i;
    }
    if (nIndex < 0)
        return;
    if (m_pParent && pControl->GetSelected())
        m_pParent->SetSelected(-1);
    if (IsProtectedControl(pControl))
        return;
    RemoveAt(nIndex);
    if (m_pParent)
        m_pParent->OnControlsChanged();
}

void CXTPControls::RemoveAll()
{
    BOOL bRemoved = FALSE;
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (m_pParent && pControl->GetSelected())
            m_pParent->SetSelected(-1);
        if (IsProtectedControl(pControl))
            continue;
        RemoveAt(i);
        bRemoved = TRUE;
    }
    if (bRemoved && m_pParent)
        m_pParent->OnControlsChanged();
}

void CXTPControls::RemoveAt(int nIndex)
{
    CXTPControl* pControl = m_arrControls[nIndex];
    m_arrControls.RemoveAt(nIndex);
    OnControlRemoved(pControl);
    pControl->SetParent(nullptr);
    pControl->InternalRelease();
}

void CXTPControls::OnControlRemoved(CXTPControl* pControl)
{
    pControl->SetControls(nullptr);
    pControl->SetParent(nullptr);
    pControl->OnRemoved();
    RefreshIndexes();
}

void CXTPControls::RefreshIndexes()
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        pControl->SetIndex((int)i);
        pControl->SetControls(this);
        pControl->SetParent(m_pParent);
    }
}

void CXTPControls::SetParent(CXTPCommandBar* pParent)
{
    m_pParent = pParent;
    if (GetCount() > 0)
        RefreshIndexes();
}

CXTPCommandBars* CXTPControls::GetCommandBars() const
{
    if (m_pParent)
        return m_pParent->GetCommandBars();
    return m_pCommandBars;
}
