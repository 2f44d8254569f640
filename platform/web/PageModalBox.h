// A modal box in a web page, which has no nested event loop.
#pragma once

#include <functional>

class QDialog;

// Shows the box, which it owns from then on, and returns at once: exec() needs a nested event
// loop, which a web page has not, so the command that showed the box ends, doing nothing further.
// Meanwhile no window of the program takes input, as exec() would make it. Once the box is
// closed, closed runs, once, and the box goes at the next turn of the event loop.
void ShowPageModalBox(QDialog *box, std::function<void()> closed);
