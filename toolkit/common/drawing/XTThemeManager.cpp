/*
 * Finds each control its drawing style and keeps factories, styles and hosts consistent as they
 * come and go. The manager keeps one shared factory per runtime class; a host takes it in its
 * constructor and may switch to a private one. A style request goes from the host to its factory,
 * which creates the style once and keeps it. A factory also links the hosts using it, so that it
 * can clear their pointers when it is destroyed first.
 */
#include "toolkit/common/drawing/XTThemeManager.h"

// ---- Factory ----

IMPLEMENT_DYNCREATE(CXTThemeManagerStyleFactory, CObject)

CXTThemeManagerStyleFactory::~CXTThemeManagerStyleFactory()
{
    // Hosts outliving their factory forget it rather than reach a deleted one.
    while (CXTThemeManagerStyleHost* pHost = m_pFirstHost)
    {
        m_pFirstHost = pHost->m_pNextHost;
        pHost->m_pNextHost = nullptr;
        pHost->OnFactoryDestroyed(this);
    }
    delete m_pTheme;
}

CXTThemeManagerStyle* CXTThemeManagerStyleFactory::CreateTheme(int /*nTheme*/)
{
    return nullptr;
}

void CXTThemeManagerStyleFactory::RefreshMetrics()
{
    if (m_pTheme)
        m_pTheme->RefreshMetrics();
}

CXTThemeManagerStyle* CXTThemeManagerStyleFactory::GetSafeTheme()
{
    // A factory whose CreateTheme returns null is asked again on the next call. Once made, the
    // style stays: a later SetTheme on the manager does not replace it.
    if (!m_pTheme)
    {
        m_pTheme = CreateTheme(XTThemeManager()->GetTheme());
        if (m_pTheme)
        {
            // Set before RefreshMetrics, so that an override can already reach its factory.
            m_pTheme->m_pFactory = this;
            m_pTheme->RefreshMetrics();
        }
    }
    return m_pTheme;
}

void CXTThemeManagerStyleFactory::AddHost(CXTThemeManagerStyleHost* pHost)
{
    pHost->m_pNextHost = m_pFirstHost;
    m_pFirstHost = pHost;
}

void CXTThemeManagerStyleFactory::RemoveHost(CXTThemeManagerStyleHost* pHost)
{
    // pp points at the link leading to the current host, so the head needs no special case:
    // removing A from A, B writes B into m_pFirstHost. An unlisted host changes nothing, which
    // AttachToFactory relies on when it tries both factories.
    for (CXTThemeManagerStyleHost** pp = &m_pFirstHost; *pp; pp = &(*pp)->m_pNextHost)
    {
        if (*pp == pHost)
        {
            *pp = pHost->m_pNextHost;
            pHost->m_pNextHost = nullptr;
            return;
        }
    }
}

// ---- Host ----

CXTThemeManagerStyleHost::CXTThemeManagerStyleHost(CRuntimeClass* pThemeFactoryClass)
    : m_pFactoryClass(pThemeFactoryClass)
{
    m_pSharedFactory = XTThemeManager()->GetFactory(pThemeFactoryClass);
    AttachToFactory(m_pSharedFactory);
}

CXTThemeManagerStyleHost::~CXTThemeManagerStyleHost()
{
    AttachToFactory(nullptr);
    delete m_pPrivateFactory;
}

void CXTThemeManagerStyleHost::AttachToFactory(CXTThemeManagerStyleFactory* pFactory)
{
    // A host is listed by exactly one factory: the one whose style it uses.
    if (m_pPrivateFactory)
        m_pPrivateFactory->RemoveHost(this);
    if (m_pSharedFactory)
        m_pSharedFactory->RemoveHost(this);
    if (pFactory)
        pFactory->AddHost(this);
}

void CXTThemeManagerStyleHost::OnFactoryDestroyed(CXTThemeManagerStyleFactory* pFactory)
{
    if (m_pSharedFactory == pFactory)
        m_pSharedFactory = nullptr;
    if (m_pPrivateFactory == pFactory)
        m_pPrivateFactory = nullptr;
}

CXTThemeManagerStyleFactory* CXTThemeManagerStyleHost::CreateFactory()
{
    if (!m_pFactoryClass)
        return nullptr;
    CObject* pObject = m_pFactoryClass->CreateObject();
    auto* pFactory = dynamic_cast<CXTThemeManagerStyleFactory*>(pObject);
    if (!pFactory)
        delete pObject;
    return pFactory;
}

void CXTThemeManagerStyleHost::SetOwnFactory(BOOL bOwnFactory)
{
    if (bOwnFactory == m_bOwnFactory)
        return;
    CXTThemeManagerStyleFactory* pNew = bOwnFactory ? CreateFactory() : nullptr;
    if (bOwnFactory && !pNew)
        return;
    // The host must leave the old private factory's list before that factory is deleted, and
    // m_pPrivateFactory may change only afterwards, because AttachToFactory uses it to find that
    // list.
    AttachToFactory(pNew ? pNew : m_pSharedFactory);
    delete m_pPrivateFactory;
    m_pPrivateFactory = pNew;
    m_bOwnFactory = bOwnFactory;
    OnThemeChanged();
}

CXTThemeManagerStyle* CXTThemeManagerStyleHost::GetSafeTheme()
{
    CXTThemeManagerStyleFactory* pFactory = GetFactory();
    return pFactory ? pFactory->GetSafeTheme() : nullptr;
}

// ---- Manager ----

CXTThemeManager::CXTThemeManager()
{
    m_mapFactories.InitHashTable(17);
}

CXTThemeManager::~CXTThemeManager()
{
    while (m_pFirstFactory)
    {
        // This list owns the factories; the map only holds pointers to them.
        CXTThemeManagerStyleFactory* pNext = m_pFirstFactory->m_pNextFactory;
        delete m_pFirstFactory;
        m_pFirstFactory = pNext;
    }
}

CXTThemeManagerStyleFactory* CXTThemeManager::GetFactory(CRuntimeClass* pFactoryClass)
{
    if (!pFactoryClass)
        return nullptr;
    void* pValue = nullptr;
    if (m_mapFactories.Lookup(pFactoryClass, pValue))
        return static_cast<CXTThemeManagerStyleFactory*>(pValue);

    CObject* pObject = pFactoryClass->CreateObject();
    auto* pFactory = dynamic_cast<CXTThemeManagerStyleFactory*>(pObject);
    if (!pFactory)
    {
        delete pObject;
        return nullptr;
    }
    // Only a success is stored, so a class that failed is tried again on the next request.
    m_mapFactories.SetAt(pFactoryClass, pFactory);
    pFactory->m_pNextFactory = m_pFirstFactory;
    m_pFirstFactory = pFactory;
    return pFactory;
}

CProcessLocal<CXTThemeManager>& XTThemeManagerSlot()
{
    static CProcessLocal<CXTThemeManager> instance;
    return instance;
}

CXTThemeManager* XTThemeManager()
{
    return XTThemeManagerSlot().GetData();
}
