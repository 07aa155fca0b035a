// SPDX-License-Identifier: GPL-2.0-or-later
// Where the picture goes and how it is drawn there: its place and size in the screen area on
// whole device pixels, so that every pixel row of the picture is a whole number of the screen's
// rows at any device pixel ratio, laid out again whenever the area or the ratio changes; and the
// typing cursor over it.
import { CELL_HEIGHT, CELL_WIDTH, CURSOR_ROWS, CURSOR_TOP, HEIGHT, WIDTH } from './game-screen.js';
import { pictureCanvas, typingCursor } from './game-picture.js';
import { $ } from './page-elements.js';

let widened = null;  // the picture scaled by whole pixels
let screen = null, screenContext = null;
let placed = null;  // where the picture is, from fit

// The largest 4:3 picture in `area` (a rectangle in CSS pixels, as getBoundingClientRect gives
// it) at device pixel ratio `ratio`: whole device rows for every pixel row where the area is tall
// enough, else the picture scaled down to fit. Gives its size in device pixels, the size of the
// picture widened and heightened by whole pixels on the way there, and its place (relative to the
// area) and size in CSS pixels, all falling on device pixels.
function fit(area, ratio, pictureWidth, pictureHeight) {
  const firstColumn = Math.ceil(area.left * ratio - 1e-6), firstRow = Math.ceil(area.top * ratio - 1e-6);
  const availableWidth = Math.max(0, Math.floor((area.left + area.width) * ratio + 1e-6) - firstColumn);
  const availableHeight = Math.max(0, Math.floor((area.top + area.height) * ratio + 1e-6) - firstRow);
  let scale = Math.floor(availableHeight / pictureHeight);
  while (scale > 0 && Math.round(scale * pictureHeight * 4 / 3) > availableWidth) scale--;
  let width, height;
  if (scale > 0) {
    height = scale * pictureHeight;
    width = Math.round(height * 4 / 3);
  } else {
    width = Math.min(availableWidth, Math.floor(availableHeight * 4 / 3));
    height = Math.round(width * 3 / 4);
  }
  const column = firstColumn + Math.floor((availableWidth - width) / 2);
  const row = firstRow + Math.floor((availableHeight - height) / 2);
  return {
    deviceWidth: Math.max(width, 1),
    deviceHeight: Math.max(height, 1),
    widenedWidth: pictureWidth * Math.max(1, Math.ceil(width / pictureWidth)),
    widenedHeight: Math.max(scale, 1) * pictureHeight,
    left: column / ratio - area.left,
    top: row / ratio - area.top,
    width: width / ratio,
    height: height / ratio,
  };
}

// Calls `changed` whenever the device pixel ratio changes, which it does without a resize when
// the window moves to another screen.
function watchRatio(changed) {
  const listen = () => {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      listen();
      changed();
    }, { once: true });
  };
  if (window.matchMedia) listen();
}

// The picture at its 4:3 shape, letterboxed, on whole device pixels, the canvas's bitmap one
// pixel for each of the screen's: whole device rows for every pixel row where the page is tall
// enough; across, each pixel widened by a whole number of columns and then narrowed smoothly to
// the 4:3 width, so that only the pixels' edges blur.
function layout() {
  const area = $('screen-area');
  const at = fit(area.getBoundingClientRect(), window.devicePixelRatio || 1, WIDTH, HEIGHT);
  widened.width = at.widenedWidth;
  widened.height = at.widenedHeight;
  screen.width = at.deviceWidth;
  screen.height = at.deviceHeight;
  screen.style.left = `${at.left}px`;
  screen.style.top = `${at.top}px`;
  screen.style.width = `${at.width}px`;
  screen.style.height = `${at.height}px`;
  placed = at;
  paintScreen();
  placeCursor();
}

export function setUpLayout() {
  widened = document.createElement('canvas');
  screen = $('screen');
  screenContext = screen.getContext('2d', { alpha: false });
  // Laid out again whenever the picture's area changes (the window, the controls under it) and
  // when the device pixel ratio does.
  new ResizeObserver(layout).observe($('screen-area'));
  watchRatio(layout);
  layout();
}

// The picture's rows in `spans` (a first row and an end row each; all of them when none are
// given) onto the screen: widened by whole pixels, then narrowed smoothly across to the screen's
// width. Where the screen is shorter than the picture (a small window), neighbouring rows blend,
// and the whole picture is drawn again. Each canvas is drawn from whole before the next, so that
// the browser copies each source once a frame, not once a span.
export function paintScreen(spans = [0, HEIGHT]) {
  if (screen.height !== widened.height) spans = [0, HEIGHT];
  const down = widened.height / HEIGHT, shrink = screen.height / widened.height;
  const widenedContext = widened.getContext('2d');
  widenedContext.imageSmoothingEnabled = false;
  for (let i = 0; i < spans.length; i += 2) {
    const [first, end] = [spans[i], spans[i + 1]];
    widenedContext.drawImage(pictureCanvas(), 0, first, WIDTH, end - first, 0, first * down, widened.width,
                             (end - first) * down);
  }
  screenContext.imageSmoothingEnabled = true;
  for (let i = 0; i < spans.length; i += 2) {
    const [first, end] = [spans[i] * down, spans[i + 1] * down];
    screenContext.drawImage(widened, 0, first, widened.width, end - first, 0, first * shrink, screen.width,
                            (end - first) * shrink);
  }
}

export function placeCursor() {
  const mark = $('cursor'), cursor = typingCursor();
  if (!cursor) {
    mark.hidden = true;
    return;
  }
  const across = placed.width / WIDTH, down = placed.height / HEIGHT;
  mark.style.left = `${placed.left + (cursor.column - 1) * CELL_WIDTH * across}px`;
  mark.style.top = `${placed.top + ((cursor.row - 1) * CELL_HEIGHT + CURSOR_TOP) * down}px`;
  mark.style.width = `${CELL_WIDTH * across}px`;
  mark.style.height = `${CURSOR_ROWS * down}px`;
  mark.style.background = `#${cursor.rgb.toString(16).padStart(6, '0')}`;
  mark.hidden = false;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
