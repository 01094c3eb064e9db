#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace forms {
class ScreenOutput;
struct TextLibrary;
}  // namespace forms

// What differs from one platform to the next, behind one interface; one folder per platform
// implements it (linux/, windows/, web/, with native/ shared by the two desktops and linked/
// where the font renderer is linked in), and the build takes exactly one.
namespace forms::desktop {

// --- Start and end of the program: the video system, a failed start, the last word ---

// Opens SDL's video system as this platform needs it; throws StartupError naming the cause.
void openVideo();

// Tells the player why the program cannot start, where a player sees it: one line.
void reportStartupError(const std::string& title, const std::string& message);

// The program is done: returns status for main() to return, or, where returning from main()
// would not end the program (a browser's page), ends it here with that status.
int finish(int status);

// From before SDL opens the display until after it has closed it, a lost display ends the
// program with one line naming title (read when it happens); no-ops where nothing can be lost.
void watchDisplay(const std::string& title);
void unwatchDisplay();
// From now on, errors of windows that are going away are ignored.
void quietDisplay();

// --- The screen: how windows reach it, and how large a pixel is ---

// The desktop's integer scale for windows (1, 2, 3, ...) as it states it where window is (null:
// the default display); 1 when the desktop says nothing.
int scale(SDL_Window* window);

// Whether this platform has one surface for all windows (a browser's canvas) rather than a
// native window per form.
bool composesWindows();

// Where the composed screen in window puts its pixels.
std::unique_ptr<ScreenOutput> screenOutput(SDL_Window* window);

// --- Native windows: a modal dialog's owner, and the keyboard ---

// Makes window owner's modal dialog: while it is shown it stays above owner, which takes no
// input; false (SDL's error set) where the desktop refuses it now. Some accept it only before
// the window shows (X11, Windows), others only once it is shown (Wayland): the screen asks
// before showing and again after. releaseOwner, before the dialog hides, gives the owner its
// input back.
bool setOwner(SDL_Window* window, SDL_Window* owner);
void releaseOwner(SDL_Window* window);

// Hands window the keyboard, also where no window manager would.
void focusWindow(SDL_Window* window);

// A native window is made, before it first shows: where the desktop is spoken to beyond SDL,
// the connection is learnt from it.
void windowMade(SDL_Window* window);

// Whether the desktop keeps a modal dialog above its owner by itself, whatever the player
// clicks: then nothing need bring the dialog back on top.
bool keepsDialogsAbove();

// --- Waiting: the event loop's one blocking call ---

// Waits at most timeoutMs (-1: no limit) for an event; false when none came.
bool waitEvent(SDL_Event& event, int timeoutMs);

// Whether event says that the player can no longer see the program at all (a page behind
// another tab, a phone's home screen); never on a desktop, where a window out of sight is
// still the player's to come back to.
bool hidesProgram(const SDL_Event& event);

// --- Game pads: who reads them, and hearing of one connected ---

// Whether the program reads game pads through SDL; a browser's page reads them in its script.
bool readsGamepads();

// From now on, input devices coming or going push an event of type eventType, which wakes the
// loop; false where nothing tells, and pads must be looked for now and then. Stopped by
// unwatchInputDevices, before SDL closes.
bool watchInputDevices(std::uint32_t eventType);
void unwatchInputDevices();

// A game pad's key that the platform read itself (a page's script), as an event: the key, 0 for
// a pad gone; nothing for any other event.
std::optional<int> gamepadKey(const SDL_Event& event);

// --- The shell: addresses the player's own programs open ---

// Opens a web page or a mail address with what the player uses for it; nothing is reported.
void openUrl(const std::string& url);

// --- The font renderer ---

// The font renderer's functions; where it is a library of its own it is loaded now. Throws
// StartupError naming what is missing.
TextLibrary loadTextLibrary();

}  // namespace forms::desktop
