#pragma once

#include <string>

// What forms needs of Xlib itself, under SDL's x11 driver: SDL reports neither a lost display
// nor keeps a harmless X error at the end from ending the program.
namespace forms {

// From before SDL opens the display until after it has closed it:
// - losing the X display (the server ended, the session closed) prints one line
//   "<title>: lost the connection to the display <name>" on stderr and exits with status 1 at
//   once; the title is read when it happens, so it may be set after the watch begins;
// - X errors go to Xlib's own handler (a message, then exit), unless quietDisplay was called.
// SDL saves the handler it finds when it opens the display and puts it back before closing,
// so this one must be in place first.
void watchDisplay(const std::string& title);
void unwatchDisplay();

// From now on X errors are ignored: at the end, windows go away while SDL may still have a
// wake-up message for one of them in flight on its second connection, and Xlib would end the
// program with status 1 for that.
void quietDisplay();

}  // namespace forms
