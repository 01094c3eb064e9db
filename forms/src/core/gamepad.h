#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

#include "forms/timer.h"

namespace forms {

class Application;

// Game pads as keys. SDL's game controllers (its standard layout, its mapping database and
// SDL_GAMECONTROLLERCONFIG) are opened as they connect. The d-pad and the left stick send the
// arrow keys, held left, right and down repeating as a held key does; the face buttons and
// Start send the pad's own codes (keys.h). SDL is told not to read pads by itself: with one
// open, its wait would wake every millisecond. They are read on a timer of our own instead:
// at a game's frame rate while the program keeps time or a direction is held, at half that
// while everything waits. A pad connecting is heard from the desktop where it tells, else
// looked for now and then.
class Gamepads {
  public:
    // send: a key for the form that takes input; lost: a pad went away; othersKeepTime: whether
    // a timer other than the pads' own runs (a game is on).
    Gamepads(Application& app, std::function<void(int virtualKey)> send, std::function<void()> lost,
             std::function<bool()> othersKeepTime);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens SDL's game controllers on the first call. Their mapping database and device scan
    // cost milliseconds, so not before the first frame. Where it fails the game stays playable
    // by keys, and one line says why.
    void open();
    // Takes a pad's event; false for any other.
    bool handle(const SDL_Event& e);
    std::size_t connected() const { return pads_.size(); }
    bool owns(const Timer& t) const;

  private:
    enum Direction { left, right, down, up, directions };
    using Held = std::array<bool, directions>;
    struct ControllerDeleter {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Pad {
        SDL_JoystickID id;
        std::unique_ptr<SDL_GameController, ControllerDeleter> controller;
        Held dpad{};
        Held stick{};
    };

    void connect(int deviceIndex);
    void disconnect(SDL_JoystickID id);
    void button(const SDL_ControllerButtonEvent& e);
    void axis(const SDL_ControllerAxisEvent& e);
    Pad* find(SDL_JoystickID id);
    bool held(Direction d) const;
    bool anyHeld() const;
    // Records one source of a direction (a pad's d-pad or stick); true when the direction as a
    // whole has just been pressed, and its key is to be sent.
    bool hold(Held& source, Direction d, bool on);
    void poll();

    Application& app_;
    std::function<void(int)> send_;
    std::function<void()> lost_;
    std::function<bool()> othersKeepTime_;
    std::vector<Pad> pads_;
    Timer poll_;
    std::uint32_t lastPoll_ = 0;
    std::array<std::unique_ptr<Timer>, directions> repeat_;
    std::array<std::uint32_t, directions> repeatFrom_{};
    bool opened_ = false;
    bool running_ = false;
    bool watching_ = false;             // the desktop tells of devices connecting
    std::uint32_t devicesChanged_ = 0;  // the event type it tells with
};

}  // namespace forms
