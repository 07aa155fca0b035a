// SPDX-License-Identifier: GPL-2.0-or-later
// Closing or reloading the tab during a round (Ctrl+W, Ctrl+R, F5) asks first: the score has not
// been saved, which only Esc does.
'use strict';

window.addEventListener('beforeunload', (event) => {
  if (GibbetryPage.ended || !GibbetryPage.screen) return;
  const rows = window.gibbetryText().split('\n');
  if (!(rows[ALPHABET_ROW - 1] || '').startsWith(GUESS_PROMPT)) return;
  event.preventDefault();
  event.returnValue = '';
});

// Ran to its end: the page's start looks for this mark on every script before it.
document.currentScript.dataset.ran = 'yes';
