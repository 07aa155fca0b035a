// SPDX-License-Identifier: GPL-2.0-or-later
// Closing or reloading the tab during a round (Ctrl+W, Ctrl+R, F5) asks first: the score has not
// been saved, which only Esc does.
'use strict';

window.addEventListener('beforeunload', (event) => {
  if (GibbetryPage.ended || !GibbetryPage.screen || !(GibbetryPage.facts && GibbetryPage.facts.round)) return;
  event.preventDefault();
  event.returnValue = '';
});
