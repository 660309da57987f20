/*
 * Hands each request of eng::page to a C function of web/library.js under Emscripten, and
 * elsewhere compiles fixed answers, so callers need no #ifdef of their own. Strings go out as C
 * strings or as pointer and length; those that come back belong to the caller and pass through
 * Taken, which frees them. A fetch is known by the number Start returns, which Poll and Forget
 * then take.
 */
#include "platform/system/Page.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
// In web/library.js, linked into the page.
extern "C" {
void bombo_persist();
void bombo_ended(int status);
void bombo_shown();
void bombo_page_size(int* w, int* h);
char* bombo_language();
int bombo_open(const char* url, const char* name);
int bombo_download(const char* name, const char* type, const char* bytes, int size);
void bombo_broadcast(const char* text);
int bombo_fetch_start(const char* url, double timeoutMs);
int bombo_fetch_state(int id);
char* bombo_fetch_error(int id);
void bombo_fetch_forget(int id);
}
#endif

namespace eng::page {

#ifdef __EMSCRIPTEN__

bool InBrowser() {
    return true;
}

void Persist() {
    bombo_persist();
}

// Only the variable's presence counts: an empty value or "0" still reads as held.
bool StoreHeldElsewhere() {
    // Set by web/pre.js before the program starts.
    return std::getenv("BOMBO_STORE_HELD") != nullptr;
}

void Ended(int status) {
    bombo_ended(status);
}

void Shown() {
    bombo_shown();
}

void Size(int* width, int* height) {
    bombo_page_size(width, height);
}

namespace {
// Takes over a heap string from the page: copies it, then frees it. Null gives an empty string,
// and free accepts null.
std::string Taken(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}
}  // namespace

std::string Language() {
    return Taken(bombo_language());
}

bool OpenTab(const std::string& url) {
    return bombo_open(url.c_str(), "") != 0;
}

bool OpenWindow(const std::string& page, const std::string& name) {
    return bombo_open(page.c_str(), name.c_str()) != 0;
}

bool Download(const std::string& name, const std::string& type, const std::string& bytes) {
    return bombo_download(name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

void Broadcast(const std::string& text) {
    bombo_broadcast(text.c_str());
}

int Fetch::Start(const std::string& url, double timeoutSeconds) {
    // The page counts in milliseconds: 2.5 seconds go out as 2500.
    return bombo_fetch_start(url.c_str(), timeoutSeconds * 1000);
}

// Writes *error only on failure, and then it must not be null. Any state but 0 and 1 counts as
// failed.
Fetch::State Fetch::Poll(int id, std::string* error) {
    switch (bombo_fetch_state(id)) {
        case 0:
            return State::Running;
        case 1:
            return State::Reached;
        default:
            *error = Taken(bombo_fetch_error(id));
            return State::Failed;
    }
}

void Fetch::Forget(int id) {
    bombo_fetch_forget(id);
}

#else

bool InBrowser() {
    return false;
}
void Persist() {}
bool StoreHeldElsewhere() {
    return false;
}
void Ended(int) {}
void Shown() {}
void Size(int* width, int* height) {
    *width = *height = 0;
}
std::string Language() {
    return {};
}
bool OpenTab(const std::string&) {
    return false;
}
bool OpenWindow(const std::string&, const std::string&) {
    return false;
}
bool Download(const std::string&, const std::string&, const std::string&) {
    return false;
}
void Broadcast(const std::string&) {}
int Fetch::Start(const std::string&, double) {
    return 0;
}
// Fails at once, so a caller that polls until the state leaves Running still ends.
Fetch::State Fetch::Poll(int, std::string* error) {
    *error = "no page";
    return State::Failed;
}
void Fetch::Forget(int) {}

#endif

}  // namespace eng::page
