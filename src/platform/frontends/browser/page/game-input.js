// SPDX-License-Identifier: GPL-2.0-or-later
// The keys on their way to the game and the game's waits for them: a wait for a key or a
// deadline, the wait after the program has ended, and the new game that a loaded word list asks
// for.
import { $ } from './page-elements.js';
import { callGame } from './game-runtime.js';
import { gameFacts } from './game-screen.js';
import { speaker } from './page-speaker.js';
import { tellWatchers } from './game-picture.js';

let keys = [];  // packed key codes not yet read by the game
let wake = null;  // ends the game's wait
let waitingForKey = false;  // the game waits for a key with no time limit
let stopRequested = false;  // a new game is wanted (a word list was loaded)
let ended = null;  // ends the wait after the program has ended
const idleWatchers = [];  // told whenever the game has read every key and waits for the next

export const nextKey = () => (keys.length ? keys.shift() : -1);
export const newGameAsked = () => stopRequested;
export const programEnded = () => ended !== null;
// Whether the game waits for a key with no time limit and none is queued.
export const isIdle = () => waitingForKey && keys.length === 0;
export function onIdle(watcher) { idleWatchers.push(watcher); }

// The input the game awaits, as its facts name it, or 'ended' after its end, where any key plays
// again.
export function awaitedInput() {
  if (programEnded()) return 'ended';
  const facts = gameFacts();
  return facts ? facts.input : 'any-key';
}

// The program starts afresh: no key typed before is its.
export function startOfProgram() {
  stopRequested = false;
  keys = [];
}

// Resolves at a key press, at the deadline (milliseconds; negative: none), or when a new game is
// asked for. Without a deadline no timer runs.
export function waitForKey(milliseconds) {
  if (keys.length || stopRequested) return Promise.resolve();
  if (milliseconds < 0) for (const watcher of idleWatchers) watcher();
  return new Promise((resolve) => {
    let timer;
    waitingForKey = milliseconds < 0;
    wake = () => {
      if (timer !== undefined) clearTimeout(timer);
      wake = null;
      waitingForKey = false;
      resolve();
    };
    if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
  });
}

function pushKey(packed) {
  keys.push(packed);
  if (wake) wake();
}

// A key pressed, on the keyboard or on the page (its on-screen keys, a tap on the picture, the
// text field): the game's next key, or after the end a new game.
export function pressKey(packed) {
  speaker.start();
  if (ended) ended();
  else pushKey(packed);
}

// A key of the page's own, by the names a keyboard event gives it, with no modifier held;
// whether the game has such a key.
export function pressPageKey(code, key) {
  const packed = callGame('gibbetry_page_key', code, key, 0, 0, 0, 0);
  if (packed >= 0) pressKey(packed);
  return packed >= 0;
}

// Resolves once the visitor asks for another game after the program has ended.
export function untilPlayAgain() {
  $('ended').hidden = false;
  return new Promise((resolve) => {
    ended = () => {
      ended = null;
      $('ended').hidden = true;
      resolve();
      tellWatchers();
    };
    tellWatchers();
  });
}

// Another game, if the program has ended.
export function playAgain() {
  if (ended) ended();
}

// A new game at once: the game stops where it waits, or starts again after its end.
export function newGame() {
  stopRequested = true;
  if (wake) wake();
  playAgain();
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
