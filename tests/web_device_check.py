"""The program's web page in Chromium on the devices and in the ways a desktop check does not
try, through Chromium's DevTools protocol (web_cdp.py) on the X display given ($DISPLAY):

  end       «Выход» and the frame's × end the program: the page says so and offers a new start,
            which shows the window again; a mouse click on a field leaves the keyboard alone
  file      index.html opened as a file says in one line that it must be served, and how; the
            zip holds a README with that command
  offline   the manifest and the service worker: no installability error, a reload with the
            server stopped shows the window, and a new build replaces the old on the next visit
  revisit   the times of the first and the second visit to the window, on a fresh profile,
            over a network of 20 Mbit/s (Chromium's emulation; REVISIT_NETWORK=local for the
            files as this machine serves them), of the page and, where it is built, of the
            plain form of bench/web-plain; medians of three rounds: the second visit must be
            at least twice as fast as the first
  touch     a tablet (820 × 1180, ratio 2, touch): the typical use by taps alone, with the text
            sent as an on-screen keyboard sends it; the page's text input over the field, for
            numbers; Backspace, a text of several characters with an emoji, a line break
            and a paste of two lines
  phone     a phone (390 × 844, ratio 3, touch): the whole window in view, and a box's OK
            found on the screen and tapped
  rotate    the phone turned on its side (844 × 390) and back, with entries in n1 and n2: the
            window drawn as in a page loaded on its side with the same entries, and as before
            once upright again
  resize    the same for a desktop browser's view made smaller than the page (700 × 560 after
            1024 × 800) and larger again

    tests/web_device_check.py CASE PAGE_DIR SCENARIO_STEPS SHOTS_DIR

It serves the page on 127.0.0.1 itself. Every wait has a time limit; it ends the browser and
the server it started. It prints what it measured and ends with status 1 and the reason where
a check fails.
"""

import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_page import Server  # noqa: E402
from web_cdp import Browser, CheckFailure  # noqa: E402

# The client area's corner of the window at its designed place, in the page's CSS pixels.
CLIENT_X, CLIENT_Y = 50, 142
# A point of the window's title bar, left of its caption.
TITLE_BAR = (56, 128)


def note(text):
    print("web_device_check: %s: %s" % (case, text), flush=True)


def steps_tool(*args):
    out = subprocess.run([steps, *args], env={**os.environ, "QT_QPA_PLATFORM": "offscreen"},
                         capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        raise CheckFailure("scenario_steps %s failed" % " ".join(args))
    return out.stdout


def point(name):
    x, y = map(int, steps_tool("--point", name).split())
    return CLIENT_X + x, CLIENT_Y + y


def box(name, *more):
    x, y, w, h = map(int, steps_tool("--box" if not more else "--cell", name, *more).split())
    return CLIENT_X + x, CLIENT_Y + y, w, h


def pixel(page, x, y):
    """The colour of one CSS pixel of the page's view as (R, G, B), from a 1 × 1 screenshot."""
    import base64
    data = page.call("Page.captureScreenshot", format="png",
                     clip={"x": x, "y": y, "width": 1, "height": 1, "scale": 1})["data"]
    png = base64.b64decode(data)
    at, chunks = 8, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        if kind == b"IDAT":
            chunks += png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            colour_type = png[at + 8 + 9]
        at += 12 + length
    raw = zlib.decompress(chunks)
    # One row: the filter byte (none for the first row's first pixel: it has nothing left or
    # above it, so every filter leaves it as it is) and then the pixel.
    return tuple(raw[1:4]) if colour_type in (2, 6) else (raw[1],) * 3


def window_drawn(page):
    """The window's title bar is drawn: Qt's frame blue, not the page's grey."""
    r, g, b = pixel(page, *TITLE_BAR)
    return b > 150 and r < 120


def ocr(png, left, top, width, height, scale, whitelist=None, mode=6):
    """The text in a part of a screenshot (CSS pixels, the screenshot at SCALE device pixels a
    CSS pixel), as tesseract reads it."""
    crop = os.path.join(work, "ocr.png")
    subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (round(width * scale), round(height * scale),
                    round(left * scale), round(top * scale)), "+repage", "-colorspace", "Gray",
                    "-resize", "%d%%" % (400 / scale), "-bordercolor", "white", "-border", "20",
                    crop], check=True, timeout=30)
    args = ["tesseract", crop, "-", "--psm", str(mode)]
    args += ["-c", "tessedit_char_whitelist=" + whitelist] if whitelist else ["-l", "rus+eng"]
    out = subprocess.run(args, capture_output=True, text=True, timeout=60)
    return " ".join(out.stdout.split())


def ocr_words(png):
    """Each word tesseract finds in a whole screenshot, with its box in the screenshot's pixels."""
    out = subprocess.run(["tesseract", png, "-", "--psm", "11", "-l", "rus+eng", "tsv"],
                         capture_output=True, text=True, timeout=60)
    words = []
    for line in out.stdout.splitlines()[1:]:
        field = line.split("\t")
        if len(field) == 12 and field[11].strip():
            words.append((field[11].strip(), *map(int, field[6:10])))
    return words


def open_browser(name, width=1024, height=900, extra=()):
    profile = os.path.join(work, "profile-" + name)
    log = open(os.path.join(work, "browser-%s.log" % name), "w")
    browser = Browser(profile, width, height, extra=extra, log=log)
    opened.append(browser)
    page = browser.page()
    page.call("Page.enable")
    page.call("Runtime.enable")
    return browser, page


def wait_window(page, seconds=90):
    page.wait_for(lambda: window_drawn(page), seconds, "the window did not show in %d s" % seconds, 0.1)


def click(page, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
    time.sleep(0.3)


def scale_of(page):
    return page.js("window.visualViewport ? visualViewport.scale : 1") or 1


def tap(page, x, y):
    """A tap at a point of the page (its CSS pixels, as the protocol takes them at any scale),
    as a finger gives it."""
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    time.sleep(0.05)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.4)


def virtual_key(page, key, code):
    """A key as an on-screen keyboard sends the ones it names (Enter, Backspace)."""
    for kind in ("rawKeyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                  windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
    time.sleep(0.2)


def read_product(page, shot_name, scale):
    png = page.screenshot(os.path.join(shots, shot_name))
    cells = []
    for col, row in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x, y, w, h = box("StringGrid3", str(col), str(row))
        cells.append(ocr(png, x + 2, y + 2, w - 4, h - 4, scale, "-0123456789", 7))
    return cells


def check_end():
    browser, page = open_browser("end")
    page.call("Page.navigate", url=server.url())
    wait_window(page)
    # A mouse click on a field brings up no on-screen keyboard: the browser's focus stays on the
    # canvas, or on the field's element in the canvas's accessibility mirror, which follows Qt's.
    click(page, *point("Edit4"))
    focused = page.js("(function(e){ return e && (e.id === 'qtcanvas' || "
                      "(e.closest('#qtcanvas') && e.hasAttribute('data-qa'))) ? 'canvas' "
                      ": (e ? e.tagName + '#' + e.id : 'none'); })(document.activeElement)")
    if focused != "canvas":
        raise CheckFailure("a mouse click on a field gave the browser's focus to \"%s\", not the canvas" % focused)
    note("a mouse click on a field leaves the browser's focus on the canvas")
    for way, at in (("«Выход»", point("Button2")), ("the frame's ×", None)):
        if at is None:
            # The close button at the right end of the frame's title bar.
            at = (46 + 829 - 14, 128)
        click(page, *at)
        said = lambda: page.js("getComputedStyle(document.getElementById('problem')).display !== 'none'"
                               " && document.getElementById('problem').textContent")
        page.wait_for(lambda: said() and "завершена" in said(), 10,
                      "after %s the page does not say that the program has ended (it shows: %r)" % (way, said()))
        page.screenshot(os.path.join(shots, "end-%s.png" % ("exit" if at != (861, 128) else "close")))
        if page.js("getComputedStyle(document.getElementById('qtcanvas')).display") != "none":
            raise CheckFailure("after %s the window is still on the page" % way)
        note("after %s the page says: %s" % (way, said()))
        # Its button starts the program again.
        rect = page.js("(function(){var r=document.getElementById('again').getBoundingClientRect();"
                       "return [r.left+r.width/2, r.top+r.height/2]})()")
        if not rect:
            raise CheckFailure("after %s the page offers no button to start again" % way)
        click(page, *rect)
        page.wait_for(lambda: page.js("document.readyState") == "complete", 20, "the page did not load again")
        wait_window(page)
        note("«Запустить снова» showed the window again")


def check_file():
    browser, page = open_browser("file")
    page.call("Page.navigate", url="file://" + os.path.abspath(page_dir) + "/index.html")
    said = lambda: page.js("document.getElementById('problem').textContent") or ""
    page.wait_for(lambda: "python3 -m http.server" in said(), 20,
                  "opened as a file, the page does not say how to serve it (it shows: %r)" % said())
    page.screenshot(os.path.join(shots, "file.png"))
    if "веб-сервер" not in said() or "Failed to fetch" in said():
        raise CheckFailure("opened as a file, the page says: %r" % said())
    note("opened as a file the page says: %s" % said())
    zips = glob.glob(os.path.join(os.path.dirname(os.path.abspath(page_dir)), "matrix-class-web-*.zip"))
    if not zips:
        raise CheckFailure("no zip of the page beside %s" % page_dir)
    with zipfile.ZipFile(zips[0]) as archive:
        names = [n for n in archive.namelist() if n.endswith("/README.txt") and n.count("/") == 1]
        if not names:
            raise CheckFailure("%s holds no README.txt beside index.html" % os.path.basename(zips[0]))
        readme = archive.read(names[0]).decode("utf-8")
    if "python3 -m http.server" not in readme or "веб-сервер" not in readme:
        raise CheckFailure("the zip's README does not give the command that serves the page")
    note("the zip's %s gives the command" % names[0])


def build_of(page):
    """The build whose program the page fetched."""
    names = page.js("performance.getEntriesByType('resource').map(function(e){return e.name})") or []
    found = [re.search(r"Project1\.wasm\?build=(\w+)", n) for n in names]
    found = [f.group(1) for f in found if f]
    return found[-1] if found else None


def check_offline():
    # A copy of the page, so that a new build can be put in its place.
    served = os.path.join(work, "served")
    shutil.copytree(page_dir, served)
    global server
    server.stop()
    server = Server(served)
    browser, page = open_browser("offline")
    page.call("Page.navigate", url=server.url())
    wait_window(page)
    errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
    page.wait_for(lambda: page.js("navigator.serviceWorker && navigator.serviceWorker.ready.then("
                                  "function(r){return !!r.active})"), 30, "no service worker became active")
    page.wait_for(lambda: not page.call("Page.getInstallabilityErrors")["installabilityErrors"], 30,
                  "Chromium finds the page not installable: %s" %
                  [e.get("errorId") for e in page.call("Page.getInstallabilityErrors")["installabilityErrors"]])
    manifest = page.call("Page.getAppManifest")
    if manifest.get("errors"):
        raise CheckFailure("the manifest has errors: %s" % manifest["errors"])
    note("no installability error (before the worker: %s)" % [e.get("errorId") for e in errors])
    first = build_of(page)
    page.wait_for(lambda: page.js("caches.keys().then(function(k){return k.indexOf('matrix-class-%s') >= 0})" % first),
                  30, "the service worker keeps no files of build %s" % first)
    # The server gone: a reload shows the window.
    server.stop()
    page.call("Page.reload", ignoreCache=False)
    time.sleep(1)
    wait_window(page, 60)
    page.screenshot(os.path.join(shots, "offline.png"))
    note("with the server stopped, a reload showed the window")
    # A new build in the page's place: its files under a new name, as tools/web-build.sh gives
    # them. The next visit runs the new one, and the old build's files go.
    new = "0" * 12 if first != "0" * 12 else "1" * 12
    for name in ("index.html", "sw.js"):
        path = os.path.join(served, name)
        with open(path) as f:
            text = f.read()
        with open(path, "w") as f:
            f.write(text.replace(first, new))
    server.start()
    page.call("Page.navigate", url=server.url())
    wait_window(page)
    if build_of(page) != new:
        raise CheckFailure("after an update the page ran build %s, not the new %s" % (build_of(page), new))
    page.wait_for(lambda: page.js("caches.keys().then(function(k){return k.join(' ')})") == "matrix-class-" + new,
                  30, "after an update the caches hold %s, not the new build's alone" %
                  page.js("caches.keys().then(function(k){return k.join(' ')})"))
    note("the next visit after an update ran the new build, and only its files are kept")


# Timed in the page on each visit: the compilation of the module and its instantiation, as
# Qt's loader asks for them (WebAssembly.compileStreaming, then instantiate).
VISIT_TIMER = """(function () {
  var times = window.matrixVisit = {};
  function timed(name, original) {
    return function () {
      var began = performance.now();
      return original.apply(WebAssembly, arguments).then(function (result) {
        times[name] = [began, performance.now()];
        return result;
      });
    };
  }
  if (window.WebAssembly) {
    WebAssembly.compileStreaming = timed("compile", WebAssembly.compileStreaming);
    WebAssembly.instantiate = timed("instantiate", WebAssembly.instantiate);
  }
})();"""

# What one visit took, in ms from the navigation's start: the window shown (the page's mark,
# two frames after the canvas is shown), the module's response over (and whether the service
# worker gave it), its compilation and instantiation.
VISIT_RECORD = """(function () {
  var shown = performance.getEntriesByName("matrix-class-shown")[0];
  if (!shown) return null;
  var wasm = performance.getEntriesByType("resource").filter(function (e) {
    return /Project1\\.wasm/.test(e.name); })[0];
  var t = window.matrixVisit || {};
  return { shown: shown.startTime, wasmStart: wasm ? wasm.startTime : null,
           wasmEnd: wasm ? wasm.responseEnd : null, byWorker: wasm ? wasm.workerStart > 0 : null,
           compile: t.compile ? t.compile[1] - t.compile[0] : null,
           compileEnd: t.compile ? t.compile[1] : null,
           instantiate: t.instantiate ? t.instantiate[1] - t.instantiate[0] : null };
})()"""

# A network between the page's server and the browser as a school's may be: 20 Mbit/s down,
# 20 ms each way. REVISIT_NETWORK=local leaves the files served from this machine as they are.
NETWORK = {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8,
           "uploadThroughput": 5e6 / 8}


def visits(folder, name, count, network):
    """COUNT visits to the page in FOLDER on a fresh profile, 8 s apart, each from about:blank."""
    there = Server(folder)
    extra = os.environ.get("REVISIT_BROWSER_FLAGS", "").split()
    browser, page = open_browser("revisit-" + name, extra=extra)
    records = []
    try:
        page.call("Page.addScriptToEvaluateOnNewDocument", source=VISIT_TIMER)
        if network:
            page.call("Network.enable")
            page.call("Network.emulateNetworkConditions", **NETWORK)
        for visit in range(count):
            page.call("Page.navigate", url="about:blank")
            time.sleep(0.5)
            page.call("Page.navigate", url=there.url())
            page.wait_for(lambda: page.js(VISIT_RECORD), 120, "the window did not show in 120 s")
            records.append(page.js(VISIT_RECORD))
            # The service worker keeps the files once the window is shown, and the browser its
            # compiled code once it has compiled the module fully, in the background.
            if visit + 1 < count:
                time.sleep(8)
    finally:
        browser.close()
        opened.remove(browser)
        there.stop()
    return records


def check_revisit():
    """The program's page and the plain form's (bench/web-plain, where tools/web-build.sh
    --plain has put it beside the page, in plain/), each on a fresh profile, visited
    REVISIT_VISITS (2) times, in turn, REVISIT_ROUNDS (3) times; the medians of each visit's
    time to the window. The second visit must take at most half the first's. The plain form is
    the measure of what Qt's web platform takes alone."""
    network = os.environ.get("REVISIT_NETWORK", "school") != "local"
    rounds = int(os.environ.get("REVISIT_ROUNDS", "3"))
    count = int(os.environ.get("REVISIT_VISITS", "2"))
    plain = os.path.join(os.path.dirname(os.path.abspath(page_dir)), "plain")
    pages = [("program", page_dir)] + ([("plain", plain)] if os.path.isdir(plain) else [])
    note("over %s" % ("a network of 20 Mbit/s and 40 ms" if network else "this machine's own server"))
    got = {name: [] for name, _ in pages}
    for round_ in range(rounds):
        for name, folder in pages:
            records = visits(folder, name, count, network)
            got[name].append(records)
            note("round %d, %s: %s" % (round_ + 1, name, "; ".join(
                "visit %d: shown %.0f ms (module fetched %s–%s ms%s, compiled in %s ms, "
                "instantiated in %s ms)" % (
                    i + 1, r["shown"], fmt(r["wasmStart"]), fmt(r["wasmEnd"]),
                    ", by the worker" if r["byWorker"] else "", fmt(r["compile"]),
                    fmt(r["instantiate"])) for i, r in enumerate(records))))
    median = lambda values: sorted(values)[len(values) // 2]
    for name, _ in pages:
        shown = [median([records[i]["shown"] for records in got[name]]) for i in range(count)]
        compiled = [median([records[i]["compile"] or 0 for records in got[name]]) for i in range(count)]
        note("%s, medians of %d rounds: %s; the second %.1f times as fast as the first" % (
            name, rounds, ", ".join("visit %d %.0f ms (compiled in %.0f ms)" % (i + 1, shown[i], compiled[i])
                                    for i in range(count)), shown[0] / shown[1]))
        if name == "program":
            program = shown
    if program[0] < 2 * program[1]:
        raise CheckFailure("the second visit took %.0f ms, the first %.0f ms: not twice as fast" %
                           (program[1], program[0]))


def fmt(value):
    return "?" if value is None else "%.0f" % value


def emulate(page, width, height, ratio, agent, orientation=None):
    turn = {"screenOrientation": {"type": orientation[0], "angle": orientation[1]}} if orientation else {}
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=ratio, mobile=True, screenWidth=width, screenHeight=height, **turn)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Emulation.setUserAgentOverride", userAgent=agent)


IPAD = ("Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
        "Version/17.0 Mobile/15E148 Safari/604.1")
PHONE = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/120.0 Mobile Safari/537.36")


def input_state(page):
    return page.js("(function(){var e=document.activeElement; if(!e||e.id!=='touch-keyboard-input') return null;"
                   "var r=e.getBoundingClientRect(), v=window.visualViewport;"
                   "return {mode:e.getAttribute('inputmode'), x:r.left+scrollX, y:r.top+scrollY, w:r.width,"
                   " h:r.height, sx:scrollX, sy:scrollY}})()")


def check_touch():
    browser, page = open_browser("touch", 900, 1000)
    emulate(page, 820, 1180, 2, IPAD)
    # The page may write the clipboard, for a paste of a text put there.
    browser.call("Browser.grantPermissions", origin="http://127.0.0.1:%d" % server.port,
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.call("Page.navigate", url=server.url())
    wait_window(page)
    # The entry field's own input, over the field, for numbers; the page does not move.
    tap(page, *point("RadioGroup1Item1"))
    before = page.js("[scrollX, scrollY]")
    tap(page, *point("Edit1"))
    state = input_state(page)
    if not state:
        raise CheckFailure("a tap on n1 gave the browser no text input to focus (its focus: %s)" %
                           page.js("document.activeElement && document.activeElement.tagName"))
    fx, fy, fw, fh = box("Edit1")
    if state["mode"] != "numeric" or abs(state["x"] - fx) > 2 or abs(state["y"] - fy) > 2 or abs(state["w"] - fw) > 2:
        raise CheckFailure("the text input is %s, not numeric over n1 at %d, %d, %d wide" % (state, fx, fy, fw))
    if page.js("[scrollX, scrollY]") != before:
        raise CheckFailure("the page moved from %s to %s as the field took the focus" % (before, page.js("[scrollX, scrollY]")))
    note("a tap on n1 focuses a numeric input over it; the page stays where it was")
    # Several characters at once, one of them an emoji (two UTF-16 units), which Backspace
    # takes away whole, as on the desktop: n1 then holds «2».
    page.call("Input.insertText", text="2\U0001F600")
    virtual_key(page, "Backspace", 8)
    # The typical use by taps alone; the fields are empty, so nothing needs selecting.
    skip_n1 = True
    # The first value of matrix 1 comes with a line break in the text, which is Enter; the
    # first of matrix 2 is pasted as two lines, of which the field takes the first.
    broken_line = skip_return = pasted = False
    for line in steps_tool().splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "click":
            x, y = map(int, rest.split())
            if (CLIENT_X + x, CLIENT_Y + y) == point("Edit1") and skip_n1:
                continue
            tap(page, CLIENT_X + x, CLIENT_Y + y)
        elif kind == "type":
            if skip_n1:
                # n1 already holds «2»: the first text typed is for it.
                skip_n1 = False
                continue
            if not broken_line and rest == "1":
                page.call("Input.insertText", text="1\n")
                broken_line = True
                skip_return = True
            elif not pasted and rest == "7":
                if page.js("navigator.clipboard.writeText('7\\n999').then(function(){return 1})") != 1:
                    raise CheckFailure("the page could not put a text on the clipboard")
                for kind in ("rawKeyDown", "keyUp"):
                    page.call("Input.dispatchKeyEvent", type=kind, key="v", code="KeyV", modifiers=2,
                              windowsVirtualKeyCode=86, commands=["paste"] if kind == "rawKeyDown" else [])
                pasted = True
            else:
                page.call("Input.insertText", text=rest)
            time.sleep(0.15)
        elif kind == "key" and rest == "Return":
            if skip_return:
                skip_return = False
                continue
            virtual_key(page, "Enter", 13)
        elif kind == "key" and rest != "ctrl+a":
            raise CheckFailure("the typical use has a key %s no on-screen keyboard has" % rest)
    time.sleep(1)
    product = read_product(page, "touch-typical.png", 2 * scale_of(page))
    note("the result grid reads: %s" % " ".join(product))
    if product != ["58", "64", "139", "154"]:
        raise CheckFailure("by touch the product reads %s, not 58 64 / 139 154" % product)
    # Leaving the fields for a button lets the keyboard go.
    tap(page, *point("Button3"))
    if input_state(page):
        raise CheckFailure("after a tap on a button the text input keeps the browser's focus")
    note("a tap on a button lets the text input go")


def check_phone():
    browser, page = open_browser("phone", 500, 900)
    emulate(page, 390, 844, 3, PHONE)
    page.call("Page.navigate", url=server.url())
    page.wait_for(lambda: page.js("document.readyState") == "complete", 30, "the page did not load")
    # The title bar's point, at the page's scale.
    time.sleep(1)
    s = scale_of(page)
    wait_window(page)
    right = (46 + 829) * s
    note("the page's scale is %.3f: the window's right edge at %.0f of 390 CSS pixels" % (s, right))
    if right > 390:
        raise CheckFailure("the window's right edge is at %.0f, past the phone's 390 pixels" % right)
    tap(page, *point("RadioGroup1Item1"))
    tap(page, *point("Button6"))
    time.sleep(1)
    png = page.screenshot(os.path.join(shots, "phone-box.png"))
    words = ocr_words(png)
    oks = [w for w in words if re.fullmatch(r"\W*[O0]K\W*", w[0])]
    said = " ".join(w[0] for w in words)
    if "valid" not in said or not oks:
        raise CheckFailure("on the phone no box with its OK is in view (OCR: %s)" % said)
    word, left, top, width, height = oks[-1]
    # The screenshot is in device pixels: 3 a CSS pixel of the view, at the page's scale.
    vx, vy = (left + width / 2) / (3 * s), (top + height / 2) / (3 * s)
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": vx, "y": vy}])
    time.sleep(0.05)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(1)
    after = " ".join(w[0] for w in ocr_words(page.screenshot(os.path.join(shots, "phone-after.png"))))
    if "valid" in after:
        raise CheckFailure("the box's OK tapped on the phone, the box is still there (OCR: %s)" % after)
    note("the error box's OK was in view (at %.0f, %.0f of the page) and a tap closed the box" % (vx, vy))


def differing_share(a, b):
    """The share of the pixels of two screenshots of one size that differ beyond a small fuzz."""
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "12%", a, b, "null:"],
                         capture_output=True, text=True, timeout=60)
    if out.returncode not in (0, 1):
        raise CheckFailure("compare could not weigh %s against %s: %s" % (a, b, out.stderr.strip()))
    size = subprocess.run(["identify", "-format", "%w %h", a], capture_output=True, text=True,
                          timeout=30, check=True).stdout.split()
    return float(out.stderr.split()[0]) / (int(size[0]) * int(size[1]))


# Two entries, then the focus on an item of the action, so that no text cursor blinks in the
# screenshots: n1 and n2 keep what was typed in them, as the window draws them.
ENTRIES = (("Edit1", "12"), ("Edit2", "3"))


def enter(page, touch):
    """The entries typed: by taps and an on-screen keyboard's text, or by clicks and keys."""
    press = tap if touch else click
    press(page, *point("RadioGroup1Item1"))
    for field, text in ENTRIES:
        press(page, *point(field))
        if touch:
            page.call("Input.insertText", text=text)
        else:
            for digit in text:
                for kind in ("keyDown", "keyUp"):
                    page.call("Input.dispatchKeyEvent", type=kind, key=digit, code="Digit" + digit,
                              text=digit if kind == "keyDown" else "",
                              windowsVirtualKeyCode=ord(digit), nativeVirtualKeyCode=ord(digit))
                time.sleep(0.05)
        time.sleep(0.2)
    press(page, *point("RadioGroup1Item1"))
    time.sleep(0.5)


def entries_shown(page, png):
    """What OCR reads in the entries' fields in a screenshot of the whole view."""
    width = int(subprocess.run(["identify", "-format", "%w", png], capture_output=True, text=True,
                               timeout=30, check=True).stdout)
    scale = width / page.js("window.innerWidth")
    read = []
    for field, _ in ENTRIES:
        x, y, w, h = box(field)
        read.append(ocr(png, x + 2, y + 2, w - 4, h - 4, scale, "0123456789", 7))
    return read


def view_shot(page, name):
    page.js("window.scrollTo(0, 0)")
    time.sleep(1)
    return page.screenshot(os.path.join(shots, name))


def turned(name, before, after, touch):
    """The window through a change of the view's size (BEFORE to AFTER, each an emulate() of
    the view) with entries in its fields: drawn as a page loaded at the new size with the same
    entries, and drawn as before once the old size is back."""
    browser, page = open_browser(name, 1100, 1000)
    before(page)
    page.call("Page.navigate", url=server.url())
    wait_window(page)
    enter(page, touch)
    first = view_shot(page, name + "-1-before.png")
    # After each change a tap or a click on the item already chosen, which draws a part of the
    # window anew, as a user's next touch does.
    press = tap if touch else click
    after(page)
    time.sleep(1)
    press(page, *point("RadioGroup1Item1"))
    changed = view_shot(page, name + "-2-after.png")
    before(page)
    time.sleep(1)
    press(page, *point("RadioGroup1Item1"))
    back = view_shot(page, name + "-3-back.png")
    # The same entries in a page loaded at the new size.
    fresh_browser, fresh = open_browser(name + "-fresh", 1100, 1000)
    after(fresh)
    fresh.call("Page.navigate", url=server.url())
    wait_window(fresh)
    enter(fresh, touch)
    press(fresh, *point("RadioGroup1Item1"))
    reference = view_shot(fresh, name + "-4-fresh.png")
    # Nothing typed is lost: OCR reads the entries in each view.
    wanted = [text for _, text in ENTRIES]
    # (The page loaded at the new size has its view's width.)
    for what, shot, at in (("before the change", first, page), ("after the change", changed, fresh),
                           ("back at the first size", back, page)):
        read = entries_shown(at, shot)
        note("%s n1 and m1 read %s" % (what, read))
        if read != wanted:
            raise CheckFailure("%s n1 and m1 read %s, not the %s entered (%s)" %
                               (what, read, wanted, os.path.basename(shot)))
    for what, shot, against in (("after the change", changed, reference),
                                ("back at the first size", back, first)):
        share = differing_share(shot, against)
        note("%s %.2f %% of the view differs from %s" %
             (what, 100 * share, os.path.basename(against)))
        if share > 0.005:
            raise CheckFailure("%s the window is not drawn as %s: %.1f %% of the view differs "
                               "(%s)" % (what, os.path.basename(against), 100 * share,
                                         os.path.basename(shot)))


def check_rotate():
    # A phone turned on its side and back. The entries are there as typed, drawn whole.
    portrait = lambda page: emulate(page, 390, 844, 3, PHONE, ("portraitPrimary", 0))
    landscape = lambda page: emulate(page, 844, 390, 3, PHONE, ("landscapePrimary", 90))
    turned("rotate", portrait, landscape, True)


def check_resize():
    # A desktop browser's window made smaller than the page and larger again.
    large = lambda page: page.call("Emulation.setDeviceMetricsOverride", width=1024, height=800,
                                   deviceScaleFactor=1, mobile=False)
    small = lambda page: page.call("Emulation.setDeviceMetricsOverride", width=700, height=560,
                                   deviceScaleFactor=1, mobile=False)
    turned("resize", large, small, False)


if __name__ == "__main__":
    case, page_dir, steps, shots = sys.argv[1:]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="web-device-")
    opened = []
    server = Server(page_dir)
    status = 0
    try:
        {"end": check_end, "file": check_file, "offline": check_offline, "revisit": check_revisit,
         "touch": check_touch, "phone": check_phone, "rotate": check_rotate,
         "resize": check_resize}[case]()
        note("passed")
    except (CheckFailure, subprocess.TimeoutExpired) as failure:
        print("web_device_check: %s: FAIL: %s" % (case, failure), file=sys.stderr, flush=True)
        for log in glob.glob(os.path.join(work, "browser-*.log")):
            with open(log, errors="replace") as f:
                lines = [l for l in f if "CONSOLE" in l or "Uncaught" in l][-15:]
            sys.stderr.writelines(lines)
        status = 1
    finally:
        for browser in opened:
            browser.close()
        try:
            server.stop()
        except Exception:
            pass
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)
