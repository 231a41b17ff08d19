// The machine's host name and addresses, read through the C library.
#include "platform/kernel/KernelHostInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat
{

// Reports the machine's host name and IPv4 addresses, and converts addresses to and from text and
// names. Every uint32_t address here is in network byte order, as sockaddr_in holds it, so ntohl
// is applied only where numeric value matters.
std::string MachineHostName()
{
    char name[256] = {};
    // Passing one byte less than the buffer keeps the final zero in place, so a truncated name is
    // still terminated.
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

// Skips loopback addresses and returns an empty list if the interfaces can't be read.
std::vector<uint32_t> MachineIPv4Addresses()
{
    std::vector<std::pair<std::string, uint32_t>> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0)
    {
        for (ifaddrs* i = list; i; i = i->ifa_next)
        {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
                continue;
            const uint32_t address = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
            if ((ntohl(address) >> 24) == 127)
                continue;
            found.emplace_back(i->ifa_name ? i->ifa_name : "", address);
        }
        freeifaddrs(list);
    }
    // Sorting by interface name, then numeric address, makes the order independent of how the
    // system lists them. Names compare as text, so eth10 comes before eth2.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b)
              { return a.first != b.first ? a.first < b.first : ntohl(a.second) < ntohl(b.second); });
    std::vector<uint32_t> addresses;
    // An address found on two interfaces keeps its earliest place in the sorted order.
    for (const auto& [name, address] : found)
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    return addresses;
}

// On failure the output is left untouched. inet_aton also takes short forms: "10.1" parses as
// 10.0.0.1.
bool ParseIPv4(const char* text, uint32_t& address)
{
    in_addr parsed;
    if (!text || inet_aton(text, &parsed) == 0)
        return false;
    address = parsed.s_addr;
    return true;
}

std::string FormatIPv4(uint32_t address)
{
    // Network order puts the first octet at the lowest address, so reading bytes in memory order
    // needs no swap on any host.
    const auto* b = reinterpret_cast<const unsigned char*>(&address);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." + std::to_string(b[3]);
}

bool ResolveIPv4(const char* name, std::vector<uint32_t>& addresses)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    // Fixing one socket type stops getaddrinfo from repeating each address per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &result) != 0)
        return false;
    // Appends to the caller's list, keeping what it already holds and skipping duplicates.
    for (addrinfo* i = result; i; i = i->ai_next)
    {
        const uint32_t address = reinterpret_cast<const sockaddr_in*>(i->ai_addr)->sin_addr.s_addr;
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    }
    freeaddrinfo(result);
    return !addresses.empty();
}

} // namespace plat
