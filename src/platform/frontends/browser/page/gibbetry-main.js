// SPDX-License-Identifier: GPL-2.0-or-later
// The page put together: the game's side of it (the module object, the calls the game makes),
// the test contract, the helpers that follow the screen, and, once the game's WebAssembly is up,
// the picture's layout, the keyboard and the controls. What the page's start needs of it is
// exported here.
import { Module } from './game-runtime.js';
import { firstPicture } from './gibbetry-page.js';
import { keepForOffline } from './offline-copy.js';
import { openStore } from './game-files.js';
import { readCounting, setStartFailure } from './page-start.js';
import { setUpControls } from './page-controls.js';
import { setUpKeyboard } from './page-keyboard.js';
import { setUpLetterKeys } from './letter-keys.js';
import { setUpLayout } from './page-layout.js';
import { setUpLeaveGuard } from './leave-guard.js';
import { setUpScreenReader } from './screen-reader.js';
import { setUpTouchKeys } from './touch-keys.js';
import './test-contract.js';

setUpTouchKeys();
setUpLetterKeys();
setUpScreenReader();
setUpLeaveGuard();  // before the keyboard: it hears an Esc before the game does
Module.preRun.push(() => {
  setUpLayout();
  setUpKeyboard();
  setUpControls();
});

export { Module, firstPicture, keepForOffline, openStore, readCounting, setStartFailure };

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
