#include "core/gamepad.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "desktop/desktop.h"
#include "forms/application.h"
#include "forms/keys.h"
#include "forms/platform.h"

namespace forms {

namespace {

// How often an open pad is read: a frame of a game that runs at 50 per second, so a press waits
// at most that long. While the program waits and the pad rests, every other frame will do for
// a Start or a dialog's A; it halves the wake-ups, each costing as much as it does.
constexpr int pollMs = 20;
constexpr std::uint32_t restPollMs = 40;
// How often SDL looks for a newly connected pad where the desktop does not tell.
constexpr std::uint32_t detectMs = 500;
// A held direction's rhythm, as the page's touch pad has it: the first repeat after this long,
// then one every repeatMs. Both lie on the poll's grid of 20 ms.
constexpr std::uint32_t repeatDelayMs = 300;
constexpr int repeatMs = 60;
// The stick counts as a direction past half way, and stops counting only back inside a third:
// a resting thumb sends nothing, and a stick held near the edge does not flicker.
constexpr int stickPress = 16384;
constexpr int stickRelease = 10923;

bool stickHeld(bool was, int value) {
    return value >= (was ? stickRelease : stickPress);
}

constexpr std::array<int, 4> directionKeys = {vk::left, vk::right, vk::down, vk::up};

// The face buttons and Start send their own codes, once a press; the others send nothing.
int buttonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return vk::gamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return vk::gamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return vk::gamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return vk::gamepadY;
        case SDL_CONTROLLER_BUTTON_START:
            return vk::gamepadMenu;
        default:
            return 0;
    }
}

}  // namespace

Gamepads::Gamepads(Application& app, std::function<void(int)> send, std::function<void()> lost,
                   std::function<bool()> othersKeepTime)
    : app_(app),
      send_(std::move(send)),
      lost_(std::move(lost)),
      othersKeepTime_(std::move(othersKeepTime)),
      poll_(app, "gamepadPoll", pollMs) {
    poll_.onTimer = [this] { poll(); };
    poll_.idleUntil = [this](std::uint32_t now) {
        if (pads_.empty()) return lastPoll_ + detectMs;
        if (anyHeld() || othersKeepTime_()) return now;
        return lastPoll_ + restPollMs;
    };
    // Up turns and never repeats; the others repeat while held.
    for (Direction d : {left, right, down}) {
        auto& timer = repeat_[d] = std::make_unique<Timer>(app_, "gamepadRepeat", repeatMs);
        timer->onTimer = [this, d] {
            if (held(d)) send_(directionKeys[d]);
        };
        timer->idleUntil = [this, d](std::uint32_t) { return repeatFrom_[d]; };
    }
}

Gamepads::~Gamepads() {
    if (watching_) desktop::unwatchInputDevices();
    pads_.clear();
    if (running_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open() {
    if (opened_) return;
    opened_ = true;
    if (!desktop::readsGamepads()) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "%s: no game pads: %s\n", app_.title().c_str(), SDL_GetError());
        return;
    }
    running_ = true;
    devicesChanged_ = SDL_RegisterEvents(1);
    watching_ = devicesChanged_ != static_cast<std::uint32_t>(-1) &&
                desktop::watchInputDevices(devicesChanged_);
    lastPoll_ = tickCount();
    // Pads connected already arrive as events of their own.
    poll_.setEnabled(!watching_);
}

bool Gamepads::owns(const Timer& t) const {
    return &t == &poll_ || std::any_of(repeat_.begin(), repeat_.end(),
                                       [&t](const auto& r) { return r.get() == &t; });
}

void Gamepads::poll() {
    lastPoll_ = tickCount();
    // Reads the open pads and looks for new ones; what it finds arrives as events.
    SDL_GameControllerUpdate();
}

bool Gamepads::handle(const SDL_Event& e) {
    if (const auto key = desktop::gamepadKey(e)) {
        *key == 0 ? lost_() : send_(*key);
        return true;
    }
    if (watching_ && e.type == devicesChanged_) {
        poll();
        return true;
    }
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            connect(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            disconnect(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(e.cbutton);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(e.caxis);
            return true;
        default:
            return false;
    }
}

void Gamepads::connect(int deviceIndex) {
    if (find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    std::unique_ptr<SDL_GameController, ControllerDeleter> controller(
        SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        std::fprintf(stderr, "%s: cannot use the game pad: %s\n", app_.title().c_str(),
                     SDL_GetError());
        return;
    }
    const SDL_JoystickID id =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    pads_.push_back({id, std::move(controller)});
    poll_.setEnabled(true);
}

void Gamepads::disconnect(SDL_JoystickID id) {
    Pad* pad = find(id);
    if (!pad) return;
    for (int d = 0; d < directions; ++d) {
        hold(pad->dpad, Direction(d), false);
        hold(pad->stick, Direction(d), false);
    }
    std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
    if (pads_.empty() && watching_) poll_.setEnabled(false);
    lost_();
}

void Gamepads::button(const SDL_ControllerButtonEvent& e) {
    Pad* pad = find(e.which);
    if (!pad) return;
    const bool pressed = e.state == SDL_PRESSED;
    constexpr std::pair<Uint8, Direction> dpad[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, left},
                                                    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, right},
                                                    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, down},
                                                    {SDL_CONTROLLER_BUTTON_DPAD_UP, up}};
    for (const auto& [b, d] : dpad) {
        if (b != e.button) continue;
        if (hold(pad->dpad, d, pressed)) send_(directionKeys[d]);
        return;
    }
    const int key = buttonKey(e.button);
    if (pressed && key != 0) send_(key);
}

void Gamepads::axis(const SDL_ControllerAxisEvent& e) {
    Pad* pad = find(e.which);
    if (!pad) return;
    const int value = e.value;
    // The stick's up is no turn: a thumb pushing sideways or down slips up too easily.
    std::array<Direction, 2> pressed{};
    std::size_t count = 0;
    const auto update = [&](Direction d, int toward) {
        if (hold(pad->stick, d, stickHeld(pad->stick[d], toward))) pressed[count++] = d;
    };
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        update(left, -value);
        update(right, value);
    } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        update(down, value);
    }
    // Last, and from a copy: a key may open a dialog whose loop reads the pads meanwhile.
    for (std::size_t i = 0; i < count; ++i)
        send_(directionKeys[pressed[i]]);
}

Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
    const auto at =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return at == pads_.end() ? nullptr : &*at;
}

bool Gamepads::held(Direction d) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [d](const Pad& p) { return p.dpad[d] || p.stick[d]; });
}

bool Gamepads::anyHeld() const {
    for (int d = 0; d < directions; ++d) {
        if (held(Direction(d))) return true;
    }
    return false;
}

bool Gamepads::hold(Held& source, Direction d, bool on) {
    if (source[d] == on) return false;
    const bool was = held(d);
    source[d] = on;
    if (was == held(d)) return false;
    if (!repeat_[d]) return on;
    // The repeat timer's grid starts now, the delay on it; the ticks before are slept through.
    repeatFrom_[d] = tickCount() + repeatDelayMs;
    repeat_[d]->setEnabled(on);
    return on;
}

}  // namespace forms
