// SPDX-License-Identifier: GPL-2.0-or-later
// Where the picture goes and how it is drawn there: the largest picture of the screen's 4:3 shape
// in the room the controls leave it (while the system keyboard covers part of that room, the
// part still seen), on whole device pixels, laid out again whenever the room or the device pixel
// ratio changes; the controls under the picture where beside it they would leave it too little
// (at high zoom); and the typing cursor over the picture.
//
// The canvas's bitmap has a pixel for each device pixel, drawn by hand: each of the picture's
// rows takes whole device rows, the same number for every row where that loses the picture less
// than a fifth of its room, else one more for some rows than for others (nearest neighbour,
// which at two device pixels to the CSS pixel and above no one sees), so that a rule one pixel
// high is always a solid line of device rows, never blended with its neighbours nor dropped.
// Across, each of the picture's columns takes one or more device columns in the same way; only a
// picture narrower than its 640 columns blends neighbouring columns, and only one shorter than
// its 350 rows neighbouring rows.
import { CELL_HEIGHT, CELL_WIDTH, CURSOR_ROWS, CURSOR_TOP, HEIGHT, WIDTH } from './game-screen.js';
import { pictureCanvas, picturePixels, typingCursor } from './game-picture.js';
import { $ } from './page-elements.js';

// Whole device rows for every pixel row while they keep at least this share of the largest
// picture's area.
const WHOLE_ROWS_KEEP = 0.8;
// The controls beside the picture while they leave it at least this share of the area it has
// with the controls below it.
const BESIDE_KEEPS = 0.5;

// The picture's rows at the screen's height, its columns as they are, and its pixels.
let tall = null, tallContext = null, tallPixels = null;
let screen = null, screenContext = null;
let placed = null;  // where the picture is, from fit
let arrangedFor = '';  // the window's size when the controls were last placed

// The height in device pixels of the largest 4:3 picture in `width` x `height` device pixels.
const largestHeight = (width, height) => Math.max(0, Math.min(height, Math.floor(width * 3 / 4)));

// The largest 4:3 picture in `room` (a rectangle in CSS pixels, as getBoundingClientRect gives
// it, relative to the picture's area `area`) at device pixel ratio `ratio`, on whole device
// pixels: whole device rows for every pixel row unless that would keep less than WHOLE_ROWS_KEEP
// of the largest picture's area. Gives its size in device pixels, and its place (relative to the
// area) and size in CSS pixels.
function fit(room, area, ratio) {
  const firstColumn = Math.ceil(room.left * ratio - 1e-6), firstRow = Math.ceil(room.top * ratio - 1e-6);
  const availableWidth = Math.max(0, Math.floor((room.left + room.width) * ratio + 1e-6) - firstColumn);
  const availableHeight = Math.max(0, Math.floor((room.top + room.height) * ratio + 1e-6) - firstRow);
  const largest = largestHeight(availableWidth, availableHeight);
  const whole = Math.floor(largest / HEIGHT) * HEIGHT;
  const height = Math.max(1, whole > 0 && whole * whole >= WHOLE_ROWS_KEEP * largest * largest ? whole : largest);
  const width = Math.max(1, Math.min(availableWidth, Math.round(height * 4 / 3)));
  const column = firstColumn + Math.floor((availableWidth - width) / 2);
  const row = firstRow + Math.floor((availableHeight - height) / 2);
  return {
    deviceWidth: width,
    deviceHeight: height,
    left: column / ratio - area.left,
    top: row / ratio - area.top,
    width: width / ratio,
    height: height / ratio,
    ratio,
  };
}

// The room for the picture: its area, or, while the system keyboard covers part of the window
// (the visual viewport shorter than the window at no zoom), the part of the area still seen, so
// that the word and the alphabet line stay in sight while a line is typed.
function roomFor(area) {
  const view = window.visualViewport;
  if (!view || Math.abs(view.scale - 1) > 0.01 || view.height >= window.innerHeight - 1) return area;
  const top = Math.max(area.top, view.offsetTop), bottom = Math.min(area.bottom, view.offsetTop + view.height);
  if (bottom - top < 1) return area;
  return { left: area.left, width: area.width, top, height: bottom - top };
}

// Once for each size of the window: where the controls would stand beside the picture (a short,
// wide window) but leave it less than BESIDE_KEEPS of the area it has with them below (at high
// zoom), they go below it, and the page scrolls down to them.
function placeControls() {
  const size = `${window.innerWidth}x${window.innerHeight}`;
  if (size === arrangedFor) return;
  arrangedFor = size;
  document.body.classList.remove('controls-below');
  if (getComputedStyle(document.body).flexDirection !== 'row') return;
  const area = $('screen-area').getBoundingClientRect();
  const beside = largestHeight(area.width, area.height), below = largestHeight(window.innerWidth, window.innerHeight);
  if (beside * beside < BESIDE_KEEPS * below * below) document.body.classList.add('controls-below');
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

const samePlace = (a, b) => a && b && Object.keys(a).every((key) => a[key] === b[key]);

// The picture laid out and drawn again in its room, unless it would stay as it is.
function layout() {
  placeControls();
  const area = $('screen-area').getBoundingClientRect();
  const at = fit(roomFor(area), area, window.devicePixelRatio || 1);
  if (samePlace(at, placed)) return;
  tall.height = Math.max(at.deviceHeight, HEIGHT);
  tallPixels = tallContext.createImageData(WIDTH, tall.height);
  screen.width = at.deviceWidth;
  screen.height = at.deviceHeight;
  screen.style.left = `${at.left}px`;
  screen.style.top = `${at.top}px`;
  screen.style.width = `${at.width}px`;
  screen.style.height = `${at.height}px`;
  // Sized afresh, the canvas is black, as the picture is until the game's first.
  if (placed) paintScreen();
  placed = at;
  placeCursor();
}

export function setUpLayout() {
  tall = document.createElement('canvas');
  tall.width = WIDTH;
  tallContext = tall.getContext('2d', { alpha: false });
  screen = $('screen');
  screenContext = screen.getContext('2d', { alpha: false });
  // Laid out again whenever the picture's area changes (the window, the controls beside or under
  // it), when the system keyboard comes or goes, and when the device pixel ratio changes.
  new ResizeObserver(layout).observe($('screen-area'));
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', layout);
    window.visualViewport.addEventListener('scroll', layout);
  }
  watchRatio(layout);
  layout();
}

// The first device row of the picture's row `row` (its place, where the screen has fewer rows).
const firstDeviceRow = (row) => Math.round(row * screen.height / HEIGHT);

// The picture's rows in `spans` (a first row and an end row each; all of them when none are
// given) onto the screen: each row copied by hand onto its device rows of the tall canvas, then
// the spans stretched across onto the screen, nearest neighbour unless the screen is narrower
// than the picture. A screen shorter than the picture is drawn whole, its rows blended. Each
// canvas is drawn from whole before the next, so that the browser copies each source once a
// frame, not once a span.
export function paintScreen(spans = [0, HEIGHT]) {
  if (screen.height < HEIGHT) {
    screenContext.imageSmoothingEnabled = true;
    screenContext.drawImage(pictureCanvas(), 0, 0, screen.width, screen.height);
    return;
  }
  const from = picturePixels(), to = tallPixels.data, rowBytes = WIDTH * 4;
  for (let i = 0; i < spans.length; i += 2) {
    for (let row = spans[i], top = firstDeviceRow(row); row < spans[i + 1]; row++) {
      const next = firstDeviceRow(row + 1);
      to.set(from.subarray(row * rowBytes, (row + 1) * rowBytes), top * rowBytes);
      for (let copy = top + 1; copy < next; copy++) to.copyWithin(copy * rowBytes, top * rowBytes, (top + 1) * rowBytes);
      top = next;
    }
  }
  for (let i = 0; i < spans.length; i += 2) {
    const [top, end] = [firstDeviceRow(spans[i]), firstDeviceRow(spans[i + 1])];
    tallContext.putImageData(tallPixels, 0, 0, 0, top, WIDTH, end - top);
  }
  screenContext.imageSmoothingEnabled = screen.width < WIDTH;
  for (let i = 0; i < spans.length; i += 2) {
    const [top, end] = [firstDeviceRow(spans[i]), firstDeviceRow(spans[i + 1])];
    screenContext.drawImage(tall, 0, top, WIDTH, end - top, 0, top, screen.width, end - top);
  }
}

export function placeCursor() {
  const mark = $('cursor'), cursor = typingCursor();
  if (!cursor) {
    mark.hidden = true;
    return;
  }
  // On the device rows of its pixel rows, as the picture is drawn.
  const across = placed.width / WIDTH, top = (cursor.row - 1) * CELL_HEIGHT + CURSOR_TOP;
  const deviceTop = firstDeviceRow(top), deviceEnd = firstDeviceRow(top + CURSOR_ROWS);
  mark.style.left = `${placed.left + (cursor.column - 1) * CELL_WIDTH * across}px`;
  mark.style.top = `${placed.top + deviceTop / placed.ratio}px`;
  mark.style.width = `${CELL_WIDTH * across}px`;
  mark.style.height = `${(deviceEnd - deviceTop) / placed.ratio}px`;
  mark.style.background = `#${cursor.rgb.toString(16).padStart(6, '0')}`;
  mark.hidden = false;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
