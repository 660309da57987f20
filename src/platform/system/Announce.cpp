/*
 * Keeps the last announcement, the document language and one window in a single process-wide
 * record. In a browser build both texts are also passed to the page's script. Natively an
 * announcement goes to the registered window's title, while the language is only stored.
 */
#include "platform/system/Announce.h"

#include "platform/system/Window.h"

#ifdef __EMSCRIPTEN__
// In web/library.js, linked into the page.
extern "C" {
void bombo_announce(const char* text);
void bombo_document_language(const char* tag);
}
#endif

namespace eng {

namespace {

struct Announcer {
    std::string text;
    std::string language;
    Window* window = nullptr;
};

Announcer& Current() {
    static Announcer a;
    return a;
}

}  // namespace

void Announce(const std::string& text) {
    Announcer& a = Current();
    a.text = text;
#ifdef __EMSCRIPTEN__
    bombo_announce(text.c_str());
#else
    if (a.window) a.window->ShowInTitle(text);
#endif
}

void SetDocumentLanguage(const std::string& tag) {
    Current().language = tag;
#ifdef __EMSCRIPTEN__
    bombo_document_language(tag.c_str());
#endif
}

const std::string& LastAnnouncement() {
    return Current().text;
}

const std::string& DocumentLanguage() {
    return Current().language;
}

void AnnounceIn(Window* window) {
    Current().window = window;
}

const Window* AnnouncingWindow() {
    return Current().window;
}

void StopAnnouncingIn(const Window* window) {
    // Only the registered window is forgotten, so one that closes after another has registered
    // leaves the newer one in place.
    if (Current().window == window) Current().window = nullptr;
}

}  // namespace eng
