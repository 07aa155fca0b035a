// SPDX-License-Identifier: GPL-2.0-or-later
// What the page knows of the game's screen: the picture's size and its text cells, and copies of
// the game screen's rows and texts that the helpers following the screen read (the screen reader,
// the touch keys, the leave guard).

export const WIDTH = 640, HEIGHT = 350;
export const CELL_WIDTH = 8, CELL_HEIGHT = 14, TEXT_COLUMNS = 80;
export const CURSOR_TOP = 12, CURSOR_ROWS = 2;  // the typing cursor's pixel rows in its cell

export const STATUS_ROW = 1, MESSAGE_ROWS = [16, 17], LETTER_ROW = 20;
export const ALPHABET_ROW = 24, ALPHABET_FIRST_COLUMN = 26, ALPHABET_LETTERS = 26;
const GUESS_PROMPT = 'Input letter';  // how the alphabet line begins
export const CELL_FRAME_TOP = 264;  // the top edge of the letter cells' frame, in green
export const CELL_FRAME_RGB = [0x00, 0xAA, 0x00];
export const MAX_WRONG = 10;
export const PLAY_AGAIN_QUESTION = 'Press [Y] to play again';

// The alphabet line of a round in the screen's text (its rows, one a line), or null when the
// screen shows none.
export function alphabetLine(text) {
  const line = text.split('\n')[ALPHABET_ROW - 1] || '';
  return line.startsWith(GUESS_PROMPT) ? line : null;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
