// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen in words for a screen reader, in a visually hidden polite live region: after
// each change, what changed and nothing else. During a round that is the status row, the word's
// letters and blanks, the wrong guesses so far, the taunts and messages, and at each new word all
// of them and the letters left; on every other screen, the rows that are new, and of a row being
// typed what was typed. Asked (F4, or the "Say again" button), it says again where the game
// stands. Every row is said in plain words: no drawing, runs of spaces made one, and the
// high-score table as a list.
import { $ } from './page-elements.js';
import { gameFacts, roundShown } from './game-screen.js';
import { followScreen, screenText } from './game-picture.js';
import { gameRunning } from './game-runtime.js';

const SETTLE_MS = 200;  // the screen is read this long after its first change

let said = null;  // what was last said of each part of the screen
let lastMessage = '';  // the last message said (the bonus blinks: it is said once)
let lettersLeft = 0;  // how many letters were left at the last round's screen
let timer = null;

export function setUpScreenReader() {
  followScreen(() => {
    if (timer === null) timer = setTimeout(speak, SETTLE_MS);
  });
}

function speak() {
  timer = null;
  const text = screenText(), rows = text.split('\n');
  const before = said || {};
  const parts = roundShown() ? roundParts(plainRows(rows), gameFacts(), before) : screenParts(rows);
  // The rows of other screens are news already (the same letter typed twice is said twice), and
  // so is all of a new word.
  const changed = Object.keys(parts).filter((name) => parts[name] &&
    (name === 'screen' || parts.newWord || parts[name] !== before[name]));
  // A message shown again is said again only beside another change (the same taunt for a second
  // wrong guess), not when it merely blinks.
  const news = changed.filter((name) => name !== 'message' || parts.message !== lastMessage || changed.length > 1);
  if (parts.message) lastMessage = parts.message;
  said = parts;
  if (news.length) $('screen-words').textContent = news.map((name) => parts[name]).join('\n');
}

// Where the game stands, said again: in a round the word, the wrong guesses and the letters
// left; elsewhere the whole screen. The region is emptied first, so that the same words are
// news to the screen reader.
export function sayAgain() {
  if (!gameRunning()) return;
  const rows = plainRows(screenText().split('\n'));
  let words = rows.filter((row) => row).join('\n');
  if (roundShown()) {
    const facts = gameFacts();
    words = [wordInWords(facts), wrongInWords(facts), leftInWords(facts)].join('\n');
  }
  const region = $('screen-words');
  region.textContent = '';
  requestAnimationFrame(() => { region.textContent = words; });
}

const wordInWords = ({ word }) =>
  (word.length ? `Word: ${word.map((letter) => letter || 'blank').join(', ')}.` : 'No word.');
const wrongInWords = (facts) => `Wrong guesses: ${facts.wrongGuesses} of ${facts.hangingWrongGuesses}.`;
const leftInWords = ({ lettersLeft: left }) => `Letters left: ${left.split('').join(' ')}.`;

// The parts of the game screen, each said again only when it changes: its rows, and the state
// that the game's facts tell. The letters left are said back in the round and at a new word only
// (after a guess the word and the wrong guesses tell the change), and a new word, which more
// letters are left at than before, is said whole.
function roundParts(rows, facts, before) {
  const row = (number) => rows[number - 1] || '';
  const back = !('word' in before), newWord = facts.lettersLeft.length > lettersLeft;
  lettersLeft = facts.lettersLeft.length;
  const parts = {
    status: row(facts.statusRow),
    word: wordInWords(facts),
    wrong: wrongInWords(facts),
    message: facts.messageRows.map(row).filter((message) => message).join(' '),
    left: back || newWord ? leftInWords(facts) : '',
  };
  Object.defineProperty(parts, 'newWord', { value: newWord, enumerable: false });
  return parts;
}

// Any other screen: its rows that were not on the screen before, in plain words, so that a page
// that scrolls up says only its new lines; of a row that grew (a line being typed), what it grew
// by.
function screenParts(rows) {
  const texts = rows.map((text) => text.trim()), plain = plainRows(rows);
  const earlier = (said && said.rows) || [];
  const before = new Map();
  for (const text of earlier) if (text) before.set(text, (before.get(text) || 0) + 1);
  const fresh = [];
  texts.forEach((text, row) => {
    const left = before.get(text) || 0;
    if (!text) return;
    if (left > 0) before.set(text, left - 1);
    else if (earlier[row] && text.startsWith(earlier[row])) fresh.push(text.slice(earlier[row].length).trim() || 'space');
    else if (plain[row]) fresh.push(plain[row]);
  });
  const parts = { screen: fresh.join('\n') };
  Object.defineProperty(parts, 'rows', { value: texts, enumerable: false });
  return parts;
}

// --- The screen's rows in plain words.

// A word of the screen with no letter or digit of its own is drawing ("∞∞∞", "òó", "\/", "*").
const A_WORD = /[A-Za-z0-9]/;
// In a word that stays, the characters that are neither plain text nor a letter, digit or stop.
const DRAWING = /[^\x20-\x7e\p{L}\p{N}\p{P}]/gu;

const plainRow = (text) =>
  text.split(/\s+/).filter((word) => A_WORD.test(word)).map((word) => word.replace(DRAWING, '')).join(' ');

// The rows in plain words, the table (wherever it stands) in one row.
export const plainRows = (rows) => tableAsList(rows).map(plainRow);

// The high-score table: a heading of "#", "Name" and "Score" over a rule, then a row for each
// position, its number, ">", the name under "Name" and the score under "Score"; a name that
// reaches the score's column pushes its score to the next row, and the rows after it down.
const HEADING = /^\s*#\s+Name\s+Score$/;
const POSITION = /^\s*(\d+) >/;

function tableAsList(rows) {
  const heading = rows.findIndex((row) => HEADING.test(row));
  if (heading < 0) return rows;
  const nameColumn = rows[heading].indexOf('Name'), scoreColumn = rows[heading].indexOf('Score');
  const cells = (row, from, to) => [...row].slice(from, to).join('').trim();
  const entries = [];
  let end = heading + 2;
  for (; end < rows.length && rows[end].trim(); end++) {
    const row = rows[end], position = POSITION.exec(row);
    if (position) {
      entries.push({ position: Number(position[1]), name: cells(row, nameColumn, scoreColumn),
                     score: cells(row, scoreColumn), wholeName: cells(row, nameColumn) });
    } else if (entries.length) {
      const pushed = entries[entries.length - 1];
      Object.assign(pushed, { name: pushed.wholeName, score: cells(row, scoreColumn) });
    }
  }
  return rows.map((row, at) => (at === heading ? `High scores: ${entriesInWords(entries)}.` : at < end ? '' : row));
}

// "1. ANN, 18; 2 to 10: NOBODY, 0": positions in a row that hold the same entry are said once.
function entriesInWords(entries) {
  const said = [];
  for (let first = 0, last; first < entries.length; first = last + 1) {
    const entry = entries[first], words = [entry.name, entry.score].filter(Boolean).join(', ') || 'empty';
    for (last = first; last + 1 < entries.length && sameEntry(entries[last + 1], entry);) last++;
    said.push(last === first ? `${entry.position}. ${words}` : `${entry.position} to ${entries[last].position}: ${words}`);
  }
  return said.join('; ');
}

const sameEntry = (one, other) => one.name === other.name && one.score === other.score;

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
