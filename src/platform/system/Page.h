#pragma once
#include <string>

namespace eng::page {

// What the browser page the game runs in gives it. Natively there is no page: InBrowser() is
// false and the rest does nothing.
bool InBrowser();

// The store's files changed: the page copies them to its lasting storage (IndexedDB), so a
// closed tab keeps every write that returned.
void Persist();

// Another tab of this browser holds the store: the page asked for the browser's lock on it
// before the game started and did not get it.
bool StoreHeldElsewhere();

// The program has ended with this exit status: the page (and a test driving it) is told.
void Ended(int status);

// A frame has been drawn into the canvas.
void Shown();

// The page's size in CSS pixels: the canvas fills it.
void Size(int* width, int* height);

// The browser's language tag ("es-ES"); empty natively.
std::string Language();

// Opens an address in a new tab, with no way back to the game's page; false when the browser
// refused it (a blocked pop-up).
bool OpenTab(const std::string& url);

// Opens one of the game's own pages in a window of its own, so the game's tab stays in front; a
// second call with the same name finds that window again. False when the browser refused it.
bool OpenWindow(const std::string& page, const std::string& name);

// Hands the bytes to the browser as a file to save; false when it refused.
bool Download(const std::string& name, const std::string& type, const std::string& bytes);

// Sends a text to the game's other pages of the same origin (the board on a television).
void Broadcast(const std::string& text);

// A GET the browser runs on its own: each poll tells how it stands, never waiting.
struct Fetch {
    enum class State { Running, Reached, Failed };
    static int Start(const std::string& url, double timeoutSeconds);
    static State Poll(int id, std::string* error);
    static void Forget(int id);
};

}  // namespace eng::page
