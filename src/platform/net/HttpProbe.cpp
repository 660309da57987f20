/*
 * Checks whether addresses answer, with one of two network builds, fetch in a browser or libcurl
 * elsewhere, or with no network at all when recording. Get notes the address, makes a Transfer and
 * either settles it at once or hands it to Start; the caller then repeats Poll until the state
 * leaves Running. In the libcurl build the requests of a probe share one multi handle, so polling
 * one of them moves the others on too.
 */
#include "platform/net/HttpProbe.h"

#include <cctype>
#include <cstdio>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "platform/system/Page.h"
#else
#include <curl/curl.h>
#endif

namespace eng {

namespace {
void Said(const std::string& url, const std::string& why) {
    std::fprintf(stderr, "bombo: cannot reach %s: %s\n", url.c_str(), why.c_str());
}

// Why no network could reach the address; empty when one might.
std::string Unreachable(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::string name = scheme == std::string::npos ? "" : url.substr(0, scheme);
    if (name != "http" && name != "https") return "not an http or https address";
    const std::size_t from = scheme + 3;
    std::string host = url.substr(from, url.find_first_of("/?#:", from) - from);
    if (host.empty()) return "no host in the address";
    // A final dot only marks a full name, so "offline.invalid." must match as "offline.invalid"
    // does.
    if (host.back() == '.') host.pop_back();
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string reserved = ".invalid";
    // The dot is part of the suffix: "offline.invalid" matches, "notinvalid" does not.
    if (host == "invalid" || (host.size() > reserved.size() &&
                              host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0))
        return "the host name is reserved as one that never resolves";
    return "";
}
}  // namespace

#ifdef __EMSCRIPTEN__

// In the browser the page runs each GET with fetch; an opaque answer is still an answer.
struct HttpProbe::Multi {};

struct HttpProbe::Request::Transfer {
    std::shared_ptr<Multi> multi;
    int fetch = 0;  // set while the GET runs
    State state = State::Running;
    long status = 0;
    std::string url;
    std::string error;

    ~Transfer() {
        if (fetch) page::Fetch::Forget(fetch);
    }
    void Fail(std::string why) {
        state = State::Failed;
        error = std::move(why);
        Said(url, error);
    }
};

HttpProbe::State HttpProbe::Request::Poll() {
    if (!t_ || t_->state != State::Running) return state();
    std::string why;
    switch (page::Fetch::Poll(t_->fetch, &why)) {
        case page::Fetch::State::Running:
            break;
        case page::Fetch::State::Reached:
            // No status is recorded here, so status() stays 0 for an address reached from the
            // browser.
            t_->state = State::Reached;
            break;
        case page::Fetch::State::Failed:
            t_->Fail(why);
            break;
    }
    return state();
}

std::unique_ptr<HttpProbe> HttpProbe::MakeNetwork(Settings settings) {
    return std::unique_ptr<HttpProbe>(new HttpProbe(settings, std::make_shared<Multi>()));
}

void HttpProbe::Start(Request::Transfer& t) const {
    t.fetch = page::Fetch::Start(t.url, settings_.timeout);
}

#else

struct HttpProbe::Multi {
    CURLM* handle = nullptr;
    Multi() : handle(curl_multi_init()) {}
    ~Multi() {
        if (handle) curl_multi_cleanup(handle);
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
};

struct HttpProbe::Request::Transfer {
    // Shared, so the multi handle outlives the probe while a request still needs it to release its
    // own handle.
    std::shared_ptr<Multi> multi;
    CURL* easy = nullptr;  // set while the GET runs
    State state = State::Running;
    long status = 0;
    std::string url;
    std::string error;
    char message[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }

    void Release() {
        if (!easy) return;
        // libcurl wants an easy handle taken out of its multi before cleanup; this also abandons a
        // GET that is still running.
        curl_multi_remove_handle(multi->handle, easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }

    void Fail(std::string why) {
        Release();
        state = State::Failed;
        error = std::move(why);
        Said(url, error);
    }

    void Finish(CURLcode result) {
        // Must be read before Release frees the handle. A timeout after a 200 status line gives
        // 200 and counts as reached; a refused connection gives 0 and fails.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // The server answered, even if the transfer went wrong after its status line.
        if (result == CURLE_OK || status > 0) {
            Release();
            state = State::Reached;
            return;
        }
        Fail(message[0] ? message : curl_easy_strerror(result));
    }
};

namespace {

// The page itself is not wanted, only that it came.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    // Any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

}  // namespace

HttpProbe::State HttpProbe::Request::Poll() {
    // A settled request keeps its first outcome, and one without a transfer reads as Failed.
    if (!t_ || t_->state != State::Running) return state();
    CURLM* m = t_->multi->handle;
    int running = 0;
    if (CURLMcode mc = curl_multi_perform(m, &running); mc != CURLM_OK) {
        t_->Fail(curl_multi_strerror(mc));
        return state();
    }
    // Messages may be for other requests of the same probe: each is finished where it belongs.
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied out first, because Finish removes the handle from the multi and the message does
        // not survive that.
        const CURLcode result = msg->data.result;
        Transfer* done = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
        if (done) done->Finish(result);
    }
    return state();
}

std::unique_ptr<HttpProbe> HttpProbe::MakeNetwork(Settings settings) {
    // The static makes the global set-up run once per process. A failure is only reported: the
    // probe is still returned, and if its multi handle is null each Get fails in Start.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    auto multi = std::make_shared<Multi>();
    if (init != CURLE_OK || !multi->handle) std::fprintf(stderr, "bombo: the network library cannot start\n");
    return std::unique_ptr<HttpProbe>(new HttpProbe(settings, std::move(multi)));
}

void HttpProbe::Start(Request::Transfer& transfer) const {
    Request::Transfer* t = &transfer;
    if (!multi_->handle || !(t->easy = curl_easy_init())) {
        t->Fail("the network library cannot start");
        return;
    }
    // The default of 5 seconds becomes 5000 ms, and the total limit already includes connecting.
    const long timeoutMs = static_cast<long>(settings_.timeout * 1000);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // A redirect is itself an answer: a 301 ends the GET as reached with status 301.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // No alarm signals behind the game's back: the library's name lookups are asynchronous.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->message);
    // Lets Poll find the request a finished handle belongs to. The Transfer stays at one address
    // when its Request is moved, so the raw pointer holds.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    if (CURLMcode mc = curl_multi_add_handle(multi_->handle, e); mc != CURLM_OK) {
        // The handle never joined the multi, so it is freed here and cleared; otherwise the
        // Release inside Fail would try to remove it.
        curl_easy_cleanup(e);
        t->easy = nullptr;
        t->Fail(curl_multi_strerror(mc));
    }
}

#endif

HttpProbe::Request::Request(std::shared_ptr<Transfer> t) : t_(std::move(t)) {}
HttpProbe::Request::Request(Request&&) noexcept = default;
HttpProbe::Request& HttpProbe::Request::operator=(Request&&) noexcept = default;
HttpProbe::Request::~Request() = default;

HttpProbe::State HttpProbe::Request::state() const {
    // A default-made or moved-from request counts as Failed, so a caller waiting while it is
    // Running does not wait for ever.
    return t_ ? t_->state : State::Failed;
}

long HttpProbe::Request::status() const {
    return t_ ? t_->status : 0;
}

std::string HttpProbe::Request::error() const {
    return t_ ? t_->error : std::string("no request");
}

HttpProbe::HttpProbe(Settings settings, std::shared_ptr<Multi> multi)
    : settings_(settings), multi_(std::move(multi)) {}

HttpProbe::~HttpProbe() = default;

std::unique_ptr<HttpProbe> HttpProbe::MakeRecording() {
    return std::unique_ptr<HttpProbe>(new HttpProbe(Settings{}, nullptr));
}

bool HttpProbe::recording() const {
    // A network probe has a Multi even when the handle inside it is null, so a library that could
    // not start is not taken for recording.
    return multi_ == nullptr;
}

HttpProbe::Request HttpProbe::Get(const std::string& url) {
    // Noted before the outcome is known, so addresses that fail are listed too, and repeated ones
    // appear each time.
    requested_.push_back(url);
    auto t = std::make_shared<Request::Transfer>();
    t->url = url;
    if (recording()) {
        if (std::string why = Unreachable(url); !why.empty()) {
            t->Fail(why);
        } else {
            t->state = State::Reached;
            t->status = 200;
        }
        return Request(std::move(t));
    }
    // Set before Start, since Poll and Release find the multi through the transfer. Start may
    // already fail the request, so the one returned is not sure to be Running.
    t->multi = multi_;
    Start(*t);
    return Request(std::move(t));
}

}  // namespace eng
