// A paste whose clipboard data lists no type, as WebKit's does, given to the field as text.
#pragma once

// Listens to the page's paste events ahead of Qt's web platform, and hands Qt the text of one
// that lists no type of data.
void TakeTypelessPastes();
