// Sockets as far as the program uses them: start-up and host look-ups, with the local host's
// addresses settable by tests.
#include "platform/kernel/KernelHostInfo.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/KernelUtil.h"
#include "platform/kernel/WinSock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace plat
{
namespace
{

// Answers the program's socket start-up, host name and address calls. WSAStartup and WSACleanup
// keep a count in one process-wide object, and gethostname and gethostbyname fail with
// WSANOTINITIALISED while it is zero. The same object, under the same lock, holds what tests set:
// replacement addresses for the local host and a switch that makes look-ups fail. A look-up copies
// the addresses under the lock, resolves after letting go of it, and builds its answer in storage
// of the calling thread.
struct Sockets
{
    std::mutex lock;
    int startups = 0;
    // No value means the machine's own addresses; a present but empty list means a host with no
    // addresses.
    std::optional<std::vector<uint32_t>> localAddresses; // set by a test
    bool lookupFails = false;
};

// Entries that ParseIPv4 refuses are dropped without a report, so the result can be shorter than
// the input.
std::vector<uint32_t> ParseAddresses(const std::vector<std::string>& addresses)
{
    std::vector<uint32_t> parsed;
    for (const std::string& a : addresses)
    {
        uint32_t address;
        if (ParseIPv4(a.c_str(), address))
            parsed.push_back(address);
    }
    return parsed;
}

std::vector<std::string> SplitAddressList(const std::string& all)
{
    std::vector<std::string> addresses;
    for (size_t start = 0; start <= all.size();)
    {
        const size_t comma = std::min(all.find(',', start), all.size());
        addresses.push_back(all.substr(start, comma - start));
        start = comma + 1;
    }
    return addresses;
}

Sockets* MakeSockets()
{
    auto* sockets = new Sockets;
    // A scripted run may set its addresses too: dotted addresses separated by commas.
    if (const char* env = std::getenv("VEXEDIT_HOST_ADDRESSES"))
        sockets->localAddresses = ParseAddresses(SplitAddressList(env));
    return sockets;
}

Sockets& Net()
{
    // Made on first use, which is when the environment is read, and never deleted, so it outlives
    // static destructors.
    static Sockets* sockets = MakeSockets();
    return *sockets;
}

// The per-thread result of gethostbyname, as the platform keeps it.
struct HostResult
{
    std::string name;
    std::vector<uint32_t> addresses;
    std::vector<char*> addressList;
    char* aliases[1] = {nullptr};
    hostent entry = {};
};

HostResult& ThreadHost()
{
    thread_local HostResult result;
    return result;
}

// Lets go of the lock before returning; gethostbyname takes it again, and std::mutex is not
// recursive.
bool Started()
{
    Sockets& s = Net();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.startups > 0)
        return true;
    SetLastError(WSANOTINITIALISED);
    return false;
}

// Fills the thread's one result, so the pointer returned is good until the next answer on the same
// thread. The addresses must be in place before pointers to them are collected.
hostent* Answer(const std::string& name, std::vector<uint32_t> addresses)
{
    HostResult& r = ThreadHost();
    r.name = name;
    r.addresses = std::move(addresses);
    r.addressList.clear();
    // By reference, so that the pointers lead to the stored elements and not to a loop variable.
    for (uint32_t& a : r.addresses)
        r.addressList.push_back(reinterpret_cast<char*>(&a));
    r.addressList.push_back(nullptr);
    r.entry.h_name = r.name.data();
    r.entry.h_aliases = r.aliases;
    r.entry.h_addrtype = AF_INET;
    r.entry.h_length = 4;
    r.entry.h_addr_list = r.addressList.data();
    return &r.entry;
}

} // namespace

void SetLocalHostAddresses(std::vector<std::string> addresses)
{
    std::vector<uint32_t> parsed = ParseAddresses(addresses);
    Sockets& s = Net();
    std::lock_guard<std::mutex> g(s.lock);
    s.localAddresses = std::move(parsed);
}

void SetLocalHostAddressList(const std::string& list)
{
    SetLocalHostAddresses(SplitAddressList(list));
}

void UseMachineHostAddresses()
{
    Sockets& s = Net();
    std::lock_guard<std::mutex> g(s.lock);
    s.localAddresses.reset();
}

// Checked ahead of every kind of name, so even "localhost" and dotted addresses fail while it is
// set.
void SetHostLookupFails(bool fails)
{
    Sockets& s = Net();
    std::lock_guard<std::mutex> g(s.lock);
    s.lookupFails = fails;
}

} // namespace plat

using namespace plat;

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData)
{
    if (!lpWSAData)
        return WSAEFAULT;
    std::memset(lpWSAData, 0, sizeof *lpWSAData);
    lpWSAData->wVersion = MAKEWORD(1, 1);
    lpWSAData->wHighVersion = MAKEWORD(1, 1);
    std::strcpy(lpWSAData->szDescription, "Sockets 1.1");
    std::strcpy(lpWSAData->szSystemStatus, "Running");
    lpWSAData->iMaxSockets = 32767;
    lpWSAData->iMaxUdpDg = 65467;
    // The major version is the low byte: 0x0001 asks for 1.0 and is refused, while 0x0202 asks for
    // 2.2 and is accepted, with 1.1 reported back. A refused request is not counted.
    const BYTE major = LOBYTE(wVersionRequested), minor = HIBYTE(wVersionRequested);
    if (major < 1 || (major == 1 && minor < 1))
        return WSAVERNOTSUPPORTED;
    Sockets& s = Net();
    std::lock_guard<std::mutex> g(s.lock);
    ++s.startups;
    return 0;
}

int WSACleanup()
{
    Sockets& s = Net();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.startups == 0)
    {
        SetLastError(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    --s.startups;
    return 0;
}

int WSAGetLastError()
{
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int iError)
{
    SetLastError(static_cast<DWORD>(iError));
}

int gethostname(char* name, int namelen)
{
    if (!Started())
        return SOCKET_ERROR;
    const std::string host = MachineHostName();
    // A negative length must be ruled out before the cast, which would make it huge. The extra one
    // is the terminator: a 7-character name needs namelen 8.
    if (!name || namelen <= 0 || host.size() + 1 > static_cast<size_t>(namelen))
    {
        SetLastError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    std::memcpy(name, host.c_str(), host.size() + 1);
    return 0;
}

struct hostent* gethostbyname(const char* name)
{
    if (!Started())
        return nullptr;
    std::optional<std::vector<uint32_t>> localOverride;
    {
        Sockets& s = Net();
        std::lock_guard<std::mutex> g(s.lock);
        if (s.lookupFails)
        {
            SetLastError(WSAHOST_NOT_FOUND);
            return nullptr;
        }
        localOverride = s.localAddresses;
    }
    const std::string host = MachineHostName();
    // No name, an empty one and the host's own name all mean the local host, the only case the
    // replacement addresses serve.
    if (!name || !*name || CompareFolded(name, host) == 0)
        return Answer(host, localOverride ? *localOverride : MachineIPv4Addresses());
    if (CompareFolded(name, "localhost") == 0)
    {
        uint32_t loopback;
        ParseIPv4("127.0.0.1", loopback);
        return Answer(name, {loopback});
    }
    uint32_t address;
    if (ParseIPv4(name, address))
        return Answer(name, {address});
    std::vector<uint32_t> addresses;
    if (!ResolveIPv4(name, addresses))
    {
        SetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    }
    return Answer(name, addresses);
}

char* inet_ntoa(struct in_addr in)
{
    thread_local char text[16];
    const std::string formatted = FormatIPv4(in.S_un.S_addr);
    std::memcpy(text, formatted.c_str(), formatted.size() + 1);
    return text;
}

ULONG inet_addr(const char* cp)
{
    uint32_t address;
    return ParseIPv4(cp, address) ? address : INADDR_NONE;
}
