// The frame of a group box, drawn as Fusion draws it without asking every image plugin first.
#pragma once

class QStyle;

// The style for group boxes: the frame style over Fusion where the application draws in Fusion
// and the frame's image is where Qt keeps it; else none, and they keep the application's style.
QStyle *groupBoxStyle();
