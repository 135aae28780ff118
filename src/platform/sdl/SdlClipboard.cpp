/*
 * Copies text to and from the desktop clipboard through SDL, logging failed writes and returning
 * nullopt when there is no text to read.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/Log.h"

namespace sluice {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error("clipboard: ", SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> SdlClipboard::GetText() const {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (!raw) return std::nullopt;
    std::string text(raw);
    // SDL allocated this buffer, so SDL must free it.
    SDL_free(raw);
    return text;
}

}  // namespace sluice
