#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The page for every visitor, in headless Chromium: a whole game played by taps alone on phones
and a tablet (touch emulated) and by keyboard alone on a laptop, a 4K screen and a small window,
each matching the headless run of the same keys, its screen drawn a few rows a frame matching
the screen drawn whole; the picture the largest that fits its room on phones, tablets, laptops
and at 400 % zoom (the controls then below it), every pixel row of it on device rows, its
one-pixel rules solid; in landscape the picture above the system keyboard; a change of device
pixel ratio; the words a screen reader is given, in plain words, and what it says over a whole
game (three words, a hanging, a win, F4 and "Say again", the table and the end) and of the
page's own messages; the controls'
states in words and not by colour alone; the text field showing what the game holds of the line;
and the keys left to the browser, AltGr, F2 back to the control last used and the question
before a round is closed (through F1's table and the word listing), Tab leaving the picture, its
focus ring round it, and the cursor that holds still for a visitor who asks for less motion;
the on-screen keys named for what they do on each screen, standing where they stood on the
first, and a tap on the picture as any key; the letter keys following the game's alphabet line,
and an input method's composition or a swiped word reaching the game as the keys it means.

Run as page_test.py is: /usr/bin/python3 page_access_test.py, with GIBBETRY_SITE and
GIBBETRY_BINARY. GIBBETRY_SHOTS names a folder to keep each device's screenshot in.
"""
import base64
import math
import os
import re
import shutil
import tempfile
import unicodedata
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_test
from page_support import TOP, PageCase, decode_png

SHOTS = os.environ.get("GIBBETRY_SHOTS")

# Keys as a headless key script names them: the name with a slip mended and the two pages of
# instructions; then the first round is on the screen.
NAME = list("anx") + ["{Backspace}", "n", "{Enter}", "{Space}", "{Space}"]
FAREWELL = ["{Space}", "n"]

# name, CSS width and height, device pixel ratio, played by touch (else by keyboard)
DEVICES = [
    ("phone portrait", 360, 740, 3, True),
    ("phone landscape", 640, 360, 2.625, True),
    ("tablet", 810, 1080, 1.5, True),
    ("laptop at 1.25", 1536, 864, 1.25, False),
    ("4K at 2", 1920, 1080, 2, False),
    ("320 x 240 window", 320, 240, 1, False),
]
# The touch devices that tap the round's first letter on the picture's alphabet line; the others
# tap every letter on the letter keys.
GUESSED_ON_THE_PICTURE = {"tablet"}

# name, CSS width and height, device pixel ratio, touch, where the controls stand, and the room
# the picture is held to: its area, or the whole window where the controls must take none of it
VISITORS = [
    ("phone portrait", 360, 740, 3, True, "below", "area"),
    ("phone landscape", 740, 360, 3, True, "beside", "area"),
    ("tablet landscape", 1080, 810, 1.5, True, "below", "area"),
    ("laptop 1366 x 768", 1366, 768, 1, False, "below", "area"),
    ("laptop 1280 x 800", 1280, 800, 1, False, "below", "area"),
    ("4K at 2", 1920, 1080, 2, False, "below", "area"),
    ("a window too short for 640 columns", 800, 540, 1, False, "below", "area"),
    ("laptop 1366 x 768 at 400 %", 342, 192, 4, False, "below", "window"),
]

# What the browser's visual viewport does, in place of it: set(height, scale) shrinks it to that
# many CSS pixels at that zoom (null: the window's height) and says so, as the system keyboard
# and a pinch do.
FAKE_VISUAL_VIEWPORT = """(() => {
  const view = new EventTarget();
  let height = null, scale = 1;
  Object.defineProperties(view, {
    height: { get: () => height ?? innerHeight }, width: { get: () => innerWidth / scale },
    scale: { get: () => scale }, offsetTop: { value: 0 }, offsetLeft: { value: 0 },
  });
  view.set = (newHeight, newScale) => {
    [height, scale] = [newHeight, newScale];
    view.dispatchEvent(new Event('resize'));
  };
  Object.defineProperty(window, 'visualViewport', { get: () => view, configurable: true });
})();"""
# the visual viewport's height and scale, and whether the picture goes into it
VIEWPORT_CASES = [
    ("the system keyboard up", 150, 1, True),
    ("a pinch zoom", 180, 2, False),
]

ON_SCREEN_KEYS = {"{Enter}": "Enter", "{Space}": " ", "{Backspace}": "Backspace", "{Esc}": "Escape", "{F1}": "F1",
                  "y": "y", "n": "n"}
KEYBOARD = {"{Enter}": Keys.ENTER, "{Space}": Keys.SPACE, "{Backspace}": Keys.BACKSPACE, "{Esc}": Keys.ESCAPE}

BACKSPACE = None  # in FIELD_CASES: the field's last character taken away
# What the text field is made to hold, one value after another, and the line the game then holds:
# the field shows at every step what the game holds.
FIELD_CASES = [
    ("a euro sign", ["ab", "ab\u20ac", "ab"], "ab"),
    ("an emoji", ["ab", "ab\U0001F600", "ab"], "ab"),
    ("a right-to-left mark", ["ab", "ab\u200f", "ab"], "ab"),
    ("a zero-width joiner", ["ab", "ab\u200d", "ab"], "ab"),
    ("a combining accent", ["ab", "abe\u0301", "ab"], "ab"),
    ("a tab", ["ab", "ab\t", "ab"], "ab"),
    ("a paste of 20 letters, over the keyboard's 15, then Backspace", ["abcdefghijklmnopqrst", BACKSPACE],
     "abcdefghijklmn"),
]
NAME_PROMPT = "What is your name?"

# What an input method or a swipe does in the text field, step by step: ("compose", text) shows
# `text` composed in the field, which is not the game's yet; ("commit", text) ends the composition
# with `text`; ("enter", None) is an Enter that commits within it; ("put", text) puts `text` in the
# field at once, as a swiped word or a paste is. Then, at the name prompt, the line the game
# holds; at a guess, the letters the alphabet line has lost (HARM is the word).
COMPOSITION_CASES = [
    ("a letter composed, then committed", "line", [("compose", "a"), ("commit", "a")], "a"),
    ("a word composed letter by letter", "line", [("compose", "a"), ("compose", "an"), ("commit", "ann")], "ann"),
    ("an Enter that commits the composition", "line", [("compose", "a"), ("enter", None), ("commit", "a")], "a"),
    ("a letter composed, then committed", "guess", [("compose", "e"), ("commit", "e")], {"E"}),
    ("a swiped word", "guess", [("put", "hello")], {"H"}),
    ("a swiped word after a space", "guess", [("put", " zebra ")], {"Z"}),
]
# What the page's live regions say, as a screen reader hears them, gathered from the page's start:
# each region's text as it stands once its content changes, while the region is shown.
TRANSCRIPT = """
window.heard = [];
const regions = '[aria-live], [role="status"], [role="alert"], [role="log"]', last = new Map();
new MutationObserver((records) => {
  const touched = new Set();
  for (const record of records) {
    const node = record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement;
    const region = node && node.closest(regions);
    if (region) touched.add(region);
  }
  for (const region of touched) {
    const text = region.checkVisibility() ? region.textContent.trim() : '';
    if (text && text !== last.get(region)) window.heard.push(text);
    last.set(region, text);
  }
}).observe(document, {subtree: true, childList: true, characterData: true, attributes: true,
                      attributeFilter: ['hidden']});
"""
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
ALL_LETTERS_LEFT = f"Letters left: {' '.join(ALPHABET)}."

RULE_RGB, BLACK = (0xFF, 0x55, 0x55), (0, 0, 0)
RULES_Y = (16, 200)  # the light red rules across the game screen
FOCUS_RING_RGB = bytes((0x55, 0xAA, 0xFF))  # a colour the game's screen never shows


class PageAccessTest(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.origin = f"http://127.0.0.1:{cls.server.server_address[1]}"
        folder = tempfile.mkdtemp(prefix="gibbetry-web-access-")
        shutil.copy(os.path.join(TOP, "data", "GIBBETRY.WDS"), folder)
        try:
            # The seed's first word, as programmer mode reveals it, so that the guesses are right.
            revealed = page_test.headless_run(NAME + ["{F12}", "{F12}"], folder)
            cls.word = revealed["text"].splitlines()[19].replace(" ", "")
            letters = list(dict.fromkeys(cls.word.lower()))
            assert len(letters) >= 3, f"the first word {cls.word} has too few letters for the tests"
            # A whole game: a letter, the high scores and back, two more letters (the word left
            # unsolved, whose tune would take 8 seconds a device), and Esc to the table; then,
            # once compared, the farewell.
            cls.game = NAME + [letters[0], "{F1}", "{Space}", letters[1], letters[2], "{Esc}"]
            cls.first_guess = letters[0]
            cls.headless_table = page_test.headless_run(cls.game, folder)
            # Three words for a screen reader's transcript: the first hanged by ten letters not in
            # it, the second (as programmer mode reveals it) won, the third left for the table.
            cls.hanging = [letter for letter in ALPHABET.lower() if letter.upper() not in cls.word][:10]
            second = page_test.headless_run(NAME + cls.hanging + ["{F12}", "{F12}"], folder)
            cls.winning = list(dict.fromkeys(second["text"].splitlines()[19].replace(" ", "").lower()))
            os.remove(os.path.join(folder, "GIBBETRY.HI"))
            table = page_test.headless_run(NAME + cls.hanging + cls.winning + ["{Esc}"], folder)["text"]
            cls.table_score = re.search(r"^ 1 > ANN +([0-9]+)$", table, re.M).group(1)
        finally:
            shutil.rmtree(folder, True)

    def emulate(self, width, height, ratio, touch):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def fresh_page(self):
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": self.origin, "storageTypes": "all"})
        self.open_page()

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def rect(self, selector):
        return self.script("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                           "return {left: r.left, top: r.top, width: r.width, height: r.height};", selector)

    # --- Touch

    def tap_at(self, x, y):
        """A finger down and up at (x, y) of the viewport, and the click the browser makes of it."""
        self.script("window.tapped = false; window.addEventListener('click', () => { window.tapped = true; },"
                    " {capture: true, once: true})")
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.wait_for(lambda: self.script("return window.tapped"), f"a click from the tap at {x}, {y}")

    def tap(self, selector):
        self.script("document.querySelector(arguments[0]).scrollIntoView({block: 'nearest'})", selector)
        box = self.rect(selector)
        self.assertGreaterEqual(min(box["width"], box["height"]), 44, f"{selector} is too small to tap")
        self.tap_at(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)

    def tap_letter(self, letter):
        """Taps the letter on the alphabet line: row 24, from column 26, of cells 8 x 14 pixels."""
        self.script("document.getElementById('screen').scrollIntoView({block: 'nearest'})")
        box = self.rect("#screen")
        column = 26 + ord(letter.upper()) - ord("A")
        self.tap_at(box["left"] + (column - 0.5) * 8 * box["width"] / 640,
                    box["top"] + 23.5 * 14 * box["height"] / 350)

    def letter_keys(self):
        """Each letter key's letter and whether it is marked unavailable."""
        return dict(self.script("return [...document.querySelectorAll('#letter-keys [data-letter]')]"
                                ".map((key) => [key.dataset.letter, key.getAttribute('aria-disabled') === 'true'])"))

    def alphabet_line(self):
        """The letters left on the round's alphabet line (row 24, from column 26), as the game shows them."""
        return set(self.text().splitlines()[23][25:25 + len(ALPHABET)]) - {" "}

    def tap_letter_key(self, letter):
        """Taps the letter's key, which the game's alphabet line then loses; tapped again, the key,
        marked unavailable, does nothing."""
        key = f'[data-letter="{letter.upper()}"]'
        self.tap(key)
        self.wait_until_idle()
        self.assertNotIn(letter.upper(), self.alphabet_line())
        self.assertEqual({letter for letter, used in self.letter_keys().items() if not used}, self.alphabet_line(),
                         "the letter keys left are not the alphabet line's")
        shown = self.text()
        self.tap(key)
        self.wait_until_idle()
        self.assertEqual(self.text(), shown, "a tap on a letter guessed already did something")

    def type_on_screen_keyboard(self, key):
        """What the system's on-screen keyboard does in the focused text field."""
        if key == "{Backspace}":
            for kind in ("rawKeyDown", "keyUp"):
                self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": "Backspace", "code": "Backspace", "windowsVirtualKeyCode": 8,
                    **({"commands": ["deleteBackward"]} if kind == "rawKeyDown" else {})})
        else:
            self.driver.execute_cdp_cmd("Input.insertText", {"text": key})

    def tap_keys(self, keys, typing, on_the_picture=()):
        """Taps `keys`: typed on the system's keyboard while `typing` (up to an Enter), the letters in
        `on_the_picture` on the alphabet line, the other letters on the letter keys."""
        for key in keys:
            if typing and (len(key) == 1 or key == "{Backspace}"):
                if self.script("return document.activeElement.id") != "typed":
                    self.tap("#typed")
                self.type_on_screen_keyboard(key)
            elif len(key) > 1:
                self.tap(f'[data-key="{ON_SCREEN_KEYS[key]}"]')
            elif key in on_the_picture:
                self.tap_letter(key)
            else:
                self.tap_letter_key(key)
            if key == "{Enter}":
                typing = False
            self.wait_until_idle()

    # --- Keyboard

    def focused(self):
        return self.script("const e = document.activeElement; return e === document.body ? 'body' :"
                           " e.id || e.dataset.key || e.tagName")

    def press_on_screen_key_from_the_keyboard(self, key):
        """F2 to the controls, the on-screen keys shown, Tab to the key, Enter, and F2 back."""
        self.send(Keys.F2)
        self.assertEqual(self.focused(), "show-keys")
        if self.script("return document.getElementById('touch-keys').hidden"):
            self.send(Keys.ENTER)
        for _ in range(60):  # past the letter keys, during a round
            if self.focused() == key:
                break
            self.send(Keys.TAB)
        self.assertEqual(self.focused(), key)
        self.send(Keys.ENTER)
        self.wait_until_idle()
        self.send(Keys.F2)
        self.assertEqual(self.focused(), "screen")

    def send(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def keyboard_to_the_round(self):
        """The name typed, then the instructions' two pages passed, each key once the screen
        before it is up."""
        self.keyboard_keys(NAME[:-2])
        for _ in NAME[-2:]:
            shown = self.text()
            self.send(Keys.SPACE)
            self.wait_for(lambda: self.text() != shown, "the next screen")
            self.wait_until_idle()

    def keyboard_keys(self, keys):
        for key in keys:
            if key == "{F1}":
                self.press_on_screen_key_from_the_keyboard("F1")
                continue
            self.send(KEYBOARD.get(key, key))
            self.wait_until_idle()

    # --- The picture on the screen

    def check_the_picture_fills_its_room(self, ratio, room=None):
        """The picture on device pixels, its canvas a pixel for each of them, the largest of its
        shape in `room` (CSS pixels; its area unless given) on whole device rows for each pixel
        row where those keep four fifths of that largest's area, else the largest itself; every
        pixel row shown as the game drew it. Gives the device rows for a pixel row."""
        box, room = self.rect("#screen"), room or self.rect("#screen-area")
        bitmap = self.script("const s = document.getElementById('screen'); return [s.width, s.height]")
        for edge in ("left", "top", "width", "height"):
            self.assertAlmostEqual(box[edge] * ratio, round(box[edge] * ratio), delta=0.05,
                                   msg=f"the picture's {edge} is not on a device pixel")
        self.assertEqual([round(box["width"] * ratio), round(box["height"] * ratio)], bitmap,
                         "the canvas has a pixel for each device pixel")
        self.assertLessEqual(self.script("return document.documentElement.scrollWidth"),
                             self.script("return window.innerWidth"), "the page scrolls sideways")
        rows, largest = bitmap[1], min(room["height"] * ratio, room["width"] * ratio * 3 / 4)
        self.assertLessEqual(rows, largest + 1, f"the picture {box} is larger than its room {room}")
        self.assertGreaterEqual(rows * rows, 0.8 * (largest - 2) ** 2, f"the picture {box} is small for its room {room}")
        whole = largest // 350 * 350
        if whole and whole * whole >= 0.8 * largest * largest:
            self.assertEqual(rows, whole, "whole device rows for each pixel row keep four fifths of the room")
        if rows >= 350 and bitmap[0] >= 640:
            self.check_every_pixel_row_shows_as_drawn()
        return rows / 350

    def check_every_pixel_row_shows_as_drawn(self):
        """The canvas's device pixels hold the game's picture, each of its rows and columns one or
        more device rows and columns and none blended nor dropped: with the runs of like pixels
        and of like rows taken as one, both in the canvas and in the picture, the two are the same."""
        shown = self.script(
            "const screen = document.getElementById('screen'), width = screen.width, height = screen.height;"
            "const data = screen.getContext('2d').getImageData(0, 0, width, height).data, rows = [];"
            "let last = '';"
            "for (let y = 0; y < height; y++) {"
            "  const runs = [];"
            "  for (let x = 0, at = y * width * 4; x < width; x++, at += 4) {"
            "    const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];"
            "    if (runs[runs.length - 1] !== rgb) runs.push(rgb);"
            "  }"
            "  const key = runs.join();"
            "  if (key !== last) rows.push(runs);"
            "  last = key;"
            "}"
            "return rows;")
        _, _, picture = self.picture()
        drawn = []
        for row in picture:
            pixels = [row[3 * x:3 * x + 3] for x in range(640)]
            runs = [int.from_bytes(rgb, "big") for x, rgb in enumerate(pixels) if x == 0 or rgb != pixels[x - 1]]
            if not drawn or drawn[-1] != runs:
                drawn.append(runs)
        first = next((i for i, (a, b) in enumerate(zip(shown, drawn)) if a != b), min(len(shown), len(drawn)))
        self.assertTrue(shown == drawn, f"the canvas differs from the game's picture from its row of runs {first}"
                                        f" (of {len(drawn)}; the canvas has {len(shown)})")

    def check_the_rules_are_solid(self, rows_per_pixel):
        """A strip of the screen's own pixels down through both rules, at x = 100 of the picture,
        holds only the rules' red and black, each rule the whole device rows of its pixel row."""
        box = self.rect("#screen")
        x = box["left"] + 100.5 * box["width"] / 640
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": {
            "x": x, "y": box["top"], "width": 1, "height": box["height"] * 210 / 350, "scale": 1}})
        width, height, pixels = decode_png(base64.b64decode(shot["data"]))
        middle = width // 2 * 3
        colours = [tuple(row[middle:middle + 3]) for row in pixels]
        self.assertEqual(set(colours) - {RULE_RGB, BLACK}, set(), "a rule is smeared over rows of mixed colour")
        runs, run = [], 0
        for colour in colours + [BLACK]:
            if colour == RULE_RGB:
                run += 1
            elif run:
                runs.append(run)
                run = 0
        self.assertEqual(len(runs), len(RULES_Y), f"the rules' runs of device rows: {runs}")
        for run in runs:
            self.assertIn(run, {math.floor(rows_per_pixel), math.ceil(rows_per_pixel)}, f"a rule {run} device rows deep")

    def check_the_rows_drawn_alone_are_the_picture_drawn_whole(self):
        """The screen as the game's frames left it, each drawing only the rows it changed, is the
        screen drawn whole from the same picture, pixel for pixel. Both are read in one script,
        so that no frame of the game's comes between them."""
        first_difference = self.script(
            "const screen = document.getElementById('screen'), context = screen.getContext('2d');"
            "const parts = context.getImageData(0, 0, screen.width, screen.height).data;"
            "GibbetryPage.paintScreen();"
            "const whole = context.getImageData(0, 0, screen.width, screen.height).data;"
            "for (let i = 0; i < parts.length; i++) if (parts[i] !== whole[i]) return i;"
            "return -1;")
        self.assertEqual(first_difference, -1,
                         "the rows drawn frame by frame differ from the screen drawn whole (at this byte)")

    def screenshot(self, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
            with open(os.path.join(SHOTS, name.replace(" ", "-") + ".png"), "wb") as file:
                file.write(base64.b64decode(shot["data"]))

    # --- The tests

    def test_a_whole_game_by_taps_or_by_keyboard_alone_on_every_device(self):
        start = len(NAME)
        for name, width, height, ratio, touch in DEVICES:
            with self.subTest(device=name):
                self.emulate(width, height, ratio, touch)
                self.fresh_page()
                self.assertEqual(self.script("return !document.getElementById('touch-keys').hidden"), touch,
                                 "the on-screen keys are shown on a touch screen, and only there")
                on_the_picture = {self.first_guess} if name in GUESSED_ON_THE_PICTURE else set()
                play = (lambda keys, typing: self.tap_keys(keys, typing, on_the_picture)) if touch else \
                    (lambda keys, typing: self.keyboard_keys(keys))
                play(self.game[:start], True)
                self.screenshot(name)
                if touch:
                    self.assertEqual(self.letter_keys(), dict.fromkeys(ALPHABET, False), "every letter is left")
                    self.assertFalse(self.script("return document.getElementById('letter-keys').hidden"))
                    self.assertTrue(self.script(
                        "return [...document.querySelectorAll('#letter-keys button')].every((key) => {"
                        "  const r = key.getBoundingClientRect();"
                        "  return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth; })"),
                        "a letter key is out of view as the round begins")
                    self.assertNotEqual(self.focused(), "typed", "the system's keyboard is up for a guess")
                rows_per_pixel = self.check_the_picture_fills_its_room(ratio)
                if rows_per_pixel >= 1:
                    self.check_the_rules_are_solid(rows_per_pixel)
                play(self.game[start:], False)
                self.check_the_rows_drawn_alone_are_the_picture_drawn_whole()
                self.assertEqual(self.headless_table["text"], self.text())
                self.assertTrue(self.picture() == self.headless_table["picture"],
                                "the page's picture differs from the headless one")

                play(FAREWELL[:-1], False)
                if touch:
                    self.tap(f'[data-key="{FAREWELL[-1]}"]')
                else:
                    self.send(FAREWELL[-1])
                self.wait_for(lambda: self.script("return !document.getElementById('ended').hidden"), "the end")
                self.assertIn("Bye ANN!", self.text())
                if touch:
                    self.tap('[data-key=" "]')
                else:
                    self.send("x")
                self.wait_until_idle()
                self.assertIn("What is your name?", self.text(), "a key after the end plays again")

    def test_the_picture_fills_its_room_for_every_visitor(self):
        for name, width, height, ratio, touch, controls, room in VISITORS:
            with self.subTest(visitor=name):
                self.emulate(width, height, ratio, touch)
                self.fresh_page()
                self.keyboard_to_the_round()  # its screen has the rules
                self.screenshot(name)
                window = self.script("return {left: 0, top: 0, width: document.documentElement.clientWidth,"
                                     " height: innerHeight}") if room == "window" else None
                self.check_the_rules_are_solid(self.check_the_picture_fills_its_room(ratio, window))
                area, panel = self.rect("#screen-area"), self.rect("#controls")
                if controls == "below":
                    self.assertGreaterEqual(panel["top"], area["top"] + area["height"] - 1, "the controls are below")
                else:
                    self.assertGreaterEqual(panel["left"], area["left"] + area["width"] - 1, "the controls are beside")

    def test_in_landscape_the_picture_stays_in_sight_above_the_system_keyboard(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_VISUAL_VIEWPORT})
        self.emulate(740, 360, 3, True)
        self.fresh_page()
        self.keyboard_to_the_round()
        whole = self.rect("#screen")
        for what, height, scale, fitted in VIEWPORT_CASES:
            with self.subTest(what):
                self.script("visualViewport.set(arguments[0], arguments[1])", height, scale)
                if fitted:
                    area = self.rect("#screen-area")
                    self.check_the_rules_are_solid(self.check_the_picture_fills_its_room(
                        3, {"left": area["left"], "top": 0, "width": area["width"], "height": height}))
                    box = self.rect("#screen")
                    self.assertLessEqual(box["top"] + box["height"], height, "the keyboard covers the alphabet line")
                else:
                    self.assertEqual(self.rect("#screen"), whole, "a pinch zoom shrinks the picture")
                self.script("visualViewport.set(null, 1)")
                self.assertEqual(self.rect("#screen"), whole, "the picture back at its size")

    def test_keyboard_alone_reaches_every_control_and_comes_back_to_the_game(self):
        self.open_page()
        self.send(Keys.F2)
        self.send(Keys.ENTER)  # shows the on-screen keys
        reached = set()
        for _ in range(40):  # round the page's controls to the game's picture, first on the page
            reached.add(self.focused())
            self.send(Keys.TAB)
            if self.focused() == "screen":
                break
        controls = set(self.script(
            "return [...document.querySelectorAll('#controls button, #controls input')]"
            ".filter((e) => (e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden') || e.type === 'file')"
            ".map((e) => e.id || e.dataset.key || e.dataset.letter)"))
        self.assertIn("wordlist-file", controls)
        self.assertEqual(controls - reached, set(), "controls that Tab never reaches")
        self.send(Keys.F2)
        self.assertEqual(self.focused(), "show-keys")
        self.send(Keys.TAB)
        used = self.focused()
        self.send(Keys.F2)
        self.assertEqual(self.focused(), "screen")
        self.send(Keys.F2)
        self.assertEqual(self.focused(), used, "F2 comes back to the control last used")
        self.send(Keys.F2)
        self.assertEqual(self.focused(), "screen")
        self.send("b")
        self.assertIn("What is your name? b", self.text(), "back in the game, the keys are the game's")

    def test_tab_leaves_the_picture_whose_focus_ring_goes_round_it(self):
        self.emulate(320, 240, 1, False)  # the picture fills its area: no room inside it for a ring
        self.fresh_page()
        self.send(Keys.TAB)
        self.assertEqual(self.focused(), "screen")
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        width, height, rows = decode_png(base64.b64decode(shot["data"]))
        box = self.rect("#screen")
        inside = lambda x, y: box["left"] <= x < box["left"] + box["width"] and box["top"] <= y < box["top"] + box["height"]
        ring = [(x, y) for y in range(height) for x in range(width) if rows[y][3 * x:3 * x + 3] == FOCUS_RING_RGB]
        self.assertTrue(ring, "no focus ring")
        self.assertEqual([at for at in ring if inside(*at)], [], "the focus ring covers the picture")
        self.send(Keys.TAB)
        self.assertEqual(self.focused(), "show-keys", "Tab leaves the picture")
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focused(), "screen")
        self.send("b")
        self.assertIn(f"{NAME_PROMPT} b", self.text(), "the Tabs reached the game")

    def test_a_new_device_pixel_ratio_without_a_resize_lays_the_picture_out_again(self):
        # Chromium's emulated ratio changes what the resolution queries match but tells none of
        # their listeners, as a window moved to another screen would: the test tells them.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.ratioQueries = []; const matchMedia = window.matchMedia.bind(window);"
            "window.matchMedia = (query) => { const list = matchMedia(query);"
            "  if (query.includes('resolution')) window.ratioQueries.push(list); return list; };")})
        self.emulate(1536, 864, 1, False)
        self.open_page()
        self.check_the_picture_fills_its_room(1)
        for ratio in (1.25, 1.5, 2.625, 3):
            with self.subTest(ratio=ratio):
                self.emulate(1536, 864, ratio, False)
                self.script("for (const list of window.ratioQueries.splice(0))"
                            "  if (!list.matches) list.dispatchEvent(new Event('change'));")
                self.wait_for(lambda: self.script("return document.getElementById('screen').height")
                              == round(self.rect("#screen")["height"] * ratio), f"the picture laid out again at {ratio}")
                self.check_the_picture_fills_its_room(ratio)

    def accessible_texts(self):
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [(node.get("role", {}).get("value"), node.get("name", {}).get("value", "")) for node in nodes
                if not node.get("ignored")]

    def live_words(self):
        return self.script("return document.getElementById('screen-words').textContent")

    def button_state(self, name):
        """The button of that accessible name in the tree a screen reader reads: its states."""
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        node = next((node for node in nodes if not node.get("ignored") and node.get("role", {}).get("value") == "button"
                     and node.get("name", {}).get("value") == name), None)
        self.assertIsNotNone(node, f"no button named {name!r}")
        return {state["name"]: state["value"].get("value") for state in node.get("properties", [])}

    def test_the_controls_state_is_said_in_words_and_shown_without_colour(self):
        self.emulate(360, 740, 3, True)
        self.fresh_page()
        for sound, pressed in (("on", "true"), ("off", "false"), ("on", "true")):
            with self.subTest(sound=sound):
                self.assertEqual(self.script("return document.getElementById('mute').textContent"), f"Sound: {sound}")
                self.assertEqual(self.button_state("Sound").get("pressed"), pressed, "the toggle's state and label agree")
                self.tap("#mute")
        # Forced colours take every colour away: the On-screen keys button still looks other when
        # they are shown (its state set in place, so that nothing else on the page moves).
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": [{"name": "forced-colors", "value": "active"}]})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"features": []})
        show_keys = self.driver.find_element("id", "show-keys")
        looks = []
        for shown in ("true", "false"):
            self.script("document.getElementById('show-keys').setAttribute('aria-expanded', arguments[0])", shown)
            looks.append(show_keys.screenshot_as_png)
        self.assertTrue(looks[0] != looks[1], "the on-screen keys' state is shown by colour alone")
        self.script("document.getElementById('show-keys').setAttribute('aria-expanded', 'true')")
        # A tapped key keeps no highlight.
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.tap("[data-key='n']")
        background = "return getComputedStyle(document.querySelector(arguments[0])).backgroundColor"
        self.assertEqual(self.script(background, "[data-key='n']"), self.script(background, "[data-key='y']"))

    def test_a_screen_reader_is_told_what_changed_in_words(self):
        self.open_page()
        self.wait_for(lambda: "What is your name?" in self.live_words(), "the prompt in words")
        self.press(["a"])
        self.wait_for(lambda: self.live_words() == "a", "the letter typed, alone")
        self.script("document.getElementById('screen-words').textContent = ''")
        self.press(["a"])
        self.wait_for(lambda: self.live_words() == "a", "the same letter typed again")
        self.press([Keys.BACKSPACE, "n", "n", Keys.ENTER, Keys.SPACE, Keys.SPACE])
        self.wait_for(lambda: "Letters left: A B C" in self.live_words(), "the new word in words")
        right, wrong = self.word[0], next(letter for letter in "ZQXJKV" if letter not in self.word)
        self.assertIn("ANN: 0", self.live_words())
        self.assertIn(f"Word: {', '.join(['blank'] * len(self.word))}.", self.live_words())
        self.press([right.lower()])
        heard = f"Word: {', '.join(letter if letter == right else 'blank' for letter in self.word)}."
        self.wait_for(lambda: any(heard in name for _, name in self.accessible_texts()), "the guess in the tree")
        self.assertIn(f"ANN: {self.word.count(right)}", self.live_words())
        self.assertNotIn("Letters left", self.live_words(), "the letters left are said at a new word only")
        ActionChains(self.driver).send_keys(wrong.lower()).perform()  # a taunt for 3 seconds
        self.wait_for(lambda: "Wrong guesses: 1 of 10." in self.live_words(), "the wrong guess in words")
        said = self.live_words()
        self.assertNotIn("ANN", said, "the status row, unchanged, is not said again")
        self.assertNotIn("Word:", said, "the word, unchanged, is not said again")
        self.assertGreater(len(said.splitlines()), 1, "the taunt is said with the wrong guess")

        roles = {role for role, _ in self.accessible_texts()}
        self.assertTrue({"main", "region"} <= roles, "the page's landmarks")
        # An application, whose keys a screen reader passes to it.
        self.assertIn(("application", "The game: type to play; what changes is read out in words, F4 says it again,"
                                      " F2 goes to the controls"), self.accessible_texts())

    def heard(self):
        return self.script("return window.heard")

    def hear(self, keys, words, what):
        """Presses the keys (a button's id in brackets is clicked), then waits until the live
        regions have said words that hold `words`; what they said last."""
        start = len(self.heard())
        for key in keys:
            if key.startswith("#"):
                self.driver.find_element("css selector", key).click()
            else:
                self.send(key)
        self.wait_for(lambda: any(words in said for said in self.heard()[start:]), what, timeout_s=40)
        return self.heard()[-1]

    def test_a_screen_reader_user_follows_a_whole_game_from_its_transcript(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TRANSCRIPT})
        self.driver.get(self.url)
        self.hear([], NAME_PROMPT, "the name prompt")
        self.hear(list("ann") + [Keys.ENTER], "Press any key to continue", "the instructions")
        self.hear([Keys.SPACE], "Press any key to play the game", "their second page")
        self.hear([Keys.SPACE], ALL_LETTERS_LEFT, "the first word")
        self.hear(["".join(self.hanging)], "HUNG OUT TO DRY", "the hanging")
        self.wait_for(lambda: ALL_LETTERS_LEFT in self.heard()[-1], "the second word", timeout_s=30)
        self.hear(["".join(self.winning)], "BONUS", "the win")
        self.wait_for(lambda: ALL_LETTERS_LEFT in self.heard()[-1], "the third word", timeout_s=30)
        self.wait_until_idle()
        # F4 and the "Say again" button say where the round stands, and F4 reaches no game.
        for asking in ([Keys.F4], ["#say-again"]):
            with self.subTest(asking[0]):
                again = self.hear(asking, ALL_LETTERS_LEFT, "the round said again")
                self.assertRegex(again, rf"^Word: blank(, blank)*\.\nWrong guesses: 0 of 10\.\n{re.escape(ALL_LETTERS_LEFT)}$")
        table = f"High scores: 1. ANN, {self.table_score}; 2 to 10: NOBODY, 0."
        self.hear([Keys.ESCAPE], table, "the table as a list")
        shown = self.text()
        self.assertEqual(self.hear([Keys.F4], table, "the table said again"), table + "\n<PRESS ANY KEY>")
        self.wait_until_idle()
        self.assertEqual(self.text(), shown, "F4 was a key to the game")
        self.hear([Keys.SPACE], "Press [Y] to play again, [N] to quit...", "the question")
        self.hear(["n"], "Bye ANN!", "the farewell")
        self.wait_for(lambda: any("The game has ended" in said for said in self.heard()), "the end's message")

        transcript = self.heard()
        firsts = [ALL_LETTERS_LEFT, "YOU WERE HUNG OUT TO DRY!!", ALL_LETTERS_LEFT, "DOUBLE BONUS", ALL_LETTERS_LEFT,
                  table, "Bye ANN!"]
        at = 0
        for words in firsts:  # in this order
            at = next((n for n in range(at, len(transcript)) if words in transcript[n]), None)
            self.assertIsNotNone(at, f"{words!r} not said in its turn:\n" + "\n".join(transcript))
            at += 1
        for said in transcript:
            # Plain text, each line of it words: no character of the drawing, no row of it ("\\/").
            drawing = [c for c in said if not ("\n" == c or " " <= c <= "~" or unicodedata.category(c).startswith("P"))]
            self.assertEqual(drawing, [], f"drawing read out in {said!r}")
            for line in said.splitlines():
                self.assertRegex(line, "[A-Za-z0-9]", f"a line of drawing read out in {said!r}")
            self.assertNotIn("  ", said, "a run of spaces read out")

    def test_rows_of_drawing_and_tables_of_every_shape_are_said_in_plain_words(self):
        def table(*rows):
            return [" #   Name" + " " * 30 + "Score", "\u221e" * 80, *rows, "", " " * 32 + "<PRESS ANY KEY>"]
        nobody = [f"{n:2} > NOBODY" + " " * 28 + "0" for n in range(2, 11)]
        # what the screen shows, what is said of it
        cases = [
            ("the hanging", [" " * 23 + "\u00f2\u00f3 YOU WERE HUNG OUT TO DRY!! \u00f2\u00f3", " " * 23 + "\\/" + " " * 28 + "\\/"],
             ["YOU WERE HUNG OUT TO DRY!!", ""]),
            ("no bonus", [" " * 23 + "* SORRY, NO BONUS THIS ROUND *"], ["SORRY, NO BONUS THIS ROUND"]),
            ("runs of spaces", ["     How much of a bonus.  The double bonus"], ["How much of a bonus. The double bonus"]),
            ("a name of two words, with a letter beyond ASCII", table(" 1 > ZO\u00cb LEE" + " " * 27 + "18", *nobody),
             ["High scores: 1. ZO\u00cb LEE, 18; 2 to 10: NOBODY, 0."] + [""] * 12 + ["<PRESS ANY KEY>"]),
            ("a name up to the score's column pushes it to the next row",
             table(" 1 > " + "A" * 35, " " * 39 + "18", *nobody),
             [f"High scores: 1. {'A' * 35}, 18; 2 to 10: NOBODY, 0."] + [""] * 13 + ["<PRESS ANY KEY>"]),
            ("the positions a short file did not reach", table(" 1 > ANN" + " " * 31 + "5", *[f"{n:2} >" for n in range(2, 11)]),
             ["High scores: 1. ANN, 5; 2 to 10: empty."] + [""] * 12 + ["<PRESS ANY KEY>"]),
        ]
        self.open_page()
        said = self.driver.execute_async_script(
            "const [cases, done] = arguments;"
            "import('./screen-reader.js').then(({ plainRows }) => done(cases.map(([, rows]) => plainRows(rows))));",
            cases)
        for (what, _, words), plain in zip(cases, said):
            with self.subTest(what):
                self.assertEqual(plain, words)

    def test_the_page_s_own_messages_are_said(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TRANSCRIPT})
        self.driver.get(self.url.replace("seed=", "seed=x"))
        self.wait_for(lambda: any('The seed "x' in said for said in self.heard()), "the note on the seed said")
        self.wait_until_idle()
        message = self.load_word_list("words.txt", "apple\nbanana\ncherry\n").strip()
        self.wait_for(lambda: message in self.heard(), "the word list's message said")

    def test_keys_the_game_does_not_use_are_left_to_the_browser_and_altgr_types(self):
        self.open_page()
        # code, key, Alt held, whether the browser's own action is stopped
        cases = [("F1", "F1", False, True), ("F12", "F12", False, True), ("Backspace", "Backspace", False, True),
                 ("F3", "F3", False, False), ("F5", "F5", False, False), ("F6", "F6", False, False),
                 ("F7", "F7", False, False), ("F10", "F10", False, False), ("F11", "F11", False, False),
                 ("ArrowLeft", "ArrowLeft", True, False), ("ArrowRight", "ArrowRight", True, False),
                 ("ArrowLeft", "ArrowLeft", False, True)]
        stopped = self.script(
            "return arguments[0].map(([code, key, altKey]) => {"
            "  const event = new KeyboardEvent('keydown', {code, key, altKey, bubbles: true, cancelable: true});"
            "  document.body.dispatchEvent(event); return event.defaultPrevented; });", cases)
        self.assertEqual(stopped, [case[3] for case in cases])
        # AltGr+Q on a German layout, as Windows reports it: Ctrl and Alt held, and AltGraph.
        self.script("document.body.dispatchEvent(new KeyboardEvent('keydown', {code: 'KeyQ', key: '@', ctrlKey: true,"
                    " altKey: true, modifierAltGraph: true, bubbles: true, cancelable: true}))")
        self.wait_until_idle()
        self.assertIn("What is your name? @", self.text())

    def test_the_cursor_holds_still_for_a_visitor_who_asks_for_less_motion(self):
        self.open_page()
        animations = "return document.getElementById('cursor').getAnimations().length"
        self.assertGreater(self.script(animations), 0, "the cursor blinks at the name prompt")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
        self.assertEqual(self.script(animations), 0)
        self.assertFalse(self.script("return document.getElementById('cursor').hidden"), "the cursor is still shown")

    def asks_before_closing(self):
        """Whether the page asks before it is closed (ChromeDriver answers the question itself)."""
        return self.script("const event = new Event('beforeunload', {cancelable: true});"
                           "window.dispatchEvent(event); return event.defaultPrevented;")

    def test_closing_the_tab_during_a_round_asks_first(self):
        self.open_page()
        self.assertFalse(self.asks_before_closing(), "at the name prompt nothing is lost")
        self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, self.word[0].lower()])
        self.assertTrue(self.asks_before_closing(), "during a round the score would be lost")
        for keys, shown in (([Keys.F1], "<PRESS ANY KEY>"),
                            ([Keys.F12, Keys.F12, Keys.PAGE_DOWN], "<PRESS ANY KEY TO RETURN TO GAME>")):
            with self.subTest(shown):
                self.press(keys)
                self.assertIn(shown, self.text())
                self.assertTrue(self.asks_before_closing(), "the round goes on behind " + shown)
                self.press([Keys.SPACE])
        self.press([Keys.ESCAPE])
        self.assertFalse(self.asks_before_closing(), "the score is in the table")

    def serving_keys(self):
        """The names of the on-screen keys that do something now, as a screen reader reads them."""
        return set(self.script(
            "return [...document.querySelectorAll('#touch-keys [data-key]')]"
            ".filter((key) => key.getAttribute('aria-disabled') !== 'true')"
            ".map((key) => key.getAttribute('aria-label') || key.textContent)"))

    def key_places(self):
        """Each on-screen key's box on the page (not the viewport nor the controls' column, either of
        which a tap may scroll), the letter keys' too."""
        return self.script(
            "const down = scrollY + document.getElementById('controls').scrollTop;"
            "return [...document.querySelectorAll('#touch-keys [data-key], #letter-keys [data-letter]')].map((key) => {"
            "  const r = key.getBoundingClientRect();"
            "  return [key.dataset.key || key.dataset.letter, r.left + scrollX, r.top + down, r.width, r.height]; })")

    def tap_the_picture(self):
        box = self.rect("#screen")
        self.tap_at(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)

    def test_the_on_screen_keys_are_named_for_what_they_do_hold_still_and_a_tap_on_the_picture_is_any_key(self):
        for device in ("phone portrait", "phone landscape"):
            with self.subTest(device):
                self.emulate(*next(d[1:] for d in DEVICES if d[0] == device))
                self.fresh_page()
                self.walk_the_screens_by_taps()

    def walk_the_screens_by_taps(self):
        any_key = {"Continue", "Cancel (Esc)", "High scores (F1)"}
        picture = "a tap on the picture"
        first_places = {}
        # a screen, the keys that lead there from the one before, and the keys that serve on it
        screens = [
            ("the name prompt", [], {"Done (Enter)", "Backspace", "Clear the line (Esc)", "High scores (F1)"}),
            ("the instructions", list("ann") + [Keys.ENTER], any_key),
            ("a round", [picture, picture],
             {"Save score and quit (Esc)", "High scores (F1)", "Reveal the word (F12 twice)", "Add a word (Ins)",
              "Delete a word (Del)", "Print the words (PgUp)", "List the words (PgDn)"}),
            ("F1's table", [Keys.F1], any_key),
            ("the play-again question", [picture, Keys.ESCAPE, Keys.SPACE], {"Yes (Y)", "No (N)", "High scores (F1)"}),
            ("the end", ["n"], {"Continue"}),
        ]
        for what, keys, serving in screens:
            with self.subTest(what):
                for key in keys:
                    before = self.text()
                    if key == picture:
                        self.tap_the_picture()
                    else:
                        self.send(key)
                    if what == "the end":  # where the game waits no more
                        self.wait_for(lambda: self.script("return !document.getElementById('ended').hidden"),
                                      "the end")
                    else:
                        # Each key's screen is up and waited on before the next key: a key that
                        # comes while the game still draws is typed ahead, which no pause takes.
                        self.wait_for(lambda: self.text() != before and self.script("return window.gibbetryIdle()"),
                                      f"the screen after {key!r}")
                # the keys follow the game's next picture, the letter keys there for a round's guesses alone
                self.wait_for(lambda: self.serving_keys() == serving, f"the keys {sorted(serving)}")
                self.assertEqual(self.script("return document.getElementById('letter-keys').hidden"),
                                 what != "a round")
                # and stand where they stood on the first screen, whatever this one shows
                places = self.key_places()
                self.assertEqual(places, first_places.setdefault("keys", places), "the keys moved")
                if what == "a round":
                    shown = self.text()
                    self.tap("[data-key='y']")  # dimmed: no guess
                    self.wait_until_idle()
                    self.assertEqual(self.text(), shown, "a key that does nothing now did something")
                    self.tap_the_picture()  # off the alphabet line: no key
                    self.wait_until_idle()
                    self.assertEqual(self.text(), shown, "a tap on the round's picture was a key")
        self.tap_the_picture()
        self.wait_until_idle()
        self.assertIn(NAME_PROMPT, self.text(), "a tap on the picture after the end plays again")

    def game_line(self):
        row = next(row for row in self.text().splitlines() if row.startswith(NAME_PROMPT))
        return row[len(NAME_PROMPT) + 1:]

    def test_the_text_field_shows_what_the_game_holds_of_the_line(self):
        self.open_page()
        self.script("document.getElementById('show-keys').click()")
        self.wait_for(lambda: self.script("return !document.getElementById('typing').hidden"), "the text field")
        field = "return document.getElementById('typed').value"
        for what, values, held in FIELD_CASES:
            with self.subTest(what):
                for value in [""] + values:
                    self.script("const field = document.getElementById('typed');"
                                "field.value = arguments[0] === null ? field.value.slice(0, -1) : arguments[0];"
                                "field.dispatchEvent(new InputEvent('input', {bubbles: true}));", value)
                    self.wait_until_idle()
                    self.assertEqual(self.script(field), self.game_line(), f"the field after {value!r}")
                self.assertEqual(self.game_line(), held)


    def composition_step(self, step, text):
        self.script(
            "const [step, text] = arguments, field = document.getElementById('typed');"
            "const input = (composing) => field.dispatchEvent(new InputEvent('input', {bubbles: true, isComposing: composing}));"
            "if (step === 'compose' && !window.composing) {"
            "  window.composing = true; field.dispatchEvent(new CompositionEvent('compositionstart', {bubbles: true})); }"
            "if (step === 'enter') {"
            "  field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', code: 'Enter', isComposing: true,"
            "                                                   bubbles: true, cancelable: true}));"
            "  return; }"
            "field.value = text;"
            "input(step !== 'put');"
            "if (step === 'commit') {"
            "  window.composing = false;"
            "  field.dispatchEvent(new CompositionEvent('compositionend', {bubbles: true, data: text})); }",
            step, text)
        self.wait_until_idle()

    def test_a_composition_or_a_swiped_word_reaches_the_game_as_the_keys_it_means(self):
        self.open_page()
        self.script("document.getElementById('show-keys').click()")
        self.wait_for(lambda: self.focused() == "typed", "the text field")
        for what, at, steps, held in COMPOSITION_CASES:
            with self.subTest(what, at=at):
                if at == "guess" and NAME_PROMPT in self.text():
                    self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE])
                before = self.game_line() if at == "line" else self.alphabet_line()
                for step, text in steps:
                    self.composition_step(step, text)
                    if step != "commit" and step != "put":
                        now = self.game_line() if at == "line" else self.alphabet_line()
                        self.assertEqual(now, before, f"the game had a key of the composition at {step} {text!r}")
                if at == "line":
                    self.assertEqual(self.game_line(), held)
                    self.assertEqual(self.script("return document.getElementById('typed').value"), held)
                    self.script("const field = document.getElementById('typed'); field.value = '';"
                                "field.dispatchEvent(new InputEvent('input', {bubbles: true}));")
                    self.wait_until_idle()
                else:
                    self.assertEqual(before - self.alphabet_line(), held)
                    self.assertNotIn("You already picked", self.text())
                    self.assertEqual(self.script("return document.getElementById('typed').value"), "")
        # A letter guessed already, pressed on a keyboard, goes to the game, which says what it costs.
        self.assertTrue(self.letter_keys()["H"], "the letter key of a letter guessed is not marked")
        self.send("h")
        self.wait_for(lambda: "You already picked that letter" in self.text(), "the game's word on a letter guessed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
