"""Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe): no port,
no network module, nothing but the standard library. The device checks of web_device_check.py
use it; the accessibility check has a client of its own, web_cdp.py.

    browser = Browser(profile_dir, width, height)     # Chromium on $DISPLAY
    page = browser.page()                              # the first tab, attached
    page.call("Page.navigate", url=...)
    page.wait_for(lambda: page.js("1 + 1") == 2, 10, "what did not happen")
    browser.close()

Every call and every wait has a time limit; a call that gets no answer in time raises
CheckFailure, as does a wait that times out.
"""

import base64
import json
import os
import selectors
import shutil
import signal
import subprocess
import time


class CheckFailure(Exception):
    pass


def chromium():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise CheckFailure("chromium is not installed (setup.sh installs it)")


class Browser:
    def __init__(self, profile, width, height, extra=(), log=None):
        os.makedirs(profile, exist_ok=True)
        # Translation off, else Chromium lays its bar over the page.
        os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
        with open(os.path.join(profile, "Default", "Preferences"), "w") as prefs:
            json.dump({"translate": {"enabled": False}}, prefs)
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [chromium(), "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                "--window-position=0,0", "--window-size=%d,%d" % (width, height),
                "--enable-logging=stderr", "--password-store=basic", *extra]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args.append("about:blank")
        # The pipe's ends: the browser reads its commands on fd 3 and writes on fd 4.
        def fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
            os.setsid()
        self.process = subprocess.Popen(args, preexec_fn=fds, close_fds=False,
                                        stdout=log or subprocess.DEVNULL,
                                        stderr=log or subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self._selector = selectors.DefaultSelector()
        self._selector.register(self._from_browser, selectors.EVENT_READ)

    def _read_message(self, until):
        while b"\0" not in self._buffer:
            left = until - time.monotonic()
            if left <= 0:
                return None
            if not self._selector.select(left):
                return None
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
                raise CheckFailure("the browser gave no answer to %s in %d s" % (method, timeout))
            if answer.get("id") == ident:
                if "error" in answer:
                    raise CheckFailure("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def pump(self, seconds):
        """Takes the events that come within the time given."""
        until = time.monotonic() + seconds
        while True:
            answer = self._read_message(until)
            if answer is None:
                return
            if "method" in answer:
                self.events.append(answer)

    def page(self):
        for _ in range(50):
            targets = self.call("Target.getTargets")["targetInfos"]
            pages = [t for t in targets if t["type"] == "page"]
            if pages:
                break
            time.sleep(0.1)
        else:
            raise CheckFailure("the browser opened no tab")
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

    def js(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (a promise is awaited)."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    def wait_for(self, condition, seconds, what, step=0.25):
        until = time.monotonic() + seconds
        while True:
            try:
                if condition():
                    return
            except CheckFailure:
                pass
            if time.monotonic() > until:
                raise CheckFailure(what)
            time.sleep(step)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path
