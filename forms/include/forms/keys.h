#pragma once

// The virtual key codes of the desktop the windows were designed on, as onKeyDown receives
// them; letters and digits are their upper-case characters ('A', '0').
namespace forms::vk {

constexpr int back = 8;
constexpr int tab = 9;
constexpr int clear = 12;  // keypad 5 with Num Lock off
constexpr int enter = 13;
constexpr int shift = 16;
constexpr int control = 17;
constexpr int alt = 18;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int pageUp = 33;
constexpr int pageDown = 34;
constexpr int end = 35;
constexpr int home = 36;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int insert = 45;
constexpr int del = 46;
constexpr int numpad0 = 96;  // numpad1 .. numpad9 follow
constexpr int multiply = 106;
constexpr int add = 107;
constexpr int subtract = 109;
constexpr int decimal = 110;
constexpr int divide = 111;
constexpr int f1 = 112;  // f2 .. f12 follow

// A game pad's face buttons and Start, by the codes that desktop gives them (VK_GAMEPAD_A ...).
// The pad's d-pad and stick send the arrow keys instead, as a player pressing them means.
constexpr int gamepadA = 0xC3;     // south
constexpr int gamepadB = 0xC4;     // east
constexpr int gamepadX = 0xC5;     // west
constexpr int gamepadY = 0xC6;     // north
constexpr int gamepadMenu = 0xCF;  // Start

}  // namespace forms::vk
