#pragma once
// Where phones find the room: the address to listen on as typed, the machine's address on the
// local network, the room's token, and the line that tells them all.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class RoomAddress {
public:
    // An IPv4 address of one of the machine's network interfaces.
    struct Interface {
        std::string name;     // "wlan0"
        std::string address;  // "192.168.1.20"
        bool up = false;
        bool loopback = false;
    };

    // "ADDRESS:PORT", ":PORT", "ADDRESS" or "" (every address, a free port) into *host and *port;
    // false, with the reason in *why, when it is not such a text.
    static bool ParseListen(const std::string& text, std::string* host, int* port, std::string* why);
    // The machine's IPv4 interfaces.
    static std::vector<Interface> Interfaces();
    // The address a phone on the same network reaches this machine by: a private one (192.168/16,
    // then 10/8, then 172.16/12) before any other; never a loopback, link-local or down interface.
    static std::optional<std::string> LocalNetwork(const std::vector<Interface>& interfaces);
    // 128 bits from the operating system's entropy, as 32 hexadecimal digits; empty, with the
    // reason in *why, when the system gives none.
    static std::string NewToken(std::string* why);

    // The address phones are given for a room listening on `host`: `host` itself, unless it
    // stands for every address (0.0.0.0 or empty), when it is the local network's address.
    RoomAddress(const std::string& host, int port, const std::string& token,
                const std::vector<Interface>& interfaces);
    // http://ADDRESS:PORT/?t=TOKEN: the local network's address, or 127.0.0.1 when there is none.
    const std::string& url() const { return url_; }
    // Whether a phone on the local network can reach it.
    bool reachable() const { return note_.empty(); }
    // The line printed for a script or a person: "room: URL", or, with no local network address,
    // a line that says so and gives the address that works on this machine.
    std::string Line() const;

private:
    std::string url_;
    std::string note_;  // why phones cannot reach it; empty when they can
};

}  // namespace eng
