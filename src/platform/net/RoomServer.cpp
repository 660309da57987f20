#include "platform/net/RoomServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace eng {

namespace {

// Connections waiting to be accepted: room for a crowd of phones joining at once.
constexpr int kBacklog = 512;
// Threads beyond the streams', so that page loads and claims go through with every phone following.
constexpr int kSpareThreads = 8;

const std::map<std::string, std::string>& Types() {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".webmanifest", "application/manifest+json"},
    };
    return types;
}

std::string Type(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const auto it = dot == std::string::npos ? Types().end() : Types().find(name.substr(dot));
    return it == Types().end() ? "" : it->second;
}

// A page's file name: lower case, digits, dot, dash, underscore; no folders, no hidden files.
bool PlainName(const std::string& name) {
    static const std::regex plain("[a-z0-9][a-z0-9._-]*");
    return name.size() <= 64 && std::regex_match(name, plain) && !Type(name).empty();
}

// Compares every character, so the time taken tells nothing of how much of a guess was right
// (a token's length is no secret).
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || b.empty()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The index a phone last had: its Last-Event-ID header, or the "last" parameter of a page that
// opened its stream anew; nothing when absent or not a whole number.
std::optional<std::int64_t> LastSeen(const httplib::Request& req) {
    std::string text = req.get_header_value("Last-Event-ID");
    if (text.empty()) text = req.get_param_value("last");
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

void Answer(httplib::Response& res, int status, const std::string& json) {
    res.status = status;
    res.set_content(json, "application/json");
}

}  // namespace

RoomServer::RoomServer(const Def& def)
    : def_(def), http_(std::make_unique<httplib::Server>()), queue_(def.waiting), claims_(def.claims) {}

std::unique_ptr<RoomServer> RoomServer::Start(const Def& def, std::string* why) {
    std::unique_ptr<RoomServer> room(new RoomServer(def));
    room->token_ = def.token.empty() ? RoomAddress::NewToken(why) : def.token;
    if (room->token_.empty() || !room->ReadPage(why)) return nullptr;
    room->Routes();
    if (!room->Listen(why)) return nullptr;
    room->address_ =
        std::make_unique<RoomAddress>(def.host, room->port_, room->token_, RoomAddress::Interfaces());
    RoomServer* r = room.get();
    room->dispatcher_ = std::thread([r] { r->Dispatch(); });
    room->listening_ = true;
    room->listener_ = std::thread([r] {
        r->http_->listen_after_bind();
        r->listening_ = false;
    });
    return room;
}

RoomServer::~RoomServer() {
    stopping_ = true;
    log_.Close();
    wake_.fetch_add(1);
    wake_.notify_all();
    // A stop asked before the listener got going would be missed: ask until it has ended.
    while (listening_) {
        http_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (listener_.joinable()) listener_.join();
    if (dispatcher_.joinable()) dispatcher_.join();
}

bool RoomServer::ReadPage(std::string* why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(def_.pageDir, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || !PlainName(name)) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        if (!in) {
            *why = "room: cannot read the page's file " + e.path().string();
            return false;
        }
        files_[name] = data.str();
    }
    if (ec || !files_.count("index.html")) {
        *why = "room: no phone page in \"" + def_.pageDir + "\"" +
               (ec ? ": " + ec.message() : ": no index.html");
        return false;
    }
    return true;
}

bool RoomServer::Listen(std::string* why) {
    const int threads = def_.phones + kSpareThreads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    const auto seconds = static_cast<time_t>(def_.timeout);
    const auto micros = static_cast<time_t>((def_.timeout - static_cast<double>(seconds)) * 1e6);
    http_->set_read_timeout(seconds, micros);
    http_->set_write_timeout(seconds, micros);
    http_->set_keep_alive_timeout(seconds > 0 ? seconds : 1);
    http_->set_payload_max_length(def_.maxBody);
    // Reusing an address is fine (a room closed a moment ago); sharing a port with another program
    // listening on it is not, so no SO_REUSEPORT.
    http_->set_socket_options([this](int sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    errno = 0;
    port_ = def_.port == 0 ? http_->bind_to_any_port(def_.host)
                           : (http_->bind_to_port(def_.host, def_.port) ? def_.port : -1);
    if (port_ <= 0) {
        *why = "room: cannot listen on " + def_.host + ":" + std::to_string(def_.port) + ": " +
               (errno ? std::strerror(errno) : "the address is not this machine's");
        return false;
    }
    ::listen(listenSocket_, kBacklog);
    return true;
}

void RoomServer::Routes() {
    http_->set_default_headers({{"X-Content-Type-Options", "nosniff"},
                                {"Referrer-Policy", "no-referrer"},
                                {"Cache-Control", "no-store"}});
    // A body said to be too long is refused before a byte of it is read, and the connection
    // closed, rather than drained to its end.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string length = req.get_header_value("Content-Length");
        const bool digits = !length.empty() && length.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || (length.size() < 10 && std::stoul(length) <= def_.maxBody))
            return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Connection", "close");
        Answer(res, 413, "{\"ok\":false,\"error\":\"the claim is too long\"}");
        return httplib::Server::HandlerResponse::Handled;
    });
    http_->Get("/events", [this](const httplib::Request& req, httplib::Response& res) { Events(req, res); });
    http_->Post("/claim", [this](const httplib::Request& req, httplib::Response& res) { Claim(req, res); });
    http_->Get("/", [this](const httplib::Request&, httplib::Response& res) { File("index.html", res); });
    http_->Get(R"(/([a-z0-9][a-z0-9._-]*))",
               [this](const httplib::Request& req, httplib::Response& res) { File(req.matches[1], res); });
}

bool RoomServer::Allowed(const std::string& token) const {
    return SameText(token, token_);
}

void RoomServer::File(const std::string& name, httplib::Response& res) const {
    const auto it = files_.find(name);
    if (it == files_.end()) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
    }
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0)
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; img-src 'self' data:; base-uri 'none'; form-action 'none'; "
                       "frame-ancestors 'none'");
    res.set_content(it->second, Type(name));
}

void RoomServer::Events(const httplib::Request& req, httplib::Response& res) {
    if (!Allowed(req.get_param_value("t")))
        return Answer(res, 403, "{\"ok\":false,\"error\":\"wrong token\"}");
    if (phones_.fetch_add(1) >= def_.phones) {
        phones_.fetch_sub(1);
        return Answer(res, 503, "{\"ok\":false,\"error\":\"the room is full\"}");
    }
    struct Stream {
        std::string pending;
        std::int64_t last = -1;
    };
    auto s = std::make_shared<Stream>();
    // A phone that loses the room tries again two seconds later, not a browser's default three.
    s->pending = "retry: 2000\n" + log_.Join(LastSeen(req), &s->last);
    if (s->pending.find("data:") == std::string::npos) s->pending += "\n";
    const auto wait = std::chrono::milliseconds(static_cast<long>(def_.heartbeat * 1000));
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, s, wait](std::size_t, httplib::DataSink& sink) {
            if (stopping_) return false;
            std::string out = std::move(s->pending);
            s->pending.clear();
            if (out.empty()) out = log_.Next(&s->last, wait);
            if (stopping_) return false;
            // A ping with the newest index: the page sees the stream is alive, or that it is behind.
            if (out.empty())
                out = "event: ping\ndata: {\"last\":" + std::to_string(log_.LastIndex()) + "}\n\n";
            return sink.write(out.data(), out.size());
        },
        [this](bool) { phones_.fetch_sub(1); });
}

void RoomServer::Claim(const httplib::Request& req, httplib::Response& res) {
    if (!Allowed(req.get_param_value("t")))
        return Answer(res, 403, "{\"ok\":false,\"error\":\"wrong token\"}");
    if (req.body.size() > def_.maxBody)
        return Answer(res, 413, "{\"ok\":false,\"error\":\"the claim is too long\"}");
    const RoomClaims::Answer a =
        claims_.Offer(req.remote_addr, req.body, log_.LastIndex(), std::chrono::steady_clock::now());
    if (a.status == 429) res.set_header("Retry-After", "1");
    Answer(res, a.status, a.body);
}

void RoomServer::Dispatch() {
    std::vector<RoomEvent> got;
    for (;;) {
        const std::uint32_t seen = wake_.load();
        if (stopping_) return;
        got.clear();
        if (queue_.PopAll(&got)) {
            log_.Append(got);
            continue;
        }
        wake_.wait(seen);
    }
}

void RoomServer::SendHeld() {
    while (!held_.empty() && queue_.TryPush(held_.front())) held_.pop_front();
}

void RoomServer::Push(RoomEvent e) {
    assert(e.index > lastPushed_ && "room events go in journal order");
    assert(e.json.find_first_not_of(" \t\r\n") != std::string::npos &&
           e.json[e.json.find_first_not_of(" \t\r\n")] == '{' && "a room event is a JSON object");
    lastPushed_ = e.index;
    SendHeld();
    if (!held_.empty() || !queue_.TryPush(e)) held_.push_back(std::move(e));
    wake_.fetch_add(1);
    wake_.notify_one();
}

std::vector<RoomClaim> RoomServer::TakeClaims() {
    if (!held_.empty()) {
        SendHeld();
        wake_.fetch_add(1);
        wake_.notify_one();
    }
    return claims_.Take();
}

}  // namespace eng
