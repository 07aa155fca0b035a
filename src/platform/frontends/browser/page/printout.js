// SPDX-License-Identifier: GPL-2.0-or-later
// The printer's paper: what the game has printed, kept for the visitor to save.
import { $ } from './page-elements.js';

let printed = '';

export function print(text) {
  printed += text;
  $('printout').hidden = false;
}

export const printout = () => printed;

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
