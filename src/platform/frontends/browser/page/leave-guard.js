// SPDX-License-Identifier: GPL-2.0-or-later
// Closing or reloading the tab during a round (Ctrl+W, Ctrl+R, F5) asks first: the score has not
// been saved, which only Esc does. A round lasts from its alphabet line, through F1's table and
// the word listing shown in it, until Esc, pressed in the round, has the game save the table with
// the score (the table then shown looks like F1's) or the question after it ("play again?") is
// asked. A word list loaded in a round asks too (word-list-upload.js), through roundUnderWay.
import { gameFacts, roundShown } from './game-screen.js';
import { followScreen } from './game-picture.js';
import { gameRunning } from './game-runtime.js';
import { keyIsTheGames } from './page-focus.js';
import { programEnded } from './game-input.js';

const LOOK_MS = 100;  // the screen is looked at this long after a change, not at every frame

let inRound = false;
let quitting = false;  // Esc was pressed in the round
let timer = null;

// Set up before the keyboard, so that it hears an Esc before the game is handed it.
export function setUpLeaveGuard() {
  followScreen(() => {
    if (timer === null) timer = setTimeout(followGame, LOOK_MS);
  });
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !event.repeat && keyIsTheGames(event)) escapePressed();
  });
  for (const button of document.querySelectorAll('[data-key="Escape"]')) {
    button.addEventListener('click', escapePressed);
  }
  window.addEventListener('beforeunload', (event) => {
    if (!roundUnderWay()) return;
    event.preventDefault();
    event.returnValue = '';
  });
}

// Whether a round is being played, whose score closing it would lose.
export function roundUnderWay() {
  followGame();
  return inRound && !programEnded();
}

function escapePressed() {
  if (inRound && roundShown()) quitting = true;
}

function followGame() {
  clearTimeout(timer);
  timer = null;
  if (!gameRunning()) return;
  if (roundShown()) {
    if (!quitting) inRound = true;
  } else if (quitting || programEnded() || (gameFacts() && gameFacts().input === 'yes-no')) {
    inRound = false;
    quitting = false;
  }
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
