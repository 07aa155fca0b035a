// SPDX-License-Identifier: GPL-2.0-or-later
// A word list of the player's own: a text file of one word a line, checked and packed by the word
// list tool's own code, then saved and played from a new game; in a round, whose score the new
// game would throw away, only once the visitor says so. The visitor's file and the list made from
// it are dropped from memory as soon as the outcome is known.
import { $ } from './page-elements.js';
import { Module, callGame } from './game-runtime.js';
import { WORD_LIST, replaceFile } from './game-files.js';
import { newGame } from './game-input.js';
import { roundUnderWay } from './leave-guard.js';

let outcome = null;  // what the word list tool said of the last list it made
let asking = null;  // the list made during a round, until the visitor says whether to play it

// The word list tool's exit status and what it wrote to its standard output and error.
export function wordListResult(status, out, err) { outcome = { status, out, err }; }

// What stands in the way of reading a text file as the word list tool does: null when nothing,
// else the encoding that its first bytes show (a byte-order mark, or the zero bytes between the
// letters of UTF-16).
function wordListEncoding(bytes) {
  if (bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF) return 'UTF-8 with a byte-order mark';
  if ((bytes[0] === 0xFF && bytes[1] === 0xFE) || (bytes[0] === 0xFE && bytes[1] === 0xFF)) return 'UTF-16';
  // Without a mark: Latin letters in UTF-16 put a zero byte in every other place, and only there.
  const start = bytes.subarray(0, 64), half = Math.floor(start.length / 2);
  const zerosAt = (parity) => start.filter((byte, at) => at % 2 === parity && byte === 0).length;
  const [even, odd] = [zerosAt(0), zerosAt(1)];
  if (half > 0 && Math.min(even, odd) === 0 && Math.max(even, odd) >= half * 0.8) return 'UTF-16';
  return null;
}

export async function loadWordList(file) {
  withdrawQuestion();
  const FS = Module.FS;
  const name = /^[^/]+$/.test(file.name) && file.name !== '.' && file.name !== '..' ? file.name : 'words.txt';
  let bytes = new Uint8Array(await file.arrayBuffer());
  const encoding = wordListEncoding(bytes);
  if (encoding === 'UTF-16') {
    wordListMessage([`${name} is in UTF-16, which the game cannot read: save it as plain text (UTF-8 or ` +
                     'ASCII) and load it again.', 'Nothing was changed: the game goes on with its word list.']);
    return;
  }
  if (encoding === 'UTF-8 with a byte-order mark') bytes = bytes.subarray(3);  // the mark says only "UTF-8"
  for (const folder of ['/upload', '/upload-made']) if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
  const textPath = `/upload/${name}`;
  FS.writeFile(textPath, bytes);
  bytes = null;
  outcome = null;
  // Made under a name of its own: it is not yet the game's list, whose lock the tool would take
  // for a file of that name; the page saves it under that lock.
  const madePath = '/upload-made/made.wds';
  callGame('gibbetry_make_word_list', '/upload', name, madePath);
  FS.unlink(textPath);
  const made = outcome || { status: 1, out: '', err: 'the word list could not be made' };
  // The tool's messages speak of the list it made; the visitor knows it as the game's list.
  const lines = made.err.split('\n').filter((line) => line !== '').map((line) => line.replaceAll(madePath, WORD_LIST));
  if (made.status !== 0) {
    if (FS.analyzePath(madePath).exists) FS.unlink(madePath);
    wordListMessage([...lines, `Nothing was changed: the game goes on with its word list.`]);
    return;
  }
  const list = { name, lines, count: (made.out.match(/: (\d+) words/) || [])[1], bytes: FS.readFile(madePath) };
  FS.unlink(madePath);
  if (roundUnderWay()) {
    asking = list;
    wordListMessage([...lines, `${name} holds ${list.count} words, but a round is being played: a new game with ` +
                     'them ends it, and its score is not saved (only Esc saves it).']);
    $('wordlist-play').textContent = `End the round and play ${name}`;
    $('wordlist-ask').hidden = false;
    return;
  }
  playWordList(list);
}

async function playWordList({ name, lines, count, bytes }) {
  if (!(await replaceFile(WORD_LIST, bytes))) {
    wordListMessage([...lines, `${name} could not be saved: the game goes on with its word list.`]);
    return;
  }
  wordListMessage([...lines, `${name}: ${count} words loaded. A new game starts with them.`]);
  newGame();
}

function withdrawQuestion() {
  asking = null;
  $('wordlist-ask').hidden = true;
}

// The visitor's answer to the question of a list loaded during a round: play it now, or keep the round.
export function answerWordListQuestion(play) {
  const list = asking;
  withdrawQuestion();
  if (!list) return;
  if (play) playWordList(list);
  else wordListMessage([`${list.name} was not loaded: the round goes on with the game's word list.`]);
}

function wordListMessage(lines) {
  const box = $('wordlist-message');
  box.textContent = lines.join('\n');
  box.hidden = false;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
