// SPDX-License-Identifier: GPL-2.0-or-later
// Where the picture goes: its place and size in the screen area on whole device pixels, so that
// every pixel row of the picture is a whole number of the screen's rows, at any device pixel
// ratio; and a watch on that ratio, which changes without a resize when the window moves to
// another screen.
'use strict';

const PageLayout = {
  // The largest 4:3 picture in `area` (a rectangle in CSS pixels, as getBoundingClientRect gives
  // it) at device pixel ratio `ratio`: whole device rows for every pixel row where the area is
  // tall enough, else the picture scaled down to fit. Gives its size in device pixels, the size
  // of the picture widened and heightened by whole pixels on the way there, and its place
  // (relative to the area) and size in CSS pixels, all falling on device pixels.
  fit(area, ratio, pictureWidth, pictureHeight) {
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
  },

  // Calls `changed` whenever the device pixel ratio changes.
  watchRatio(changed) {
    const listen = () => {
      const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
      query.addEventListener('change', () => {
        listen();
        changed();
      }, { once: true });
    };
    if (window.matchMedia) listen();
  },
};

// Ran to its end: the page's start looks for this mark on every script before it.
document.currentScript.dataset.ran = 'yes';
