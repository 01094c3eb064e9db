// A hand on KDE Plasma's compositor: KWin's fake input (org_kde_kwin_fake_input), whose pointer
// and keyboard stay for as long as this process keeps its connection (SDL forgets a device that
// is gone). KWin offers the protocol only to a client it lets: KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
// in KWin's environment.
//
// Usage: kwininput   (on the display named by WAYLAND_DISPLAY)
// First says "ready <width> <height>", the output's mode in device pixels; then reads one command
// a line on stdin and answers each with "ok" or "error <why>" once KWin has handled it:
//   move <x> <y>       the pointer to that point (device pixels of the output)
//   click <x> <y>      a left click there
//   key <name>...      keys typed, by xdotool's names (4, Left, space, ...), 40 ms apart
#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

namespace {

using namespace std::chrono_literals;

// Between two keys, as xdotool's --delay 40.
constexpr auto keyGap = 40ms;

// xdotool's names of the keys the tests type, as evdev codes on a US layout.
const std::map<std::string, std::uint32_t>& keyCodes() {
    static const std::map<std::string, std::uint32_t> codes = [] {
        std::map<std::string, std::uint32_t> named{
            {"0", KEY_0},          {"space", KEY_SPACE},
            {"Return", KEY_ENTER}, {"Escape", KEY_ESC},
            {"Left", KEY_LEFT},    {"Right", KEY_RIGHT},
            {"Up", KEY_UP},        {"Down", KEY_DOWN},
            {"Tab", KEY_TAB},      {"BackSpace", KEY_BACKSPACE}};
        // KEY_1 .. KEY_9 follow one another.
        for (std::uint32_t digit = 1; digit <= 9; ++digit) {
            named[std::to_string(digit)] = KEY_1 + digit - 1;
        }
        return named;
    }();
    return codes;
}

template <auto destroy>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        destroy(object);
    }
};
using Display = std::unique_ptr<wl_display, Deleter<wl_display_disconnect>>;
using Registry = std::unique_ptr<wl_registry, Deleter<wl_registry_destroy>>;
using Output = std::unique_ptr<wl_output, Deleter<wl_output_destroy>>;
using FakeInput =
    std::unique_ptr<org_kde_kwin_fake_input, Deleter<org_kde_kwin_fake_input_destroy>>;

// KWin's side of the connection is gone or refused a request.
struct Lost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The output's current mode and scale, as wl_output tells them.
struct OutputFacts {
    std::int32_t width = 0, height = 0, scale = 1;
};

class Hand {
  public:
    Hand() : display_(wl_display_connect(nullptr)) {
        if (!display_) throw Lost("cannot connect to the Wayland display (WAYLAND_DISPLAY)");
        registry_.reset(wl_display_get_registry(display_.get()));
        wl_registry_add_listener(registry_.get(), &registryListener, this);
        roundtrip();  // the globals
        if (!fakeInput_) {
            throw Lost(
                "KWin offers no org_kde_kwin_fake_input (version 4): is "
                "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 in its environment?");
        }
        if (!output_) throw Lost("KWin offers no output");
        org_kde_kwin_fake_input_authenticate(fakeInput_.get(), "Morbela's end-to-end tests",
                                             "plays the game as a person would");
        roundtrip();  // the output's facts
    }

    const OutputFacts& output() const { return outputFacts_; }

    void move(int x, int y) {
        if (x < 0 || y < 0 || x >= outputFacts_.width || y >= outputFacts_.height) {
            throw std::invalid_argument(std::to_string(x) + "," + std::to_string(y) +
                                        " lies off the output");
        }
        if (at_ == std::pair{x, y}) return;
        // KWin takes the point in logical pixels.
        const double scale = outputFacts_.scale;
        org_kde_kwin_fake_input_pointer_motion_absolute(
            fakeInput_.get(), wl_fixed_from_double(x / scale), wl_fixed_from_double(y / scale));
        roundtrip();
        at_ = {x, y};
    }

    void click(int x, int y) {
        move(x, y);
        org_kde_kwin_fake_input_button(fakeInput_.get(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        roundtrip();
        org_kde_kwin_fake_input_button(fakeInput_.get(), BTN_LEFT,
                                       WL_POINTER_BUTTON_STATE_RELEASED);
        roundtrip();
    }

    void keys(const std::vector<std::string>& names) {
        std::vector<std::uint32_t> codes;
        for (const auto& name : names) {
            const auto found = keyCodes().find(name);
            if (found == keyCodes().end()) {
                throw std::invalid_argument("unknown key name '" + name + "'");
            }
            codes.push_back(found->second);
        }
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(keyGap);
            org_kde_kwin_fake_input_keyboard_key(fakeInput_.get(), codes[i],
                                                 WL_KEYBOARD_KEY_STATE_PRESSED);
            roundtrip();
            org_kde_kwin_fake_input_keyboard_key(fakeInput_.get(), codes[i],
                                                 WL_KEYBOARD_KEY_STATE_RELEASED);
            roundtrip();
        }
    }

  private:
    // Back once KWin has handled every request sent so far.
    void roundtrip() {
        if (wl_display_roundtrip(display_.get()) < 0) {
            throw Lost("the connection to KWin broke (error " +
                       std::to_string(wl_display_get_error(display_.get())) + ")");
        }
    }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto& hand = *static_cast<Hand*>(data);
        const std::string kind = interface;
        if (kind == org_kde_kwin_fake_input_interface.name && version >= 4 && !hand.fakeInput_) {
            hand.fakeInput_.reset(static_cast<org_kde_kwin_fake_input*>(
                wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4)));
        } else if (kind == wl_output_interface.name && version >= 2 && !hand.output_) {
            hand.output_.reset(
                static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2)));
            wl_output_add_listener(hand.output_.get(), &outputListener, &hand.outputFacts_);
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener registryListener{global, globalRemove};

    static void geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, const char*, const char*, std::int32_t) {}
    static void mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                     std::int32_t height, std::int32_t) {
        if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
        auto& facts = *static_cast<OutputFacts*>(data);
        facts.width = width;
        facts.height = height;
    }
    static void done(void*, wl_output*) {}
    static void scale(void* data, wl_output*, std::int32_t factor) {
        static_cast<OutputFacts*>(data)->scale = factor;
    }
    static void text(void*, wl_output*, const char*) {}  // name and description: bound too low
    static constexpr wl_output_listener outputListener{geometry, mode, done, scale, text, text};

    Display display_;
    Registry registry_;
    Output output_;
    FakeInput fakeInput_;
    OutputFacts outputFacts_;
    std::optional<std::pair<int, int>> at_;
};

// run <hand> <line>: one command carried out.
void run(Hand& hand, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::vector<std::string> rest;
    for (std::string word; words >> word;)
        rest.push_back(word);
    if ((command == "move" || command == "click") && rest.size() == 2) {
        std::size_t xEnd = 0, yEnd = 0;
        const int x = std::stoi(rest[0], &xEnd), y = std::stoi(rest[1], &yEnd);
        if (xEnd != rest[0].size() || yEnd != rest[1].size()) {
            throw std::invalid_argument("not a point: " + line);
        }
        if (command == "move") {
            hand.move(x, y);
        } else {
            hand.click(x, y);
        }
    } else if (command == "key" && !rest.empty()) {
        hand.keys(rest);
    } else {
        throw std::invalid_argument("unknown command '" + line + "'");
    }
}

}  // namespace

int main() {
    std::optional<Hand> hand;
    try {
        hand.emplace();
    } catch (const Lost& error) {
        std::cerr << "kwininput: " << error.what() << '\n';
        return 1;
    }
    std::cout << "ready " << hand->output().width << ' ' << hand->output().height << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        try {
            run(*hand, line);
            std::cout << "ok" << std::endl;
        } catch (const Lost& error) {
            std::cout << "error " << error.what() << std::endl;
            return 1;
        } catch (const std::logic_error& error) {  // invalid_argument, stoi's out_of_range
            std::cout << "error " << error.what() << std::endl;
        }
    }
    return 0;
}
