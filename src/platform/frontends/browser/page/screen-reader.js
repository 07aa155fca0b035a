// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen in words for a screen reader, in a visually hidden polite live region: after
// each change, what changed and nothing else. During a round that is the status row, the word's
// letters and blanks, the wrong guesses so far, the taunts and messages, and the letters left at
// the start of a word; on every other screen, the rows that are new, and of a row being typed
// what was typed.
import { $ } from './page-elements.js';
import { gameFacts, roundShown } from './game-screen.js';
import { followScreen, screenText } from './game-picture.js';

const SETTLE_MS = 200;  // the screen is read this long after its first change

let said = null;  // what was last said of each part of the screen
let lastMessage = '';  // the last message said (the bonus blinks: it is said once)
let timer = null;

export function setUpScreenReader() {
  followScreen(() => {
    if (timer === null) timer = setTimeout(speak, SETTLE_MS);
  });
}

function speak() {
  timer = null;
  const text = screenText(), rows = text.split('\n');
  const parts = roundShown() ? roundParts(rows, gameFacts()) : screenParts(rows);
  const before = said || {};
  // The rows of other screens are news already (the same letter typed twice is said twice).
  const changed = Object.keys(parts).filter((name) => parts[name] && (name === 'screen' || parts[name] !== before[name]));
  // A message shown again is said again only beside another change (the same taunt for a second
  // wrong guess), not when it merely blinks.
  const news = changed.filter((name) => name !== 'message' || parts.message !== lastMessage || changed.length > 1);
  if (parts.message) lastMessage = parts.message;
  said = parts;
  if (news.length) $('screen-words').textContent = news.map((name) => parts[name]).join('\n');
}

// The parts of the game screen, each said again only when it changes: its rows, and the state
// that the game's facts tell.
function roundParts(rows, facts) {
  const row = (number) => (rows[number - 1] || '').trim();
  const left = facts.lettersLeft, word = facts.word;
  const before = said || {};
  const parts = {
    status: row(facts.statusRow),
    word: word.length ? `Word: ${word.map((letter) => letter || 'blank').join(', ')}.` : 'No word.',
    wrong: `Wrong guesses: ${facts.wrongGuesses} of ${facts.hangingWrongGuesses}.`,
    message: facts.messageRows.map(row).filter((message) => message).join(' '),
    // Said at a new word only: after a guess the word and the wrong guesses tell the change.
    left: before.left !== undefined && before.leftCount >= left.length ? before.left : `Letters left: ${left.split('').join(' ')}.`,
  };
  Object.defineProperty(parts, 'leftCount', { value: left.length, enumerable: false });
  return parts;
}

// Any other screen: its rows that were not on the screen before, as they stand, so that a page
// that scrolls up says only its new lines; of a row that grew (a line being typed), what it grew
// by.
function screenParts(rows) {
  const texts = rows.map((text) => text.trim());
  const earlier = (said && said.rows) || [];
  const before = new Map();
  for (const text of earlier) if (text) before.set(text, (before.get(text) || 0) + 1);
  const fresh = [];
  texts.forEach((text, row) => {
    const left = before.get(text) || 0;
    if (!text) return;
    if (left > 0) before.set(text, left - 1);
    else if (earlier[row] && text.startsWith(earlier[row])) fresh.push(text.slice(earlier[row].length).trim() || 'space');
    else fresh.push(text);
  });
  const parts = { screen: fresh.join('\n') };
  Object.defineProperty(parts, 'rows', { value: texts, enumerable: false });
  return parts;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
