/*
 * Notes the request in analytics first, then passes a web address to SDL if the game's window is
 * open.
 */
#include "platform/Browser.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/http/Http.h"
#include "platform/Analytics.h"

namespace Platform::Browser {

void Open(const std::string& url) {
    // The query may carry a token.
    Analytics::Record("browser", "open", {{"url", Engine::Http::IsHttpUrl(url) ? url.substr(0, url.find('?')) : url}});
    if (!Engine::Window::IsOpen() || !Engine::Http::IsHttpUrl(url)) return;
    // SDL returns 0 on success; a failure ends in the log, as Open returns nothing.
    if (SDL_OpenURL(url.c_str()) != 0) Engine::Log::Warning(std::string("cannot open the browser: ") + SDL_GetError());
}

}  // namespace Platform::Browser
