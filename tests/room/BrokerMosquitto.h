/*
 * Runs a real mosquitto as a child process and gives tests MQTT clients to talk to it. Mosquitto
 * writes a private copy of the room configuration with its own ports and password file, forks the
 * broker and counts it as ready once both listeners accept connections; a test checks ready()
 * before using the ports or Url. MqttPhone connects in its constructor, and messages arrive on the
 * client library's thread, so a mutex guards the list that the test's thread reads. Until is the
 * common way to wait, both for the broker and for messages.
 */
#pragma once
// Debian's mosquitto with the repository's room configuration, started by a test on free loopback
// ports in a folder of its own, and phones as MQTT clients of it.
#include <MQTTClient.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace room_test {

inline sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port no one listens on, below the range the system gives outgoing connections, so that a
// crowd of them (another test's) cannot take it before mosquitto binds it.
inline int FreePort() {
    // Seeded from the process id and the clock, so that test programs running side by side try
    // different ports.
    static std::mt19937 pick(
        static_cast<unsigned>(getpid()) * 7919u +
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int port = std::uniform_int_distribution<int>(20000, 32000)(pick);
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in a = Loopback(port);
        // The bind is only a probe: the port is free again after close, and nothing reserves it
        // for the caller.
        const bool ok = bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (ok) return port;
    }
    // 0 means that a hundred tries found no free port.
    return 0;
}

// Makes a real connection and drops it at once; on loopback a port without a listener refuses
// immediately, so this does not hang.
inline bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(port);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// Polls every 5 ms and calls done at least once, even with no time allowed. A done with side
// effects, such as one that gathers claims, has them at each poll.
inline bool Until(const std::function<bool()>& done, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class Mosquitto {
public:
    static constexpr const char* kBinary = "/usr/sbin/mosquitto";
    static constexpr const char* kPasswd = "/usr/bin/mosquitto_passwd";
    static constexpr const char* kHostPassword = "host-secret";

    // The password tool is needed as well as the broker, since the constructor makes the host's
    // password file with it.
    static bool Installed() { return access(kBinary, X_OK) == 0 && access(kPasswd, X_OK) == 0; }

    // The shipped configuration, its listeners moved to 127.0.0.1 on free ports.
    Mosquitto() {
        namespace fs = std::filesystem;
        // Named by process, so only one Mosquitto may live in a process at a time: a second would
        // share the folder, and the first destroyed would delete it.
        dir_ = fs::temp_directory_path() / ("bombo-broker-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // mosquitto started as root reads its files as its own user.
        chmod(dir_.c_str(), 0755);
        const fs::path shipped = BOMBO_SOURCE_DIR "/packaging/mosquitto";
        fs::copy_file(shipped / "room.acl", dir_ / "room.acl", fs::copy_options::overwrite_existing);
        std::ifstream in(shipped / "room.conf");
        std::stringstream conf;
        conf << in.rdbuf();
        // Kept unchanged, because each attempt replaces the shipped port numbers again; a text
        // already edited would no longer contain them.
        conf_ = conf.str();
        const std::string passwd = std::string(kPasswd) + " -c -b " + (dir_ / "room.passwd").string() +
                                   " host " + kHostPassword + " >/dev/null 2>&1";
        // Without a password file no broker is started, and ready() stays false.
        if (std::system(passwd.c_str()) != 0) return;
        chmod((dir_ / "room.passwd").c_str(), 0644);
        // A free port may be taken again before mosquitto binds it (by any program's outgoing
        // connection): then it exits, and new ports are tried.
        for (int attempt = 0; attempt < 5 && !ready_; ++attempt) {
            mqtt_ = FreePort();
            ws_ = FreePort();
            std::string text = std::regex_replace(conf_, std::regex("\nlistener 1883\n"),
                                                  "\nlistener " + std::to_string(mqtt_) + " 127.0.0.1\n");
            text = std::regex_replace(text, std::regex("\nlistener 9001\n"),
                                      "\nlistener " + std::to_string(ws_) + " 127.0.0.1\n");
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before mosquitto reads it.
            std::ofstream(dir_ / "room.conf") << text;
            Spawn();
        }
    }
    ~Mosquitto() {
        // The broker must be gone before its folder is removed; the error code keeps a failed
        // removal from throwing out of the destructor.
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would stop the same process and delete the same folder a second time.
    Mosquitto(const Mosquitto&) = delete;
    Mosquitto& operator=(const Mosquitto&) = delete;

    // Stopped and started again on the same ports, its retained messages lost.
    bool Restart() {
        // Stop waits for the old process to end, which frees the ports; room.conf still names
        // them, so Spawn alone is enough.
        Stop();
        for (int attempt = 0; attempt < 5 && !ready_; ++attempt) Spawn();
        return ready_;
    }
    bool ready() const { return ready_; }
    // What mosquitto said, for a test that failed to start it.
    std::string log() const {
        std::ifstream in(dir_ / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int port() const { return mqtt_; }
    int wsPort() const { return ws_; }
    std::string Url(const std::string& room, const std::string& password = kHostPassword) const {
        return "mqtt://host:" + password + "@127.0.0.1:" + std::to_string(mqtt_) + "/" + room;
    }

private:
    void Spawn() {
        pid_ = fork();
        // The child leaves only through exec or _exit, so it never returns into the test or runs
        // the parent's exit handlers.
        if (pid_ == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(127);
            const std::string log = (dir_ / "log.txt").string();
            // Opened for appending, so log() shows what every attempt said and not just the last.
            if (!freopen(log.c_str(), "a", stderr) || !freopen(log.c_str(), "a", stdout)) _exit(127);
            execl(kBinary, kBinary, "-c", "room.conf", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Reaps the child if it has ended and clears pid_, so that Stop does not signal a process
        // id that is no longer ours.
        const auto exited = [&] {
            if (pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
            pid_ = -1;
            return true;
        };
        // The wait also ends when mosquitto exits, say because a port was taken; pid_ is then -1,
        // and the last test turns that into not ready instead of using up the ten seconds.
        ready_ = pid_ > 0 && Until([&] { return exited() || (Listening(mqtt_) && Listening(ws_)); }, 10) &&
                 pid_ > 0;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waits for the process to end, so that on return its ports are free and it writes no more
        // to the folder.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        ready_ = false;
    }

    std::filesystem::path dir_;
    std::string conf_;  // the shipped configuration
    int mqtt_ = 0, ws_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A player's MQTT client: anonymous, its messages kept with their topics.
class MqttPhone {
public:
    struct Message {
        std::string topic, body;
        bool retained = false;
    };

    MqttPhone(int port, const std::string& id) : id_(id) {
        const std::string server = "tcp://127.0.0.1:" + std::to_string(port);
        MQTTClient_create(&c_, server.c_str(), id.c_str(), MQTTCLIENT_PERSISTENCE_NONE, nullptr);
        // Set before connecting, as the library requires, with this object as the context; that is
        // why a phone cannot be copied.
        MQTTClient_setCallbacks(c_, this, nullptr, &MqttPhone::Arrived, nullptr);
        MQTTClient_connectOptions o = MQTTClient_connectOptions_initializer;
        // A clean session brings back no subscriptions or queued messages from an earlier client
        // of the same id.
        o.cleansession = 1;
        connected_ = MQTTClient_connect(c_, &o) == MQTTCLIENT_SUCCESS;
    }
    ~MqttPhone() {
        if (connected_) MQTTClient_disconnect(c_, 1000);
        MQTTClient_destroy(&c_);
    }
    MqttPhone(const MqttPhone&) = delete;
    MqttPhone& operator=(const MqttPhone&) = delete;

    // The result of the connect in the constructor; it does not change if the broker goes away
    // later.
    bool connected() const { return connected_; }
    const std::string& id() const { return id_; }
    bool Subscribe(const std::string& topic) {
        return MQTTClient_subscribe(c_, topic.c_str(), 1) == MQTTCLIENT_SUCCESS;
    }
    bool Publish(const std::string& topic, const std::string& body, bool retained = false) {
        MQTTClient_deliveryToken t = 0;
        const int rc = MQTTClient_publish(c_, topic.c_str(), static_cast<int>(body.size()), body.data(), 1,
                                          retained ? 1 : 0, &t);
        // True means that the broker acknowledged the message within five seconds, not that its
        // access rules let it through.
        return rc == MQTTCLIENT_SUCCESS && MQTTClient_waitForCompletion(c_, t, 5000) == MQTTCLIENT_SUCCESS;
    }
    std::vector<Message> messages() const {
        // Returns a copy, so the caller can go through it without the lock while more messages
        // arrive.
        std::lock_guard lock(m_);
        return messages_;
    }

private:
    static int Arrived(void* self, char* topic, int length, MQTTClient_message* m) {
        auto* p = static_cast<MqttPhone*>(self);
        // Copied out before the library's memory is freed. The library gives the topic's length
        // only when it contains null characters, otherwise 0, and the payload has no terminator,
        // so its length is always used.
        Message msg{
            length > 0 ? std::string(topic, static_cast<std::size_t>(length)) : std::string(topic),
            std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen)),
            m->retained != 0};
        MQTTClient_freeMessage(&m);
        MQTTClient_free(topic);
        std::lock_guard lock(p->m_);
        p->messages_.push_back(std::move(msg));
        // 1 tells the library that the message was taken; with 0 it would deliver it again,
        // although it has been freed here.
        return 1;
    }

    MQTTClient c_ = nullptr;
    std::string id_;
    bool connected_ = false;
    mutable std::mutex m_;
    std::vector<Message> messages_;
};

}  // namespace room_test
