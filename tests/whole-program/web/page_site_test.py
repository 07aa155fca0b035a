#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition as a site in headless Chromium: kept for offline play after one visit and
replaced whole by a new deployment, under a sub-path and a strict Content-Security-Policy (and
its own, where the host serves none), two sites on one origin each keeping its own copy, a copy
that could not be made said once while play goes on; a plain message for every way it can fail to
start (a half-deployed site, a download cut off midway and a word list the server refuses
included), with no keys for the game and Reload where it helps; a slow link's bar of the bytes
arriving; a game's notes gone with it and those that last kept; the browser's storage
keeping each file whole when it refuses a save and its failures told in plain words; damaged
files kept by the browser offered to be started afresh (a stale offer keeping what another tab
saved), a host's wrong word list never kept, a locked table never called damaged; the tabs' locks
held until a save is stored, and refused locks playing on, said once.

Run with Debian's Python (its selenium package): /usr/bin/python3 page_site_test.py, with
GIBBETRY_SITE naming the built site (build-web/site).
"""
import copy
import os
import re
import shutil
import struct
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_support import TOP, PageDriving, serve, start_chromium, stop

SITE = os.environ.get("GIBBETRY_SITE", os.path.join(TOP, "build-web", "site"))
with open(os.path.join(TOP, "data", "GIBBETRY.WDS"), "rb") as default_list:
    DEFAULT_WORD_LIST = default_list.read()
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
SUB_PATH = "games/gibbetry"


class BrowserCase(PageDriving, unittest.TestCase):
    """Each test with a browser of its own, whose storage starts empty, and a folder for sites."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="gibbetry-site-test-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.driver = start_chromium(os.path.join(self.folder, "profile"))
        self.addCleanup(self.driver.quit)
        self.driver.set_script_timeout(20)

    def site_copy(self, name="site", change=None):
        """A copy of the built site in the test's folder, changed by `change(path)` if given."""
        site = os.path.join(self.folder, name)
        shutil.copytree(SITE, site)
        if change:
            change(site)
        return site

    def serve_site(self, root, path="", headers=None, types=None, stalls=(), cuts=(), refusals=None):
        server = serve(root, headers, types, stalls, cuts, refusals)
        self.addCleanup(stop, server)
        return server, f"http://127.0.0.1:{server.server_address[1]}/{path}"

    def wait_for_offline_copy(self):
        """Waits until the service worker has kept the site and controls the page."""
        self.driver.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));")

    def failure_message(self):
        """The one message of failure shown, within a few seconds, in plain words; no keys are
        offered for the game that does not run."""
        shown = lambda: [box for box in self.driver.find_elements(By.CSS_SELECTOR, "#loading, #not-started")
                         if box.is_displayed()]
        self.wait_for(lambda: shown() and shown()[0].get_attribute("class") == "failure", "a message of failure",
                      timeout_s=FEW_SECONDS)
        boxes = shown()
        self.assertEqual(len(boxes), 1, "one message, without \"Loading\" beside it")
        message = boxes[0].text
        for words in TOOLCHAIN_WORDS:
            self.assertNotIn(words, message)
        self.assertFalse(self.driver.find_element(By.ID, "screen").is_displayed())
        for keys in ("show-keys", "touch-keys"):
            self.assertFalse(self.driver.find_element(By.ID, keys).is_displayed(), f"#{keys} offered with no game")
        return message

    def reload_button(self):
        """The failure's Reload button; None when it has none."""
        return next(iter(self.driver.find_elements(By.CSS_SELECTOR, "#loading.failure button")), None)

    def policy_violations(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if "Content Security Policy" in entry["message"]]


class OfflineSiteTest(BrowserCase):
    def test_site_under_a_sub_path_and_a_strict_policy_plays_offline_after_one_visit(self):
        root = os.path.join(self.folder, "root")
        os.makedirs(os.path.dirname(os.path.join(root, SUB_PATH)))
        shutil.copytree(SITE, os.path.join(root, SUB_PATH))
        server, url = self.serve_site(root, f"{SUB_PATH}/", {"Content-Security-Policy": STRICT_POLICY})
        self.driver.get(url + "?seed=7")
        self.wait_until_idle()
        self.assertIn("What is your name?", self.text())
        self.wait_for_offline_copy()
        self.assertEqual(self.policy_violations(), [])
        icon = self.driver.execute_script("return document.querySelector('link[rel=icon]').href")
        self.assertTrue(icon.startswith(url) and icon.endswith(".png"), icon)

        stop(server)
        self.driver.get(url + "?seed=7")  # the folder itself, as the first visit asked for it
        self.wait_until_idle()
        self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "p"])
        self.assertIn("ABCDEFGHIJKLMNO QRSTUVWXYZ", self.text())  # P guessed
        self.driver.get(url + "index.html")
        self.wait_until_idle()
        # Everything the manifest names is kept too, at the size it claims.
        manifest = self.driver.execute_async_script(
            "const done = arguments[0]; fetch('gibbetry.webmanifest').then((answer) => answer.json()).then(done);")
        self.assertEqual((manifest["name"], manifest["display"]), ("Gibbetry", "standalone"))
        self.assertEqual(manifest["start_url"], "./index.html", "relative, so that any sub-path works")
        for icon in manifest["icons"]:
            data = self.driver.execute_async_script(
                "const [name, done] = arguments;"
                "fetch(name).then((answer) => answer.arrayBuffer()).then((bytes) => done(Array.from(new Uint8Array(bytes))));",
                icon["src"])
            width, height = struct.unpack(">II", bytes(data[16:24]))
            self.assertEqual(f"{width}x{height}", icon["sizes"], icon["src"])
        self.assertEqual(self.policy_violations(), [])

    def test_a_copied_folder_served_with_no_policy_keeps_its_own(self):
        _, url = self.serve_site(self.site_copy(), "index.html?seed=7")
        self.driver.get(url)
        self.wait_until_idle()
        self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "p"])
        self.assertEqual(self.policy_violations(), [], "the page keeps to its own policy")
        self.driver.execute_script(
            "const inline = document.createElement('script'); inline.textContent = 'window.inlineRan = true';"
            "document.head.append(inline);")
        self.assertIsNone(self.driver.execute_script("return window.inlineRan"), "an inline script ran")
        self.assertNotEqual(self.policy_violations(), [])

    def test_a_new_deployment_replaces_the_kept_site_whole(self):
        site = self.site_copy()
        _, url = self.serve_site(site, "index.html")
        self.driver.get(url)
        self.wait_until_idle()
        self.wait_for_offline_copy()

        with open(os.path.join(site, "index.html"), encoding="utf-8") as file:
            page = file.read()
        with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as file:
            file.write(page.replace("<title>Gibbetry</title>", "<title>Gibbetry, deployed anew</title>"))
        change_worker_version(site, "deployed-anew")

        self.driver.get(url)  # still the kept site; the browser finds the new worker meanwhile
        self.wait_for(lambda: self.driver.execute_async_script(
            "const done = arguments[0]; caches.keys().then((names) => done(names.join(',')));") == "gibbetry / deployed-anew",
            "the new version kept in place of the old")
        self.driver.get(url)
        self.assertEqual(self.driver.title, "Gibbetry, deployed anew")
        self.wait_until_idle()

    def test_a_copy_for_offline_play_that_could_not_be_made_is_said_once_and_play_goes_on(self):
        for number, (what, change, served) in enumerate(OFFLINE_COPY_FAILURES):
            with self.subTest(what):
                _, url = self.serve_site(self.site_copy(f"site{number}", change), "index.html?seed=7", **served)
                self.driver.get(url)
                note = self.driver.find_element(By.ID, "note")
                self.wait_for(lambda: "playing offline" in note.text, "a word of the offline copy")
                self.assertEqual(note.text.count("\n"), 0, note.text)
                self.assertIn("could not keep a copy of Gibbetry for playing offline: the game plays on", note.text)
                for jargon in ("worker", "Error", "MIME", "cache"):
                    self.assertNotIn(jargon, note.text)
                self.wait_until_idle()
                self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "p"])
                self.assertIn("ABCDEFGHIJKLMNO QRSTUVWXYZ", self.text())  # P guessed
                self.assertEqual(note.text.count("playing offline"), 1, "said once")

    def test_two_sites_on_one_origin_keep_each_its_own_offline_copy(self):
        root = os.path.join(self.folder, "root")
        os.mkdir(root)
        for name in ("one", "two"):
            shutil.copytree(SITE, os.path.join(root, name))
        # The second is another version of the site.
        change_worker_version(os.path.join(root, "two"), "two")
        server, url = self.serve_site(root)
        for name in ("one", "two"):
            self.driver.get(f"{url}{name}/?seed=7")
            self.wait_until_idle()
            self.wait_for_offline_copy()
        stop(server)
        for name in ("two", "one"):
            with self.subTest(offline=name):
                self.driver.get(f"{url}{name}/?seed=7")
                self.wait_until_idle()
                self.assertIn("What is your name?", self.text())


# Ways the copy for offline play fails, as the site is changed and served.
OFFLINE_COPY_FAILURES = [
    ("the browser refusing the site's worker", None, {"types": {"/gibbetry-sw.js": "text/plain"}}),
    ("a file of the copy missing", lambda site: os.remove(os.path.join(site, "gibbetry-512.png")), {}),
]


def change_worker_version(site, version):
    path = os.path.join(site, "gibbetry-sw.js")
    with open(path, encoding="utf-8") as file:
        worker = file.read()
    with open(path, "w", encoding="utf-8") as file:
        file.write(re.sub(r'const VERSION="[^"]*"', f'const VERSION="{version}"', worker, count=1))


def remove(name):
    return lambda site: os.remove(os.path.join(site, name))


ERROR_PAGE = b"<!DOCTYPE html><title>Not here</title><p>The page you asked for is not here."


def replace_with(name, content):
    def change(site):
        with open(os.path.join(site, name), "wb") as file:
            file.write(content)
    return change


def replace_with_error_page(name):
    return replace_with(name, ERROR_PAGE)


def truncate(name, size=4096):
    def change(site):
        with open(os.path.join(site, name), "r+b") as file:
            file.truncate(size)
    return change


def halve(name):
    return lambda site: truncate(name, os.path.getsize(os.path.join(site, name)) // 2)(site)


def prepend(name, text):
    def change(site):
        path = os.path.join(site, name)
        with open(path, "rb") as file:
            content = file.read()
        with open(path, "wb") as file:
            file.write(text + content)
    return change


def restamp(name, old_version_pattern, new):
    """The version that gibbetry.js or gibbetry.wasm carries changed, as in a file of another build."""
    def change(site):
        path = os.path.join(site, name)
        with open(path, "rb") as file:
            content = file.read()
        with open(path, "wb") as file:
            file.write(re.sub(old_version_pattern, new, content, count=1))
    return change


# A module's import of another, as written or as minified in the site.
IMPORT_STATEMENT = re.compile(rb"""(?:from|import)\s*["']\./[^"']+\.js["'];""")


def keep_its_opening(name):
    """The module cut after its opening (its imports, the last of them included): what is left
    still parses, and exports nothing."""
    def change(site):
        path = os.path.join(site, name)
        with open(path, "rb") as file:
            content = file.read()
        with open(path, "wb") as file:
            file.write(content[:list(IMPORT_STATEMENT.finditer(content))[-1].end()] + b"\n")
    return change


def nosniff_as_text(name):
    return {"headers": {"X-Content-Type-Options": "nosniff"}, "types": {f"/{name}": "text/plain"}}


# Each way the page can fail to start, how the site is served, and what its message must say.
FAILURES = [
    ("gibbetry.wasm missing", remove("gibbetry.wasm"), {},
     "could not load its file gibbetry.wasm (the server answered 404"),
    ("gibbetry.wasm served as a page of error", replace_with_error_page("gibbetry.wasm"), {},
     "gibbetry.wasm did not arrive as WebAssembly"),
    ("gibbetry.wasm cut short", truncate("gibbetry.wasm"), {}, "gibbetry.wasm is damaged or from another version"),
    ("gibbetry.js missing", remove("gibbetry.js"), {}, "its file gibbetry.js did not load or did not run (the server answered 404"),
    ("gibbetry.js served as a page of error", replace_with_error_page("gibbetry.js"), {"types": {"/gibbetry.js": "text/html"}},
     "gibbetry.js did not load or did not run (the server sent a web page in its place"),
    ("gibbetry.js empty", replace_with("gibbetry.js", b""), {}, "gibbetry.js did not load or did not run (the server sent it empty"),
    ("gibbetry.js cut short", halve("gibbetry.js"), {}, "gibbetry.js did not load or did not run (it arrived"),
    ("gibbetry.js throwing", prepend("gibbetry.js", b"throw new Error('broken');\n"), {},
     "gibbetry.js did not load or did not run (it arrived"),
    ("a new gibbetry.js with the old gibbetry.wasm", restamp("gibbetry.js", rb"buildVersion = '[0-9a-f]+'", b"buildVersion = 'newer'"), {},
     "gibbetry.js and gibbetry.wasm are of two versions of the site"),
    ("an old gibbetry.js with the new gibbetry.wasm", restamp("gibbetry.wasm", rb"gibbetry-version[0-9a-f]{16}", b"gibbetry-version0123456789abcdef"), {},
     "gibbetry.js and gibbetry.wasm are of two versions of the site"),
    ("gibbetry-page.js missing", remove("gibbetry-page.js"), {},
     "its file gibbetry-page.js did not load or did not run (the server answered 404"),
    ("page-focus.js served as a page of error", replace_with_error_page("page-focus.js"), {},
     "its file page-focus.js did not load or did not run (the server sent a web page in its place"),
    ("touch-keys.js empty", replace_with("touch-keys.js", b""), {}, "its file touch-keys.js did not load or did not run"),
    ("screen-reader.js cut short", halve("screen-reader.js"), {},
     "its file screen-reader.js did not load or did not run (it arrived"),
    ("page-layout.js served as text with nosniff", None, nosniff_as_text("page-layout.js"),
     "its file page-layout.js did not load or did not run (the server sent it as text/plain"),
    ("gibbetry.js served as text with nosniff", None, nosniff_as_text("gibbetry.js"),
     "its file gibbetry.js did not load or did not run (the server sent it as text/plain"),
    ("gibbetry-boot.js missing", remove("gibbetry-boot.js"), {}, "its file gibbetry-boot.js did not load or did not run"),
    # Named itself, not the first of the modules that import it.
    ("game-screen.js, which most modules import, missing", remove("game-screen.js"), {},
     "its file game-screen.js did not load or did not run (the server answered 404"),
    ("game-input.js throwing", prepend("game-input.js", b"throw new Error('broken');\n"), {},
     "its file game-input.js did not load or did not run (it arrived"),
    ("game-picture.js cut where what is left still parses", keep_its_opening("game-picture.js"), {},
     "its file game-picture.js did not load or did not run (it arrived"),
    ("game-runtime.js never arriving", None, {"stalls": ["/game-runtime.js"]},
     "its file game-runtime.js has not arrived in 5 seconds. Check the connection"),
]
# Downloads that break off or that the server refuses, and what the page's message must say: each
# time reloading may help.
BROKEN_DOWNLOADS = [
    ("gibbetry.wasm cut off midway", None, {"cuts": ["/gibbetry.wasm"]},
     "Gibbetry's file gibbetry.wasm stopped arriving partway: the connection was lost"),
    ("gibbetry.js cut off midway", None, {"cuts": ["/gibbetry.js"]},
     "its file gibbetry.js did not load or did not run (it stopped arriving partway"),
    ("a module cut off midway", None, {"cuts": ["/game-input.js"]},
     "its file game-input.js did not load or did not run (it stopped arriving partway"),
    ("the word list cut off midway", None, {"cuts": ["/GIBBETRY.WDS"]},
     "it could not fetch its word list GIBBETRY.WDS (it stopped arriving partway: the connection was lost)"),
    ("the word list missing from the site", remove("GIBBETRY.WDS"), {},
     "it could not fetch its word list GIBBETRY.WDS (the server answered 404 File not found)"),
    ("the word list refused by the server", None, {"refusals": {"/GIBBETRY.WDS": 500}},
     "it could not fetch its word list GIBBETRY.WDS (the server answered 500 Internal Server Error)"),
]
SLOW_LINK_BYTES_S = 200 * 1024
# Controls that act on the game, which no page offers before the game is up.
CONTROLS_OF_THE_GAME = ("show-keys", "mute", "download-words", "download-scores")
TOOLCHAIN_WORDS = ("Aborted", "ASSERTIONS", "native wasm", "Loading", "WebAssembly.instantiate", "Import #",
                   "Failed to fetch", "network error", "TypeError", "ERR_")
FEW_SECONDS = 8


class FailureMessageTest(BrowserCase):
    def test_a_site_with_a_file_missing_or_wrongly_served_says_so_and_what_to_do(self):
        for number, (what, change, served, expected) in enumerate(FAILURES):
            with self.subTest(what):
                _, url = self.serve_site(self.site_copy(f"site{number}", change), "index.html", **served)
                self.driver.get(url)
                message = self.failure_message()
                self.assertIn(expected, message)
                self.assertIn("serve the whole folder", message.lower())

    def test_a_download_cut_off_or_refused_says_so_and_reload_plays_once_it_is_put_right(self):
        for number, (what, change, served, expected) in enumerate(BROKEN_DOWNLOADS):
            with self.subTest(what):
                served = copy.deepcopy(served)  # put right below
                site = self.site_copy(f"site{number}", change)
                _, url = self.serve_site(site, "index.html?seed=7", **served)
                self.driver.get(url)
                message = self.failure_message()
                self.assertIn(expected, message)
                self.assertIn("reload the page", message.lower())
                self.assertFalse(self.driver.find_element(By.ID, "controls").is_displayed())
                # The host put right, or the connection back: Reload plays.
                shutil.copytree(SITE, site, dirs_exist_ok=True)
                served.get("cuts", []).clear()
                served.get("refusals", {}).clear()
                self.reload_button().click()
                self.wait_until_idle()
                self.assertIn("What is your name?", self.text())
                self.assertTrue(self.driver.find_element(By.ID, "show-keys").is_displayed())

    def test_a_site_missing_a_file_has_no_reload_to_offer(self):
        _, url = self.serve_site(self.site_copy(change=remove("gibbetry.wasm")), "index.html")
        self.driver.get(url)
        self.failure_message()
        self.assertIsNone(self.reload_button(), "reloading does not bring a missing file back")

    def test_a_slow_link_shows_the_bytes_arriving_and_the_bar_goes_when_the_game_starts(self):
        # Each state of the bar, noted as the page changes it.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.barSeen = []; new MutationObserver(() => {"
            "  const box = document.getElementById('start-progress'), bar = document.getElementById('start-bar');"
            "  if (!box || box.hidden) return;"
            "  const seen = [document.getElementById('start-what').textContent, bar.value, bar.max,"
            "                document.getElementById('start-amount').textContent];"
            "  if (JSON.stringify(seen) !== JSON.stringify(window.barSeen.at(-1))) window.barSeen.push(seen);"
            "}).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});")})
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 100, "downloadThroughput": SLOW_LINK_BYTES_S, "uploadThroughput": SLOW_LINK_BYTES_S})
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.driver.execute_script("location.href = arguments[0]", url)  # not waiting for the page's load
        self.wait_for(lambda: self.driver.execute_script("return window.barSeen && window.barSeen.length > 0"),
                      "the bar", timeout_s=30)
        for control in CONTROLS_OF_THE_GAME:
            self.assertFalse(self.driver.find_element(By.ID, control).is_displayed(), f"#{control} before the game")
        self.wait_until_idle(timeout_s=60)
        self.assertFalse(self.driver.find_element(By.ID, "loading").is_displayed(), "\"Loading\" and its bar gone")
        for control in CONTROLS_OF_THE_GAME:
            self.assertTrue(self.driver.find_element(By.ID, control).is_displayed(), f"#{control} once the game is up")
        seen = self.driver.execute_script("return window.barSeen")
        for what, size in (("Downloading the game", os.path.getsize(os.path.join(SITE, "gibbetry.wasm"))),
                           ("Downloading its word list", len(DEFAULT_WORD_LIST))):
            with self.subTest(what):
                states = [state for state in seen if state[0] == what]
                self.assertTrue(any(0 < value < size for _, value, _, _ in states), f"no bytes arriving: {seen}")
                self.assertTrue(all(maximum == size for _, _, maximum, _ in states), seen)
                self.assertEqual([value for _, value, _, _ in states], sorted(value for _, value, _, _ in states))
                self.assertRegex(states[-1][3], rf"^{-(-size // 1024)} of {-(-size // 1024)} KB$")

    def test_a_page_opened_from_a_file_says_to_serve_the_folder(self):
        self.driver.get("file://" + os.path.join(SITE, "index.html"))
        self.assertIn("Serve the folder over HTTP", self.failure_message())

    def test_a_browser_without_webassembly_is_told_to_use_a_current_one(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": "delete window.WebAssembly;"})
        _, url = self.serve_site(SITE, "index.html")
        self.driver.get(url)
        self.assertIn("needs WebAssembly", self.failure_message())


# Word lists whose encoding is in the way, and the start of what the page says of each.
ENCODINGS = [
    ("UTF-16 with a byte-order mark", "jumpy\r\n".encode("utf-16"), "utf16.txt is in UTF-16"),
    ("UTF-16 without one", "jumpy\nzebra\n".encode("utf-16-be"), "utf16.txt is in UTF-16"),
    ("UTF-8 with a byte-order mark", "\ufeffjumpy\n".encode("utf-8"), "utf16.txt: 1 words loaded"),
    ("zero bytes that are not UTF-16", b"jumpy\n\0\0\0\0zebra\n", "utf16.txt:2:"),
]


class WordListTest(BrowserCase):
    def test_a_list_in_another_encoding_is_refused_for_that_reason_and_a_marked_utf8_one_loads(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.driver.get(url)
        self.wait_until_idle()
        for what, content, expected in ENCODINGS:
            with self.subTest(what):
                message = self.load_word_list("utf16.txt", content)
                self.assertTrue(message.startswith(expected), message)
                self.wait_until_idle()

    def test_a_refused_list_is_named_as_the_visitor_named_it_and_let_go_at_once(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.driver.get(url)
        self.wait_until_idle()
        message = self.load_word_list("my words.txt", "jumpy\n" + "x" * 40 + "\n")
        self.assertIn("my words.txt:2:", message)
        self.assertNotIn("made.wds", message)
        self.assertEqual(self.driver.execute_script(
            "return ['/upload', '/upload-made'].map((folder) => Module.FS.readdir(folder).length)"), [2, 2],
            "nothing but . and .. is left of the refused list")


def half_the_lines(content):
    lines = content.split(b"\r\n")
    return b"\r\n".join(lines[:len(lines) // 2]) + b"\r\n"


# Word lists that the game refuses, as a host's wrong answer or a damaged copy may give them.
REFUSED_WORD_LISTS = [
    ("no words", b" 0 \r\n"),
    ("lines ending in LF alone", DEFAULT_WORD_LIST.replace(b"\r\n", b"\n")),
    ("empty", b""),
    ("half the list", half_the_lines(DEFAULT_WORD_LIST)),
    ("binary", bytes(range(256)) * 8),
    ("a web page", ERROR_PAGE),
]

# Ways the browser's storage fails, made before the page's scripts run, and what the page says.
STORAGE_FAILURES = [
    ("the storage fails to open",
     "indexedDB.open = () => { const request = {}; setTimeout(() => {"
     "  request.error = new DOMException('Internal error opening backing store for indexedDB.open.', 'UnknownError');"
     "  request.onerror(); }); return request; };", "(the browser's storage failed)", "Internal error"),
    ("the storage is turned off", "delete window.indexedDB;", "(the browser offers no storage to sites)", "IndexedDB"),
]

# The locks refused, as a browser blocking site data refuses them.
LOCKS_REFUSED = ("LockManager.prototype.request = function () {"
                 "  return Promise.reject(new DOMException('The request was denied.', 'SecurityError')); };")
# Site data blocked, the locks alone refused, and what the page says of each.
REFUSED_LOCKS = [
    ("site data blocked",
     "indexedDB.open = () => { const request = {}; setTimeout(() => {"
     "  request.error = new DOMException('The user denied permission to access the database.', 'UnknownError');"
     "  request.onerror(); }); return request; };" + LOCKS_REFUSED, "last only while this page is open"),
    ("the locks alone refused", LOCKS_REFUSED, "two tabs of it open at once"),
]


class StorageTest(BrowserCase):
    def open_page(self, url):
        self.driver.get(url)
        self.wait_until_idle()

    def store(self, name, content):
        self.driver.execute_async_script(
            "const [name, bytes, done] = arguments; GibbetryPage.save(name, new Uint8Array(bytes)).then(done);",
            name, list(content))

    def offer(self):
        damaged = self.driver.find_element(By.ID, "damaged")
        self.wait_for(damaged.is_displayed, "the offer to start the damaged file afresh")
        return damaged

    def test_a_damaged_word_list_kept_by_the_browser_is_offered_to_be_started_afresh(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        for what, content in REFUSED_WORD_LISTS:
            with self.subTest(what):
                self.store("GIBBETRY.WDS", content)
                self.driver.get(url)
                self.assertIn("could not read its file GIBBETRY.WDS", self.offer().text)
                self.driver.find_element(By.ID, "damaged-afresh").click()
                self.wait_until_idle()
                self.assertIn("What is your name?", self.text())
                self.assertEqual(bytes(self.stored_file("GIBBETRY.WDS")), DEFAULT_WORD_LIST)

    def test_a_word_list_the_host_answers_wrongly_on_a_first_visit_is_not_kept(self):
        for number, (what, content) in enumerate(REFUSED_WORD_LISTS[2:]):
            with self.subTest(what):
                site = self.site_copy(f"site{number}", replace_with("GIBBETRY.WDS", content))
                _, url = self.serve_site(site, "index.html?seed=7")
                self.driver.get(url)
                message = self.failure_message()
                self.assertIn("it could not fetch its word list GIBBETRY.WDS (what the server sent is not a word list "
                              "the game can play", message)
                self.assertIn("so it was not kept", message)
                self.assertFalse(self.driver.find_element(By.ID, "damaged").is_displayed())
                self.assertIsNone(self.stored_file("GIBBETRY.WDS"))
                replace_with("GIBBETRY.WDS", DEFAULT_WORD_LIST)(site)  # the host put right
                self.reload_button().click()
                self.wait_until_idle()
                self.assertIn("What is your name?", self.text())
                self.assertEqual(bytes(self.stored_file("GIBBETRY.WDS")), DEFAULT_WORD_LIST)

    def test_the_browsers_storage_failing_is_said_in_plain_words(self):
        for what, breaking, expected, jargon in STORAGE_FAILURES:
            with self.subTest(what):
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": breaking})
                _, url = self.serve_site(SITE, "index.html?seed=7")
                self.open_page(url)
                note = self.driver.find_element(By.ID, "note").text
                self.assertIn(expected, note)
                self.assertIn("last only while this page is open", note)
                self.assertNotIn(jargon, note)
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)

    def test_a_games_notes_go_with_it_and_those_that_last_stay(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.indexedDB;"})
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        self.driver.find_element(By.ID, "download-scores").click()  # none yet
        note = self.driver.find_element(By.ID, "note")
        lasting = "This browser will not keep Gibbetry's files"
        self.assertEqual([line[:len(lasting)] for line in note.text.split("\n")], [lasting, "There is no GIBBETRY.HI yet."])
        self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", Keys.ESCAPE, Keys.SPACE])
        ActionChains(self.driver).send_keys("n").perform()
        self.wait_for(self.driver.find_element(By.ID, "ended").is_displayed, "the end of the game")
        self.driver.find_element(By.ID, "play-again").click()
        self.wait_until_idle()
        self.assertEqual(note.text.split("\n"), [note.text.split("\n")[0]])
        self.assertTrue(note.text.startswith(lasting), note.text)

    def test_refused_locks_leave_f1_and_esc_playing_and_say_what_is_lost(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        for what, breaking, expected in REFUSED_LOCKS:
            with self.subTest(what):
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": breaking})
                self.open_page(url)
                self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, Keys.F1])
                self.assertIn("NOBODY", self.text())  # the table is up: the refused lock hung nothing
                self.press([Keys.SPACE, "h", Keys.ESCAPE])
                self.assertRegex(self.text(), r"ANN +1\b")
                note = self.driver.find_element(By.ID, "note").text
                self.assertIn(expected, note)
                self.assertNotIn("denied", note)
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)

    def test_a_save_that_the_storage_refuses_keeps_the_file_as_it_was(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        kept = self.driver.execute_async_script(
            "const done = arguments[0]; GibbetryPage.save('GIBBETRY.HI', new Uint8Array([1, 2, 3])).then(done);")
        self.assertTrue(kept)
        # From here the storage refuses new bytes, as a full disk does.
        refused = self.driver.execute_async_script(
            "const done = arguments[0];"
            "const put = IDBObjectStore.prototype.put;"
            "IDBObjectStore.prototype.put = function (value, key) {"
            "  if (this.name === 'contents') throw new DOMException('the disk is full', 'QuotaExceededError');"
            "  return put.call(this, value, key); };"
            "GibbetryPage.save('GIBBETRY.HI', new Uint8Array([4, 5, 6])).then(done);")
        self.assertFalse(refused)
        self.assertEqual(self.stored_file("GIBBETRY.HI"), [1, 2, 3])
        note = self.driver.find_element(By.ID, "note").text
        self.assertIn("GIBBETRY.HI could not be saved in this browser (the browser has no room left for this site)", note)
        self.assertIn("what changed in the high scores lasts only while this page is open", note)
        self.assertNotIn("QuotaExceeded", note)

    def test_a_damaged_score_table_is_named_downloadable_and_started_afresh(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "GibbetryPage.save('GIBBETRY.HI', new TextEncoder().encode('garbage')).then(done);")
        self.open_page(url)
        self.press(list("bea") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h"])
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        damaged = self.driver.find_element(By.ID, "damaged")
        self.wait_for(damaged.is_displayed, "the offer to start the damaged file afresh")
        self.assertIn("ERROR NUMBER: 62", self.text())
        self.assertIn("could not read its file GIBBETRY.HI", damaged.text)
        self.assertIn("error 62, Input past end of file", damaged.text)

        self.driver.find_element(By.ID, "damaged-download").click()
        downloaded = os.path.join(self.folder, "profile", "downloads", "GIBBETRY.HI")
        self.wait_for(lambda: os.path.exists(downloaded), "the downloaded GIBBETRY.HI")
        with open(downloaded, "rb") as old:
            self.assertEqual(old.read(), b"garbage")
        self.driver.find_element(By.ID, "damaged-afresh").click()
        self.wait_until_idle()
        self.assertFalse(damaged.is_displayed())
        self.press(list("cy") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", Keys.ESCAPE])
        self.assertRegex(self.text(), r"CY +1\b")

    def test_a_stale_offer_in_one_tab_keeps_the_table_another_tab_started_afresh(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        self.store("GIBBETRY.HI", b"garbage")
        first = self.driver.current_window_handle
        for tab in ("first", "second"):
            if tab == "second":
                self.driver.switch_to.new_window("tab")
            self.open_page(url)
            self.press(list("bea") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h"])
            ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
            self.offer()
        self.driver.find_element(By.ID, "damaged-afresh").click()
        self.wait_until_idle()
        self.press(list("cy") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", Keys.ESCAPE])
        table = self.stored_file("GIBBETRY.HI")

        self.driver.switch_to.window(first)
        self.driver.find_element(By.ID, "damaged-afresh").click()
        note = self.driver.find_element(By.ID, "note")
        self.wait_for(lambda: "saved anew, in another tab" in note.text, "the word that the sound table is kept")
        self.wait_until_idle()
        self.assertEqual(self.stored_file("GIBBETRY.HI"), table)
        self.press(list("dee") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, Keys.F1])
        self.assertRegex(self.text(), r"CY +1\b")

    def test_a_table_locked_by_another_holder_is_not_called_damaged(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        self.press(list("bea") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", Keys.ESCAPE])  # a sound table
        self.open_page(url)
        self.press(list("cy") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h"])
        # Another holder of the table's lock, which never lets it go.
        self.driver.execute_script("navigator.locks.request('gibbetry:GIBBETRY.HI', () => new Promise(() => {}))")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait_for(self.driver.find_element(By.ID, "ended").is_displayed, "the end of the game", timeout_s=20)
        self.assertIn("ERROR NUMBER: 70", self.text())
        self.assertFalse(self.driver.find_element(By.ID, "damaged").is_displayed(), "a locked table is not damaged")

    def test_a_tab_keeps_the_scores_lock_until_its_save_is_stored(self):
        _, url = self.serve_site(SITE, "index.html?seed=7")
        self.open_page(url)
        first = self.driver.current_window_handle
        self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", "a"])
        # This tab's storage is slow: its save of the scores takes a second and a half.
        self.driver.execute_script(
            "const store = GibbetryPage.store, write = store.write.bind(store);"
            "store.write = (name, bytes) => new Promise((resolve) => setTimeout(resolve, 1500))"
            "  .then(() => write(name, bytes));")
        self.driver.switch_to.new_window("tab")
        self.open_page(url)
        self.press(list("bea") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h"])
        second = self.driver.current_window_handle

        self.driver.switch_to.window(first)
        self.press([Keys.ESCAPE])
        self.assertRegex(self.text(), r"ANN +2\b")
        self.driver.switch_to.window(second)
        self.press([Keys.ESCAPE])  # while the first tab's save is still on its way
        self.assertRegex(self.text(), r"ANN +2\b")
        self.assertRegex(self.text(), r"BEA +1\b")


if __name__ == "__main__":
    unittest.main(verbosity=2)
