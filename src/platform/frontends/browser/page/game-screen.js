// SPDX-License-Identifier: GPL-2.0-or-later
// What the page knows of the game's screen: the picture's size and its text cells, and the facts
// that the game hands the page before each picture that changes them (ScreenFacts.h): the kind of
// input it waits for, the round's word, letters left and wrong guesses, and where the rows are.
// The helpers that follow the screen (the screen reader, the touch keys, the leave guard) read
// them, and never the game screen's rows or texts themselves.

export const WIDTH = 640, HEIGHT = 350;
export const CELL_WIDTH = 8, CELL_HEIGHT = 14, TEXT_COLUMNS = 80;
export const CURSOR_TOP = 12, CURSOR_ROWS = 2;  // the typing cursor's pixel rows in its cell

let facts = null;

export const gameFacts = () => facts;
export function setGameFacts(given) { facts = given; }
// Whether a round's game screen, with its alphabet line, is up.
export const roundShown = () => Boolean(facts && facts.round);

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
