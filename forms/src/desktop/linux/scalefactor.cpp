#include "desktop/linux/scalefactor.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include "desktop/scalerule.h"

namespace forms::desktop {

namespace {

struct DatabaseDeleter {
    void operator()(XrmDatabase db) const { XrmDestroyDatabase(db); }
};

// A whole number and nothing else; 0 for anything else.
long wholeNumber(const char* text) {
    if (!text || !*text) return 0;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0' ? n : 0;
}

// A decimal number (resources hold "96" or "144.0"); 0 for anything else.
double number(const char* text) {
    if (!text || !*text) return 0;
    errno = 0;
    char* end = nullptr;
    const double n = std::strtod(text, &end);
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return errno == 0 && end != text && *end == '\0' && std::isfinite(n) ? n : 0;
}

// Xft.dpi as Xlib's resource manager matches it (wildcards such as "*dpi" included).
double xftDpi(const char* resources) {
    if (!resources || !*resources) return 0;
    XrmInitialize();
    const std::unique_ptr<_XrmHashBucketRec, DatabaseDeleter> db(XrmGetStringDatabase(resources));
    if (!db) return 0;
    char* type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(db.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || !value.addr) return 0;
    // The value is not terminated within its size for every source: copy it.
    const std::string text(value.addr, strnlen(value.addr, value.size));
    return number(text.c_str());
}

}  // namespace

int scaleFactor(const char* gdkScale, const char* xResources) {
    const long asked = wholeNumber(gdkScale);
    if (asked >= 1 && asked <= INT_MAX) return static_cast<int>(asked);
    return scaleForDpi(xftDpi(xResources));
}

}  // namespace forms::desktop
