// SPDX-License-Identifier: GPL-2.0-or-later
// The note under the picture, which tells the visitor of a trouble beside the game: its seed, the
// browser's storage, its files.
import { $ } from './page-elements.js';

export function note(text) {
  const box = $('note');
  box.textContent = text;
  box.hidden = false;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
