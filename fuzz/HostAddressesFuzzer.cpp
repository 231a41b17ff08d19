// VEXEDIT_HOST_ADDRESSES on arbitrary text: the local host's addresses a scripted run sets, a list
// separated by commas. The host's name answers exactly the entries that are addresses, in their
// order, as a well-formed host entry (four-byte addresses, the list ended by a null); each answer,
// written as a dotted address, looks up as itself.
//
// Seeds: fuzz/corpus/host_addresses (lists as scripted runs write them, with blanks, empty entries,
// the short and hexadecimal forms an address may take, and texts that are no addresses).
// Dictionary: fuzz/HostAddresses.dict.
#include "platform/kernel/KernelHostInfo.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinSock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool bStarted = []
    {
        WSADATA wsa = {};
        return WSAStartup(MAKEWORD(1, 1), &wsa) == 0;
    }();
    if (!bStarted)
        std::abort();
    // An environment variable ends at its first zero byte.
    std::string list(reinterpret_cast<const char*>(data), size);
    list.resize(std::strlen(list.c_str()));
    plat::SetLocalHostAddressList(list);

    std::vector<uint32_t> expected;
    for (size_t start = 0; start <= list.size();)
    {
        const size_t comma = std::min(list.find(',', start), list.size());
        uint32_t address = 0;
        if (plat::ParseIPv4(list.substr(start, comma - start).c_str(), address))
            expected.push_back(address);
        start = comma + 1;
    }

    char name[256] = {};
    if (gethostname(name, sizeof name) != 0)
        std::abort();
    const hostent* host = gethostbyname(name);
    if (!host || host->h_addrtype != AF_INET || host->h_length != 4)
        std::abort();
    std::vector<uint32_t> answered;
    for (char** entry = host->h_addr_list; *entry; ++entry)
    {
        uint32_t address;
        std::memcpy(&address, *entry, 4);
        answered.push_back(address);
    }
    if (answered != expected)
        std::abort();
    for (uint32_t address : answered)
    {
        const std::string dotted = plat::FormatIPv4(address);
        const hostent* again = gethostbyname(dotted.c_str());
        uint32_t looked = 0;
        if (!again || !again->h_addr_list[0] || (std::memcpy(&looked, again->h_addr_list[0], 4), looked) != address)
            std::abort();
    }
    plat::UseMachineHostAddresses();
    return 0;
}
