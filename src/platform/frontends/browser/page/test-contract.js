// SPDX-License-Identifier: GPL-2.0-or-later
// The page's test contract: the picture as `--screenshot` writes it (640 x 350, the true EGA
// colours) and the 25 rows as `--text-dump` writes them.
import { picturePng, screenText } from './game-picture.js';
import { isIdle } from './game-input.js';

window.gibbetryPicture = picturePng;
window.gibbetryText = screenText;
// Whether the game waits for a key with no time limit and none is queued.
window.gibbetryIdle = isIdle;

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
