#pragma once
#include <string>

namespace eng {

class Window;

// What a screen reader is to say to the player, as it happens (a ball's call): in a browser the
// page's live region, and the board page's; natively the title of the game's window, which
// screen readers read out when it changes.
void Announce(const std::string& text);
// The language of the words shown and announced, as a BCP 47 tag ("es", "pt-BR"): the page's
// <html lang>, so a screen reader speaks them in their own language.
void SetDocumentLanguage(const std::string& tag);

// The last text announced and the language set ("" before any), natively as in a page.
const std::string& LastAnnouncement();
const std::string& DocumentLanguage();

// The window whose title shows what is announced: the game's own, as it opens (nullptr as it
// closes, if it was the one).
void AnnounceIn(Window* window);
void StopAnnouncingIn(const Window* window);
const Window* AnnouncingWindow();

}  // namespace eng
