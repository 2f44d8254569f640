// The on-screen keyboard of a touch screen in a web page. The page's canvas is no text input,
// so a tap on an entry field would bring up no keyboard, and what a keyboard sends would reach
// no field. Where an entry field takes the focus from a tap, a real text input of the page, laid
// invisibly over the field, takes the browser's focus: the browser shows its keyboard for
// numbers, and what the keyboard sends reaches the field as typing does:
//   - text (the keyboard's keys, a word it offers, a paste) as an input method's commit, the
//     way a desktop's on-screen keyboard types, and a text being composed as its preedit; a
//     pasted text is taken up to its first line break, as the field's own paste takes it;
//   - a line break, Enter, Backspace, Delete, Tab, Esc and the arrows as those keys.
// When the focus leaves the fields, the text input lets go of the browser's focus, and the
// keyboard goes. A mouse or a pen changes nothing: the canvas keeps the browser's focus.
#include "platform/text/PastedText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <string>

namespace {

using emscripten::val;

// What the text input holds between two edits: one character, so that Backspace on a keyboard
// that sends no key code still has something to delete, and so raises an input event.
const char *const heldText = " ";

QString fromJs(const val &text)
{
    return text.isString() ? QString::fromStdString(text.as<std::string>()) : QString();
}

class TouchKeyboard : public QObject {
public:
    explicit TouchKeyboard(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { focusMoved(now); });
    }

    void handle(const val &event)
    {
        const std::string type = event["type"].as<std::string>();
        if (type == "pointerdown") {
            touched = event["pointerType"].as<std::string>() == "touch";
        } else if (type == "touchend") {
            // A tap on the field that has the focus moves no focus; the keyboard comes back.
            touched = true;
            if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                show(field);
        } else if (type == "keydown") {
            keyDown(event);
        } else if (type == "beforeinput" || type == "input") {
            inputEdit(event, type == "beforeinput");
        } else if (type == "compositionupdate") {
            composing(fromJs(event["data"]), false);
        } else if (type == "compositionend") {
            composing(fromJs(event["data"]), true);
            holdText();
        }
    }

private:
    void focusMoved(QWidget *now)
    {
        auto *field = qobject_cast<QLineEdit *>(now);
        if (field && touched)
            show(field);
        else
            hide();
    }

    val element()
    {
        if (!input.isUndefined())
            return input;
        val document = val::global("document");
        // A text area, not an <input>, whose value would lose the line breaks of what comes.
        input = document.call<val>("createElement", std::string("textarea"));
        for (const auto &[name, value] : {std::pair{"inputmode", "numeric"},
                                          {"enterkeyhint", "enter"},
                                          {"autocomplete", "off"},
                                          {"autocorrect", "off"},
                                          {"autocapitalize", "off"},
                                          {"spellcheck", "false"}})
            input.call<void>("setAttribute", std::string(name), std::string(value));
        input.set("id", std::string("touch-keyboard-input"));
        // Invisible over the field, so that the browser scrolls nothing to bring it into view;
        // 16 px, so that no browser zooms in on it; taps go through to the window.
        input["style"].set(
            "cssText",
            std::string("position:absolute;margin:0;padding:0;border:0;opacity:0;"
                        "font-size:16px;background:transparent;color:transparent;"
                        "caret-color:transparent;pointer-events:none;z-index:1;resize:none;"
                        "overflow:hidden;white-space:pre"));
        const val handler = val::module_property("matrixTouchKeyboardEvent");
        for (const char *type :
             {"keydown", "beforeinput", "input", "compositionupdate", "compositionend"})
            input.call<void>("addEventListener", std::string(type), handler);
        return input;
    }

    void show(QLineEdit *field)
    {
        val canvas = val::global("document").call<val>("getElementById", std::string("qtcanvas"));
        if (canvas.isNull() || canvas.isUndefined())
            return;
        current = field;
        val box = element();
        const QPoint at = field->mapToGlobal(QPoint(0, 0));
        val style = box["style"];
        style.set("left", std::to_string(canvas["offsetLeft"].as<int>() + at.x()) + "px");
        style.set("top", std::to_string(canvas["offsetTop"].as<int>() + at.y()) + "px");
        style.set("width", std::to_string(field->width()) + "px");
        style.set("height", std::to_string(field->height()) + "px");
        if (!box["parentNode"].strictlyEquals(canvas["parentNode"]))
            canvas["parentNode"].call<void>("appendChild", box);
        holdText();
        if (!val::global("document")["activeElement"].strictlyEquals(box))
            box.call<void>("focus", val::global("JSON").call<val>(
                                        "parse", std::string("{\"preventScroll\":true}")));
    }

    void hide()
    {
        current = nullptr;
        if (input.isUndefined())
            return;
        if (val::global("document")["activeElement"].strictlyEquals(input))
            input.call<void>("blur");
        if (!input["parentNode"].isNull())
            input["parentNode"].call<void>("removeChild", input);
    }

    void holdText()
    {
        if (input.isUndefined())
            return;
        input.set("value", std::string(heldText));
        input.call<void>("setSelectionRange", 1, 1);
    }

    // Keys the keyboard names (a hardware keyboard's, or an on-screen one that names them):
    // given to the window as typed; the rest comes as input events.
    void keyDown(const val &event)
    {
        if (event["isComposing"].as<bool>())
            return;
        static const std::pair<const char *, Qt::Key> named[] = {
            {"Enter", Qt::Key_Return},     {"Backspace", Qt::Key_Backspace},
            {"Delete", Qt::Key_Delete},    {"Tab", Qt::Key_Tab},
            {"Escape", Qt::Key_Escape},    {"ArrowLeft", Qt::Key_Left},
            {"ArrowRight", Qt::Key_Right}, {"ArrowUp", Qt::Key_Up},
            {"ArrowDown", Qt::Key_Down},   {"Home", Qt::Key_Home},
            {"End", Qt::Key_End}};
        const std::string name = event["key"].isString() ? event["key"].as<std::string>() : "";
        for (const auto &[keyName, key] : named) {
            if (name != keyName)
                continue;
            event.call<void>("preventDefault");
            Qt::KeyboardModifiers modifiers;
            if (event["shiftKey"].as<bool>())
                modifiers |= Qt::ShiftModifier;
            if (event["ctrlKey"].as<bool>())
                modifiers |= Qt::ControlModifier;
            press(key, modifiers);
            return;
        }
    }

    // An edit the browser is about to make, or has made where it could not be stopped: made
    // in the field instead. Before it, the event holds the whole text that comes, line breaks
    // and all, and the text input stays as it was.
    void inputEdit(const val &event, bool before)
    {
        const std::string type =
            event["inputType"].isString() ? event["inputType"].as<std::string>() : "";
        if (event["isComposing"].as<bool>() || type == "insertCompositionText")
            return; // a composed text comes whole at the composition's end
        if (before && !event["cancelable"].as<bool>())
            return; // it comes again once made
        if (type == "deleteContentBackward" || type == "deleteWordBackward") {
            press(Qt::Key_Backspace,
                  type == "deleteWordBackward" ? Qt::ControlModifier : Qt::NoModifier);
        } else if (type == "deleteContentForward" || type == "deleteWordForward") {
            press(Qt::Key_Delete,
                  type == "deleteWordForward" ? Qt::ControlModifier : Qt::NoModifier);
        } else if (type == "insertLineBreak" || type == "insertParagraph") {
            press(Qt::Key_Return);
        } else if (type == "insertFromPaste" || type == "insertFromDrop") {
            // In Chromium, Qt's own handler of the page's paste event has already pasted the
            // text into the field, as the field's paste key does; elsewhere Qt sees only the
            // canvas's paste events. The text comes in the event or in its data transfer, as
            // the browser gives it; once the edit is made, it is in the text input, after the
            // one character it held.
            const bool qtPasted = !val::global("window")["chrome"].isUndefined();
            QString text = qtPasted ? QString() : fromJs(event["data"]);
            const val transfer = event["dataTransfer"];
            if (!qtPasted && text.isEmpty() && before && !transfer.isNull()
                && !transfer.isUndefined())
                text = fromJs(transfer.call<val>("getData", std::string("text/plain")));
            if (!qtPasted && text.isEmpty() && !before) {
                text = fromJs(event["target"]["value"]);
                if (text.startsWith(QLatin1String(heldText)))
                    text.remove(0, 1);
            }
            commit(PastedLine(text));
        } else {
            typed(fromJs(event["data"]));
        }
        if (before)
            event.call<void>("preventDefault");
        else
            holdText();
    }

    // Typed text: a line break in it is Enter, as it would be typed.
    void typed(const QString &text)
    {
        qsizetype from = 0;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            if (at < text.size() && text[at] != u'\n' && text[at] != u'\r')
                continue;
            commit(text.mid(from, at - from));
            if (at < text.size()) {
                press(Qt::Key_Return);
                if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                    ++at;
            }
            from = at + 1;
        }
    }

    // A key as typed: to the control with the focus, through the application's filters.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                             : key == Qt::Key_Tab  ? QStringLiteral("\t")
                                                   : QString();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                return;
            QKeyEvent event(type, key, modifiers, text);
            QCoreApplication::sendEvent(target, &event);
        }
    }

    void commit(const QString &text)
    {
        if (text.isEmpty() || !current || QApplication::focusWidget() != current)
            return;
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(current, &event);
    }

    void composing(const QString &text, bool ended)
    {
        if (!current || QApplication::focusWidget() != current)
            return;
        if (ended) {
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(current, &event);
            return;
        }
        QInputMethodEvent event(
            text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(text.size()), 1)});
        QCoreApplication::sendEvent(current, &event);
    }

    val input = val::undefined();
    QPointer<QLineEdit> current;
    bool touched = false;
};

TouchKeyboard *keyboard = nullptr;

// Qt's own input for touch screens types only the last character of what an on-screen keyboard
// sends, from an <input> of its own that would take the browser's focus from this one: Qt makes
// it only where no input method is named, so one that is not there is named before Qt starts.
[[maybe_unused]] const bool qtInputNamed = setenv("QT_IM_MODULE", "none", 0) == 0;

void keyboardEvent(val event)
{
    if (keyboard)
        keyboard->handle(event);
}

void startTouchKeyboard()
{
    keyboard = new TouchKeyboard(qApp);
    QObject::connect(keyboard, &QObject::destroyed, [] { keyboard = nullptr; });
    const val handler = val::module_property("matrixTouchKeyboardEvent");
    // Before the window sees the press: whether the next focus comes from a touch.
    val::global("window").call<void>("addEventListener", std::string("pointerdown"), handler, true);
    val canvas = val::global("document").call<val>("getElementById", std::string("qtcanvas"));
    if (!canvas.isNull() && !canvas.isUndefined())
        canvas.call<void>("addEventListener", std::string("touchend"), handler);
}

} // namespace

EMSCRIPTEN_BINDINGS(matrix_touch_keyboard)
{
    emscripten::function("matrixTouchKeyboardEvent", &keyboardEvent);
}

Q_COREAPP_STARTUP_FUNCTION(startTouchKeyboard)
