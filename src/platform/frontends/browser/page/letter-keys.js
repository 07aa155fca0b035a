// SPDX-License-Identifier: GPL-2.0-or-later
// The letter keys, A to Z, among the on-screen keys: there while the game reads a guess, each a
// tap for that letter. A letter guessed already (not among the game's letters left) stays in its
// place, struck through and named unavailable, and a tap on it does nothing, so that no tap is a
// mistaken guess. While the game reads no guess the keys are hidden in place (the text field
// takes their room for a typed line), and the keys under them hold still.
import { $ } from './page-elements.js';
import { awaitedInput, pressPageKey } from './game-input.js';
import { followScreen } from './game-picture.js';
import { gameFacts } from './game-screen.js';

export function setUpLetterKeys() {
  $('letter-keys').addEventListener('click', (event) => {
    const key = event.target.closest('[data-letter]');
    if (key) guessIfLeft(key.dataset.letter);
  });
  followScreen(followGame);
}

// The letter's key for the game, if the game reads a guess and the letter is not guessed yet.
export function guessIfLeft(letter) {
  if (awaitedInput() === 'guess' && gameFacts().lettersLeft.includes(letter)) {
    pressPageKey(`Key${letter}`, letter.toLowerCase());
  }
}

function followGame() {
  const keys = $('letter-keys'), guessing = awaitedInput() === 'guess';
  if (keys.hidden === guessing) {
    keys.hidden = !guessing;
    if (guessing) bringIntoColumn(keys);
  }
  if (!guessing) return;
  const left = gameFacts().lettersLeft;
  for (const key of keys.children) {
    const used = String(!left.includes(key.dataset.letter));
    if (key.getAttribute('aria-disabled') !== used) key.setAttribute('aria-disabled', used);
  }
}

// The controls' column of a phone held sideways scrolls on its own: where a tap on a key under
// the letter keys scrolled them away, the column goes back up to them (the page itself is never
// scrolled, which would take the picture away).
function bringIntoColumn(keys) {
  const column = $('controls');
  const above = keys.getBoundingClientRect().top - column.getBoundingClientRect().top;
  if (above < 0) column.scrollTop += above;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
