#pragma once
// Phones as the room tests play them: raw HTTP over sockets from loopback addresses of their own
// (127.0.0.0/8 is all this machine's), so a test sees every byte the room sends and can be as
// rude to it as a real client could.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/RoomServer.h"

namespace room_test {

// A room on 127.0.0.1 with the source's phone page, quick to ping and to let a stuck phone go.
inline eng::RoomServer::Def LoopbackRoom() {
    eng::RoomServer::Def d;
    d.host = "127.0.0.1";
    d.pageDir = BOMBO_SOURCE_DIR "/web/room";
    d.heartbeat = 0.5;
    d.timeout = 1;
    return d;
}

// A connection to the room's port on 127.0.0.1, made from `from`; -1 when it cannot be made.
inline int Connect(int port, const std::string& from = "127.0.0.1", int receiveBuffer = 0) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in room{};
    room.sin_family = AF_INET;
    room.sin_port = htons(static_cast<std::uint16_t>(port));
    room.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&room), sizeof room) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// What came back for one request: the status and the body (0 and empty when nothing came).
struct Reply {
    int status = 0;
    std::string head;
    std::string body;
};

// Whether `all` holds a whole answer with a length: its head and as many bytes as it says.
inline bool Whole(const std::string& all) {
    const std::size_t split = all.find("\r\n\r\n");
    const std::size_t length = all.find("Content-Length: ");
    if (split == std::string::npos || length == std::string::npos || length > split) return false;
    return all.size() - split - 4 >= std::stoul(all.substr(length + 16));
}

// Sends `request` as it is and reads the answer until it is whole, the room closes the connection
// (every request a test sends says "Connection: close") or `seconds` pass.
inline Reply Exchange(int port, const std::string& request, const std::string& from = "127.0.0.1",
                      double seconds = 10) {
    Reply r;
    const int fd = Connect(port, from);
    if (fd < 0) return r;
    SendAll(fd, request);
    std::string all;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buf[16384];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        all.append(buf, static_cast<std::size_t>(n));
        if (Whole(all)) break;
    }
    close(fd);
    const std::size_t split = all.find("\r\n\r\n");
    if (all.rfind("HTTP/1.1 ", 0) != 0 || split == std::string::npos) return r;
    r.status = std::stoi(all.substr(9, 3));
    r.head = all.substr(0, split);
    r.body = all.substr(split + 4);
    return r;
}

inline std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

inline std::string PostClaim(const std::string& token, const std::string& body) {
    return "POST /claim?t=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

// One Server-Sent Event.
struct Sse {
    std::string id, type, data;
};

// A phone following the room's stream: its events as they come, read without waiting.
class Phone {
public:
    Phone() = default;
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;
    ~Phone() { Drop(); }

    // GET /events, with Last-Event-ID when given: the way a browser's EventSource reconnects.
    bool Open(int port, const std::string& token, const std::string& from,
              std::optional<std::string> lastId = std::nullopt) {
        Drop();
        raw_.clear();
        body_.clear();
        headDone_ = false;
        fd_ = Connect(port, from);
        if (fd_ < 0) return false;
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        std::string req =
            "GET /events?t=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n";
        if (lastId) req += "Last-Event-ID: " + *lastId + "\r\n";
        return SendAll(fd_, req + "\r\n");
    }
    void Drop() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd() const { return fd_; }
    int status() const { return status_; }
    const std::vector<Sse>& events() const { return events_; }
    // The id of the last event that had one: what EventSource sends back on reconnecting.
    const std::string& lastId() const { return lastId_; }

    // Takes what has arrived; false once the room closed the stream.
    bool Read() {
        char buf[16384];
        for (;;) {
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n > 0) {
                raw_.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            Parse();
            Drop();
            return false;
        }
        Parse();
        return true;
    }

private:
    void Parse() {
        if (!headDone_) {
            const std::size_t split = raw_.find("\r\n\r\n");
            if (split == std::string::npos) return;
            status_ = raw_.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(raw_.substr(9, 3)) : -1;
            raw_.erase(0, split + 4);
            headDone_ = true;
        }
        // Chunks: a hexadecimal size, its bytes, a line end.
        for (;;) {
            const std::size_t line = raw_.find("\r\n");
            if (line == std::string::npos) break;
            const std::size_t size = std::stoul(raw_.substr(0, line), nullptr, 16);
            if (raw_.size() < line + 2 + size + 2) break;
            body_.append(raw_, line + 2, size);
            raw_.erase(0, line + 2 + size + 2);
        }
        for (std::size_t end; (end = body_.find("\n\n")) != std::string::npos; body_.erase(0, end + 2)) {
            Sse e;
            std::size_t from = 0;
            while (from < end) {
                const std::size_t eol = body_.find('\n', from);
                const std::string l = body_.substr(from, std::min(eol, end) - from);
                from = std::min(eol, end) + 1;
                const std::size_t colon = l.find(": ");
                const std::string field = l.substr(0, colon),
                                  value = colon == std::string::npos ? "" : l.substr(colon + 2);
                if (field == "id")
                    e.id = lastId_ = value;
                else if (field == "event")
                    e.type = value;
                else if (field == "data")
                    e.data += value;
            }
            if (!e.data.empty()) events_.push_back(std::move(e));
        }
    }

    int fd_ = -1;
    int status_ = 0;
    bool headDone_ = false;
    std::string raw_, body_, lastId_;
    std::vector<Sse> events_;
};

// Reads every open phone as its bytes come until `done` holds or `seconds` pass; false on time.
inline bool Follow(const std::vector<Phone*>& phones, const std::function<bool()>& done,
                   double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::vector<pollfd> fds;
        std::vector<Phone*> open;
        for (Phone* p : phones)
            if (p->fd() >= 0) {
                fds.push_back({p->fd(), POLLIN, 0});
                open.push_back(p);
            }
        if (fds.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (poll(fds.data(), fds.size(), 20) <= 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents) open[i]->Read();
    }
    return true;
}

}  // namespace room_test
