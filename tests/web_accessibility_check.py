"""The page as a screen reader reads it: Chromium's accessibility tree, the tree screen readers
are given (DevTools' Accessibility.getFullAXTree), with the typical use driven by the keyboard
alone through the browser's own input.

    web_accessibility_check.py CHROMIUM URL PROFILE_DIR SCENARIO_STEPS LOG

Checks:
  - after load, every control shown is in the tree with its role and name, and nothing else is:
    the table of controls below, once in the default mode and once with the dimension fields
    shown; the mirror is drawn nowhere and takes no click;
  - Tab and Shift+Tab go through the controls in the window's tab order, and the page's focus
    is on the control Qt has focused, in a grid on its current cell, which carries the grid's
    description of it;
  - each command's text goes to the polite live region, after the product «Результат 2 на 2: 58
    64, 139 154.»;
  - a screen reader's own commands (focus, the default action, a value set) act on Qt's control;
  - 'abc' in n1 and «Ok!» show an alertdialog described by the conversion's message and the
    field's name, whose OK has the focus; Enter closes it and the focus is back on «Ok!».
Prints each step; exits 1 at the first failure, with the tree's focused part.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_cdp import Browser  # noqa: E402

browser_path, url, profile, steps, log_path = sys.argv[1:6]


def told(*args):
    """A text the program tells, as scenario_steps makes it."""
    out = subprocess.run([steps, "--message", *args], capture_output=True, text=True, timeout=30,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    if out.returncode != 0:
        fail("scenario_steps has no text %s" % " ".join(args))
    return out.stdout.rstrip("\n")


def fail(message):
    print("web_accessibility_check: FAIL: %s" % message, file=sys.stderr)
    sys.exit(1)


def note(message):
    print("web_accessibility_check: %s" % message, flush=True)


# Every control of the window, as a screen reader must find it: role and name, and where it
# shows. "data" rows show only with «введите данные» chosen, when the dimension fields are there.
CONTROLS = [
    # role          name                                       shows
    ("application", "Класс матрица", "always"),
    ("button", "Выполнить", "always"),
    ("button", "Выход", "always"),
    ("button", "Наследник", "always"),
    ("radiogroup", "Выберите режим", "always"),
    ("radio", "по умолчанию", "always"),
    ("radio", "введите данные", "always"),
    ("group", "Размерности матриц", "data"),
    ("StaticText", "1 матрица", "data"),
    ("StaticText", "2 матрица", "data"),
    ("StaticText", "Введите n1", "data"),
    ("StaticText", "Введите m1", "data"),
    ("StaticText", "Введите n2", "data"),
    ("StaticText", "Введите m2", "data"),
    ("textbox", "Введите n1", "data"),
    ("textbox", "Введите m1", "data"),
    ("textbox", "Введите n2", "data"),
    ("textbox", "Введите m2", "data"),
    ("button", "Заполнить/Очистить 1 матр", "always"),
    ("button", "Заполнить/Очистить 2 матр", "always"),
    ("button", "Ok!", "always"),
    ("textbox", "Элемент 1 матрицы", "always"),
    ("textbox", "Элемент 2 матрицы", "always"),
    ("grid", "1 матрица", "always"),
    ("grid", "2 матрица", "always"),
    ("group", "Результат", "always"),
    ("StaticText", "Размерность 1 матр.", "always"),
    ("StaticText", "Размерность 2 матр.", "always"),
    ("StaticText", "Итог сравнения", "always"),
    ("StaticText", "Введите номера  столбцов для сравнения", "always"),
    ("textbox", "Номер столбца 1 матрицы", "always"),
    ("textbox", "Номер столбца 2 матрицы", "always"),
    ("group", "Результат", "always"),
    ("grid", "Результат", "always"),
    ("radiogroup", "Выберите действие:", "always"),
    ("radio", "транспонирование матрицы", "always"),
    ("radio", "умножение", "always"),
]
# The roles a control is read by; a grid's rows and cells are checked apart.
CONTROL_ROLES = {"application", "button", "radiogroup", "radio", "group", "textbox", "grid",
                 "StaticText", "alertdialog", "checkbox"}

log = open(log_path, "w")
browser = Browser(profile, 1024, 768, log=log, url=url, binary=browser_path,
                  extra=["--kiosk", "--test-type", "--disable-default-apps", "--disable-extensions",
                         "--disable-features=Translate", "--force-renderer-accessibility", "--v=0"])
page = None


def controls_read():
    """The controls in the tree below the window, as (role, name), in the page's order."""
    found = []
    inside = None
    for role, name, props, depth, description, value in page.ax_tree():
        if role == "application":
            inside = depth
        elif inside is not None and depth <= inside:
            inside = None
        if inside is None or role not in CONTROL_ROLES:
            continue
        # A button's caption is its name: its text node is not a control of its own.
        if role == "StaticText" and found and found[-1][0] == "button" and found[-1][1] == name:
            continue
        found.append((role, name))
    return found


def check_controls(shown):
    want = sorted((role, name) for role, name, where in CONTROLS if where in shown)
    got = sorted(controls_read())
    if want != got:
        missing = [c for c in want if c not in got or want.count(c) > got.count(c)]
        extra = [c for c in got if c not in want or got.count(c) > want.count(c)]
        fail("the tree's controls are not the window's: missing %s, not expected %s"
             % (sorted(set(missing)), sorted(set(extra))))


def focused():
    """What the page's focus is on, as a screen reader names it: a control's name, or a cell's
    grid and text."""
    return page.evaluate("""(() => {
        const e = document.activeElement;
        if (!e || !e.closest('#qt-accessibility')) return 'outside the mirror: ' + (e && e.tagName);
        const grid = e.closest('[role=grid]');
        if (grid && grid !== e) return grid.getAttribute('aria-label') + ' / ' + e.textContent;
        return e.getAttribute('aria-label') || e.textContent;
    })()""")


def expect_focus(name, step):
    try:
        page.wait(step, lambda: focused() == name or focused().startswith(name + " / "), 10)
    except TimeoutError:
        fail("%s: the page's focus is on «%s», not on «%s»" % (step, focused(), name))


def live_text():
    return page.evaluate("document.getElementById('qt-announcements')?.textContent ?? ''")


def expect_told(text, step):
    try:
        page.wait(step, lambda: text in live_text(), 10)
    except TimeoutError:
        fail("%s: the live region holds «%s», not «%s»" % (step, live_text(), text))


def press(key, name=None, shift=False, step=None):
    page.key(key, shift=shift)
    if name is not None:
        expect_focus(name, step or "%s%s to «%s»" % ("Shift+" if shift else "", key, name))


try:
    started = time.monotonic()
    page = browser.page()
    page.call("Accessibility.enable")
    try:
        page.wait("the mirror", lambda: page.evaluate(
            "!!document.querySelector('#qt-accessibility [role=application] button')"), 90, 0.2)
    except TimeoutError:
        fail("no window in the page's accessibility tree within 90 s: %s"
             % [(r, n) for r, n, *_ in page.ax_tree()][:12])
    note("the window is in the accessibility tree %.1f s after the browser started"
         % (time.monotonic() - started))

    # --- every control, with its role and name ------------------------------------------------
    page.wait("the window's focus", lambda: focused() == "Выполнить", 20)
    check_controls({"always"})
    note("after load: %d controls with their roles and names, focus on «Выполнить»"
         % len(controls_read()))
    # Drawn nowhere: no box on the page, and a click on a control's place reaches the canvas.
    boxes = page.evaluate("document.getElementById('qt-accessibility').getClientRects().length")
    hit = page.evaluate("document.elementFromPoint(50 + 148 + 30, 142 + 496 + 12).id")
    if boxes != 0 or hit != "qtcanvas":
        fail("the mirror shows on the page (%s boxes) or takes the click (on «%s»)" % (boxes, hit))

    # --- the typical use, by the keyboard alone -----------------------------------------------
    press("Tab", "Выход")
    press("Tab", "Наследник")
    press("Tab", "по умолчанию")
    press("Down", "введите данные")
    expect_told(told("DimsFieldsShownText"), "«введите данные»")
    check_controls({"always", "data"})
    note("with «введите данные»: the dimension fields and their captions too")
    checked = page.evaluate("[...document.querySelectorAll('#qt-accessibility [role=radio]')]"
                            ".map(e => e.getAttribute('aria-label') + '=' + e.getAttribute('aria-checked'))")
    if "введите данные=true" not in checked or "по умолчанию=false" not in checked:
        fail("the mode's items are not checked as chosen: %s" % checked)
    for field, value in (("m2", "2"), ("n1", "2"), ("n2", "3"), ("m1", "3")):
        press("Tab", "Введите " + field, shift=True)
        page.type(value)
    def field_value(name):
        return page.evaluate("[...document.querySelectorAll('#qt-accessibility input')]"
                             ".find(e => e.getAttribute('aria-label') == '%s').value" % name)

    try:
        page.wait("the field's value", lambda: field_value("Введите m1") == "3", 5)
    except TimeoutError:
        fail("the field «Введите m1» reads «%s» after 3 was typed in it"
             % field_value("Введите m1"))
    for name in ("Введите n2", "Введите n1", "Введите m2", "введите данные",
                 "Заполнить/Очистить 1 матр", "Заполнить/Очистить 2 матр", "2 матрица", "Ok!"):
        press("Tab", name)
    press("Space")
    expect_told(told("GridSizesText", "2", "3", "3", "2"), "«Ok!»")
    for name in ("2 матрица", "Заполнить/Очистить 2 матр", "Заполнить/Очистить 1 матр"):
        press("Tab", name, shift=True)
    press("Space")
    expect_told(told("ClearedText", "1"), "«Заполнить/Очистить 1 матр»")
    for name in ("Заполнить/Очистить 2 матр", "2 матрица", "Ok!", "Элемент 1 матрицы"):
        press("Tab", name)

    def enter_values(values):
        for value, row, col in values:
            page.type(value)
            press("Enter")
            expect_told(told("StoredText", value, row, col), "Enter after %s" % value)

    enter_values([("1", "1", "1"), ("4", "2", "1"), ("2", "1", "2"), ("5", "2", "2"),
                  ("3", "1", "3"), ("6", "2", "3")])
    for name in ("Ok!", "2 матрица", "Заполнить/Очистить 2 матр"):
        press("Tab", name, shift=True)
    press("Space")
    expect_told(told("ClearedText", "2"), "«Заполнить/Очистить 2 матр»")
    for name in ("2 матрица", "Ok!", "Элемент 1 матрицы", "Элемент 2 матрицы"):
        press("Tab", name)
    enter_values([("7", "1", "1"), ("9", "2", "1"), ("11", "3", "1"), ("8", "1", "2"),
                  ("10", "2", "2"), ("12", "3", "2")])
    press("Tab", "Номер столбца 1 матрицы")
    page.type("1")
    press("Tab", "Номер столбца 2 матрицы")
    page.type("2")
    press("Tab", "Результат")
    press("Tab", "транспонирование матрицы")
    press("Down", "умножение")
    press("Tab", "1 матрица / 1")
    # The grid's description of its current cell is on the cell, which a screen reader reads.
    cell = told("CellText", "0", "0", "1")
    try:
        page.wait("the cell's description", lambda: page.evaluate(
            "document.activeElement.getAttribute('aria-description')") == cell, 5)
    except TimeoutError:
        fail("the current cell of «1 матрица» is described as «%s», not «%s»" % (page.evaluate(
            "document.activeElement.getAttribute('aria-description')"), cell))
    press("Down", "1 матрица / 4", step="Down in the grid of matrix 1")
    press("Up", "1 матрица / 1", step="Up in the grid of matrix 1")
    for name in ("Выполнить", "Выход", "Наследник"):
        press("Tab", name)
    press("Space")
    product = told("ResultText", "2", "2", "58", "64", "139", "154")
    expect_told(product, "«Наследник»")
    if live_text() != product:
        fail("the live region holds «%s» after «Наследник», not the product alone" % live_text())
    cells = page.evaluate("[...[...document.querySelectorAll('#qt-accessibility [role=grid]')]"
                          ".find(g => g.getAttribute('aria-label') == 'Результат')"
                          ".querySelectorAll('[role=gridcell]')].map(c => c.textContent)"
                          ".filter(Boolean).join(' ')")
    note("after «Наследник» the live region holds «%s»" % live_text())
    if cells != "58 64 139 154":
        fail("the product's grid reads «%s»" % cells)
    for name in ("Выход", "Выполнить"):
        press("Tab", name, shift=True)
    press("Space")
    expect_told(told("ComparisonText", "2", "3", "3", "2", told("ColumnsDifferText")),
                "«Выполнить»")

    # --- a screen reader's own commands ------------------------------------------------------
    # The page's focus moved by the screen reader takes Qt's with it: Tab goes on from there.
    page.evaluate("[...document.querySelectorAll('#qt-accessibility button')]"
                  ".find(e => e.textContent == 'Заполнить/Очистить 1 матр').focus()")
    press("Tab", "Заполнить/Очистить 2 матр", step="Tab after the screen reader's focus moved")
    # Its default action on an item checks it in Qt: the action's field for the matrix to
    # transpose shows.
    page.evaluate("[...document.querySelectorAll('#qt-accessibility [role=radio]')]"
                  ".find(e => e.getAttribute('aria-label') == 'транспонирование матрицы').click()")
    page.wait("the transpose item checked", lambda: page.evaluate(
        "!![...document.querySelectorAll('#qt-accessibility input')]"
        ".find(e => e.getAttribute('aria-label') == 'Номер транспонируемой матрицы' && !e.hidden)"),
        10)
    # A value it sets goes into Qt's field, and its activation of a button presses it: «Наследник»
    # transposes matrix 2 now.
    page.evaluate("""(() => { const e = [...document.querySelectorAll('#qt-accessibility input')]
        .find(e => e.getAttribute('aria-label') == 'Номер транспонируемой матрицы');
        e.value = '2'; e.dispatchEvent(new Event('input', {bubbles: true})); })()""")
    page.evaluate("[...document.querySelectorAll('#qt-accessibility button')]"
                  ".find(e => e.textContent == 'Наследник').click()")
    expect_told(told("ResultText", "2", "3", "7", "9", "11", "8", "10", "12"),
                "the screen reader's activation of «Наследник» with 2 set as the matrix to transpose")
    note("the screen reader's focus, activation and value reach Qt's controls")

    # --- the error box ----------------------------------------------------------------------
    page.evaluate("[...document.querySelectorAll('#qt-accessibility [role=radio]')]"
                  ".find(e => e.getAttribute('aria-label') == 'умножение').click()")
    page.evaluate("[...document.querySelectorAll('#qt-accessibility input')]"
                  ".find(e => e.getAttribute('aria-label') == 'Введите n1').focus()")
    expect_focus("Введите n1", "the screen reader's focus on «Введите n1»")
    page.key("a", ctrl=True)
    page.type("abc")
    for name in ("Введите m2", "введите данные", "Заполнить/Очистить 1 матр",
                 "Заполнить/Очистить 2 матр", "2 матрица", "Ok!"):
        press("Tab", name)
    press("Space")
    message, field = told("NotAnIntegerMessage", "abc"), told("BadFieldText", "Введите n1")

    def alert():
        for role, name, props, depth, description, value in page.ax_tree():
            if role == "alertdialog":
                return name, description, props
        return None

    try:
        name, description, props = page.wait("the error box", alert, 10)
    except TimeoutError:
        fail("no alertdialog after «Ok!» with abc in n1")
    if message not in description or field not in description:
        fail("the error box is described as «%s», not by «%s» and «%s»" % (description, message,
                                                                           field))
    if not props.get("modal"):
        fail("the error box is not modal in the tree")
    expect_focus("OK", "the error box's focus")
    note("the error box: alertdialog «%s», described «%s», focus on OK" % (name, description))
    press("Enter")
    page.wait("the error box closed", lambda: alert() is None, 10)
    expect_focus("Ok!", "the error box closed")
    note("passed in %.1f s" % (time.monotonic() - started))
except TimeoutError as error:
    fail("no answer in time: %s" % error)
finally:
    if page is not None and os.environ.get("WEB_ACCESSIBILITY_TREE"):
        with open(os.environ["WEB_ACCESSIBILITY_TREE"], "w") as tree:
            for role, name, props, depth, description, value in page.ax_tree():
                tree.write("%s%s %r %r %r\n" % ("  " * depth, role, name, value, description))
    browser.close()
