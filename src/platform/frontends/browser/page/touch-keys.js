// SPDX-License-Identifier: GPL-2.0-or-later
// Play without a keyboard: the on-screen keys (shown at once on a touch screen, behind one button
// elsewhere), a tap on a letter of the alphabet line to guess it or on the picture as any key,
// and a text field that raises the system's keyboard while the game reads a typed line (for a
// guess, the letter keys of letter-keys.js take its room). The keys are named by what they do for
// the input the game awaits (with the PC key beside), and those that do nothing there are dimmed
// in place, so that the others never move.
// Every tap gives the game the key codes the same key on a keyboard would.
import { $ } from './page-elements.js';
import { CELL_HEIGHT, CELL_WIDTH, HEIGHT, TEXT_COLUMNS, WIDTH, gameFacts, roundShown } from './game-screen.js';
import { followScreen, screenText, typingCursor } from './game-picture.js';
import { awaitedInput, onIdle, pressPageKey } from './game-input.js';
import { guessIfLeft } from './letter-keys.js';

let chosen = false;  // the visitor has shown or hidden the keys themselves
let sent = '';  // what the game holds of the line being typed, as far as the field knows
let lineStart = null;  // where on the screen the line being typed starts (row * 80 + column), once seen
let composing = false;  // an input method is composing text in the field, which is not the game's yet

// Each key's name for every kind of input it serves; it does nothing for the others. The hot key
// F1 serves all of them (not the end, where any key plays again); the programmer's keys act in programmer mode only, which is a round's.
const EVERY_INPUT = ['any-key', 'yes-no', 'line', 'guess'];
const serves = (inputs, name) => Object.fromEntries(inputs.map((input) => [input, name]));
const KEY_NAMES = {
  ' ': serves(['any-key', 'ended'], 'Continue'),
  Enter: serves(['line'], 'Done (Enter)'),
  Backspace: serves(['line'], null),  // named by its label
  y: serves(['yes-no'], 'Yes (Y)'),
  n: serves(['yes-no'], 'No (N)'),
  Escape: { guess: 'Save score and quit (Esc)', line: 'Clear the line (Esc)', 'any-key': 'Cancel (Esc)' },
  F1: serves(EVERY_INPUT, 'High scores (F1)'),
  F12: serves(['guess'], 'Reveal the word (F12 twice)'),
  Insert: serves(['guess'], 'Add a word (Ins)'),
  Delete: serves(['guess'], 'Delete a word (Del)'),
  PageUp: serves(['guess'], 'Print the words (PgUp)'),
  PageDown: serves(['guess'], 'List the words (PgDn)'),
};

export function setUpTouchKeys() {
  const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  show(coarse);
  $('show-keys').addEventListener('click', () => {
    chosen = true;
    show($('touch-keys').hidden);
  });
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch' && !chosen) show(true);
  });
  $('screen').addEventListener('click', onPictureTap);
  const field = $('typed');
  field.addEventListener('input', sendFieldChanges);
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', () => {
    composing = false;
    sendFieldChanges();  // the text committed; the input event that may follow finds nothing new
  });
  field.addEventListener('keydown', (event) => {
    if (event.isComposing) return;  // an Enter or Esc that commits or drops a composition
    if (event.key === 'Enter' || event.key === 'Escape') clearField();  // the game ends or clears the line itself
  });
  $('typing').addEventListener('submit', (event) => event.preventDefault());
  followScreen(followGame);
  onIdle(followLine);
}

function nameKeys() {
  const input = awaitedInput();
  for (const button of document.querySelectorAll('#touch-keys [data-key]')) {
    const names = KEY_NAMES[button.dataset.key];
    const serving = input in names;
    if (serving && names[input] && button.textContent !== names[input]) button.textContent = names[input];
    if (button.getAttribute('aria-disabled') !== String(!serving)) button.setAttribute('aria-disabled', String(!serving));
  }
}

// Whether an on-screen key does something for the input the game now awaits.
export const keyServes = (button) => button.getAttribute('aria-disabled') !== 'true';

function show(shown) {
  $('touch-keys').hidden = !shown;
  $('show-keys').setAttribute('aria-expanded', String(shown));
  followGame();
}

// The text field is there while the game reads a typed line (its blinking cursor is shown); for a
// guess the letter keys take its room, and the system's keyboard stays down: the field is never
// focused then, and loses the focus it had.
function followGame() {
  nameKeys();
  const typing = !$('touch-keys').hidden && !!typingCursor();
  const form = $('typing');
  if (form.hidden === !typing) return;
  form.hidden = !typing;
  clearField();
  const field = $('typed'), active = document.activeElement;
  if (typing) {
    lineStart = cursorPlace();  // the line begins here
    if (!active || active === document.body || active.id === 'screen') field.focus({ preventScroll: true });
  } else if (active === field) {
    field.blur();  // the keys go to the game from the page again
  }
}

// A tap on a remaining letter of the alphabet line, during a round, guesses that letter; a tap on
// the picture while a line is read brings up the keyboard; where any key will do (the
// instructions, F1's table, after the end) the tap is that key, as "Continue" is.
function onPictureTap(event) {
  if (typingCursor() && !$('typing').hidden) {
    $('typed').focus();
    return;
  }
  if (awaitedInput() in KEY_NAMES[' ']) {
    pressPageKey(' ', ' ');
    return;
  }
  const box = $('screen').getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return;
  const column = Math.floor((event.clientX - box.left) / box.width * WIDTH / CELL_WIDTH) + 1;
  const row = Math.floor((event.clientY - box.top) / box.height * HEIGHT / CELL_HEIGHT) + 1;
  const facts = gameFacts();
  if (!roundShown() || row !== facts.alphabet.row) return;
  const at = column - facts.alphabet.column;
  if (at < 0 || at >= facts.alphabet.letters) return;
  guessIfLeft(String.fromCharCode('A'.charCodeAt(0) + at));
}

// The field's text is the line being typed: what changed since the last look goes to the game as
// Backspaces for what was taken away at its end and the characters put in its place, which also
// follows the keyboard's corrections and suggestions. A character the game has no key for leaves
// the field at once. Nothing goes while an input method composes, only the text it commits. Where
// the game reads no line, a guess is one key: of a word swiped or pasted at once, only its first
// character (a space aside) goes, and the field is cleared.
function sendFieldChanges() {
  if (composing) return;
  const now = [...$('typed').value], before = [...sent];
  let kept = 0;
  while (kept < now.length && kept < before.length && now[kept] === before[kept]) kept++;
  if (!typingCursor()) {
    const first = now.slice(kept).find((character) => character.trim() !== '');
    if (first) pressPageKey('', first);
    clearField();
    return;
  }
  for (let i = kept; i < before.length; i++) pressPageKey('Backspace', 'Backspace');
  const held = before.slice(0, kept);
  for (const character of now.slice(kept)) if (pressPageKey('', character)) held.push(character);
  showInField(held.join(''));
}

// Once the game has read every key, the field shows the line as the game holds it, which the
// screen shows from where the line starts to the cursor: keys the game dropped (more than its
// keyboard holds at once) or took otherwise than the field did leave the field too.
function followLine() {
  if (composing || $('typing').hidden || !typingCursor()) return;
  const at = cursorPlace();
  // After Enter or Esc the game begins a line anew; whatever the field has sent since is there.
  if (lineStart === null) lineStart = at - [...sent].length;
  const rows = screenText().split('\n').map((row) => [...row]);
  if (lineStart < 0 || at < lineStart) {
    lineStart = null;  // the screen scrolled or was cleared under the line
    return;
  }
  let line = '';
  for (let place = lineStart; place < at; place++) {
    line += (rows[Math.floor(place / TEXT_COLUMNS)] || [])[place % TEXT_COLUMNS] || ' ';
  }
  showInField(line);
}

function cursorPlace() {
  const cursor = typingCursor();
  return (cursor.row - 1) * TEXT_COLUMNS + cursor.column - 1;
}

function showInField(text) {
  sent = text;
  const field = $('typed');
  if (field.value !== text) field.value = text;
}

function clearField() {
  $('typed').value = '';
  sent = '';
  lineStart = null;
}

// In the field the typing is the field's own (it reaches the game through sendFieldChanges), and
// so are the moves within it, Tab and every key of a composition; Enter, Esc, the function keys and a Backspace in an empty
// field go to the game as from anywhere.
export function fieldLeavesKeyToTheGame(event) {
  if (event.isComposing) return false;
  if (event.key === 'Backspace') return $('typed').value === '';
  if (event.key === 'Tab' || event.key === 'Unidentified' || event.key === 'Process') return false;
  if ([...event.key].length === 1 && !event.ctrlKey && !event.altKey) return false;
  return !/^(Arrow|Home$|End$|Delete$)/.test(event.key);
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
