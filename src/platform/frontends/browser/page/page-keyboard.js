// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard's keys to the game, each as the game knows it, and the browser's own action
// stopped for those the game uses.
import { callGame } from './game-runtime.js';
import { keyIsLeftToTheBrowser, keyIsTheGames } from './page-focus.js';
import { pressKey, programEnded } from './game-input.js';
import { speaker } from './page-speaker.js';

function onKeyDown(event) {
  if (!keyIsTheGames(event)) return;
  // AltGr (which Windows reports as Ctrl+Alt) types a character: neither Ctrl nor Alt is held.
  const altGraph = event.getModifierState('AltGraph');
  const packed = callGame('gibbetry_page_key', event.code, event.key, event.shiftKey, event.ctrlKey && !altGraph,
                          event.altKey && !altGraph, event.metaKey);
  if (packed < 0) return;
  // The browser's own action is stopped for every key the game uses (F1 is no help page,
  // Backspace does not go back); Ctrl or Alt with a character key (Ctrl+R, Ctrl+F, Alt+F), and
  // the keys the game has no use for (F5, F11, Alt+Left), reach the game and keep their action in
  // the browser too.
  const typed = [...event.key].length === 1;
  if (!(((event.ctrlKey || event.altKey) && !altGraph && typed) || keyIsLeftToTheBrowser(event))) {
    event.preventDefault();
  }
  if (event.repeat && programEnded()) return;  // a key held through the farewell does not start again
  pressKey(packed);
}

export function setUpKeyboard() {
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('pointerdown', () => speaker.start());  // a click or a tap lets the page sound too
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
