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

Cameras (--camera): "fake" is Chromium's own test camera (a moving picture) with
permission given; "denied" refuses the permission prompt; "failing" makes every
getUserMedia reject as a camera held by another app does; "lost" delivers the
fake camera's picture for 60 of the game's frames and then ends its track, as an
unplugged one.
Without --camera the page has no camera flags at all.
"""
import argparse
import base64
import fcntl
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


# The fixture save is served beside the build under this name (page.js "test-save").
TEST_SAVE_PATH = "/test-save.json"

CAMERA_FLAGS = {
    "fake": ["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"],
    "denied": ["--use-fake-device-for-media-stream", "--deny-permission-prompts"],
    "failing": ["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"],
    "lost": ["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"],
}
# Run in the page before its own scripts.
CAMERA_SCRIPTS = {
    "failing": """
        navigator.mediaDevices.getUserMedia = function () {
          return Promise.reject(new DOMException('Could not start video source', 'NotReadableError'));
        };""",
    "lost": """
        (function () {
          const real = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
          navigator.mediaDevices.getUserMedia = function (constraints) {
            return real(constraints).then(function (stream) {
              // A second of the game's frames, not of the clock: on a busy
              // machine the clock runs ahead of the game.
              const endAt = (window.pimzelFrames || 0) + 60;
              (function waitForTheGame() {
                if ((window.pimzelFrames || 0) < endAt) return requestAnimationFrame(waitForTheGame);
                stream.getVideoTracks().forEach(function (t) {
                  t.stop();
                  t.dispatchEvent(new Event('ended'));
                });
              })();
              return stream;
            });
          };
        })();""",
}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}
    saveFile = None

    def do_GET(self):
        if self.saveFile and self.path.split("?", 1)[0] == TEST_SAVE_PATH:
            with open(self.saveFile, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def Serve(folder, saveFile=None):
    handler = functools.partial(type("Handler", (QuietHandler,), {"saveFile": saveFile}), directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def MovePipesTo3And4(toChild, fromChild):
    """In the child before exec: Chromium's --remote-debugging-pipe reads fd 3 and
    writes fd 4. Both ends go above 4 first: an end that already is 3 or 4 would be
    overwritten by the other's dup2, and dup2(fd, fd) changes nothing, so the end
    would keep the close-on-exec flag that os.pipe gives it."""
    high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 5) for fd in (toChild, fromChild)]
    os.dup2(high[0], 3)
    os.dup2(high[1], 4)
    for fd in high:
        os.close(fd)


class Browser:
    """Chromium with a DevTools session on its one page."""

    def __init__(self, width, height, timeout, extraFlags=()):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="pimzel-chromium-")
        toChild, self.commands = os.pipe()
        self.replies, fromChild = os.pipe()
        flags = CHROMIUM_FLAGS + list(extraFlags) + [
            "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
            "--window-size=%d,%d" % (width, height), "--autoplay-policy=user-gesture-required",
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root

        def UsePipes():
            MovePipesTo3And4(toChild, fromChild)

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


def CheckLinkKeepsSave(browser, base, query, save, testMarker, frames, timeout, failures):
    """A page opened from a link, not under test, must leave the player's save as
    it is, whatever the link's address asks for: the save is put into the data
    folder and stored, the page is opened again with `query` and runs `frames`
    frames, then the save must still be there, byte for byte."""
    with open(save, "rb") as f:
        saved = f.read().decode("utf-8")
    browser.Evaluate(
        "window.pimzelFlushesBefore = window.pimzelDataFlushes || 0;"
        "FS.writeFile(Module.pimzelDataFolder + '/saveFile.json', %s);"
        "Module.pimzelFlushData(); true" % json.dumps(saved))
    browser.WaitFor("(window.pimzelDataFlushes || 0) > window.pimzelFlushesBefore", timeout,
                    "the save to reach the browser's storage")
    # From here on the page is a player's: no test marker before its scripts.
    browser.Page("Page.removeScriptToEvaluateOnNewDocument", {"identifier": testMarker})
    browser.Page("Page.navigate", {"url": base + "?" + query})
    browser.WaitFor("(window.pimzelFrames || 0) >= %d" % frames, timeout,
                    "frame %d of the page opened from a link" % frames)
    if browser.Evaluate("window.pimzelTestMode === true"):
        failures.append("the page opened from a link still had the test marker")
    kept = browser.Evaluate(
        "(function () { try { return FS.readFile(Module.pimzelDataFolder + '/saveFile.json', "
        "{encoding: 'utf8'}); } catch (e) { return null; } })()")
    if kept is None:
        failures.append("the page opened with ?%s deleted the save" % query)
    elif kept != saved:
        failures.append("the page opened with ?%s changed the save" % query)
    else:
        print("web: the page opened with ?%s left the save as it was after %d frames" % (query, frames))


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


def Region(text, width, height):
    """x0,y0,x1,y1 as fractions of the page (origin lower left) as a screenshot clip."""
    try:
        x0, y0, x1, y1 = (float(v) for v in text.split(","))
    except ValueError:
        raise SystemExit("--moving expects x0,y0,x1,y1, not '%s'" % text)
    if not (0 <= x0 < x1 <= 1 and 0 <= y0 < y1 <= 1):
        raise SystemExit("--moving: %s is no region inside the page" % text)
    return {"x": x0 * width, "y": (1.0 - y1) * height, "width": (x1 - x0) * width,
            "height": (y1 - y0) * height, "scale": 1}


def ChangedShare(first, second):
    """The share of pixels that changed clearly (more than 40 of 255 in a channel)
    between two pictures of one size: a live camera changes many, the light of
    the stand-in or a rounding in the drawing none."""
    a, b = ReadPng(first), ReadPng(second)
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        raise RuntimeError("the two pictures differ in size")
    changed = total = 0
    for rowA, rowB in zip(a[::2], b[::2]):
        for p, q in zip(rowA[::2], rowB[::2]):
            total += 1
            if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > 40:
                changed += 1
    return changed / max(1, total)


def CheckMoving(browser, clip, shots, failures):
    """Two pictures of the region a second apart: the live camera must have moved."""
    first = base64.b64decode(browser.Page("Page.captureScreenshot", {"format": "png", "clip": clip})["data"])
    frameA = browser.Evaluate("window.pimzelFrames")
    time.sleep(1.0)
    second = base64.b64decode(browser.Page("Page.captureScreenshot", {"format": "png", "clip": clip})["data"])
    frameB = browser.Evaluate("window.pimzelFrames")
    if shots:
        for suffix, png in (("-1.png", first), ("-2.png", second)):
            with open(shots + suffix, "wb") as f:
                f.write(png)
    share = ChangedShare(first, second)
    print("web: the region changed in %.1f%% of its pixels between frames %d and %d"
          % (100 * share, frameA, frameB))
    # The stand-in changes nothing at this threshold; the test camera's clock text
    # alone changes more than this in a second, its turning figure much more.
    if share < 0.002:
        failures.append("the region did not move in a second (%.2f%% of its pixels changed)" % (100 * share))


def CheckDownload(folder, name, timeout, failures):
    """The shared photo arrived as a download under its own name and shows a picture."""
    path = os.path.join(folder, name)
    end = time.monotonic() + timeout
    while time.monotonic() < end and not os.path.isfile(path):
        time.sleep(0.1)
    if not os.path.isfile(path):
        failures.append("no download %s; the folder holds %s" % (name, sorted(os.listdir(folder))))
        return
    with open(path, "rb") as f:
        data = f.read()
    try:
        blank = BlankReason(data)
    except (ValueError, zlib.error, struct.error, TypeError) as error:
        failures.append("the download %s is no picture: %s" % (name, error))
        return
    if blank:
        failures.append("the download %s is blank: %s" % (name, blank))
    else:
        print("web: downloaded %s (%d bytes)" % (name, len(data)))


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
    parser.add_argument("--camera", choices=sorted(CAMERA_FLAGS),
                        help="the browser's camera (see above); default: no camera flags")
    parser.add_argument("--save", help="start from this save file (the page's test-save)")
    parser.add_argument("--moving", metavar="X0,Y0,X1,Y1",
                        help="a region (fractions, origin lower left) whose picture must change "
                        "within a second")
    parser.add_argument("--moving-at", type=int, default=0,
                        help="the frame from which --moving looks (default: the end)")
    parser.add_argument("--moving-shots", help="keep the two pictures of --moving as PREFIX-1/2.png")
    parser.add_argument("--downloads", help="the folder the browser downloads into")
    parser.add_argument("--expect-download", action="append", default=[],
                        help="a file name the page must have downloaded, a picture (repeatable)")
    parser.add_argument("--expect-console", action="append", default=[],
                        help="a regular expression some console line must match (repeatable)")
    parser.add_argument("--from-a-link", metavar="QUERY",
                        help="afterwards, open the page as a player's link with this query (no test "
                        "marker) and check that the --save given stays as it is")
    parser.add_argument("--link-frames", type=int, default=600,
                        help="the frames the page from --from-a-link runs before its save is checked")
    parser.add_argument("--timeout", type=float, default=120.0)
    args = parser.parse_args()

    width, height = (int(v) for v in args.size.lower().split("x"))
    events = ParseScript(args.input) if args.input else []
    clip = Region(args.moving, width, height) if args.moving else None
    if args.save and not os.path.isfile(args.save):
        raise SystemExit("--save: no file %s" % args.save)
    if args.from_a_link and not args.save:
        raise SystemExit("--from-a-link needs --save")
    if args.expect_download and not args.downloads:
        raise SystemExit("--expect-download needs --downloads")
    server = Serve(args.site, args.save)
    query = args.query
    if args.save:
        query = (query + "&" if query else "") + "test-save=" + TEST_SAVE_PATH.lstrip("/")
    url = "http://127.0.0.1:%d/index.html%s" % (server.server_address[1], "?" + query if query else "")
    browser = Browser(width, height, args.timeout, CAMERA_FLAGS.get(args.camera, []))
    failures = []
    console = []
    try:
        browser.Page("Runtime.enable")
        browser.Page("Page.enable")
        # Before the page's own scripts: it knows it is under test, and the camera
        # behaves as asked.
        # A script's events land on their frames however slow the machine: the game
        # runs only up to the next event's frame and waits there until it is sent
        # (window.pimzelRunUntil, read by the browser's main loop).
        gate = "window.pimzelRunUntil = %d;" % events[0][0] if events else ""
        testMarker = browser.Page("Page.addScriptToEvaluateOnNewDocument", {
            "source": "window.pimzelTestMode = true;" + gate + CAMERA_SCRIPTS.get(args.camera, "")})["identifier"]
        if args.downloads:
            os.makedirs(args.downloads, exist_ok=True)
            for old in os.listdir(args.downloads):
                os.remove(os.path.join(args.downloads, old))
            browser.Call("Browser.setDownloadBehavior", {
                "behavior": "allow", "downloadPath": os.path.abspath(args.downloads)})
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

        moved = clip is None
        for i, (frame, kind, values) in enumerate(events):
            if not moved and args.moving_at and args.moving_at <= frame:
                browser.Evaluate("window.pimzelRunUntil = %d; true" % args.moving_at)
                browser.WaitFor("(window.pimzelFrames || 0) >= %d" % args.moving_at,
                                args.timeout, "frame %d" % args.moving_at)
                # The picture moves only while the game runs: on up to this event's frame.
                browser.Evaluate("window.pimzelRunUntil = %d; true" % frame)
                CheckMoving(browser, clip, args.moving_shots, failures)
                moved = True
            browser.Evaluate("window.pimzelRunUntil = %d; true" % frame)
            browser.WaitFor("(window.pimzelFrames || 0) >= %d || window.pimzelEnded" % frame,
                            args.timeout, "frame %d" % frame)
            SendEvent(browser, kind, values, width, height, args.mouse)
            # On to the next event's frame, or on without a limit after the last.
            following = [f for f, _, _ in events[i + 1:] if f > frame]
            browser.Evaluate("window.pimzelRunUntil = %d; true" % (following[0] if following else 1 << 30))
        if not moved and args.moving_at:
            browser.WaitFor("(window.pimzelFrames || 0) >= %d || window.pimzelEnded" % args.moving_at,
                            args.timeout, "frame %d" % args.moving_at)
            if browser.Evaluate("window.pimzelEnded"):
                raise RuntimeError("the game stopped before frame %d (--moving-at)" % args.moving_at)
            CheckMoving(browser, clip, args.moving_shots, failures)
            moved = True

        if args.until:
            pattern = json.dumps(args.until)
            browser.WaitFor("(window.pimzelOutput || []).some(l => new RegExp(%s).test(l))" % pattern,
                            args.timeout, "a line matching %s" % args.until)
        else:
            browser.WaitFor("window.pimzelEnded", args.timeout, "the game to stop")
        output = browser.Evaluate("window.pimzelOutput || []")
        frames = browser.Evaluate("window.pimzelFrames")
        # The game's memory as the browser holds it: the wasm heap (it only grows) and
        # the page's whole JavaScript heap where Chromium tells it.
        heap = browser.Evaluate("typeof HEAP8 !== 'undefined' ? HEAP8.length : 0")
        jsHeap = browser.Evaluate("performance.memory ? performance.memory.usedJSHeapSize : 0")
        if heap:
            print("web: the game's heap is %.0f MB, the page's JavaScript heap %.0f MB" % (heap / 1e6, jsHeap / 1e6))
        print("web: %d frames; the page printed:" % frames)
        for line in output:
            print("  " + line)
        for pattern in args.expect:
            if not any(re.search(pattern, line) for line in output):
                failures.append("no printed line matches %s" % pattern)
        # Each frame the game counts must have been an animation frame of the page.
        if args.frames is not None and frames != args.frames:
            failures.append("the page saw %d frames through the main loop, not %d" % (frames, args.frames))

        if not moved:
            CheckMoving(browser, clip, args.moving_shots, failures)
        if args.from_a_link:
            CheckLinkKeepsSave(browser, url.split("?", 1)[0], args.from_a_link, args.save, testMarker,
                               args.link_frames, args.timeout, failures)
        console = browser.ConsoleLines()
        for pattern in args.expect_console:
            if not any(re.search(pattern, line) for line in console):
                failures.append("no console line matches %s" % pattern)
        for name in args.expect_download:
            CheckDownload(args.downloads, name, 10.0, failures)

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
        print("\n".join(["web: the page's console:"] + (console + browser.ConsoleLines())[-20:]))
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
