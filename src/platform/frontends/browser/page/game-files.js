// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files: its folder in the game's file system, kept in the browser's storage across
// visits, and the locks on them that every tab of the site shares.
import { FileStore, storageTrouble } from './browser-store.js';
import { Module, gameString } from './game-runtime.js';
import { lastingNote, note } from './page-note.js';
import { readCounting } from './page-start.js';

export const WORD_LIST = 'GIBBETRY.WDS', HIGH_SCORES = 'GIBBETRY.HI';
export const GAME_FILES = [WORD_LIST, HIGH_SCORES];
// What each game file holds, for a visitor told what is lost.
const WHAT_IT_HOLDS = { [WORD_LIST]: 'the word list', [HIGH_SCORES]: 'the high scores' };

let folder = '/gibbetry';
let store = new FileStore();  // null once the browser will not keep files
let storeReady = null;
let saving = Promise.resolve();  // the saves queued, one after another
const signatures = new Map();  // what each game file was when last loaded or saved
const locks = new Map();  // the game files this tab holds locked, with what lets each go
let locksRefused = false;  // the browser refused a lock: this tab plays on without them

export const gamePath = (name) => `${folder}/${name}`;
export const fileStore = () => store;
export const savesDone = () => saving;

// Opens the browser's storage once; the page starts it early, beside the game's download.
export function openStore() {
  if (!storeReady) {
    storeReady = store.open();
    storeReady.catch(() => {});  // reported when the game first looks at its files
  }
  return storeReady;
}

// Fills the game's folder from the browser's storage, and with the site's word list on a first
// visit; without a word list no game can be played: gives then why, in a visitor's words (else
// null).
export async function loadFiles(gameFolder) {
  folder = gameFolder;
  const FS = Module.FS;
  if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
  await saving;
  try {
    await openStore();
  } catch (failure) {
    store = null;
    lastingNote(`This browser will not keep Gibbetry's files (${storageTrouble(failure)}): the high scores and ` +
                'the word list last only while this page is open, and what changes in them is lost when it closes.');
  }
  for (const name of GAME_FILES) await reload(folder, name);
  const words = gamePath(WORD_LIST);
  if (FS.analyzePath(words).exists) return null;
  try {
    await seedWordList(words);
  } catch (failure) {
    return `Gibbetry could not start: it could not fetch its word list ${WORD_LIST} (${failure.message}). Reload the ` +
           'page to try again; should this message stay, the site\'s host must put its word list right.';
  }
  return null;
}

// Runs `job(lock)` as navigator.locks.request does, on the lock on a game file that every tab of
// the site shares. A browser without Web Locks, or one that refuses them (site data blocked),
// runs `job(true)` at once: this tab plays on as if alone.
function requestLock(name, options, job) {
  if (!navigator.locks || locksRefused) return Promise.resolve(true).then(job);
  let granted = false;
  return navigator.locks.request(`gibbetry:${name}`, options, (lock) => {
    granted = true;
    return job(lock);
  }).catch((failure) => {
    if (granted) throw failure;
    refuseLocks(failure);
    return job(true);
  });
}

// Said once; where the browser keeps no files, tabs share none, so nothing more is lost.
function refuseLocks(failure) {
  locksRefused = true;
  const trouble = storageTrouble(failure);
  if (!store) return;
  lastingNote(`This browser does not let Gibbetry's tabs take turns with its files (${trouble}): ` +
              'the game plays on, but with two tabs of it open at once, what one saves in the high scores or the ' +
              'word list may be overwritten by the other.');
}

export const underLock = (name, job) => requestLock(name, {}, () => job());

// Takes the lock on a game file if no tab holds it. Taking it reads the file afresh from the
// browser's storage, since another tab may have saved it meanwhile; letting it go saves the file
// first, so that the next tab to take the lock reads what this one wrote.
export async function tryLock(lockFolder, name) {
  const held = await new Promise((resolve) => {
    requestLock(name, { ifAvailable: true }, (lock) => {
      if (!lock) {
        resolve(false);
        return undefined;
      }
      resolve(true);
      return new Promise((release) => locks.set(name, release));
    });
  });
  if (held) await reload(lockFolder, name);
  return held;
}

export function unlock(name) {
  const release = locks.get(name);
  if (!release) return;
  locks.delete(name);
  persistChanges();
  saving.then(release);
}

async function reload(fromFolder, name) {
  if (!store) return;
  await saving;
  const path = `${fromFolder}/${name}`;
  try {
    // A file the storage lacks was never saved there: this tab's copy, if any, is the newest,
    // and is saved at the next look.
    const bytes = await store.read(name);
    if (!bytes) return;
    Module.FS.writeFile(path, bytes);
    signatures.set(name, signature(path));
  } catch (failure) {
    note(`${name} could not be read from this browser's storage (${storageTrouble(failure)}): the game goes ` +
         `on with the copy this tab read before, so ${WHAT_IT_HOLDS[name]} may lack what another tab saved.`);
  }
}

// The site's own word list, on a first visit: kept only when the game would play from it, so
// that a host's wrong answer (its page of error with status 200, an empty or a cut file) is not
// kept for the visits after.
async function seedWordList(path) {
  let response;
  try {
    response = await fetch(WORD_LIST, { cache: 'reload' });  // past every cache, as a visit after the host is fixed needs
  } catch (failure) {
    console.warn(`${WORD_LIST}:`, failure);
    throw new Error('the server did not answer');
  }
  if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trimEnd());
  const bytes = await readCounting(response, 'Downloading its word list').catch((failure) => {
    console.warn(`${WORD_LIST}:`, failure);
    throw new Error('it stopped arriving partway: the connection was lost');
  });
  const [parent, name] = [path.slice(0, path.lastIndexOf('/')), path.slice(path.lastIndexOf('/') + 1)];
  Module.FS.writeFile(path, bytes);
  const problem = gameString('gibbetry_word_list_problem', parent, name);
  if (problem) {
    Module.FS.unlink(path);
    throw new Error(`what the server sent is not a word list the game can play (${problem}), so it was not kept`);
  }
  save(WORD_LIST, bytes);
}

function signature(path) {
  const found = Module.FS.analyzePath(path);
  if (!found.exists) return 'none';
  const stat = Module.FS.stat(path);
  return `${stat.ino}:${stat.size}:${stat.mtime.getTime()}`;
}

// Saves to the browser's storage every game file that the game has put in place since the last
// look. The game replaces a file whole (a new file renamed over the old), so each look sees an
// old file or a new one.
export function persistChanges() {
  for (const name of GAME_FILES) {
    const path = gamePath(name);
    const now = signature(path);
    if (now === signatures.get(name)) continue;
    signatures.set(name, now);
    if (now !== 'none') save(name, Module.FS.readFile(path));
  }
}

// Queues a save behind those before it; the promise tells whether this one was kept.
export function save(name, bytes) {
  if (!store) return saving.then(() => false);
  const into = store;
  const saved = saving.then(() => into.write(name, bytes)).then(() => true, (failure) => {
    lastingNote(`${name} could not be saved in this browser (${storageTrouble(failure)}): the copy kept is the ` +
                `one before, so what changed in ${WHAT_IT_HOLDS[name]} lasts only while this page is open. ` +
                `Download ${name} to keep it.`);
    return false;
  });
  saving = saved;
  return saved;
}

// A file of the visitor's own in place of a game file, for the next game: saved under the file's
// lock, so that no other tab's game saves it meanwhile, or, where the browser keeps no files, put
// in this page's folder; whether it was kept.
export function replaceFile(name, bytes) {
  if (!store) {
    Module.FS.writeFile(gamePath(name), bytes);  // this page's copy is all there is
    return Promise.resolve(true);
  }
  return underLock(name, () => save(name, bytes));
}

// The game file as it is kept, once the saves queued are done: in the browser's storage, or where
// it keeps no files in this page's folder; null when there is none.
export async function keptFile(name) {
  await saving;
  if (store) return store.read(name);
  return Module.FS.analyzePath(gamePath(name)).exists ? Module.FS.readFile(gamePath(name)) : null;
}

// Drops the game file from the browser's storage and from this page.
export async function removeFile(name) {
  if (store) await store.remove(name);
  if (Module.FS.analyzePath(gamePath(name)).exists) Module.FS.unlink(gamePath(name));
  signatures.set(name, 'none');
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
