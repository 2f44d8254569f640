"""Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe): no port, no
module beyond Python's own. The web checks that drive Chromium use it: the accessibility
check, the device checks and the page's script check.

    browser = Browser(profile_dir, width, height, extra=[flags...], log=file, url=...)
    page = browser.page()                              # the first tab, attached
    page.call("Page.navigate", url=...)
    page.evaluate("1 + 1")                             # its value; a thrown error fails
    page.js("fetch('x').then(r => r.status)")          # its value, a promise awaited; None on error
    page.wait_for(lambda: page.js("1 + 1") == 2, 10, "what did not happen")
    browser.close()

Every call and every wait has a time limit. A call the browser answers with an error, or that
gets no answer in time, raises CheckFailure; one that gets no answer, or a wait that times out,
raises NoAnswer, which is a CheckFailure and a TimeoutError both.
"""

import base64
import json
import os
import select
import shutil
import signal
import subprocess
import time


class CheckFailure(Exception):
    pass


class NoAnswer(CheckFailure, TimeoutError):
    pass


# The name the accessibility check knows an error answer by.
ProtocolError = CheckFailure


def chromium():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise CheckFailure("chromium is not installed (setup.sh installs it)")


class Browser:
    """Chromium on $DISPLAY, or headless, with a fresh profile in the folder given: no first-run
    pages, nothing fetched or reported in the background, no translation bar over the page,
    WebGL in software. extra holds the check's own flags; the browser opens url. binary is the
    browser's command, where not the chromium found on the PATH."""

    def __init__(self, profile, width=1024, height=768, extra=(), log=None, url="about:blank",
                 headless=False, binary=None):
        os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
        with open(os.path.join(profile, "Default", "Preferences"), "w") as prefs:
            json.dump({"translate": {"enabled": False}}, prefs)
        args = [binary or chromium(), "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                "--window-position=0,0", "--window-size=%d,%d" % (width, height),
                "--enable-logging=stderr", "--password-store=basic", *extra]
        if headless:
            args.append("--headless")
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args.append(url)
        # The browser reads commands from its descriptor 3 and writes answers to 4.
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        os.set_inheritable(to_browser_r, True)
        os.set_inheritable(from_browser_w, True)

        def descriptors():
            # Through copies, in case a pipe's own descriptor is 3 or 4.
            reading, writing = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(args, stdout=log or subprocess.DEVNULL,
                                        stderr=subprocess.STDOUT if log else subprocess.DEVNULL,
                                        preexec_fn=descriptors, pass_fds=(3, 4),
                                        start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._buffer = b""
        self.events = []

    def _read_message(self, until):
        """The next message, or None where none comes by the time given."""
        while b"\0" not in self._buffer:
            left = until - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                part = os.read(self._from_browser, 1 << 20)
                if not part:
                    raise CheckFailure("the browser closed its end of the pipe (it ended)")
                self._buffer += part
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, timeout=30, **params):
        self._next_id += 1
        ident = self._next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        until = time.monotonic() + timeout
        while True:
            answer = self._read_message(until)
            if answer is None:
                raise NoAnswer("the browser gave no answer to %s in %d s" % (method, timeout))
            if answer.get("id") == ident:
                if "error" in answer:
                    raise CheckFailure("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    # The accessibility check's name for a call.
    send = call

    def pump(self, seconds):
        """Takes the events that come within the time given."""
        until = time.monotonic() + seconds
        while True:
            answer = self._read_message(until)
            if answer is None:
                return
            if "method" in answer:
                self.events.append(answer)

    def event(self, method, seconds):
        """The first event of the method given not taken yet, taken now; it waits for one at
        most the seconds given."""
        until = time.monotonic() + seconds
        while True:
            for at, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(at)
            answer = self._read_message(until)
            if answer is None:
                raise NoAnswer("no %s from the browser in %d s" % (method, seconds))
            if "method" in answer:
                self.events.append(answer)

    def page(self, timeout=30):
        until = time.monotonic() + timeout
        while True:
            targets = self.call("Target.getTargets")["targetInfos"]
            pages = [t for t in targets if t["type"] == "page"]
            if pages:
                break
            if time.monotonic() > until:
                raise NoAnswer("the browser opened no tab in %d s" % timeout)
            time.sleep(0.1)
        session = self.call("Target.attachToTarget", targetId=pages[0]["targetId"],
                            flatten=True)["sessionId"]
        return Page(self, session, pages[0]["targetId"])

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (CheckFailure, OSError):
            pass
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(5)
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass


class Page:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target

    def call(self, method, timeout=30, **params):
        return self.browser.call(method, session=self.session, timeout=timeout, **params)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page; an error it throws fails."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise CheckFailure("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def js(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (a promise is awaited), or None
        where it throws."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    def wait(self, what, test, timeout=10, step=0.1):
        """Waits until test() gives a true value, which it returns, at most timeout seconds."""
        until = time.monotonic() + timeout
        while True:
            value = test()
            if value:
                return value
            if time.monotonic() > until:
                raise NoAnswer(what)
            time.sleep(step)

    def wait_for(self, condition, seconds, what, step=0.25):
        """Waits until condition() is true, at most the seconds given; a call in it that fails
        counts as not yet."""
        until = time.monotonic() + seconds
        while True:
            try:
                if condition():
                    return
            except CheckFailure:
                pass
            if time.monotonic() > until:
                raise NoAnswer(what)
            time.sleep(step)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path

    # Keys as the keyboard sends them: the browser's own input path, the page's key events
    # trusted. A key is a name below or one character.
    KEYS = {
        "Tab": ("Tab", "Tab", 9, ""),
        "Enter": ("Enter", "Enter", 13, "\r"),
        "Escape": ("Escape", "Escape", 27, ""),
        "Space": (" ", "Space", 32, " "),
        "Down": ("ArrowDown", "ArrowDown", 40, ""),
        "Up": ("ArrowUp", "ArrowUp", 38, ""),
        "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
        "Right": ("ArrowRight", "ArrowRight", 39, ""),
    }

    def key(self, name, shift=False, ctrl=False):
        if name in self.KEYS:
            key, code, keycode, text = self.KEYS[name]
        elif name.isdigit():
            key, code, keycode, text = name, "Digit" + name, ord(name), name
        else:
            key, code, keycode, text = name, "Key" + name.upper(), ord(name.upper()), name
        modifiers = (8 if shift else 0) | (2 if ctrl else 0)
        if ctrl:
            text = ""
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code,
                    windowsVirtualKeyCode=keycode, nativeVirtualKeyCode=keycode,
                    modifiers=modifiers)
        if text:
            down.update(text=text, unmodifiedText=text)
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=keycode, nativeVirtualKeyCode=keycode, modifiers=modifiers)

    def type(self, text):
        for character in text:
            self.key(character)

    def ax_tree(self):
        """The page's accessibility tree as a screen reader reads it: the nodes not ignored, each
        (role, name, properties, depth, description, value) in document order."""
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        by_id = {n["nodeId"]: n for n in nodes}
        listed = []

        def walk(node, depth):
            shown = not node.get("ignored")
            if shown:
                props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
                listed.append((node.get("role", {}).get("value", ""),
                               node.get("name", {}).get("value", ""), props, depth,
                               node.get("description", {}).get("value", ""),
                               node.get("value", {}).get("value", "")))
            for child in node.get("childIds", []):
                if child in by_id:
                    walk(by_id[child], depth + 1 if shown else depth)

        roots = [n for n in nodes if "parentId" not in n]
        for root in roots:
            walk(root, 0)
        return listed
