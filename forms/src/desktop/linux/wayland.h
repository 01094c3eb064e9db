#pragma once

struct SDL_Window;

// What the game tells a Wayland compositor beyond what SDL does, on SDL's own connection: that a
// dialog with a parent is a modal dialog (so GNOME places it over its owner); and a connection
// lost, said as a lost X display is. Nothing here does anything under another video driver.
namespace forms::desktop::wayland {

// A window is made: the connection is learnt from the first.
void windowMade(SDL_Window* window);

// Whether the compositor keeps a dialog above its owner by itself (it knows modal dialogs, or it
// is KWin), so that nothing need bring one back on top.
bool keepsDialogsAbove();

// Tells the compositor, where it has a word for it, that the shown window is a modal dialog of
// its owner; forgotten again before the window hides.
void markModal(SDL_Window* window);
void unmarkModal(SDL_Window* window);

// From before SDL connects until after it has disconnected, a broken connection ends the
// program with one line.
void watchConnection();
void unwatchConnection();

}  // namespace forms::desktop::wayland
