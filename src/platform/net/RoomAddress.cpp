/*
 * Turns a typed listen address into host and port, picks the machine address that phones can most
 * likely reach, and builds the join URL from it with a token. Addresses are compared as host-order
 * 32-bit numbers, so that a network test is a plain shift. The constructor needs the port really
 * in use, since it prints what it is given: ParseListen's 0 for a free port would come out as :0.
 * A non-empty note_ both explains the trouble in Line and makes reachable() false.
 */
#include "platform/net/RoomAddress.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

std::optional<std::uint32_t> Ipv4(const std::string& text) {
    in_addr a{};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1) return std::nullopt;
    return ntohl(a.s_addr);
}

// Compares the top `bits` bits. With 12 bits, 0xAC140105 and 0xAC100000 both shift right by 20 to
// 0xAC1, so the first lies in the second's network. bits must be from 1 to 32, as a shift by 32 is
// undefined.
bool In(std::uint32_t a, std::uint32_t net, int bits) {
    return (a >> (32 - bits)) == (net >> (32 - bits));
}

// Lower is likelier the home network; -1 for an address a phone cannot use.
int Rank(const RoomAddress::Interface& i) {
    const std::optional<std::uint32_t> a = Ipv4(i.address);
    if (!a || !i.up || i.loopback || In(*a, 0x7F000000, 8) || In(*a, 0xA9FE0000, 16) || *a == 0) return -1;
    if (In(*a, 0xC0A80000, 16)) return 0;
    if (In(*a, 0x0A000000, 8)) return 1;
    if (In(*a, 0xAC100000, 12)) return 2;
    return 3;
}

bool Random(unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        // getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop
        // goes on from `got`; any other error leaves for the device below.
        const ssize_t r = getrandom(out + got, n - got, 0);
        if (r > 0)
            got += static_cast<std::size_t>(r);
        else if (r < 0 && errno != EINTR)
            break;
    }
    if (got == n) return true;
    // A kernel without getrandom: the same pool through its device.
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    got = 0;
    while (got < n) {
        const ssize_t r = read(fd, out + got, n - got);
        if (r > 0)
            got += static_cast<std::size_t>(r);
        else if (r == 0 || errno != EINTR)
            break;
    }
    close(fd);
    return got == n;
}

}  // namespace

bool RoomAddress::ParseListen(const std::string& text, std::string* host, int* port, std::string* why) {
    const std::size_t colon = text.rfind(':');
    *host = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string digits = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (host->empty()) *host = "0.0.0.0";
    if (!Ipv4(*host)) {
        *why = "room address \"" + text.substr(0, 40) + "\": \"" + host->substr(0, 40) +
               "\" is not an IPv4 address such as 0.0.0.0 or 192.168.1.20";
        return false;
    }
    *port = 0;
    if (colon != std::string::npos) {
        // The length test comes before stoi, which would throw on a number too long for an int. A
        // colon with no digits after it is refused, while no colon at all leaves port 0.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos || std::stoi(digits) > 65535) {
            *why = "room address \"" + text.substr(0, 40) + "\": the port is a number from 0 to 65535";
            return false;
        }
        *port = std::stoi(digits);
    }
    return true;
}

std::vector<RoomAddress::Interface> RoomAddress::Interfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface may carry no address at all, and one with several IPv4 addresses gives an
        // entry for each.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        out.push_back({i->ifa_name, text, (i->ifa_flags & IFF_UP) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return out;
}

std::optional<std::string> RoomAddress::LocalNetwork(const std::vector<Interface>& interfaces) {
    const Interface* best = nullptr;
    // The strict comparison keeps the earlier of two equal ranks, so the order of the list decides
    // between two 192.168 addresses.
    for (const Interface& i : interfaces)
        if (const int r = Rank(i); r >= 0 && (!best || r < Rank(*best))) best = &i;
    if (!best) return std::nullopt;
    return best->address;
}

std::string RoomAddress::NewToken(std::string* why) {
    unsigned char bytes[16];
    if (!Random(bytes, sizeof bytes)) {
        *why = std::string("room: the system gives no random numbers for the token: ") + std::strerror(errno);
        return "";
    }
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        // High four bits first: 0xA7 gives "a7".
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

RoomAddress::RoomAddress(const std::string& host, int port, const std::string& token,
                         const std::vector<Interface>& interfaces) {
    std::string shown = host;
    if (host.empty() || host == "0.0.0.0") {
        const std::optional<std::string> lan = LocalNetwork(interfaces);
        shown = lan.value_or("127.0.0.1");
        if (!lan) note_ = " (no local network address: only this machine can join)";
    } else if (const std::optional<std::uint32_t> a = Ipv4(host); !a || In(*a, 0x7F000000, 8)) {
        note_ = " (a loopback address: only this machine can join)";
    }
    url_ = "http://" + shown + ":" + std::to_string(port) + "/?t=" + token;
}

std::string RoomAddress::Line() const {
    return "room: " + url_ + note_;
}

}  // namespace eng
