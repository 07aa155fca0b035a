// SPDX-License-Identifier: GPL-2.0-or-later
// A game file kept in this browser that the game could not read: its old bytes can be
// downloaded, and a fresh one started in its place (the word list: the default one again).
import { $ } from './page-elements.js';
import { Module } from './game-runtime.js';
import { GAME_FILES, gamePath, keptFile, removeFile, underLock } from './game-files.js';
import { playAgain } from './game-input.js';
import { storageTrouble } from './browser-store.js';
import { lastingNote, note } from './page-note.js';

let offeredBytes = null;  // the damaged file as it was when offered to be started afresh

// Whether two files have the same bytes.
function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, at) => byte === b[at]);
}

// The program ended on the game file `name` (any other name: on none) for `reason`: the file is
// offered to be started afresh when it is there, and so not missing but damaged.
export function offerIfDamaged(name, reason) {
  if (!GAME_FILES.includes(name) || !Module.FS.analyzePath(gamePath(name)).exists) return;
  $('damaged-text').textContent = `The game could not read its file ${name} as this browser keeps it (${reason}), ` +
    `so the file is damaged. Download it to keep what it holds, then start ${name} afresh to play on.`;
  $('damaged-download').textContent = `Download the old ${name}`;
  $('damaged-afresh').textContent = `Start ${name} afresh`;
  $('damaged').dataset.file = name;
  $('damaged').hidden = false;
  offeredBytes = Module.FS.readFile(gamePath(name));
}

export const offeredFile = () => $('damaged').dataset.file;

export function withdrawOffer() { $('damaged').hidden = true; }

// Drops the offered file from the browser's storage and from this page, under its lock, and
// starts a new game, which makes the file anew; but only while the file kept is still the damaged
// one offered: another tab may have started it afresh and saved a sound one meanwhile.
export async function startAfresh() {
  const name = offeredFile(), offered = offeredBytes;
  const drop = async () => {
    const kept = await keptFile(name);
    if (kept && !sameBytes(kept, offered)) return false;
    await removeFile(name);
    return true;
  };
  try {
    if (!(await underLock(name, drop))) {
      lastingNote(`${name} was saved anew, in another tab, since it was found damaged: that one is kept.`);
    }
  } catch (failure) {
    note(`${name} could not be removed from this browser's storage (${storageTrouble(failure)}): it is kept ` +
         'as it was. Reload the page to try again.');
    return;
  }
  playAgain();
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
