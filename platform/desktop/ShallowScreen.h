// The window on an X screen of too few bits a pixel for Qt to paint on.
#pragma once

#include <string>
#include <string_view>

// What the program tells on the standard error on such a screen, in Russian and in English.
std::string ShallowScreenMessage(std::string_view program, int depth);

// On an X screen of 8 bits a pixel or fewer, where Qt paints into no colour visual: says so on
// the standard error, after the program's name, and from then on holds back every paint event of
// a window that cannot be painted, since Qt's own controls draw with a painter that did not
// begin there and crash (a focused entry field's cursor). The window shows, blank, and works.
// Elsewhere does nothing. Call it once the application is made.
void GuardShallowScreen(std::string_view program);
