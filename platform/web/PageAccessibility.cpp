// The program's windows in the page's accessibility tree. Qt 6.4's web platform gives a screen
// reader nothing but the canvas: here every accessible object of the program's windows is
// mirrored by an element of the page with the matching role, name, value and states, inside the
// canvas as its fallback content, which the browser draws nowhere and which takes no click, but
// whose elements are in the accessibility tree and take the keyboard focus. Keys pressed there
// reach Qt's own listeners on the canvas first, so the keyboard works as before; the element of
// the control Qt has focused holds the page's focus, so that a screen reader reads it.
//
// Qt's accessibility events (QAccessible::installUpdateHandler) feed the mirror; what changes
// without an event is read again after each key or click the program takes (the event filter).
// The program's announcements (TAnnouncement, a notification shown anew) go to a polite live
// region; a box is an alertdialog described by its text.
//
// Linked into the page's program only, started with the application
// (Q_COREAPP_STARTUP_FUNCTION): nothing in the window layer knows of it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using emscripten::val;

namespace {

// What an element shows of an accessible object: the element's kind and what was last written
// into it, so that only a change reaches the page.
struct Mirrored {
    val element = val::undefined();
    QAccessible::Id id = 0;
    std::string kind;
    QString name, value, description;
    unsigned states = ~0u;
    unsigned long long seen = 0;
    // A grid's rows, and the cells it holds; read again only after the grid's model changed.
    std::vector<val> rows;
    std::vector<QAccessible::Id> cells;
    bool cellsStale = true;
    QAccessible::Id describedCell = 0;
};

// The states an element carries, as bits.
enum StateBit : unsigned {
    Checked = 1,
    Disabled = 2,
    Hidden = 4,
    Checkable = 8,
    ReadOnly = 16,
    Selected = 32,
    Focusable = 64,
};

unsigned statesOf(const QAccessible::State &state)
{
    return (state.checked ? Checked : 0) | (state.disabled ? Disabled : 0)
           | (state.invisible ? Hidden : 0) | (state.checkable ? Checkable : 0)
           | (state.readOnly ? ReadOnly : 0) | (state.selected ? Selected : 0)
           | (state.focusable ? Focusable : 0);
}

// The element's tag and ARIA role for a Qt role; an empty tag leaves the object out.
struct Kind {
    const char *tag;
    const char *role;
};

bool hasRadioItems(QAccessibleInterface *iface)
{
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i))
            if (child->role() == QAccessible::RadioButton)
                return true;
    return false;
}

Kind kindOf(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::PushButton:
        return {"button", ""};
    case QAccessible::RadioButton:
        return {"div", "radio"};
    case QAccessible::CheckBox:
        return {"div", "checkbox"};
    case QAccessible::EditableText:
        return {"input", ""};
    case QAccessible::Table:
        return {"div", "grid"};
    case QAccessible::Cell:
        return {"div", "gridcell"};
    case QAccessible::Grouping:
        return {"div", hasRadioItems(iface) ? "radiogroup" : "group"};
    case QAccessible::Dialog:
    case QAccessible::AlertMessage:
        return {"div", "alertdialog"};
    // The windows together are the application (below).
    case QAccessible::Window:
        return {"div", ""};
    case QAccessible::StaticText:
        return {"span", ""};
    // Told through the live region; the scroll bars and headers are Qt's own furniture.
    case QAccessible::Notification:
    case QAccessible::ScrollBar:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
        return {"", ""};
    default:
        return {"div", ""};
    }
}

// Elements whose text is their content and whose children are not mirrored.
bool isLeaf(const std::string &kind)
{
    return kind.rfind("button", 0) == 0 || kind.rfind("input", 0) == 0 || kind.rfind("span", 0) == 0
           || kind == "div:radio" || kind == "div:checkbox" || kind == "div:gridcell";
}

val document()
{
    return val::global("document");
}

val string(const QString &text)
{
    return val(text.toStdString());
}

QString qstring(const val &text)
{
    return QString::fromStdString(text.as<std::string>());
}

class PageMirror;
PageMirror *mirror = nullptr;

class PageMirror : public QObject {
public:
    explicit PageMirror(val canvas) : canvas(std::move(canvas))
    {
        mirror = this;
        // The page's helper that puts an element's children in the order given, moving only
        // those out of place and removing the rest.
        const val function = val::global("Function");
        placeChildren =
            function.new_(val("parent"), val("kids"),
                          val("for (let i = 0; i < kids.length; ++i)"
                              "  if (parent.children[i] !== kids[i])"
                              "    parent.insertBefore(kids[i], parent.children[i] || null);"
                              "while (parent.children.length > kids.length)"
                              "  parent.lastElementChild.remove();"));
        root = document().call<val>("createElement", val("div"));
        root.call<void>("setAttribute", val("id"), val("qt-accessibility"));
        // The canvas is editable (Qt takes the clipboard's events so); its mirror is not.
        root.call<void>("setAttribute", val("contenteditable"), val("false"));
        // The program's windows, the main one and its boxes, in one application, named by the
        // main window: a screen reader in focus mode stays in it as the focus goes into a box.
        windows = document().call<val>("createElement", val("div"));
        windows.call<void>("setAttribute", val("role"), val("application"));
        live = document().call<val>("createElement", val("div"));
        live.call<void>("setAttribute", val("id"), val("qt-announcements"));
        live.call<void>("setAttribute", val("role"), val("status"));
        live.call<void>("setAttribute", val("aria-live"), val("polite"));
        root.call<void>("appendChild", windows);
        root.call<void>("appendChild", live);
        this->canvas.call<void>("appendChild", root);

        listener = val::module_property("qtAccessibilityEvent");
        for (const char *type : {"focusin", "keydown", "keypress", "keyup", "beforeinput", "input"})
            root.call<void>("addEventListener", val(type), listener);
        trace = val::global("location")["search"]
                    .call<val>("includes", val("accessibility-trace"))
                    .as<bool>();

        qApp->installEventFilter(this);
        QAccessible::installUpdateHandler(&PageMirror::updated);
        schedule(true);
    }

    ~PageMirror() override
    {
        QAccessible::installUpdateHandler(nullptr);
        mirror = nullptr;
    }

    static void updated(QAccessibleEvent *event)
    {
        if (mirror)
            mirror->note(event);
    }

    // An event of the page in a mirrored element.
    void onPageEvent(val event)
    {
        const std::string type = event["type"].as<std::string>();
        const val found = event["target"].call<val>("closest", val("[data-qa]"));
        if (found.isNull() || found.isUndefined())
            return;
        const auto id = QAccessible::Id(std::stoul(found["dataset"]["qa"].as<std::string>()));
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        if (!iface || !iface->isValid())
            return;
        if (type == "click") {
            // A screen reader's activation: the element is drawn nowhere, so no pointer clicks it.
            event.call<void>("preventDefault");
            activate(iface);
        } else if (type == "focusin") {
            if (!placingFocus)
                takeFocus(iface);
        } else if (type == "keydown" || type == "keypress" || type == "keyup") {
            // Qt has had the key on the canvas; the browser must not act on it too where an
            // element would (a button's click on Space or Enter, a field's typing), but the
            // browser's own keys stay its own: the clipboard's (Ctrl, Insert), whose default
            // actions raise the copy and paste events Qt reads the clipboard in, Alt's and the
            // function keys.
            const std::string key = event["key"].as<std::string>();
            const bool browsers = event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>()
                                  || event["altKey"].as<bool>() || key == "Insert"
                                  || (key.size() > 1 && key[0] == 'F'
                                      && std::isdigit(static_cast<unsigned char>(key[1])));
            if (!browsers)
                event.call<void>("preventDefault");
        } else if (type == "beforeinput") {
            // A field's text is the Qt field's, written into it from there.
            event.call<void>("preventDefault");
        } else if (type == "input") {
            // A value set by a screen reader, not typed.
            const QString text = qstring(found["value"]);
            if (text != iface->text(QAccessible::Value))
                iface->setText(QAccessible::Value, text);
            schedule(false);
        }
    }

protected:
    // What changes without an accessibility event is read again after each key and click.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            schedule(true);
            break;
        case QEvent::FocusIn:
            focusStale = true;
            schedule(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void note(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        if (iface)
            evented.insert(QAccessible::uniqueId(iface));
        switch (event->type()) {
        case QAccessible::ObjectShow:
            if (iface && iface->role() == QAccessible::Notification)
                told.push_back(iface->text(QAccessible::Name));
            [[fallthrough]];
        case QAccessible::ObjectCreated:
        case QAccessible::ObjectDestroyed:
        case QAccessible::ObjectHide:
        case QAccessible::ObjectReorder:
        case QAccessible::ParentChanged:
            whole = true;
            break;
        case QAccessible::TableModelChanged:
            // Told of the grid, not of its cells, which are all read again.
            if (iface) {
                Mirrored &grid = nodes[QAccessible::uniqueId(iface)];
                grid.cellsStale = true;
                evented.insert(grid.cells.begin(), grid.cells.end());
            }
            whole = true;
            break;
        case QAccessible::Focus:
            focusStale = true;
            break;
        default:
            if (iface)
                changed.insert(QAccessible::uniqueId(iface));
            break;
        }
        schedule(false);
    }

    void schedule(bool wholeTree)
    {
        whole = whole || wholeTree;
        if (scheduled)
            return;
        scheduled = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }

    void flush()
    {
        scheduled = false;
        if (whole) {
            whole = false;
            changed.clear();
            syncAll();
        } else {
            for (QAccessible::Id id : changed) {
                QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
                auto found = nodes.find(id);
                if (iface && iface->isValid() && found != nodes.end())
                    write(iface, found->second);
            }
            changed.clear();
        }
        if (!told.empty()) {
            // Each text told once, all of one command's together: a polite region speaks what
            // is added to it.
            const val kids = val::array();
            for (const QString &text : told) {
                val line = document().call<val>("createElement", val("p"));
                line.set("textContent", string(text));
                kids.call<void>("push", line);
            }
            told.clear();
            live.set("textContent", val(""));
            placeChildren(live, kids);
        }
        if (focusStale) {
            focusStale = false;
            placeFocus();
        }
        evented.clear();
    }

    // The tree read again from the top-level windows down.
    void syncAll()
    {
        QElapsedTimer reading;
        reading.start();
        ++generation;
        const val kids = val::array();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window)) {
                if (iface->role() == QAccessible::Window
                    && iface->text(QAccessible::Name) != title) {
                    title = iface->text(QAccessible::Name);
                    windows.call<void>("setAttribute", val("aria-label"), string(title));
                }
                const val element = mirrorOf(iface);
                if (!element.isUndefined())
                    kids.call<void>("push", element);
            }
        }
        placeChildren(windows, kids);
        for (auto it = nodes.begin(); it != nodes.end();) {
            if (it->second.seen != generation) {
                if (!it->second.element.isUndefined())
                    it->second.element.call<void>("remove");
                it = nodes.erase(it);
            } else {
                ++it;
            }
        }
        focusStale = true;
        if (trace)
            val::global("console").call<void>(
                "debug", val("accessibility: the tree read in "
                             + std::to_string(reading.nsecsElapsed() / 1000) + " µs, "
                             + std::to_string(nodes.size()) + " objects"));
    }

    val mirrorOf(QAccessibleInterface *iface)
    {
        const Kind kind = kindOf(iface);
        if (!*kind.tag)
            return val::undefined();
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        Mirrored &node = nodes[id];
        const std::string name = std::string(kind.tag) + ":" + kind.role;
        if (node.kind != name) {
            if (!node.element.isUndefined())
                node.element.call<void>("remove");
            node = Mirrored{};
            node.kind = name;
            node.id = id;
            node.element = document().call<val>("createElement", val(kind.tag));
            node.element.call<void>("setAttribute", val("id"), val("qa" + std::to_string(id)));
            node.element.call<void>("setAttribute", val("data-qa"), val(std::to_string(id)));
            if (*kind.role)
                node.element.call<void>("setAttribute", val("role"), val(kind.role));
            if (name == "input:")
                node.element.call<void>("setAttribute", val("type"), val("text"));
            if (name == "div:alertdialog")
                node.element.call<void>("setAttribute", val("aria-modal"), val("true"));
            // Activated by a screen reader, on the elements that have an action: the browser
            // reports every element below a click listener as clickable.
            if (name == "button:" || name == "div:radio" || name == "div:checkbox"
                || name == "div:gridcell")
                node.element.call<void>("addEventListener", val("click"), listener);
        }
        node.seen = generation;
        write(iface, node);
        if (name == "div:grid") {
            mirrorCells(iface, node);
            describeCurrentCell(iface, node);
        } else if (!isLeaf(name))
            mirrorChildren(iface, node);
        return node.element;
    }

    void mirrorChildren(QAccessibleInterface *iface, Mirrored &node)
    {
        const val kids = val::array();
        std::vector<QAccessible::Id> texts;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child || !child->isValid())
                continue;
            const val element = mirrorOf(child);
            if (element.isUndefined())
                continue;
            kids.call<void>("push", element);
            if (child->role() == QAccessible::StaticText)
                texts.push_back(QAccessible::uniqueId(child));
        }
        if (node.kind == "div:alertdialog") {
            // A box is described by its texts and by what it is about (the field, for an error),
            // which follows them as a text of its own, read with the box.
            const std::string about_id =
                "qa" + std::to_string(QAccessible::uniqueId(iface)) + "-about";
            val kept = document().call<val>("getElementById", val(about_id));
            if (kept.isNull()) {
                kept = document().call<val>("createElement", val("span"));
                kept.call<void>("setAttribute", val("id"), val(about_id));
            }
            kept.set("textContent", string(iface->text(QAccessible::Description)));
            kids.call<void>("push", kept);
            std::string describedBy;
            for (QAccessible::Id text : texts)
                describedBy += "qa" + std::to_string(text) + " ";
            node.element.call<void>("setAttribute", val("aria-describedby"),
                                    val(describedBy + about_id));
        }
        placeChildren(node.element, kids);
    }

    // A grid's cells, in rows; read again only when its model has changed.
    void mirrorCells(QAccessibleInterface *iface, Mirrored &node)
    {
        if (!node.cellsStale) {
            for (QAccessible::Id cell : node.cells)
                if (auto found = nodes.find(cell); found != nodes.end())
                    found->second.seen = generation;
            return;
        }
        node.cellsStale = false;
        node.cells.clear();
        QAccessibleTableInterface *table = iface->tableInterface();
        const int rowCount = table ? table->rowCount() : 0;
        const int columnCount = table ? table->columnCount() : 0;
        node.element.call<void>("setAttribute", val("aria-rowcount"), val(rowCount));
        node.element.call<void>("setAttribute", val("aria-colcount"), val(columnCount));
        while (int(node.rows.size()) < rowCount) {
            val row = document().call<val>("createElement", val("div"));
            row.call<void>("setAttribute", val("role"), val("row"));
            node.rows.push_back(row);
        }
        node.rows.erase(node.rows.begin() + rowCount, node.rows.end());
        const val rows = val::array();
        for (int r = 0; r < rowCount; ++r) {
            const val cells = val::array();
            for (int c = 0; c < columnCount; ++c) {
                QAccessibleInterface *cell = table->cellAt(r, c);
                if (!cell)
                    continue;
                const val element = mirrorOf(cell);
                if (element.isUndefined())
                    continue;
                cells.call<void>("push", element);
                node.cells.push_back(QAccessible::uniqueId(cell));
            }
            placeChildren(node.rows[r], cells);
            rows.call<void>("push", node.rows[r]);
        }
        placeChildren(node.element, rows);
    }

    // The object's name, value, description and states into its element, where they changed.
    void write(QAccessibleInterface *iface, Mirrored &node)
    {
        val &element = node.element;
        const QString name = iface->text(QAccessible::Name);
        const QString value = iface->text(QAccessible::Value);
        const bool textIsContent =
            node.kind == "button:" || node.kind == "span:" || node.kind == "div:gridcell";
        if (name != node.name) {
            if (textIsContent)
                element.set("textContent", string(name));
            else if (name.isEmpty())
                element.call<void>("removeAttribute", val("aria-label"));
            else
                element.call<void>("setAttribute", val("aria-label"), string(name));
            traceChange(node, "name", name);
            node.name = name;
        }
        if (value != node.value) {
            if (node.kind == "input:")
                element.set("value", string(value));
            traceChange(node, "value", value);
            node.value = value;
        }
        // A box's description is made of its texts (mirrorChildren), a grid's is its current
        // cell's, which carries it (describeCurrentCell); any other's is its own.
        const QString description = iface->text(QAccessible::Description);
        if (description != node.description) {
            const bool own = node.kind != "div:alertdialog" && node.kind != "div:grid";
            if (own && description.isEmpty())
                element.call<void>("removeAttribute", val("aria-description"));
            else if (own)
                element.call<void>("setAttribute", val("aria-description"), string(description));
            traceChange(node, "description", description);
            node.description = description;
        }
        if (node.kind == "div:grid")
            describeCurrentCell(iface, node);
        const unsigned states = statesOf(iface->state());
        if (states != node.states) {
            const unsigned was = node.states;
            element.set("hidden", bool(states & Hidden));
            if (states & Disabled)
                element.call<void>("setAttribute", val("aria-disabled"), val("true"));
            else
                element.call<void>("removeAttribute", val("aria-disabled"));
            if (states & Checkable)
                element.call<void>("setAttribute", val("aria-checked"),
                                   val(states & Checked ? "true" : "false"));
            if (node.kind == "input:")
                element.set("readOnly", bool(states & ReadOnly));
            if (node.kind == "div:gridcell")
                element.call<void>("setAttribute", val("aria-selected"),
                                   val(states & Selected ? "true" : "false"));
            if (states & Focusable)
                element.call<void>("setAttribute", val("tabindex"), val("-1"));
            else
                element.call<void>("removeAttribute", val("tabindex"));
            if (was != ~0u)
                traceChange(node, "states", QString::number(states, 2));
            node.states = states;
        }
    }

    // A grid describes its current cell (its place and text): the cell, which takes the page's
    // focus, carries the description, where a screen reader reads it as the focus arrives.
    void describeCurrentCell(QAccessibleInterface *iface, Mirrored &node)
    {
        QAccessible::Id current = 0;
        if (auto *view = qobject_cast<QAbstractItemView *>(iface->object()))
            if (view->currentIndex().isValid() && iface->tableInterface())
                if (QAccessibleInterface *cell = iface->tableInterface()->cellAt(
                        view->currentIndex().row(), view->currentIndex().column()))
                    current = QAccessible::uniqueId(cell);
        if (current != node.describedCell)
            if (auto was = nodes.find(node.describedCell); was != nodes.end())
                was->second.element.call<void>("removeAttribute", val("aria-description"));
        node.describedCell = current;
        if (auto cell = nodes.find(current); cell != nodes.end() && !node.description.isEmpty())
            cell->second.element.call<void>("setAttribute", val("aria-description"),
                                            string(node.description));
    }

    // With ?accessibility-trace in the page's address, a change of an object that no event told
    // of, found in a reading of the whole tree, goes to the console.
    void traceChange(const Mirrored &node, const char *what, const QString &now)
    {
        if (!trace || node.states == ~0u || evented.count(node.id))
            return;
        val::global("console").call<void>("debug", val("accessibility: " + node.kind + " "
                                                       + node.element["id"].as<std::string>() + " "
                                                       + what + " -> " + now.toStdString()));
    }

    // The object Qt has the keyboard focus on: the focused control, or the grid's current cell.
    static QAccessibleInterface *focusedInterface()
    {
        QWidget *widget = QApplication::focusWidget();
        if (!widget)
            return nullptr;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (iface && iface->tableInterface())
            if (auto *view = qobject_cast<QAbstractItemView *>(widget))
                if (view->currentIndex().isValid())
                    if (QAccessibleInterface *cell = iface->tableInterface()->cellAt(
                            view->currentIndex().row(), view->currentIndex().column()))
                        return cell;
        return iface;
    }

    // The page's focus follows Qt's, where the page's focus is on the program.
    void placeFocus()
    {
        QAccessibleInterface *iface = focusedInterface();
        if (!iface)
            return;
        auto found = nodes.find(QAccessible::uniqueId(iface));
        if (found == nodes.end())
            return;
        const val active = document()["activeElement"];
        const bool onProgram = active.isNull() || active == document()["body"]
                               || canvas.call<bool>("contains", active);
        if (!onProgram || active == found->second.element)
            return;
        placingFocus = true;
        val options = val::object();
        options.set("preventScroll", true);
        found->second.element.call<void>("focus", options);
        placingFocus = false;
    }

    // The page's focus moved by a screen reader: Qt's follows, and where Qt refuses it (a box is
    // open), the page's goes back to Qt's.
    void takeFocus(QAccessibleInterface *iface)
    {
        if (iface->role() == QAccessible::Cell) {
            QAccessibleInterface *table = iface->parent();
            auto *view = table ? qobject_cast<QAbstractItemView *>(table->object()) : nullptr;
            QAccessibleTableCellInterface *cell = iface->tableCellInterface();
            if (view && cell && view->isEnabled() && !QApplication::activeModalWidget()) {
                view->setFocus(Qt::OtherFocusReason);
                view->setCurrentIndex(view->model()->index(cell->rowIndex(), cell->columnIndex()));
            }
        } else if (auto *widget = qobject_cast<QWidget *>(iface->object())) {
            if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
                const QWidget *modal = QApplication::activeModalWidget();
                if (!modal || modal == widget->window())
                    widget->setFocus(Qt::OtherFocusReason);
            }
        }
        focusStale = true;
        schedule(false);
    }

    // A screen reader's activation: the control's own action, a button's press or an item's check.
    void activate(QAccessibleInterface *iface)
    {
        if (iface->role() == QAccessible::Cell) {
            takeFocus(iface);
            return;
        }
        QAccessibleActionInterface *actions = iface->actionInterface();
        if (!actions)
            return;
        const QStringList names = actions->actionNames();
        for (const QString &action :
             {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
              QAccessibleActionInterface::setFocusAction()})
            if (names.contains(action)) {
                actions->doAction(action);
                break;
            }
        schedule(true);
    }

    val canvas, root = val::undefined(), windows = val::undefined(), live = val::undefined();
    val placeChildren = val::undefined(), listener = val::undefined();
    std::unordered_map<QAccessible::Id, Mirrored> nodes;
    QString title;
    std::unordered_set<QAccessible::Id> changed, evented;
    std::vector<QString> told;
    unsigned long long generation = 0;
    bool scheduled = false, whole = false, focusStale = false, placingFocus = false, trace = false;
};

void pageEvent(val event)
{
    if (mirror)
        mirror->onPageEvent(std::move(event));
}

EMSCRIPTEN_BINDINGS(page_accessibility)
{
    emscripten::function("qtAccessibilityEvent", &pageEvent);
}

// Started with the application, once the platform is there; the mirror is built as the event
// loop runs, after the program has made its window.
void startPageAccessibility()
{
    QTimer::singleShot(0, qApp, [] {
        // The page's screen: the canvas Qt draws in, given to it as the screen's element or
        // made by it inside that element.
        const val screens = val::module_property("qtContainerElements");
        if (screens.isUndefined() || screens["length"].as<int>() == 0)
            return;
        val canvas = screens[0];
        if (canvas["tagName"].as<std::string>() != "CANVAS")
            canvas = canvas.call<val>("querySelector", val("canvas"));
        if (canvas.isNull())
            return;
        // Qt sends its accessibility events only where a platform's accessibility is active.
        if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration())
            if (QPlatformAccessibility *accessibility = platform->accessibility())
                accessibility->setActive(true);
        mirror = new PageMirror(canvas);
        mirror->setParent(qApp);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startPageAccessibility)
