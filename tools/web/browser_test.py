#!/usr/bin/env python3
"""Plays a web build in headless Chromium, as a player's browser would.

Serves the build folder on 127.0.0.1, opens the page, waits for the first drawn
frame (and reports how long that took), replays an input script through the page
as real touch or mouse events, waits until the game prints its state line, takes a
screenshot and checks that it is not blank.

Chromium is driven over its DevTools protocol on a pipe (--remote-debugging-pipe),
so nothing beyond Python's standard library and Debian's chromium is needed.

Input script: one event a line, `<frame> down|move|up <x> <y>` with x and y as
fractions of the page (origin lower left), `<frame> key <name>`,
`<frame> tilt <x> <y> <z>` (m/s^2, as a devicemotion event); `#` starts a comment.
An event is sent once the game has run that many frames.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import queue
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def Serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Chromium with a DevTools session on its one page."""

    def __init__(self, width, height, timeout):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="pimzel-chromium-")
        toChild, self.commands = os.pipe()
        self.replies, fromChild = os.pipe()
        flags = CHROMIUM_FLAGS + [
            "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
            "--window-size=%d,%d" % (width, height), "--autoplay-policy=user-gesture-required",
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root

        def UsePipes():
            os.dup2(toChild, 3)
            os.dup2(fromChild, 4)

        self.process = subprocess.Popen(
            [shutil.which("chromium") or "chromium"] + flags + ["about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            preexec_fn=UsePipes, close_fds=False)
        os.close(toChild)
        os.close(fromChild)
        self.nextId = 0
        self.pending = {}
        self.events = queue.Queue()
        self.lock = threading.Lock()
        self.stderr = []
        threading.Thread(target=self._Read, daemon=True).start()
        threading.Thread(target=self._KeepStderr, daemon=True).start()
        targets = self.Call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.Call("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True})["sessionId"]

    def _KeepStderr(self):
        for line in self.process.stderr:
            self.stderr.append(line.decode(errors="replace").rstrip())
            del self.stderr[:-50]

    def _Read(self):
        buffer = b""
        while True:
            chunk = os.read(self.replies, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                reply = json.loads(message)
                if "id" in reply:
                    with self.lock:
                        waiter = self.pending.pop(reply["id"], None)
                    if waiter:
                        waiter.put(reply)
                else:
                    self.events.put(reply)

    def Call(self, method, params=None, session=None):
        with self.lock:
            self.nextId += 1
            messageId = self.nextId
            waiter = queue.Queue()
            self.pending[messageId] = waiter
        message = {"id": messageId, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        try:
            reply = waiter.get(timeout=self.timeout)
        except queue.Empty:
            raise RuntimeError("Chromium did not answer %s" % method)
        if "error" in reply:
            raise RuntimeError("%s: %s" % (method, reply["error"]))
        return reply.get("result", {})

    def Page(self, method, params=None):
        return self.Call(method, params, self.session)

    def Evaluate(self, expression):
        result = self.Page("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"].get("text"))
        return result["result"].get("value")

    def WaitFor(self, expression, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.Evaluate(expression)
            if value:
                return value
            time.sleep(0.02)
        raise RuntimeError("timed out after %gs waiting for %s" % (timeout, what))

    def ConsoleLines(self):
        """The page's console messages and uncaught exceptions so far."""
        lines = []
        while not self.events.empty():
            event = self.events.get()
            params = event.get("params", {})
            if event.get("method") == "Runtime.consoleAPICalled":
                lines.append("%s: %s" % (params.get("type"), " ".join(
                    str(a.get("value", a.get("description", ""))) for a in params.get("args", []))))
            elif event.get("method") == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                lines.append("exception: %s" % details.get("exception", {}).get(
                    "description", details.get("text")))
        return lines

    def Close(self):
        try:
            self.Call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def ParseScript(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            try:
                frame, kind, rest = int(words[0]), words[1], words[2:]
                if kind in ("down", "move", "up"):
                    values = [float(v) for v in rest]
                    if len(values) != 2:
                        raise ValueError
                elif kind == "tilt":
                    values = [float(v) for v in rest]
                    if len(values) != 3:
                        raise ValueError
                elif kind == "key" and len(rest) == 1:
                    values = rest
                else:
                    raise ValueError
            except (ValueError, IndexError):
                raise SystemExit("%s:%d: cannot read '%s'" % (path, number, line.strip()))
            events.append((frame, kind, values))
    events.sort(key=lambda e: e[0])  # stable: same-frame events keep their order
    return events


def SendEvent(browser, kind, values, width, height, mouse):
    if kind in ("down", "move", "up"):
        x, y = values[0] * width, (1.0 - values[1]) * height  # page y grows downwards
        if mouse:
            browser.Page("Input.dispatchMouseEvent", {
                "type": {"down": "mousePressed", "move": "mouseMoved", "up": "mouseReleased"}[kind],
                "x": x, "y": y, "button": "left", "buttons": 0 if kind == "up" else 1,
                "clickCount": 1})
        else:
            browser.Page("Input.dispatchTouchEvent", {
                "type": {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}[kind],
                "touchPoints": [] if kind == "up" else [{"x": x, "y": y, "id": 0}]})
    elif kind == "key":
        for phase in ("keyDown", "keyUp"):
            browser.Page("Input.dispatchKeyEvent", {"type": phase, "key": values[0]})
    elif kind == "tilt":
        browser.Evaluate(
            "window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
            "{accelerationIncludingGravity: {x: %r, y: %r, z: %r}, interval: 16}))" % tuple(values))


def CheckStorage(browser, url, timeout, failures):
    """A file written to the data folder and flushed must be there after a reload,
    as a save must survive closing the tab."""
    marker = "storage-check-%d" % os.getpid()
    browser.Evaluate(
        "window.pimzelFlushesBefore = window.pimzelDataFlushes || 0;"
        "FS.writeFile(Module.pimzelDataFolder + '/%s', 'kept');"
        "Module.pimzelFlushData(); true" % marker)
    browser.WaitFor("(window.pimzelDataFlushes || 0) > window.pimzelFlushesBefore", timeout,
                    "the data folder to reach the browser's storage")
    browser.Page("Page.navigate", {"url": url})
    browser.WaitFor("window.pimzelFrames > 0", timeout, "the first frame after the reload")
    kept = browser.Evaluate(
        "(function () { try { return FS.readFile(Module.pimzelDataFolder + '/%s', "
        "{encoding: 'utf8'}); } catch (e) { return null; } })()" % marker)
    if kept != "kept":
        failures.append("a flushed file in the data folder did not survive a reload")
    else:
        print("web: a flushed file in the data folder survived a reload")


def ReadPng(data):
    """Decodes an 8-bit, non-interlaced RGB or RGBA PNG into rows of pixel tuples."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unexpected PNG format")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def BlankReason(png):
    """Why a screenshot counts as blank, or None when it shows a picture."""
    rows = ReadPng(png)
    counts = {}
    for row in rows[::4]:
        for pixel in row[::4]:
            counts[pixel] = counts.get(pixel, 0) + 1
    total = sum(counts.values())
    top = max(counts.values())
    if len(counts) < 2:
        return "one colour only"
    if top > 0.995 * total:
        return "%.1f%% of the picture is one colour" % (100.0 * top / total)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", help="folder with index.html")
    parser.add_argument("--query", default="", help="page address query, e.g. frames=600&print-state")
    parser.add_argument("--input", help="input script to replay")
    parser.add_argument("--mouse", action="store_true", help="replay as mouse events, not touches")
    parser.add_argument("--size", default="1280x720", help="browser window size WxH")
    parser.add_argument("--expect", action="append", default=[],
                        help="a regular expression some printed line must match (repeatable)")
    parser.add_argument("--until", help="regular expression of the printed line that ends the run "
                        "(default: the game stops its main loop)")
    parser.add_argument("--frames", type=int,
                        help="the number of frames the page must have seen run through its main loop")
    parser.add_argument("--screenshot", help="write the final screenshot here")
    parser.add_argument("--check-storage", action="store_true",
                        help="check that the data folder survives a reload")
    parser.add_argument("--timeout", type=float, default=120.0)
    args = parser.parse_args()

    width, height = (int(v) for v in args.size.lower().split("x"))
    events = ParseScript(args.input) if args.input else []
    server = Serve(args.site)
    url = "http://127.0.0.1:%d/index.html%s" % (
        server.server_address[1], "?" + args.query if args.query else "")
    browser = Browser(width, height, args.timeout)
    failures = []
    try:
        browser.Page("Runtime.enable")
        browser.Page("Page.enable")
        # The page gets exactly the asked-for size, whatever the headless window adds.
        browser.Page("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        if not args.mouse:
            browser.Page("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.Page("Page.navigate", {"url": url})
        try:
            firstFrameMs = browser.WaitFor(
                "window.pimzelFirstFrameMs || (window.pimzelFrames > 0 && performance.now())",
                args.timeout, "the first drawn frame")
        except RuntimeError:
            if browser.Evaluate("(window.pimzelOutput || []).length > 0"):
                raise RuntimeError("the game printed but never ran a frame through RunMainLoop: "
                                   "a loop that blocks main() never lets the browser draw")
            raise
        readyMs = browser.Evaluate("window.pimzelRuntimeReadyMs || 0")
        print("web: first frame drawn %.0f ms after the page started loading "
              "(code and content ready after %.0f ms)" % (firstFrameMs, readyMs))

        for frame, kind, values in events:
            browser.WaitFor("(window.pimzelFrames || 0) >= %d || window.pimzelEnded" % frame,
                            args.timeout, "frame %d" % frame)
            SendEvent(browser, kind, values, width, height, args.mouse)

        if args.until:
            pattern = json.dumps(args.until)
            browser.WaitFor("(window.pimzelOutput || []).some(l => new RegExp(%s).test(l))" % pattern,
                            args.timeout, "a line matching %s" % args.until)
        else:
            browser.WaitFor("window.pimzelEnded", args.timeout, "the game to stop")
        output = browser.Evaluate("window.pimzelOutput || []")
        frames = browser.Evaluate("window.pimzelFrames")
        print("web: %d frames; the page printed:" % frames)
        for line in output:
            print("  " + line)
        for pattern in args.expect:
            if not any(re.search(pattern, line) for line in output):
                failures.append("no printed line matches %s" % pattern)
        # Each frame the game counts must have been an animation frame of the page.
        if args.frames is not None and frames != args.frames:
            failures.append("the page saw %d frames through the main loop, not %d" % (frames, args.frames))

        if args.check_storage:
            CheckStorage(browser, url, args.timeout, failures)

        png = base64.b64decode(browser.Page("Page.captureScreenshot", {"format": "png"})["data"])
        if args.screenshot:
            with open(args.screenshot, "wb") as f:
                f.write(png)
        blank = BlankReason(png)
        if blank:
            failures.append("the screenshot is blank: " + blank)
    except RuntimeError as error:
        failures.append(str(error))
        try:
            print("web: the page printed: %s" % browser.Evaluate("window.pimzelOutput || []"))
        except Exception:
            pass
        print("\n".join(["web: the page's console:"] + browser.ConsoleLines()[-20:]))
        print("\n".join(["web: chromium said:"] + browser.stderr[-10:]))
    finally:
        browser.Close()
        server.shutdown()

    for failure in failures:
        print("web: FAILED: " + failure)
    print("web: %s" % ("FAILED" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
