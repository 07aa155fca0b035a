# SPDX-License-Identifier: GPL-2.0-or-later
"""What the browser tests and the browser benchmark share: the site served on 127.0.0.1,
headless Chromium started as this machine needs it, a small PNG decoder, the driving of the
game in a test, and the tests' fixture (a browser of its own for each test)."""
import base64
import functools
import http.server
import os
import shutil
import struct
import tempfile
import threading
import time
import unittest
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
CHROMIUM = os.environ.get("GIBBETRY_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = os.environ.get("GIBBETRY_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
SITE = os.environ.get("GIBBETRY_SITE", os.path.join(TOP, "build-web", "site"))
BINARY = os.environ.get("GIBBETRY_BINARY", os.path.join(TOP, "build", "src", "gibbetry"))
SEED = 7  # the seed of the tests' games: its first word is HARM


def decode_png(data, opaque=False):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of RGB bytes, and its size; with `opaque`,
    every pixel of an RGBA one must be."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        assert not opaque or channels == 3 or all(line[i] == 0xFF for i in range(3, stride, 4)), \
            f"a pixel of row {y} is not opaque"
        rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, rows


STALL_S = 20  # how long the server takes to answer for a file it stalls on


def serve(folder, headers=None, types=None, stalls=(), cuts=(), refusals=None):
    """Serves `folder` on 127.0.0.1 at a port of its own, each answer with `headers` added, each
    file whose name ends in one of the keys of `types` as the type it names, each one whose name
    ends in one of `stalls` only after STALL_S seconds, each one ending in one of `cuts` cut off
    halfway (its whole length announced, the connection then closed), and each one ending in one
    of the keys of `refusals` refused with the status it names."""
    handler = functools.partial(QuietHandler, directory=folder, extra_headers=headers or {}, types=types or {},
                                stalls=stalls, cuts=cuts, refusals=refusals or {})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def stop(server):
    server.shutdown()
    server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, extra_headers, types, stalls, cuts, refusals, **kwargs):
        self.extra_headers = extra_headers
        self.types = types
        self.stalls = stalls
        self.cuts = cuts
        self.refusals = refusals
        super().__init__(*args, **kwargs)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path.endswith(tuple(self.stalls)):
            time.sleep(STALL_S)
        refusal = next((status for end, status in self.refusals.items() if path.endswith(end)), None)
        if refusal:
            self.send_error(refusal)
        elif path.endswith(tuple(self.cuts)):
            body = self.send_head()
            if body:
                with body:
                    content = body.read()
                self.wfile.write(content[:len(content) // 2])
                self.close_connection = True
        else:
            super().do_GET()

    def guess_type(self, path):
        return next((kind for end, kind in self.types.items() if path.endswith(end)), None) or super().guess_type(path)

    def end_headers(self):
        for name, value in self.extra_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


def start_chromium(profile):
    """Headless Chromium with a fresh profile in `profile`; its downloads go to profile/downloads."""
    options = webdriver.ChromeOptions()
    options.add_experimental_option("prefs", {"download.default_directory": os.path.join(profile, "downloads"),
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})  # the console, for driver.get_log
    options.binary_location = CHROMIUM
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=1024,768", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


class PageDriving:
    """What a test of the page does with its browser (self.driver): wait for the game, press keys
    and read the screen's text."""

    def wait_until_idle(self, timeout_s=30):
        """Waits until the game waits for a key with no time limit."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            if self.driver.execute_script("return !!(window.gibbetryIdle && window.gibbetryIdle())"):
                return
            time.sleep(0.02)
        self.fail("the game never came to wait for a key; its screen:\n" + self.text())

    def wait_for(self, condition, what, timeout_s=10):
        deadline = time.monotonic() + timeout_s
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"no sign of {what}; the screen:\n" + self.text())
            time.sleep(0.02)

    def press(self, keys):
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()
            self.wait_until_idle()

    def text(self):
        return self.driver.execute_script("return window.gibbetryText ? window.gibbetryText() : ''")

    def picture(self):
        url = self.driver.execute_script("return window.gibbetryPicture()")
        prefix = "data:image/png;base64,"
        self.assertTrue(url.startswith(prefix))
        data = base64.b64decode(url[len(prefix):])
        # The browser's encoder writes RGBA where --screenshot writes RGB: the same pixels when
        # every one is opaque, which decode_png checks.
        self.assertIn(data[24:26], (b"\x08\x02", b"\x08\x06"), "an 8-bit RGB or RGBA picture")
        return decode_png(data, opaque=True)

    def stored_file(self, name):
        """The bytes of a game file in the browser's storage, once every save has finished (None
        when it holds no such file)."""
        return self.driver.execute_async_script(
            "const [name, done] = arguments;"
            "GibbetryPage.saving.then(() => GibbetryPage.store.read(name)).then((bytes) => done(bytes && Array.from(bytes)));",
            name)

    def load_word_list(self, name, content):
        """Loads a text file (str, or bytes as they stand) of self.folder as the word list; its message."""
        self.driver.execute_script("document.getElementById('wordlist-message').textContent = ''")
        path = os.path.join(self.folder, name)
        with open(path, "wb") as file:
            file.write(content.encode("utf-8") if isinstance(content, str) else content)
        self.driver.find_element(By.ID, "wordlist-file").send_keys(path)
        message = self.driver.find_element(By.ID, "wordlist-message")
        self.wait_for(lambda: message.get_attribute("textContent"), "a message on the word list")
        return message.get_attribute("textContent")


class PageCase(PageDriving, unittest.TestCase):
    """The site served for the test class; each test has a browser of its own, whose storage
    starts empty, and a folder with the default word list for the headless runs."""

    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE)
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html?seed={SEED}"

    @classmethod
    def tearDownClass(cls):
        stop(cls.server)

    def setUp(self):
        # Each test has a browser of its own, whose storage starts empty.
        self.folder = tempfile.mkdtemp(prefix="gibbetry-web-test-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        shutil.copy(os.path.join(TOP, "data", "GIBBETRY.WDS"), self.folder)
        os.mkdir(os.path.join(self.folder, "profile"))
        self.driver = start_chromium(os.path.join(self.folder, "profile"))
        self.addCleanup(self.driver.quit)
        self.driver.set_script_timeout(30)

    def open_page(self):
        self.driver.get(self.url)
        self.wait_until_idle()
