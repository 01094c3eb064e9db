/*
 * Plugs a virtual game controller into SDL and works its buttons and axes. Presses and tilts only
 * set the pad's state; readPads makes SDL turn the changes into events and lets the application
 * handle them, so it belongs after each change a test wants seen.
 */
#include "pad.h"

#include <stdexcept>
#include <string>

VirtualPad::VirtualPad() {
    // SDL drops a pad's presses while no window of the program has the keyboard focus, and the
    // offscreen driver's windows never take it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Morbela test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
    joystick_.reset(SDL_JoystickOpen(index));
    if (!joystick_) throw std::runtime_error(std::string("cannot open the pad: ") + SDL_GetError());
    // The device index can shift when pads come or go; the instance ID stays, so unplug searches
    // by it.
    id_ = SDL_JoystickInstanceID(joystick_.get());
}

VirtualPad::~VirtualPad() {
    unplug();
}

void VirtualPad::press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_.get(), button, SDL_PRESSED);
}

void VirtualPad::release(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_.get(), button, SDL_RELEASED);
}

// The value must fit 16 bits, -32768 to 32767.
void VirtualPad::tilt(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(joystick_.get(), axis, static_cast<Sint16>(value));
}

// Does nothing the second time, so the destructor may follow an explicit call.
void VirtualPad::unplug() {
    if (!joystick_) return;
    joystick_.reset();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
}

void readPads(forms::Application& app) {
    SDL_GameControllerUpdate();
    app.processPendingEvents();
}
