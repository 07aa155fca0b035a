// SPDX-License-Identifier: GPL-2.0-or-later
// Closing or reloading the tab during a round (Ctrl+W, Ctrl+R, F5) asks first: the score has not
// been saved, which only Esc does. A round lasts from its alphabet line, through F1's table and
// the word listing shown in it, until Esc, pressed in the round, has the game save the table with
// the score (the table then shown looks like F1's) or the question after it ("play again?") is
// asked.
'use strict';

const LOOK_MS = 100;  // the screen is looked at this long after a change, not at every frame

const LeaveGuard = {
  inRound: false,
  quitting: false,  // Esc was pressed in the round
  timer: null,

  setUp() {
    GibbetryPage.watchers.push(() => {
      if (this.timer === null) this.timer = setTimeout(() => this.followScreen(), LOOK_MS);
    });
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.repeat && PageFocus.keyIsTheGames(event)) this.escapePressed();
    });
    for (const button of document.querySelectorAll('[data-key="Escape"]')) {
      button.addEventListener('click', () => this.escapePressed());
    }
    window.addEventListener('beforeunload', (event) => {
      this.followScreen();
      if (GibbetryPage.ended || !this.inRound) return;
      event.preventDefault();
      event.returnValue = '';
    });
  },

  escapePressed() {
    if (this.inRound && this.alphabetShown()) this.quitting = true;
  },

  alphabetShown() {
    return Boolean(GibbetryPage.facts && GibbetryPage.facts.round);
  },

  followScreen() {
    clearTimeout(this.timer);
    this.timer = null;
    if (!GibbetryPage.screen) return;
    if (this.alphabetShown()) {
      if (!this.quitting) this.inRound = true;
    } else if (this.quitting || GibbetryPage.ended || (GibbetryPage.facts && GibbetryPage.facts.input === 'yes-no')) {
      this.inRound = false;
      this.quitting = false;
    }
  },
};

LeaveGuard.setUp();

// Ran to its end: the page's start looks for this mark on every script before it.
document.currentScript.dataset.ran = 'yes';
