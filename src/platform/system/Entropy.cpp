/*
 * Fills a buffer with the system's random bytes, calling again until all are written. On failure
 * the buffer may be partly filled, and the error pointer must not be null.
 */
#include "platform/system/Entropy.h"

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <unistd.h>  // getentropy: the browser's crypto.getRandomValues
#else
#include <sys/random.h>
#endif

namespace eng {

bool Entropy(void* out, std::size_t n, std::string* error) {
    auto* p = static_cast<unsigned char*>(out);
#ifdef __EMSCRIPTEN__
    // getentropy hands out at most 256 bytes a call.
    for (std::size_t at = 0; at < n; at += 256) {
        // For n = 600 the chunks are 256, 256 and 88.
        const std::size_t chunk = n - at < 256 ? n - at : 256;
        if (getentropy(p + at, chunk) != 0) {
            *error = std::string("the browser gave no random bytes: ") + std::strerror(errno);
            return false;
        }
    }
#else
    std::size_t at = 0;
    while (at < n) {
        const ssize_t got = getrandom(p + at, n - at, 0);
        // A signal interrupted the call before it gave any bytes, so it is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            *error = std::string("the system gave no random bytes: ") + std::strerror(errno);
            return false;
        }
        // getrandom may return fewer bytes than asked for.
        at += static_cast<std::size_t>(got);
    }
#endif
    return true;
}

}  // namespace eng
