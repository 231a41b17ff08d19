// Sockets as the program uses them: start-up and the local host's name and addresses. Kept apart
// from the rest of the platform's API, as the platform keeps it, because its names (in_addr,
// hostent, gethostname) are also the C library's.
#pragma once
#include "platform/kernel/WinTypes.h"

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

typedef struct WSAData
{
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
} WSADATA, *LPWSADATA;

struct in_addr
{
    union
    {
        struct
        {
            UCHAR s_b1, s_b2, s_b3, s_b4;
        } S_un_b;
        struct
        {
            USHORT s_w1, s_w2;
        } S_un_w;
        ULONG S_addr;
    } S_un;
};
#define s_addr S_un.S_addr
typedef struct in_addr IN_ADDR, *PIN_ADDR, *LPIN_ADDR;

struct hostent
{
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list; // 4-byte addresses in network order, null-terminated
};
#define h_addr h_addr_list[0]
typedef struct hostent HOSTENT, *PHOSTENT, *LPHOSTENT;

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)
#define AF_INET 2
#define INADDR_NONE 0xFFFFFFFF
#define INADDR_ANY ((ULONG)0x00000000)

#define WSABASEERR 10000
#define WSAEFAULT 10014L
#define WSAEINVAL 10022L
#define WSASYSNOTREADY 10091L
#define WSAVERNOTSUPPORTED 10092L
#define WSANOTINITIALISED 10093L
#define WSAHOST_NOT_FOUND 11001L
#define WSATRY_AGAIN 11002L
#define WSANO_RECOVERY 11003L
#define WSANO_DATA 11004L

// Answers version 1.1 in wVersion and wHighVersion; a request below 1.1 gives WSAVERNOTSUPPORTED.
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int iError);
int gethostname(char* name, int namelen);
// The local host's name (or null) answers the machine's non-loopback IPv4 addresses, ordered by
// interface name, then address; "localhost" 127.0.0.1; a dotted address itself; other names the
// system's resolver. The result lives until the thread's next call.
struct hostent* gethostbyname(const char* name);
char* inet_ntoa(struct in_addr in);
ULONG inet_addr(const char* cp);
