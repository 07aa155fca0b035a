// SPDX-License-Identifier: GPL-2.0-or-later
// The game's screen as it was last shown: its picture, one canvas pixel for each of the screen's,
// its typing cursor and its text; and the page's helpers that follow it (the on-screen keys, the
// words for a screen reader, the leave guard), told after every change.
import { HEIGHT, WIDTH } from './game-screen.js';
import { gameString } from './game-runtime.js';

const source = document.createElement('canvas');
source.width = WIDTH;
source.height = HEIGHT;
const sourceContext = source.getContext('2d', { alpha: false });
const picture = sourceContext.createImageData(WIDTH, HEIGHT);
let cursor = null;  // where the typing cursor is, and its colour
let shownText = '';  // the text rows last shown; null until asked for again
const watchers = [];

export const pictureCanvas = () => source;
// Its RGBA pixels, row by row.
export const picturePixels = () => picture.data;
export const typingCursor = () => cursor;

// Only the picture's rows in `spans` (a first row and an end row each) changed; `rgba` holds the
// whole picture. The cursor is at a row and column from 1, or absent when `cursorRow` is 0.
export function showPicture(rgba, spans, cursorRow, cursorColumn, cursorRgb) {
  for (let i = 0; i < spans.length; i += 2) {
    const [first, end] = [spans[i], spans[i + 1]];
    picture.data.set(rgba.subarray(first * WIDTH * 4, end * WIDTH * 4), first * WIDTH * 4);
    sourceContext.putImageData(picture, 0, 0, 0, first, WIDTH, end - first);
  }
  shownText = null;
  cursor = cursorRow > 0 ? { row: cursorRow, column: cursorColumn, rgb: cursorRgb } : null;
}

export function hideCursor() { cursor = null; }

// The picture as `--screenshot` writes it: a PNG of 640 x 350 pixels in the true EGA colours,
// without alpha, as the browser encodes an opaque canvas.
export const picturePng = () => source.toDataURL('image/png');

// The 25 text rows last shown, as `--text-dump` writes them, made by the game only when asked.
export function screenText() {
  if (shownText === null) shownText = gameString('gibbetry_page_text');
  return shownText;
}

export function followScreen(watcher) { watchers.push(watcher); }

// Told after every change of the picture, the cursor or the end of the game.
export function tellWatchers() {
  for (const watcher of watchers) watcher();
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
