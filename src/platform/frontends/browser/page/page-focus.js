// SPDX-License-Identifier: GPL-2.0-or-later
// Which keys are the game's. The game has every key but Tab while the focus is on its picture
// (or on nothing): Tab moves the focus as on every page, and is never the game's. Two keys the
// game does not use are the page's, wherever the focus is: F2 takes the focus to the page's
// controls and back, and there the keys are the controls' (Tab moves among them, Enter and Space
// press them); F4 has the screen reader say again where the game stands. In the text field of
// the on-screen keys the typing goes to the game through the field itself.
import { $ } from './page-elements.js';
import { fieldLeavesKeyToTheGame } from './touch-keys.js';
import { sayAgain } from './screen-reader.js';

const SWITCH_KEY = 'F2', SAY_AGAIN_KEY = 'F4';

let lastControl = null;  // the control that had the focus when F2 last left the controls

export function keyIsTheGames(event) {
  if (event.key === 'Tab') return false;
  const pageKey = { [SWITCH_KEY]: switchFocus, [SAY_AGAIN_KEY]: sayAgain }[event.code];
  if (pageKey && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    if (!event.repeat) pageKey();
    return false;
  }
  const target = event.target;
  if (!(target instanceof Element) || target === document.body || target.id === 'screen') return true;
  if (target.id === 'typed') return fieldLeavesKeyToTheGame(event);
  return !target.closest('#controls');
}

// Function keys the game has no use for (the browser's find, reload, full screen…), and Alt with
// an editing key (back, forward, home page).
export function keyIsLeftToTheBrowser(event) {
  const number = /^F([0-9]+)$/.exec(event.code);
  if (number) return Number(number[1]) >= 2 && Number(number[1]) <= 11;
  return event.altKey && /^(Arrow|Home$|End$|Page)/.test(event.key);
}

function switchFocus() {
  const active = document.activeElement;
  if (active && active.closest && active.closest('#controls')) {
    lastControl = active;
    $('screen').focus();
    return;
  }
  const again = lastControl && lastControl.isConnected && isShown(lastControl) ? lastControl : null;
  (again || $('show-keys')).focus();
}

const isShown = (element) => element.getClientRects().length > 0;

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
