// CXTPControls: the ordered controls of one command bar, each held through its reference count.
// Inserting numbers the controls and ties them to the collection and its bar; removing unties them
// (OnControlRemoved, the control's OnRemoved) and gives the reference back.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPOriginalControls;

class CXTPControls : public CCmdTarget
{
    DECLARE_DYNCREATE(CXTPControls)

public:
    CXTPControls();
    ~CXTPControls() override;

    int GetCount() const { return (int)m_arrControls.GetSize(); }
    // Null out of range.
    CXTPControl* GetAt(int nIndex) const;
    BOOL Contains(const CXTPControl* pControl) const;

    // Takes over the caller's reference. At the end / before nBefore (at the end when out of range).
    CXTPControl* AddControl(CXTPControl* pControl);
    CXTPControl* InsertAt(CXTPControl* pControl, int nBefore);
    // Only a control of this collection that is not protected.
    virtual void Remove(CXTPControl* pControl);
    void Remove(int nIndex) { Remove(GetAt(nIndex)); }
    // Every control that is not protected, last first.
    void RemoveAll();

    // Renumbers the controls and ties them to this collection and its bar.
    virtual void RefreshIndexes();
    // Stores the bar and, when there are controls, refreshes them.
    void SetParent(CXTPCommandBar* pParent);
    CXTPCommandBar* GetParent() const { return m_pParent; }
    // The manager used when the collection has no bar.
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    CXTPCommandBars* GetCommandBars() const;

    virtual void OnControlAdded(CXTPControl* /*pControl*/) {}
    virtual void OnControlRemoved(CXTPControl* pControl);
    virtual BOOL IsProtectedControl(CXTPControl* /*pControl*/) const { return FALSE; }

protected:
    CXTPCommandBar* m_pParent = nullptr;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPOriginalControls* m_pOriginalControls = nullptr;

private:
    // Leaves the array; the control is untied and released.
    void RemoveAt(int nIndex);
};
