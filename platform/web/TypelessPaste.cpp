// A paste whose clipboard data lists no type, as WebKit's does, given to the field as text.
//
// Ctrl+V in the page lets the browser raise its paste event, from which Qt's web platform takes
// the clipboard's data type by type (clipboardData.types) and then sends the focused control a
// Ctrl+V of its own. WebKit (Safari's engine; measured in WebKitGTK 2.50) hands the event a
// clipboardData whose types list is empty, though getData("text/plain") gives the text: Qt
// found nothing, and the field pasted nothing. Such an event is taken here, ahead of Qt's own
// listener on the canvas, and its text goes to Qt's clipboard through the same function of
// Qt's that other browsers' pastes end in, so the field takes it through its own paste, the
// first line alone, as on the desktop. Events that list their types are left to Qt.
#include "platform/web/TypelessPaste.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

void typelessPaste(emscripten::val event)
{
    using emscripten::val;
    const val data = event["clipboardData"];
    if (data.isUndefined() || data.isNull() || data["types"]["length"].as<int>() > 0)
        return;
    const val text = data.call<val>("getData", val("text/plain"));
    const val qtPaste = val::module_property("qtPasteClipboardData");
    if (!text.isString() || text["length"].as<int>() == 0 || qtPaste.isUndefined())
        return;
    // Qt's listener on the canvas would take the event again and paste nothing over it, and the
    // canvas, editable for the clipboard's sake, would take the text into its own content.
    event.call<void>("stopPropagation");
    event.call<void>("preventDefault");
    qtPaste(val("text/plain"), text);
}

} // namespace

EMSCRIPTEN_BINDINGS(matrixTypelessPaste)
{
    emscripten::function("matrixTypelessPaste", &typelessPaste);
}

void TakeTypelessPastes()
{
    using emscripten::val;
    // On the document, in the capture phase: ahead of any listener on the canvas.
    val::global("document")
        .call<void>("addEventListener", val("paste"), val::module_property("matrixTypelessPaste"),
                    true);
}
