// The message window and the error box.
#pragma once

#include "platform/text/SysUtils.h"

// The message window: modal, captioned with the application's title, the text without an icon
// and a single "OK" button that Enter and Esc press as well, centred on the screen.
void ShowMessage(const String &message);

// The same window with an error icon, for an error that ended a command. What the error is
// about, where given, is the box's description for a screen reader; the box shows the message
// alone.
// Both boxes: a text longer than 1,000 characters keeps its first and last 500 around an
// ellipsis, a word wider than the box is elided in its middle, and a text longer than 8 lines
// of the box as a whole; each character that draws nothing shows as its stand-in. The box's
// outer frame is centred, placed again once the window manager tells a frame of another size.
void ShowErrorBox(const String &message, const String &about = {});
