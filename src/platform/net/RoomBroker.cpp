/*
 * Carries the room over MQTT with three threads: the game thread hands events to queue_, the
 * room's thread in Run moves them to log_ and publishes them, and paho's callback thread takes in
 * claims and delivery reports. Start connects and publishes the empty state on the caller's thread
 * before the room's thread exists; after that only the room's thread connects and publishes. An
 * event waits in held_ when queue_ is full, then passes through queue_, log_ and unsent_, which it
 * leaves when its publish succeeds. Claims go to claims_ for the game, and their answers wait in
 * answers_ for the next Flush.
 */
#include "platform/net/RoomBroker.h"

#include <MQTTClient.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <regex>

namespace eng {

namespace {

// Answers to claims waiting for the broker.
constexpr std::size_t kAnswers = 256;

MQTTClient Client(void* c) {
    return static_cast<MQTTClient>(c);
}

std::string Reason(int rc) {
    const char* text = MQTTClient_strerror(rc);
    switch (rc) {
        case 1:
            return "the broker does not speak this MQTT version";
        case 2:
            return "the broker refused the client id";
        case 3:
            return "the broker is unavailable";
        case 4:
            return "the broker refused the user or password";
        case 5:
            return "the broker refused the user or password, or does not allow it";
        default:
            return text ? text : "error " + std::to_string(rc);
    }
}

// The payloads of the "data:" lines in Server-Sent Events frames, in order.
std::vector<std::string> Data(const std::string& frames) {
    std::vector<std::string> out;
    for (std::size_t at = frames.find("data: "); at != std::string::npos; at = frames.find("data: ", at)) {
        at += 6;
        const std::size_t end = frames.find('\n', at);
        // In "id: 7\ndata: {"i":7}\n" the payload starts at 12 and the newline is at 19, giving 7
        // characters. Without a newline, substr stops at the end of the text.
        out.push_back(frames.substr(at, end - at));
    }
    return out;
}

}  // namespace

struct RoomBroker::Callbacks {
    // paho hands over ownership of the message and the topic, so both are copied and then freed
    // before the claim is handled. length is 0 when the topic is plain null-terminated text.
    // Returning 1 says the message was taken; 0 would make paho offer it again.
    static int Message(void* self, char* topic, int length, MQTTClient_message* m) {
        std::string name =
            length > 0 ? std::string(topic, static_cast<std::size_t>(length)) : std::string(topic);
        std::string body(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen));
        MQTTClient_freeMessage(&m);
        MQTTClient_free(topic);
        static_cast<RoomBroker*>(self)->Arrived(name, std::move(body));
        return 1;
    }
    static void Delivered(void* self, MQTTClient_deliveryToken token) {
        auto* b = static_cast<RoomBroker*>(self);
        {
            std::lock_guard lock(b->m_);
            b->delivered_.push_back(token);
        }
        b->wake_.notify_all();
    }
    static void Lost(void* self, char*) {
        auto* b = static_cast<RoomBroker*>(self);
        b->lost_ = true;
        b->Wake();
    }
};

bool RoomBroker::ParseUrl(const std::string& text, Url* url, std::string* why) {
    // ROOM admits no '/', '+' or '#', which would split a topic or act as wildcards in the
    // subscription.
    static const std::regex form(
        R"(mqtt://(?:([^:@/]+)(?::([^@/]*))?@)?([^:@/\[\]#+ ]+)(?::([0-9]{1,5}))?/([A-Za-z0-9_-]{1,64}))");
    std::smatch m;
    const std::string head = "room broker: \"" + text + "\": ";
    if (text.rfind("mqtt://", 0) != 0) {
        *why = head + "not an mqtt:// address (mqtt://HOST:PORT/ROOM)";
        return false;
    }
    if (!std::regex_match(text, m, form)) {
        *why =
            head + "expected mqtt://[USER[:PASSWORD]@]HOST[:PORT]/ROOM, ROOM of letters, digits, '-' and '_'";
        return false;
    }
    Url u;
    u.user = m[1];
    u.password = m[2];
    u.host = m[3];
    u.room = m[5];
    // Without a port the default in Url stands. The pattern allows five digits at most, so stoi
    // cannot overflow, and 70000 gets as far as the range test.
    if (m[4].matched) {
        u.port = std::stoi(m[4]);
        if (u.port < 1 || u.port > 65535) {
            *why = head + "port " + m[4].str() + " is not from 1 to 65535";
            return false;
        }
    }
    *url = u;
    return true;
}

RoomBroker::RoomBroker(const Def& def) : def_(def), queue_(def.waiting), claims_(def.claims) {}

std::unique_ptr<RoomBroker> RoomBroker::Start(const Def& def, std::string* why) {
    std::unique_ptr<RoomBroker> b(new RoomBroker(def));
    if (!ParseUrl(def.url, &b->url_, why)) return nullptr;
    if (b->url_.password.empty()) b->url_.password = def.password;
    const std::string server = "tcp://" + b->url_.host + ":" + std::to_string(b->url_.port);
    const std::string id = def.clientId.empty() ? "bombo-host-" + b->url_.room : def.clientId;
    MQTTClient c = nullptr;
    if (const int rc =
            MQTTClient_create(&c, server.c_str(), id.c_str(), MQTTCLIENT_PERSISTENCE_NONE, nullptr);
        rc != MQTTCLIENT_SUCCESS) {
        *why = "room broker: " + server + ": " + Reason(rc);
        return nullptr;
    }
    b->client_ = c;
    MQTTClient_setCallbacks(c, b.get(), &Callbacks::Lost, &Callbacks::Message, &Callbacks::Delivered);
    if (!b->Connect(why)) return nullptr;
    // The room starts empty, before a phone can be shown what an earlier host left retained.
    if (!b->Flush()) {
        *why = "room broker: " + server + ": the broker did not take the room's state";
        return nullptr;
    }
    RoomBroker* r = b.get();
    b->worker_ = std::thread([r] { r->Run(); });
    return b;
}

bool RoomBroker::Connect(std::string* why) {
    MQTTClient_connectOptions o = MQTTClient_connectOptions_initializer;
    o.keepAliveInterval = 20;
    o.cleansession = 1;
    // paho counts in whole seconds: a timeout of 0.5 truncates to 0 and becomes 1.
    o.connectTimeout = static_cast<int>(def_.timeout) > 0 ? static_cast<int>(def_.timeout) : 1;
    if (!url_.user.empty()) o.username = url_.user.c_str();
    if (!url_.password.empty()) o.password = url_.password.c_str();
    const std::string where = "room broker: " + url_.host + ":" + std::to_string(url_.port) + ": ";
    // A publish that timed out may have left the old connection half open.
    if (MQTTClient_isConnected(Client(client_))) MQTTClient_disconnect(Client(client_), 0);
    if (const int rc = MQTTClient_connect(Client(client_), &o); rc != MQTTCLIENT_SUCCESS) {
        *why = where + Reason(rc);
        return false;
    }
    // A clean session keeps no subscription on the broker, so each connection subscribes again.
    const std::string claims = Topic("claims/#");
    if (const int rc = MQTTClient_subscribe(Client(client_), claims.c_str(), 1); rc != MQTTCLIENT_SUCCESS) {
        *why = where + "cannot subscribe to " + claims + ": " + Reason(rc);
        MQTTClient_disconnect(Client(client_), 0);
        return false;
    }
    lost_ = false;
    return true;
}

RoomBroker::~RoomBroker() {
    // Order matters: SendHeld offers the last events, stopping_ is set before Wake so that a
    // sleeping thread sees it, and the client is destroyed after the join, when the room's thread
    // can no longer use it.
    SendHeld();
    stopping_ = true;
    Wake();
    if (worker_.joinable()) worker_.join();
    if (!client_) return;
    MQTTClient c = Client(client_);
    if (MQTTClient_isConnected(c)) MQTTClient_disconnect(c, static_cast<int>(def_.timeout * 1000));
    MQTTClient_destroy(&c);
}

void RoomBroker::Wake() {
    {
        std::lock_guard lock(m_);
        ++wakes_;
    }
    wake_.notify_one();
}

bool RoomBroker::Publish(const std::string& topic, const std::string& payload, bool retained) {
    MQTTClient_message m = MQTTClient_message_initializer;
    m.payload = const_cast<char*>(payload.data());
    m.payloadlen = static_cast<int>(payload.size());
    m.qos = 1;
    m.retained = retained ? 1 : 0;
    MQTTClient_deliveryToken token = 0;
    if (MQTTClient_publishMessage(Client(client_), topic.c_str(), &m, &token) != MQTTCLIENT_SUCCESS)
        return false;
    // paho's own wait polls in tenths of a second; its delivery callback tells at once.
    std::unique_lock lock(m_);
    // The callback may run before publishMessage returns; its token is then already in delivered_
    // and the wait ends at once. A stop also ends the wait and counts as success while connected:
    // the destructor's disconnect then gives messages in flight up to timeout seconds to finish.
    const bool done = wake_.wait_for(lock, std::chrono::duration<double>(def_.timeout), [&] {
        return lost_ || stopping_ ||
               std::find(delivered_.begin(), delivered_.end(), token) != delivered_.end();
    });
    const bool ok = done && !lost_;
    delivered_.clear();
    return ok;
}

bool RoomBroker::Flush() {
    if (stateDue_) {
        std::int64_t last = -1;
        const std::vector<std::string> state = Data(log_.Join(std::nullopt, &last));
        if (state.empty() || !Publish(Topic("state"), state.front(), true)) return false;
        stateDue_ = false;
    }
    while (!unsent_.empty()) {
        // An event is removed after its publish succeeds, so one that fails stays at the front and
        // goes first after the next connection; phones may then get it twice.
        if (!Publish(Topic("events"), unsent_.front(), false)) return false;
        unsent_.pop_front();
    }
    published_ = logged_;
    std::vector<std::pair<std::string, std::string>> answers;
    {
        // Taken under the lock but published outside it, since Publish locks m_ itself. An answer
        // whose publish fails is not tried again.
        std::lock_guard lock(m_);
        answers.swap(answers_);
    }
    for (const auto& [topic, body] : answers) Publish(topic, body, false);
    return true;
}

void RoomBroker::Drain(std::vector<RoomEvent>* got) {
    got->clear();
    if (!queue_.PopAll(got)) return;
    log_.Append(*got);
    for (std::string& e : Data(log_.Next(&logged_, std::chrono::milliseconds(0))))
        unsent_.push_back(std::move(e));
    // While the broker is away, the oldest go: the state holds them for every phone.
    while (unsent_.size() > def_.unsent) unsent_.pop_front();
    stateDue_ = true;
}

void RoomBroker::Run() {
    std::vector<RoomEvent> got;
    auto retry = std::chrono::milliseconds(100);
    std::uint64_t seen = 0;
    while (!stopping_) {
        Drain(&got);
        std::string why;
        if (lost_) {
            if (!Connect(&why)) {
                std::unique_lock lock(m_);
                // Pushes do not cut this pause short, only a stop does. It doubles from 100 ms up
                // to 3200 and then stays at 5000 until a connection succeeds.
                wake_.wait_for(lock, retry, [&] { return stopping_.load(); });
                retry = std::min(retry * 2, std::chrono::milliseconds(5000));
                continue;
            }
            stateDue_ = true;  // the broker may have lost its retained copy too
        }
        retry = std::chrono::milliseconds(100);
        // A failed publish means the connection is gone: say so and connect again.
        if (!Flush()) {
            lost_ = true;
            continue;
        }
        std::unique_lock lock(m_);
        // wakes_ counts calls rather than flagging one, so a Push made during Flush makes it
        // differ from `seen` and the wait returns at once. Push queues before it wakes, so the
        // events counted in `seen` are in reach of the next Drain.
        wake_.wait_for(lock, std::chrono::milliseconds(200),
                       [&] { return wakes_ != seen || stopping_ || !answers_.empty(); });
        seen = wakes_;
    }
    // What the game handed over before closing still goes, while the broker is there.
    Drain(&got);
    if (!lost_) Flush();
}

// Runs on paho's thread, so the answer is only queued: Publish waits for the delivery callback,
// which this thread would be holding up.
void RoomBroker::Arrived(const std::string& topic, std::string payload) {
    const std::string prefix = Topic("claims/");
    // The subscription claims/# also matches the bare claims topic, and the phone's part may be
    // empty; both are dropped.
    if (topic.rfind(prefix, 0) != 0 || topic.size() == prefix.size()) return;
    const std::string phone = topic.substr(prefix.size());
    const RoomClaims::Answer a =
        claims_.Offer("mqtt:" + phone, payload, log_.LastIndex(), std::chrono::steady_clock::now());
    {
        // A crowd of phones claiming faster than the broker takes the answers: the rest go unanswered.
        std::lock_guard lock(m_);
        if (answers_.size() < kAnswers) answers_.emplace_back(Topic("answers/" + phone), a.body);
    }
    wake_.notify_one();
}

void RoomBroker::SendHeld() {
    while (!held_.empty() && queue_.TryPush(held_.front())) held_.pop_front();
}

void RoomBroker::Push(RoomEvent e) {
    assert(e.index > lastPushed_ && "room events go in journal order");
    lastPushed_ = e.index;
    SendHeld();
    // While older events are held, the new one joins them even if queue_ has space again, or it
    // would overtake them.
    if (!held_.empty() || !queue_.TryPush(e)) held_.push_back(std::move(e));
    Wake();
}

std::vector<RoomClaim> RoomBroker::TakeClaims() {
    if (!held_.empty()) {
        SendHeld();
        Wake();
    }
    return claims_.Take();
}

std::string RoomBroker::Line() const {
    return "room: mqtt://" + url_.host + ":" + std::to_string(url_.port) + "/" + url_.room;
}

}  // namespace eng
