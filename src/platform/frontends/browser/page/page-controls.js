// SPDX-License-Identifier: GPL-2.0-or-later
// The page's controls under the picture, each wired to what it does: the sound, the screen
// reader's "Say again", the on-screen keys' buttons, "Play again", the damaged file's two
// buttons, the downloads and the word list loaded from a file, with its question during a round.
import { $ } from './page-elements.js';
import { HIGH_SCORES, WORD_LIST } from './game-files.js';
import { download, downloadGameFile } from './downloads.js';
import { offeredFile, startAfresh } from './damaged-files.js';
import { playAgain, pressPageKey } from './game-input.js';
import { answerWordListQuestion, loadWordList } from './word-list-upload.js';
import { printout } from './printout.js';
import { speaker } from './page-speaker.js';
import { keyServes } from './touch-keys.js';
import { sayAgain } from './screen-reader.js';

const MUTED = 'gibbetry-muted';  // the browser's local storage keeps the choice across visits

// The toggle is named "Sound" and pressed while the sound is on; its "on" or "off" is for the eye,
// a screen reader having the state already.
export function setMuted(muted) {
  speaker.setMuted(muted);
  $('mute-state').textContent = muted ? ': off' : ': on';
  $('mute').setAttribute('aria-pressed', String(!muted));
  try { localStorage.setItem(MUTED, muted ? '1' : '0'); } catch (ignored) { /* storage refused */ }
}

export function setUpControls() {
  let muted = false;
  try { muted = localStorage.getItem(MUTED) === '1'; } catch (ignored) { /* storage refused */ }
  setMuted(muted);
  // A button clicked or tapped gives the focus back, so that Space and Enter go on being the
  // game's; one pressed from the keyboard keeps it, for the visitor who moves among the controls.
  document.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button && event.detail > 0) button.blur();
  });
  $('mute').addEventListener('click', () => setMuted(!speaker.muted));
  $('say-again').addEventListener('click', sayAgain);
  for (const button of document.querySelectorAll('[data-key]')) {
    button.addEventListener('click', () => {
      if (keyServes(button)) pressPageKey(button.dataset.key, button.dataset.key);
    });
  }
  $('play-again').addEventListener('click', playAgain);
  $('damaged-download').addEventListener('click', () => downloadGameFile(offeredFile()));
  $('damaged-afresh').addEventListener('click', startAfresh);
  $('download-words').addEventListener('click', () => downloadGameFile(WORD_LIST));
  $('download-scores').addEventListener('click', () => downloadGameFile(HIGH_SCORES));
  $('save-printout').addEventListener('click', () =>
    download('gibbetry-printout.txt', printout(), 'text/plain;charset=utf-8'));
  $('wordlist-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    event.target.blur();
    if (file) loadWordList(file);
  });
  $('wordlist-play').addEventListener('click', () => answerWordListQuestion(true));
  $('wordlist-keep').addEventListener('click', () => answerWordListQuestion(false));
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
