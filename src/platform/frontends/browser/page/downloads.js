// SPDX-License-Identifier: GPL-2.0-or-later
// Files handed to the visitor as downloads: the game's files and the printout.
import { Module } from './game-runtime.js';
import { gamePath } from './game-files.js';
import { note } from './page-note.js';

export function download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

export function downloadGameFile(name) {
  const path = gamePath(name);
  if (!Module.FS.analyzePath(path).exists) {
    note(`There is no ${name} yet.`);
    return;
  }
  download(name, Module.FS.readFile(path), 'application/octet-stream');
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
