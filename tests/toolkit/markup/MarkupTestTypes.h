// Mark-up classes of the tests: an element with logical children and properties of every kind, a
// class derived from it, an unrelated class, and a collection that records its additions.
#pragma once

#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupObject.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <string>
#include <vector>

namespace mktest
{

// One OnPropertyChanged as an element saw it.
struct Notice
{
    const CXTPMarkupObject* pObject;
    CXTPMarkupDependencyProperty* pProperty;
    CXTPMarkupObject* pOldValue;
    CXTPMarkupObject* pNewValue;
};

// Every notice of the test, in order, and the number of test objects alive.
std::vector<Notice>& Notices();
int& LiveObjects();

class CTestElement : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CTestElement)

public:
    CTestElement();

protected:
    ~CTestElement() override;

public:
    // Takes over pChild, which gets this element as logical parent.
    void AddChild(CXTPMarkupObject* pChild);
    using CXTPMarkupObject::HasValueStore;

    int GetLogicalChildrenCount() const override { return (int)m_arrChildren.size(); }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override { return m_arrChildren[nIndex]; }
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

    // CXTPMarkupInt, inherited, default 7.
    static CXTPMarkupDependencyProperty* m_pInheritedProperty;
    // CXTPMarkupInt without metadata.
    static CXTPMarkupDependencyProperty* m_pPlainProperty;
    // CXTPMarkupInt with a change callback and a converter that reads "seven".
    static CXTPMarkupDependencyProperty* m_pCallbackProperty;

private:
    static void RegisterMarkupClass();
    std::vector<CXTPMarkupObject*> m_arrChildren;
};

class CTestDerived : public CTestElement
{
    DECLARE_MARKUPCLASS(CTestDerived)

public:
    static CXTPMarkupDependencyProperty* m_pDerivedProperty;

private:
    static void RegisterMarkupClass();
};

// Not a CTestElement, but it may hold test elements as children.
class CTestOther : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CTestOther)

public:
    CTestOther();

protected:
    ~CTestOther() override;

public:
    void AddChild(CXTPMarkupObject* pChild);
    int GetLogicalChildrenCount() const override { return (int)m_arrChildren.size(); }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override { return m_arrChildren[nIndex]; }
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

private:
    std::vector<CXTPMarkupObject*> m_arrChildren;
};

// A collection of strings that keeps or leaves its items' logical parent and records OnItemAdded.
class CTestStringCollection : public CXTPMarkupCollection
{
public:
    explicit CTestStringCollection(BOOL bAdopt = TRUE);

    std::vector<std::pair<CXTPMarkupObject*, int>> m_arrAdded;

protected:
    void OnItemAdded(CXTPMarkupObject* pItem, int nIndex) override;
};

// The change callbacks of m_pCallbackProperty, as (old, new) integer texts.
std::vector<std::wstring>& CallbackLog();

// Initialises the engine and registers the test classes (each base before its class).
void RegisterTestTypes();

} // namespace mktest
