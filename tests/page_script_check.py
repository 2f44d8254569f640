"""The web page's own script, without the program: the page's folder as it is in the source
(index.html with device.js), with a stand-in for Qt's loader (tests/page_stand_in/qtloader.js)
and stand-in program files, served on 127.0.0.1 and opened in Chromium, headless, through its
DevTools protocol (web_cdp.py). It tries, in one browser and then in two that lack something:

  loading     the loading line before the program's files are asked for;
  progress    the .wasm fetched slowly: the progress line counts the megabytes that came of
              the program's size, and the bar with them, to the whole; the files asked for by
              the build's name; the loader's downloading states leave the line as it is;
              the same with the size left out of index.html, from the server's length
  starting    the loader compiling: the starting line, the bar without a value
  shown       the program's start: the line and the bar gone, the canvas shown with the
              focus, the page told
  end         the program's end, from the loader and from the program's own event: the end
              line and its button, with the focus; the button loads the page again
  failed      the .wasm's fetch refused: the line that says it did not load, with the
              browser's reason; Firefox's reason, which ends with a full stop, with one;
              qtloader.js missing
  errors      Qt's loader's own errors for a missing WebAssembly and WebGL: the page's texts
  file        index.html opened as a file: how to serve it, the command the README gives
  no-wasm     a browser without WebAssembly (V8's --jitless): the page's text, no loader asked for
  no-webgl    a browser without WebGL (--disable-webgl): the page's text

Every text it expects it reads from the page itself (index.html's script, its loading line),
by the code around it. Every wait has a time limit; it ends the browsers and the server.

    tests/page_script_check.py PAGE_SOURCE_DIR WORK_DIR

It ends with 77 where Chromium is not installed, 1 at the first failure, with the reason.
"""

import decimal
import json
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_page import Server  # noqa: E402
from web_cdp import Browser, CheckFailure, chromium  # noqa: E402

# The stand-in program: its size in bytes, as tools/web-build.sh writes the real one's into the
# page, and the build's name.
PROGRAM_SIZE = 5 * 1048576 // 2
BUILD = "0123456789ab"


def note(text):
    print("page_script_check: %s" % text, flush=True)


# --- the page's texts, read from its script ------------------------------------------------------


def string_groups(script):
    """Each string of the script as (start, end, text): string literals joined by + count as
    one; empty ones are left out."""
    groups, at, last = [], 0, None
    while at < len(script):
        c = script[at]
        if script.startswith("//", at):
            at = script.find("\n", at)
            if at < 0:
                break
        elif c == '"':
            end = at + 1
            while script[end] != '"':
                end += 2 if script[end] == "\\" else 1
            text = json.loads(script[at:end + 1])
            joined = last is not None and re.fullmatch(r"\s*\+\s*", script[last[1]:at])
            if joined:
                last = (last[0], end + 1, last[2] + text)
                groups[-1] = last
            else:
                last = (at, end + 1, text)
                groups.append(last)
            at = end
        at += 1
    return [g for g in groups if g[2]]


class PageTexts:
    def __init__(self, folder):
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            html = f.read()
        found = re.search(r'<div id="status">([^<]*)</div>', html)
        if not found:
            raise CheckFailure("index.html has no loading line (<div id=\"status\">)")
        self.loading = found.group(1)
        self.script = html[html.rindex("<script>"):]
        self.groups = string_groups(self.script)
        self.loading_line = self.after("got += part.value.byteLength")
        self.of = self.after("got += part.value.byteLength", 1)
        self.megabytes = self.after("got += part.value.byteLength", 2)
        self.starting = self.after("showLoader: function (state) {", 1)
        self.no_webassembly = self.after("var missingWebAssembly =")
        self.no_webgl = self.after("var missingWebGL =")
        self.not_loaded = self.after("else showProblem(")
        self.try_again = self.after("else showProblem(", 1)
        self.no_loader = self.after("script.onerror =")
        self.ended = self.after("function showEnd()")
        self.again = self.after("again.textContent =")
        self.serve_it = self.before("var command =")
        self.command = self.after("command.textContent =")
        self.and_open = self.after("problem.appendChild(command);")

    def _place(self, code):
        at = self.script.find(code)
        if at < 0:
            raise CheckFailure("the page's script has no «%s»: the check reads a text there" % code)
        return at + len(code)

    def after(self, code, nth=0):
        """The nth string after the code given."""
        at = self._place(code)
        following = [g[2] for g in self.groups if g[0] >= at]
        if len(following) <= nth:
            raise CheckFailure("no text after «%s» in the page's script" % code)
        return following[nth]

    def before(self, code):
        at = self._place(code) - len(code)
        preceding = [g[2] for g in self.groups if g[1] <= at]
        if not preceding:
            raise CheckFailure("no text before «%s» in the page's script" % code)
        return preceding[-1]

    def progress(self, got, total):
        """The progress line for bytes got of the total, in megabytes with a decimal comma."""
        def mb(n):
            # As JavaScript's toFixed(1) gives it: a half rounded up.
            exact = decimal.Decimal(n) / 1048576
            return str(exact.quantize(decimal.Decimal("0.1"), decimal.ROUND_HALF_UP)).replace(".", ",")
        return self.loading_line + mb(got) + self.of + mb(total) + self.megabytes

    def failed(self, reason):
        return self.not_loaded + reason + self.try_again


# --- the page served ----------------------------------------------------------------------------


def make_page(source, folder):
    """The page's folder as tools/web-build.sh makes it, with the stand-in loader and program."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        html = f.read()
    for name, text in (("index.html", html.replace("@PROGRAM_WASM_SIZE@", str(PROGRAM_SIZE))),
                       ("unsized.html", html)):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text.replace("@PROGRAM_BUILD@", BUILD))
    for name in ("device.js", "README.txt"):
        shutil.copy(os.path.join(source, name), folder)
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_stand_in",
                             "qtloader.js"), folder)
    with open(os.path.join(folder, "Project1.js"), "w") as f:
        f.write("// the program's JavaScript, which the stand-in loader never runs\n")
    with open(os.path.join(folder, "Project1.wasm"), "wb") as f:
        f.write(b"\0asm\1\0\0\0" + bytes(PROGRAM_SIZE - 8))


# What the page shows, read in one go.
SHOWN = """(function () {
  function shown(id) { var e = document.getElementById(id);
                       return !!e && getComputedStyle(e).display !== "none"; }
  var progress = document.getElementById("progress"), again = document.getElementById("again");
  if (!progress) return null;
  return { status: document.getElementById("status").textContent, loading: shown("loading"),
           progress: progress.hasAttribute("value") ? progress.value : null,
           problem: shown("problem") ? document.getElementById("problem").textContent : null,
           canvas: shown("qtcanvas"), focus: document.activeElement && document.activeElement.id,
           again: again && again.textContent, loader: typeof standIn === "object" && !!standIn.load,
           shownMark: performance.getEntriesByName("matrix-class-shown").length,
           shownEvents: window.shownEvents };
})()"""

# Every change of the loading line, with the bar's value then, kept from the page's start, and
# the times the page is told that the window shows.
WATCH = """window.shownEvents = 0;
addEventListener("matrix-class-shown", function () { shownEvents++; });
addEventListener("DOMContentLoaded", function () {
  var status = document.getElementById("status"), progress = document.getElementById("progress");
  window.seenLines = [];
  new MutationObserver(function () {
    seenLines.push([status.textContent, progress.hasAttribute("value") ? progress.value : null]);
  }).observe(status, { childList: true, characterData: true, subtree: true });
});"""


class Check:
    def __init__(self, source, work):
        self.source = source
        self.work = work
        self.texts = PageTexts(source)
        self.folder = os.path.join(work, "page")
        make_page(source, self.folder)
        self.server = Server(self.folder)
        self.browsers = []

    def browser(self, name, extra=()):
        log = open(os.path.join(self.work, "browser-%s.log" % name), "w")
        browser = Browser(os.path.join(self.work, "profile-" + name), 1024, 768,
                          extra=["--disable-extensions", *extra], log=log, headless=True)
        self.browsers.append(browser)
        page = browser.page()
        page.call("Page.enable")
        page.call("Runtime.enable")
        # Every load asks the server, so that a request refused is refused each time.
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        return page

    def open(self, page, url, loader=True):
        """Loads the page afresh; with loader, until the page has given the loader its hooks."""
        page.call("Page.navigate", url=url)
        page.wait_for(lambda: page.js("document.readyState") == "complete", 20,
                      "the page did not load: %s" % url)
        if loader:
            page.wait_for(lambda: (self.shown(page) or {}).get("loader"), 10,
                          "the page gave the stand-in loader no hooks (it shows: %s)" % self.shown(page))
        return self.shown(page)

    def shown(self, page):
        return page.evaluate(SHOWN)

    def expect(self, page, what, test, seconds=10):
        """Waits until what the page shows passes test; fails naming the case otherwise."""
        until = time.monotonic() + seconds
        while True:
            state = self.shown(page)
            if state and test(state):
                return state
            if time.monotonic() > until:
                raise CheckFailure("%s; the page shows: %s" % (what, state))
            time.sleep(0.05)

    def expect_problem(self, page, text, what):
        state = self.expect(page, "%s: the page does not say «%s»" % (what, text),
                            lambda s: s["problem"] == text)
        if state["loading"] or state["canvas"]:
            raise CheckFailure("%s: the loading line or the canvas still shows: %s" % (what, state))
        note("%s: «%s»" % (what, text))

    # --- the cases -------------------------------------------------------------------------

    def loading(self, page):
        state = self.open(page, self.server.url())
        t = self.texts
        if not (state["loading"] and state["status"] == t.loading and state["progress"] == 0
                and state["problem"] is None and not state["canvas"]):
            raise CheckFailure("before the program's files the page shows %s, not «%s» with an "
                               "empty bar" % (state, t.loading))
        note("loading: «%s», the bar empty" % state["status"])

    def progress(self, page):
        t = self.texts
        # The .wasm comes in over about a second and a half.
        page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                  downloadThroughput=PROGRAM_SIZE * 2 // 3, uploadThroughput=-1)
        self.open(page, self.server.url())
        page.evaluate("standIn.load(); 0")
        whole = t.progress(PROGRAM_SIZE, PROGRAM_SIZE)
        self.expect(page, "the progress line did not come to «%s»" % whole,
                    lambda s: s["status"] == whole and s["progress"] == 1, 20)
        page.wait_for(lambda: page.js("standIn.loaded"), 10, "the stand-in loader did not finish")
        page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
        lines = page.evaluate("seenLines")
        counted = [line for line in lines if line[0].startswith(t.loading_line)]
        if lines != counted:
            raise CheckFailure("while the program's files came the line was also %s"
                               % [line for line in lines if line not in counted])
        middle = [line for line in counted if 0 < line[1] < 1]
        steps = [line[1] for line in counted]
        if not middle or steps != sorted(steps):
            raise CheckFailure("the progress line and its bar went %s: not up from 0 to the whole, "
                               "through a part" % counted)
        for text, value in middle:
            if text != t.progress(round(value * PROGRAM_SIZE), PROGRAM_SIZE):
                raise CheckFailure("at %.3f of the program the line reads «%s», not «%s»"
                                   % (value, text, t.progress(round(value * PROGRAM_SIZE), PROGRAM_SIZE)))
        note("progress: %d lines, through «%s», to «%s»"
             % (len(counted), middle[len(middle) // 2][0], whole))
        asked = page.evaluate("performance.getEntriesByType('resource').map(e => e.name)")
        for name in ("Project1.js", "Project1.wasm"):
            if self.server.url("%s?build=%s" % (name, BUILD)) not in asked:
                raise CheckFailure("the page did not ask for %s by the build's name %s: %s"
                                   % (name, BUILD, asked))
        note("progress: the program's files asked for with ?build=%s" % BUILD)
        # The size not written into the page: the server's length gives the whole.
        self.open(page, self.server.url("unsized.html"))
        page.evaluate("standIn.load(); 0")
        self.expect(page, "without the size in the page the line did not come to «%s»" % whole,
                    lambda s: s["status"] == whole and s["progress"] == 1, 20)
        note("progress: without the size in the page, from the server's length: «%s»" % whole)

    def starting(self, page):
        page.evaluate("standIn.config.showLoader('Compiling')")
        t = self.texts
        self.expect(page, "compiling, the page does not say «%s» with a bar without a value"
                    % t.starting, lambda s: s["status"] == t.starting and s["progress"] is None
                    and s["loading"])
        note("starting: «%s», the bar without a value" % t.starting)

    def shown_case(self, page):
        page.evaluate("standIn.config.showCanvas()")
        self.expect(page, "at the program's start the canvas is not shown with the focus, nor "
                    "the page told", lambda s: s["canvas"] and not s["loading"] and s["problem"]
                    is None and s["focus"] == "qtcanvas" and s["shownMark"] == 1
                    and s["shownEvents"] == 1)
        note("shown: the loading line gone, the canvas shown with the focus, the page told")

    def end(self, page):
        t = self.texts
        for how, call in (("the loader", "standIn.config.showExit(false, 0)"),
                          ("the program's event",
                           "window.dispatchEvent(new Event('matrix-class-ended'))")):
            state = self.open(page, self.server.url())
            if how == "the loader":
                page.evaluate("standIn.config.showCanvas()")
                self.expect(page, "the canvas is not shown", lambda s: s["canvas"])
            page.evaluate(call + "; 0")
            state = self.expect(page, "at the program's end told by %s the page does not say "
                                "«%s» with the button «%s» focused" % (how, t.ended, t.again),
                                lambda s: s["problem"] == t.ended + t.again and s["again"] == t.again
                                and s["focus"] == "again" and not s["canvas"] and not s["loading"])
            note("end, told by %s: «%s» and the button «%s», focused" % (how, t.ended, t.again))
        # The button: the page loads again, its loading line back.
        x, y = page.evaluate("(function(){var r=document.getElementById('again')"
                             ".getBoundingClientRect(); return [r.left+r.width/2, r.top+r.height/2]})()")
        page.evaluate("window.beforeAgain = 1")
        for kind in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        page.wait_for(lambda: page.js("window.beforeAgain") is None
                      and page.js("document.readyState") == "complete", 20,
                      "«%s» did not load the page again" % t.again)
        self.expect(page, "after «%s» the loading line is not back" % t.again,
                    lambda s: s["loading"] and s["status"] == t.loading and s["problem"] is None)
        note("end: «%s» loaded the page again, its loading line back" % t.again)

    def failed(self, page):
        t = self.texts
        page.call("Fetch.enable", patterns=[{"urlPattern": "*/Project1.wasm*"},
                                            {"urlPattern": "*/qtloader.js*"}])
        try:
            # The .wasm refused: the page says so with the browser's reason.
            page.call("Page.navigate", url=self.server.url())
            self.pass_on(page, "qtloader.js")
            page.wait_for(lambda: (self.shown(page) or {}).get("loader"), 10, "the page gave the loader no hooks")
            page.evaluate("standIn.load(); 0")
            self.refuse(page, "Project1.wasm")
            page.wait_for(lambda: page.js("standIn.error"), 10, "the stand-in loader got no error")
            reason = page.evaluate("standIn.error")
            self.expect_problem(page, t.failed(reason), "failed fetch")
            # qtloader.js refused.
            page.call("Page.navigate", url=self.server.url())
            self.refuse(page, "qtloader.js")
            self.expect_problem(page, t.no_loader, "qtloader.js missing")
        finally:
            page.call("Fetch.disable")
        # Firefox's reason ends with a full stop, which the page does not double.
        self.open(page, self.server.url())
        firefox = "TypeError: NetworkError when attempting to fetch resource"
        page.evaluate("standIn.config.showError(new TypeError(%s)); 0"
                      % json.dumps(firefox.split(": ", 1)[1] + "."))
        self.expect_problem(page, t.failed(firefox), "Firefox's failed fetch")

    def pass_on(self, page, name):
        paused = self.paused(page, name)
        page.call("Fetch.continueRequest", requestId=paused["requestId"])

    def refuse(self, page, name):
        paused = self.paused(page, name)
        page.call("Fetch.failRequest", requestId=paused["requestId"], errorReason="ConnectionRefused")

    def paused(self, page, name):
        event = page.browser.event("Fetch.requestPaused", 10)
        url = event["params"]["request"]["url"]
        if "/%s" % name not in url:
            raise CheckFailure("the page asked for %s where %s was due" % (url, name))
        return event["params"]

    def errors(self, page):
        t = self.texts
        for which, text in (("webAssembly", t.no_webassembly), ("webGL", t.no_webgl)):
            self.open(page, self.server.url())
            page.evaluate("standIn.config.showError(standIn.qtErrors.%s); 0" % which)
            self.expect_problem(page, text, "Qt's loader's error for %s" % which)

    def file(self, page):
        t = self.texts
        page.call("Page.navigate", url="file://" + os.path.join(self.folder, "index.html"))
        self.expect_problem(page, t.serve_it + t.command + t.and_open, "file://")
        with open(os.path.join(self.folder, "README.txt"), encoding="utf-8") as f:
            if t.command not in f.read():
                raise CheckFailure("README.txt does not give the page's command «%s»" % t.command)
        note("file://: README.txt gives the same command")

    def lacking(self, name, flag, text):
        page = self.browser(name, [flag])
        self.open(page, self.server.url(), loader=False)
        self.expect_problem(page, text, "a browser with %s" % flag)
        asked = page.evaluate("performance.getEntriesByType('resource').map(e => e.name)")
        if any("qtloader.js" in a or "Project1" in a for a in asked):
            raise CheckFailure("with %s the page still asked for %s" % (flag, asked))

    def run(self):
        started = time.monotonic()
        page = self.browser("plain")
        self.loading(page)
        self.progress(page)
        self.starting(page)
        self.shown_case(page)
        self.end(page)
        self.failed(page)
        self.errors(page)
        self.file(page)
        self.lacking("no-wasm", "--js-flags=--jitless", self.texts.no_webassembly)
        self.lacking("no-webgl", "--disable-webgl", self.texts.no_webgl)
        note("passed in %.1f s" % (time.monotonic() - started))

    def close(self):
        for browser in self.browsers:
            browser.close()
        self.server.stop()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: tests/page_script_check.py PAGE_SOURCE_DIR WORK_DIR")
    try:
        chromium()
    except CheckFailure as missing:
        print("page_script_check: skipped: %s" % missing, flush=True)
        sys.exit(77)
    source, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    check = None
    status = 0
    try:
        check = Check(source, work)
        check.run()
    except CheckFailure as failure:
        print("page_script_check: FAIL: %s" % failure, file=sys.stderr, flush=True)
        status = 1
    finally:
        if check:
            check.close()
    sys.exit(status)
