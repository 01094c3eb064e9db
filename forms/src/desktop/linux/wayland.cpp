// The two protocols through which a compositor learns that a window is a modal dialog:
// gtk_shell1 (mutter: GNOME) and xdg_wm_dialog_v1 (wayland-protocols' staging: GNOME 47 and
// Plasma 6 on). Their few requests are written out here from the protocols' definitions and
// spoken through libwayland's generic calls, on an event queue of our own so that SDL's
// dispatching never meets our objects.
#include "desktop/linux/wayland.h"

#include "desktop/linux/lostdisplay.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

namespace forms::desktop::wayland {

namespace {

// --- The interfaces as libwayland marshals them: every request up to the last one used, and
// every event the compositor may send at the version bound (an event it cannot read would
// break the connection).

extern const wl_interface gtkSurface1;
extern const wl_interface xdgDialogV1;

const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* gtkSurfaceTypes[] = {&gtkSurface1, &wl_surface_interface};
const wl_interface* xdgDialogTypes[] = {&xdgDialogV1, nullptr};

const wl_message gtkShell1Requests[] = {{"get_gtk_surface", "no", gtkSurfaceTypes}};
const wl_message gtkShell1Events[] = {{"capabilities", "u", noTypes}};
const wl_interface gtkShell1 = {"gtk_shell1", 4, 1, gtkShell1Requests, 1, gtkShell1Events};

const wl_message gtkSurface1Requests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", noTypes},
    {"set_modal", "", noTypes},
    {"unset_modal", "", noTypes},
    {"present", "u", noTypes},
    {"request_focus", "3?s", noTypes},
    {"release", "4", noTypes},
};
const wl_message gtkSurface1Events[] = {{"configure", "a", noTypes},
                                        {"configure_edges", "2a", noTypes}};
const wl_interface gtkSurface1 = {"gtk_surface1", 4, 6, gtkSurface1Requests, 2, gtkSurface1Events};
enum : std::uint32_t { getGtkSurface = 0, gtkSetModal = 1, gtkRelease = 5 };
// Before release, a gtk_surface1 could not be given up, and a second one for the same surface
// (a dialog shown again) is an error.
constexpr std::uint32_t gtkShellWithRelease = 4;

const wl_message xdgWmDialogV1Requests[] = {{"destroy", "", noTypes},
                                            {"get_xdg_dialog", "no", xdgDialogTypes}};
const wl_interface xdgWmDialogV1 = {"xdg_wm_dialog_v1", 1, 2, xdgWmDialogV1Requests, 0, nullptr};
const wl_message xdgDialogV1Requests[] = {
    {"destroy", "", noTypes}, {"set_modal", "", noTypes}, {"unset_modal", "", noTypes}};
const wl_interface xdgDialogV1 = {"xdg_dialog_v1", 1, 3, xdgDialogV1Requests, 0, nullptr};
enum : std::uint32_t { getXdgDialog = 1, xdgDestroy = 0, xdgSetModal = 1 };

// KWin keeps a window above its parent by itself; it says nothing of dialogs before Plasma 6,
// but offers Plasma's shell to every client, which wlroots' compositors do not.
constexpr const char* kwinGlobal = "org_kde_plasma_shell";

// --- SDL's connection, and what the compositor offers on it ---

struct Marked {
    wl_proxy* gtkSurface = nullptr;
    wl_proxy* xdgDialog = nullptr;
};

// Lives as long as the program: its proxies go with SDL's connection at the end.
struct Connection {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_proxy* gtkShell = nullptr;
    std::uint32_t gtkShellVersion = 0;
    wl_proxy* dialogs = nullptr;
    bool kwin = false;
    bool asked = false;
    std::map<SDL_Window*, Marked> marked;
};

Connection connection;

void global(void*, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
    if (std::strcmp(interface, gtkShell1.name) == 0 && version >= gtkShellWithRelease) {
        connection.gtkShellVersion = gtkShellWithRelease;
        connection.gtkShell = static_cast<wl_proxy*>(
            wl_registry_bind(registry, name, &gtkShell1, connection.gtkShellVersion));
    } else if (std::strcmp(interface, xdgWmDialogV1.name) == 0) {
        connection.dialogs =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &xdgWmDialogV1, 1));
    } else if (std::strcmp(interface, kwinGlobal) == 0) {
        connection.kwin = true;
    }
}

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {global, globalRemoved};

// Once, when first needed: one round trip on our queue lists the globals.
void askCompositor() {
    if (connection.asked || !connection.display) return;
    connection.asked = true;
    connection.queue = wl_display_create_queue(connection.display);
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(connection.display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), connection.queue);
    wl_registry* registry = wl_display_get_registry(display);
    wl_proxy_wrapper_destroy(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip_queue(connection.display, connection.queue);
}

// The window's Wayland objects as SDL has them; null where SDL speaks no Wayland.
decltype(SDL_SysWMinfo::info.wl) objectsOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return {};
    return info.info.wl;
}

}  // namespace

void windowMade(SDL_Window* window) {
    if (!connection.display) connection.display = objectsOf(window).display;
}

bool keepsDialogsAbove() {
    askCompositor();
    return connection.gtkShell || connection.dialogs || connection.kwin;
}

void markModal(SDL_Window* window) {
    askCompositor();
    if (!connection.gtkShell && !connection.dialogs) return;
    if (connection.marked.contains(window)) return;
    const auto objects = objectsOf(window);
    if (!objects.surface || !objects.xdg_toplevel) return;
    // Events for our objects (a gtk_surface1's configure) are read with SDL's; drop them here.
    wl_display_dispatch_queue_pending(connection.display, connection.queue);
    Marked& m = connection.marked[window];
    if (connection.gtkShell) {
        m.gtkSurface =
            wl_proxy_marshal_flags(connection.gtkShell, getGtkSurface, &gtkSurface1,
                                   connection.gtkShellVersion, 0, nullptr, objects.surface);
        wl_proxy_marshal_flags(m.gtkSurface, gtkSetModal, nullptr, connection.gtkShellVersion, 0);
    }
    if (connection.dialogs) {
        m.xdgDialog = wl_proxy_marshal_flags(connection.dialogs, getXdgDialog, &xdgDialogV1, 1, 0,
                                             nullptr, objects.xdg_toplevel);
        wl_proxy_marshal_flags(m.xdgDialog, xdgSetModal, nullptr, 1, 0);
    }
}

// Before SDL gives up the window's toplevel on hiding it; shown again, it is marked anew.
void unmarkModal(SDL_Window* window) {
    const auto at = connection.marked.find(window);
    if (at == connection.marked.end()) return;
    if (at->second.gtkSurface) {
        wl_proxy_marshal_flags(at->second.gtkSurface, gtkRelease, nullptr,
                               connection.gtkShellVersion, WL_MARSHAL_FLAG_DESTROY);
    }
    if (at->second.xdgDialog)
        wl_proxy_marshal_flags(at->second.xdgDialog, xdgDestroy, nullptr, 1,
                               WL_MARSHAL_FLAG_DESTROY);
    connection.marked.erase(at);
}

namespace {

// SDL answers a broken connection with a request to quit, as if the player had asked for it;
// seen as SDL queues it, before anything reads it.
int quitting(void*, SDL_Event* event) {
    if (event->type != SDL_QUIT || !connection.display) return 1;
    if (wl_display_get_error(connection.display) == 0) return 1;
    const char* named = std::getenv("WAYLAND_DISPLAY");
    lostConnection(std::string("the Wayland display ") + (named && *named ? named : "wayland-0"));
}

}  // namespace

void watchConnection() {
    SDL_AddEventWatch(quitting, nullptr);
}

void unwatchConnection() {
    SDL_DelEventWatch(quitting, nullptr);
}

}  // namespace forms::desktop::wayland
