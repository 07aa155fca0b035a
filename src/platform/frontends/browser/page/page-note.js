// SPDX-License-Identifier: GPL-2.0-or-later
// The note under the picture, which tells the visitor of troubles beside the game, each on a line
// of its own and each once: those that last while the page is open (the browser's storage, the
// offline copy) and those of one game (its seed, a download asked for too soon), which go when the
// next game starts.
import { $ } from './page-elements.js';

const lasting = new Set(), ofThisGame = new Set();

function showNotes() {
  const lines = [...lasting, ...[...ofThisGame].filter((text) => !lasting.has(text))];
  const box = $('note');
  box.textContent = lines.join('\n');
  box.hidden = lines.length === 0;
}

// A trouble of this game's.
export function note(text) {
  ofThisGame.add(text);
  showNotes();
}

// A trouble that lasts while the page is open, whatever game is played.
export function lastingNote(text) {
  lasting.add(text);
  showNotes();
}

// A new game starts: the troubles of the one before are gone with it.
export function clearGameNotes() {
  if (ofThisGame.size === 0) return;
  ofThisGame.clear();
  showNotes();
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
