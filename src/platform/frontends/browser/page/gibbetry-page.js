// SPDX-License-Identifier: GPL-2.0-or-later
// The page's side of every call the game (gibbetry.js and its WebAssembly) makes on the page,
// under the one global name the game's calls use, GibbetryPage; each is done by the module whose
// job it is.
import { $ } from './page-elements.js';
import { hideCursor, showPicture, tellWatchers } from './game-picture.js';
import { loadFiles, persistChanges, tryLock, unlock, fileStore, savesDone, save } from './game-files.js';
import { nextKey, newGameAsked, startOfProgram, untilPlayAgain, waitForKey } from './game-input.js';
import { offerIfDamaged, withdrawOffer } from './damaged-files.js';
import { paintScreen, placeCursor } from './page-layout.js';
import { setGameFacts } from './game-screen.js';
import { startFailed } from './page-start.js';
import { print, printout } from './printout.js';
import { clearGameNotes, note } from './page-note.js';
import { setMuted } from './page-controls.js';
import { speaker } from './page-speaker.js';
import { wordListResult } from './word-list-upload.js';

const MAX_SEED = 4294967295;

let pictureUp;
// Resolves once the game's first picture is on the page.
export const firstPicture = new Promise((resolve) => { pictureUp = resolve; });

const GibbetryPage = {
  // The seed given as ?seed=N, or -1 for the time of day.
  seed() {
    const given = new URLSearchParams(location.search).get('seed');
    if (given === null) return -1;
    if (/^[0-9]{1,10}$/.test(given) && Number(given) <= MAX_SEED) return Number(given);
    note(`The seed "${given}" is not a whole number from 0 to ${MAX_SEED}: the time of day seeds the game.`);
    return -1;
  },

  // The start of every game. Without a word list there is none: the page says why, in place of
  // the game, and offers to reload.
  async loadFiles(folder) {
    startOfProgram();
    clearGameNotes();
    const trouble = await loadFiles(folder);
    if (trouble === null) return;
    startFailed(trouble);
    await new Promise(() => {});
  },

  nextKey,

  // Every wait is a moment to keep what the game has saved since the last.
  wait(milliseconds) {
    persistChanges();
    return waitForKey(milliseconds);
  },

  get stopRequested() { return newGameAsked(); },

  // Given before the picture that they describe, whenever they change.
  gameFacts(facts) { setGameFacts(facts); },

  // Only the picture's rows in `spans` (a first row and an end row each) changed.
  show(rgba, spans, cursorRow, cursorColumn, cursorRgb) {
    showPicture(rgba, spans, cursorRow, cursorColumn, cursorRgb);
    if (spans.length) paintScreen(spans);
    placeCursor();
    tellWatchers();
    if (!$('loading').hidden) {
      $('loading').hidden = true;
      // For the benchmark: when the first picture reaches the screen.
      requestAnimationFrame(() => performance.mark('gibbetry-first-frame'));
      pictureUp();
    }
  },

  finished() {
    persistChanges();
    hideCursor();
    placeCursor();
    tellWatchers();
  },

  // Waits for the player to ask for another game after the program has ended, offering the file
  // it failed on to be started afresh when that file is damaged.
  playAgain(status, failedFile, reason) {
    if (newGameAsked()) return Promise.resolve();
    offerIfDamaged(failedFile, reason);
    return untilPlayAgain().then(withdrawOffer);
  },

  tryLock,
  unlock,
  print,
  wordListResult,
  speaker,
  setMuted,

  // For the page's tests: the printout, the browser's storage with its queue of saves, and the
  // screen drawn whole (to compare with the rows drawn frame by frame).
  get printout() { return printout(); },
  get store() { return fileStore(); },
  get saving() { return savesDone(); },
  save,
  paintScreen: () => paintScreen(),
};
globalThis.GibbetryPage = GibbetryPage;

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
