/*
 * Shows SDL message boxes that belong to no window and waits for the player's answer.
 */
#include "platform/system/Dialog.h"

#include <SDL2/SDL.h>

namespace eng::dialog {

bool Ask(const std::string& title, const std::string& message, const std::string& no,
         const std::string& yes) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
    };
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), message.c_str(), 2, buttons, nullptr};
    // Starts as the refusal: a box that cannot be shown, or one closed without a button (SDL then
    // reports -1), counts as `no`.
    int chosen = 0;
    return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
}

void Tell(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace eng::dialog
