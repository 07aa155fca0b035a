// SPDX-License-Identifier: GPL-2.0-or-later
// The start as the visitor sees it from the page's side: on a slow link, a bar under "Loading"
// with the bytes of the game's big downloads (its WebAssembly; its word list on a first visit)
// as they arrive; and a start that cannot go on, told by the start script (gibbetry-boot.js) as it
// tells its own failures, with Reload. "Loading" and the bar go when the first picture is up.
import { $ } from './page-elements.js';

// The bar shows only once the start has taken this long: a start on a good link never shows it.
const SHOWN_AFTER_MS = 500;
const KB = 1024;

let failStart = (message) => console.error(message);  // until the start script gives its own

export function setStartFailure(fail) { failStart = fail; }

// The game cannot start, for the reason `message` gives a visitor; reloading may help.
export function startFailed(message) { failStart(message); }

function showProgress(what, received, size) {
  const box = $('start-progress');
  if (!box || performance.now() < SHOWN_AFTER_MS) return;  // none once a failure stands in its place
  box.hidden = false;
  $('start-what').textContent = what;
  const bar = $('start-bar');
  if (size > 0) {
    bar.max = size;
    bar.value = Math.min(received, size);
  } else {
    bar.removeAttribute('value');  // its size unknown: the bar only says that bytes arrive
  }
  const kilobytes = (bytes) => Math.ceil(bytes / KB);
  $('start-amount').textContent = `${kilobytes(received)}${size > 0 ? ` of ${kilobytes(size)}` : ''} KB`;
}

// The whole body of `response`, read as it arrives, its bytes shown in the bar beside `what`.
export async function readCounting(response, what) {
  // A compressed answer's length is not that of the bytes read.
  const size = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (let read = await reader.read(); !read.done; read = await reader.read()) {
    chunks.push(read.value);
    received += read.value.length;
    showProgress(what, received, size);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
