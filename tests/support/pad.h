#pragma once

// A player's game pad in tests: SDL's virtual joystick in the standard layout, plugged in for
// the object's life or until unplugged.
#include <memory>

#include <SDL.h>

#include "forms/forms.h"

class VirtualPad {
  public:
    // The application must have opened its game pads (any pass of its loop does).
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void press(SDL_GameControllerButton button);
    void release(SDL_GameControllerButton button);
    void tilt(SDL_GameControllerAxis axis, int value);
    void unplug();
    bool plugged() const { return joystick_ != nullptr; }

  private:
    struct JoystickDeleter {
        void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
    };
    std::unique_ptr<SDL_Joystick, JoystickDeleter> joystick_;
    SDL_JoystickID id_ = -1;
};

// Reads the pads now, as the application's poll does, and handles what they sent.
void readPads(forms::Application& app);
