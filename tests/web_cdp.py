"""Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe): no port, no
module beyond Python's own. Every call has a time limit.

    browser = Browser([chromium, flags...], log)   # starts it; browser.close() stops it
    page = browser.page()                          # the first tab, attached
    page.call("Runtime.evaluate", expression="1 + 1")
"""

import json
import os
import select
import subprocess
import time


class ProtocolError(Exception):
    pass


class Browser:
    def __init__(self, command, log):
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

        self.process = subprocess.Popen(command + ["--remote-debugging-pipe"], stdout=log,
                                        stderr=subprocess.STDOUT, preexec_fn=descriptors,
                                        pass_fds=(3, 4),
                                        start_new_session=True)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._buffer = b""
        self.events = []

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            self.process.wait(5)

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the browser did not answer in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise ProtocolError("the browser closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, session=None, timeout=30, **params):
        self._next += 1
        ident = self._next
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read(deadline)
            if answer.get("id") == ident:
                if "error" in answer:
                    raise ProtocolError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def page(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pages = [t for t in self.send("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            if pages:
                session = self.send("Target.attachToTarget", targetId=pages[0]["targetId"],
                                    flatten=True)["sessionId"]
                return Page(self, session)
            time.sleep(0.2)
        raise TimeoutError("the browser opened no page")


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def call(self, method, timeout=30, **params):
        return self.browser.send(method, session=self.session, timeout=timeout, **params)

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait(self, what, test, timeout=10, step=0.1):
        """Waits until test() gives a true value, which it returns, at most timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            value = test()
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            time.sleep(step)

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
        (role, name, properties, depth) in document order."""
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
