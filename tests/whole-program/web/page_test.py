#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition in headless Chromium, with real key events.

Plays the page and a headless run of the same keys and seed and compares their pictures and
text; checks that a score saved with Esc is still in the table after a reload (and that a key
held through the farewell starts nothing), that a word list loaded from a file is played (during
a round only once the visitor says so), that a bad one gets its message and changes nothing and
that the page's own list loaded back is known for one, and that long unbroken text never makes
the page scroll sideways.

Run with Debian's Python (its selenium package): /usr/bin/python3 page_test.py, with
GIBBETRY_SITE naming the built site (build-web/site) and GIBBETRY_BINARY the native game.
"""
import os
import subprocess
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_support import BINARY, SEED, PageCase, decode_png


# Each key as Selenium sends it and as a headless key script names it.
KEYS = {Keys.ENTER: "{Enter}", Keys.ESCAPE: "{Esc}", Keys.SPACE: "{Space}", Keys.F1: "{F1}", Keys.F12: "{F12}",
        Keys.PAGE_UP: "{PgUp}"}


def headless_run(keys, folder, seed=SEED):
    """What a headless run of `keys` left, each key given time to settle: the picture, the text
    dump, the notes (frequency and sounding time) and the printout."""
    script = "".join(KEYS.get(key, key) + "{wait:30}" for key in keys)
    out = {name: os.path.join(folder, name) for name in ("shot.png", "screen.txt", "notes.txt", "printout.txt")}
    subprocess.run([BINARY, "--video=headless", f"--dir={folder}", f"--seed={seed}", f"--keys={script}",
                    f"--screenshot={out['shot.png']}", f"--text-dump={out['screen.txt']}",
                    f"--sound-log={out['notes.txt']}", f"--printer={out['printout.txt']}"], check=True, timeout=60)
    with open(out["shot.png"], "rb") as picture, open(out["screen.txt"], encoding="utf-8") as text, \
            open(out["notes.txt"], encoding="utf-8") as notes, open(out["printout.txt"], "rb") as printout:
        return {"picture": decode_png(picture.read()), "text": text.read(),
                "notes": [tuple(line.split("\t")[1:]) for line in notes.read().splitlines()],
                "printout": printout.read().decode("cp437")}


class PageTest(PageCase):
    def test_page_plays_as_a_headless_run_of_the_same_keys_and_seed(self):
        keys = list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE] + list("aezs") + [Keys.F1, Keys.SPACE,
                                                                                    Keys.F12, Keys.F12,
                                                                                    Keys.PAGE_UP, Keys.SPACE]
        self.open_page()
        # Every note the game hands the speaker, from here on (none sounds before the name), and the
        # order of keys, pictures and notes.
        self.driver.execute_script(
            "window.notes = []; window.order = []; const play = GibbetryPage.speaker.play.bind(GibbetryPage.speaker);"
            "GibbetryPage.speaker.play = (start, frequency, sounding) => {"
            "  window.notes.push([frequency.toFixed(3), sounding.toFixed(6)]); window.order.push('note');"
            "  play(start, frequency, sounding); };"
            "const show = GibbetryPage.show.bind(GibbetryPage);"
            "GibbetryPage.show = (...shown) => { window.order.push('picture'); show(...shown); };"
            "window.addEventListener('keydown', () => window.order.push('key'), true);")
        self.press(keys)
        run = headless_run(keys, self.folder)
        self.assertIn("H A R M", run["text"])  # the word revealed in programmer mode
        self.assertIn("Wrong: 3", run["text"])
        self.assertEqual(run["text"], self.text())
        width, height, _ = run["picture"]
        self.assertEqual((width, height), (640, 350))
        self.assertTrue(self.picture() == run["picture"], "the page's picture differs from the headless one")

        self.assertGreater(len(run["notes"]), 2)
        self.assertEqual(run["notes"], [tuple(note) for note in self.driver.execute_script("return window.notes")])
        self.assertEqual(self.driver.execute_script("return GibbetryPage.speaker.context !== null"), True,
                         "the first key press starts the sound")
        # A key that changes the picture and sounds a note shows the picture first, so that waking
        # the audio device does not hold back the frame.
        after_keys = " ".join(self.driver.execute_script("return window.order")).split("key")
        both = [events.split() for events in after_keys if "note" in events and "picture" in events]
        self.assertTrue(both, "no key both drew and sounded")
        for events in both:
            self.assertLess(events.index("picture"), events.index("note"), events)

        self.assertTrue(run["printout"].startswith("AARDVARK"))
        self.assertEqual(run["printout"], self.driver.execute_script("return GibbetryPage.printout"))
        self.assertTrue(self.driver.find_element(By.ID, "save-printout").is_displayed())

    def test_score_saved_with_esc_is_in_the_table_after_a_reload(self):
        self.open_page()
        self.press(list("bea") + [Keys.ENTER, Keys.SPACE, Keys.SPACE] + list("harm") + [Keys.ESCAPE])
        table = self.text()
        self.assertRegex(table, r"BEA +\d+")
        row = next(line for line in table.splitlines() if "BEA" in line)
        self.driver.find_element(By.ID, "download-scores").click()
        downloaded = os.path.join(self.folder, "profile", "downloads", "GIBBETRY.HI")
        self.wait_for(lambda: os.path.exists(downloaded), "the downloaded GIBBETRY.HI")
        with open(downloaded, "rb") as scores:
            self.assertEqual(list(scores.read()), self.stored_file("GIBBETRY.HI"))
        self.press([Keys.SPACE])
        ActionChains(self.driver).send_keys("n").perform()  # no more games: the farewell
        self.wait_for(lambda: self.driver.find_element(By.ID, "ended").is_displayed(), "the end of the game")
        self.assertIn("Bye BEA!", self.text())
        # The N held down through the farewell: its repeats do not start a new game.
        self.driver.execute_script(
            "for (let i = 0; i < 5; i++) document.body.dispatchEvent(new KeyboardEvent('keydown',"
            "  {code: 'KeyN', key: 'n', repeat: true, bubbles: true, cancelable: true}));")
        self.assertTrue(self.driver.find_element(By.ID, "ended").is_displayed(), "a repeat started a new game")
        self.assertIn("Bye BEA!", self.text())
        self.driver.find_element(By.ID, "play-again").click()
        self.wait_until_idle()
        self.assertIn("What is your name?", self.text())
        self.assertFalse(self.driver.find_element(By.ID, "ended").is_displayed())
        self.driver.find_element(By.ID, "mute").click()
        self.assertEqual(self.driver.execute_script("return GibbetryPage.speaker.master.gain.value"), 0)
        self.open_page()
        self.assertEqual(self.driver.find_element(By.ID, "mute").text, "Sound: off")  # kept across the reload
        self.press(list("cy") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, Keys.F1])
        self.assertIn(row.split(">", 1)[1], self.text())

    def test_two_tabs_quitting_one_after_the_other_both_keep_their_scores(self):
        self.open_page()
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.open_page()
        self.press(list("bea") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", Keys.ESCAPE])
        self.assertRegex(self.text(), r"BEA +1\b")
        # The first tab read the scores before the second saved its own.
        self.driver.switch_to.window(first)
        self.press(list("ann") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h", "a", Keys.ESCAPE])
        self.assertRegex(self.text(), r"ANN +2\b")
        self.assertRegex(self.text(), r"BEA +1\b")

    def test_word_list_from_a_file_is_played_and_a_bad_one_changes_nothing(self):
        self.open_page()
        message = self.load_word_list("mine.txt", "jumpy\n")
        self.assertIn("mine.txt: 1 words loaded", message)
        self.wait_until_idle()
        self.press(list("dee") + [Keys.ENTER, Keys.SPACE, Keys.SPACE] + list("jump"))
        self.assertIn("J U M P", self.text())

        before_screen, before_file = self.text(), self.stored_file("GIBBETRY.WDS")
        message = self.load_word_list("bad.txt", "jumpy\nJumpy\n")
        self.assertIn('bad.txt:2: "JUMPY" refused: the same word stands on line 1', message)
        self.assertIn("nothing was written", message)
        self.wait_until_idle()
        self.assertEqual(before_screen, self.text())
        self.assertEqual(before_file, self.stored_file("GIBBETRY.WDS"))

    def test_a_word_list_loaded_during_a_round_asks_first_and_the_round_goes_on_unless_told(self):
        self.open_page()
        self.press(list("dee") + [Keys.ENTER, Keys.SPACE, Keys.SPACE, "h"])
        screen, words = self.text(), self.stored_file("GIBBETRY.WDS")
        for answer in ("wordlist-keep", "wordlist-play"):
            with self.subTest(answer):
                message = self.load_word_list("mine.txt", "jumpy\nzebra\n")
                self.assertIn("mine.txt holds 2 words, but a round is being played: a new game with them ends it, "
                              "and its score is not saved", message)
                self.assertEqual(self.driver.find_element(By.ID, "wordlist-play").text, "End the round and play mine.txt")
                self.driver.find_element(By.ID, answer).click()
                self.assertFalse(self.driver.find_element(By.ID, "wordlist-ask").is_displayed())
                if answer == "wordlist-keep":  # the round as it was; played, below: a new game with the list
                    self.assertEqual(self.driver.find_element(By.ID, "wordlist-message").text,
                                     "mine.txt was not loaded: the round goes on with the game's word list.")
                    self.assertEqual(self.text(), screen)
                    self.assertEqual(self.stored_file("GIBBETRY.WDS"), words)
        self.wait_for(lambda: "mine.txt: 2 words loaded" in self.driver.find_element(By.ID, "wordlist-message").text,
                      "the list loaded")
        self.wait_until_idle()
        self.assertIn("What is your name?", self.text())
        self.assertNotEqual(self.stored_file("GIBBETRY.WDS"), words)

    def test_the_pages_own_word_list_loaded_back_is_known_for_one(self):
        self.open_page()
        with open(os.path.join(self.folder, "GIBBETRY.WDS"), "rb") as file:
            packed = file.read()
        message = self.load_word_list("GIBBETRY.WDS", packed)
        self.assertEqual(message, "GIBBETRY.WDS is a word list file already: its 10121 words are taken as they are\n"
                                  "GIBBETRY.WDS: 10121 words loaded. A new game starts with them.")
        self.wait_until_idle()
        self.assertEqual(bytes(self.stored_file("GIBBETRY.WDS")), packed)

    def test_long_unbroken_text_breaks_and_the_page_never_scrolls_sideways(self):
        cases = [("a seed of 10,000 digits", lambda: self.driver.get(self.url.replace(f"seed={SEED}", "seed=" + "9" * 10000))),
                 ("a file name of 250 characters",
                  lambda: (self.open_page(), self.load_word_list("w" * 246 + ".txt", "bad-\n"))),
                 ("one loaded during a round, in the question's button",
                  lambda: (self.open_page(), self.press(list("dee") + [Keys.ENTER, Keys.SPACE, Keys.SPACE]),
                           self.load_word_list("w" * 246 + ".txt", "jumpy\n")))]
        self.open_page()
        for what, make in cases:
            with self.subTest(what):
                make()
                self.wait_until_idle()
                self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"),
                                     self.driver.execute_script("return window.innerWidth"), "the page scrolls sideways")


if __name__ == "__main__":
    unittest.main(verbosity=2)
