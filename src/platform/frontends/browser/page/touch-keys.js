// SPDX-License-Identifier: GPL-2.0-or-later
// Play without a keyboard: the on-screen keys (shown at once on a touch screen, behind one
// button elsewhere), a tap on a letter of the alphabet line to guess it, and a text field that
// raises the system's on-screen keyboard while the game reads a typed line or a guess. Every tap
// gives the game the key codes the same key on a keyboard would.
'use strict';

const TEXT_COLUMNS = WIDTH / CELL_WIDTH;  // the text grid's

const TouchKeys = {
  chosen: false,  // the visitor has shown or hidden the keys themselves
  sent: '',       // what the game holds of the line being typed, as far as the field knows
  lineStart: null, // where on the screen the line being typed starts (row * 80 + column), once seen

  setUp() {
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    this.show(coarse);
    $('show-keys').addEventListener('click', () => {
      this.chosen = true;
      this.show($('touch-keys').hidden);
    });
    window.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'touch' && !this.chosen) this.show(true);
    });
    $('screen').addEventListener('click', (event) => this.onPictureTap(event));
    const field = $('typed');
    field.addEventListener('input', () => this.sendFieldChanges());
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') this.clearField();  // the game ends or clears the line itself
    });
    $('typing').addEventListener('submit', (event) => event.preventDefault());
    GibbetryPage.watchers.push(() => this.followScreen());
    GibbetryPage.idleWatchers.push(() => this.followLine());
  },

  show(shown) {
    $('touch-keys').hidden = !shown;
    $('show-keys').setAttribute('aria-expanded', String(shown));
    this.followScreen();
  },

  // The text field is there while the game reads a typed line (its blinking cursor is shown) or
  // a guess (the alphabet line is shown).
  followScreen() {
    const typing = !$('touch-keys').hidden && (!!GibbetryPage.cursor || this.guessing());
    const form = $('typing');
    if (form.hidden === !typing) return;
    form.hidden = !typing;
    this.clearField();
    if (typing && GibbetryPage.cursor) this.lineStart = this.cursorPlace();  // the line begins here
    const active = document.activeElement;
    if (typing && (!active || active === document.body || active.id === 'screen')) $('typed').focus({ preventScroll: true });
  },

  guessing() {
    return !GibbetryPage.ended && !!GibbetryPage.screen && !!GibbetryPage.facts && GibbetryPage.facts.round;
  },

  // A tap on a remaining letter of the alphabet line, during a round, guesses that letter; a tap
  // on the picture while a line is read brings up the keyboard.
  onPictureTap(event) {
    if (GibbetryPage.cursor && !$('typing').hidden) {
      $('typed').focus();
      return;
    }
    const box = $('screen').getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return;
    const column = Math.floor((event.clientX - box.left) / box.width * WIDTH / CELL_WIDTH) + 1;
    const row = Math.floor((event.clientY - box.top) / box.height * HEIGHT / CELL_HEIGHT) + 1;
    const facts = GibbetryPage.facts, alphabet = facts && facts.alphabet;
    if (!facts || !facts.round || row !== alphabet.row) return;
    const at = column - alphabet.column;
    if (at < 0 || at >= alphabet.letters) return;
    const letter = String.fromCharCode('A'.charCodeAt(0) + at);
    if (facts.lettersLeft.includes(letter)) GibbetryPage.pressPageKey(`Key${letter}`, letter.toLowerCase());
  },

  // The field's text is the line being typed: what changed since the last look goes to the game
  // as Backspaces for what was taken away at its end and the characters put in its place, which
  // also follows the keyboard's corrections and suggestions. A character the game has no key for
  // leaves the field at once.
  sendFieldChanges() {
    const now = [...$('typed').value], before = [...this.sent];
    let kept = 0;
    while (kept < now.length && kept < before.length && now[kept] === before[kept]) kept++;
    for (let i = kept; i < before.length; i++) GibbetryPage.pressPageKey('Backspace', 'Backspace');
    const held = before.slice(0, kept);
    for (const character of now.slice(kept)) if (GibbetryPage.pressPageKey('', character)) held.push(character);
    if (!GibbetryPage.cursor) {
      this.clearField();  // a guess is one key, not a line
      return;
    }
    this.showInField(held.join(''));
  },

  // Once the game has read every key, the field shows the line as the game holds it, which the
  // screen shows from where the line starts to the cursor: keys the game dropped (more than its
  // keyboard holds at once) or took otherwise than the field did leave the field too.
  followLine() {
    if ($('typing').hidden || !GibbetryPage.cursor) return;
    const at = this.cursorPlace();
    // After Enter or Esc the game begins a line anew; whatever the field has sent since is there.
    if (this.lineStart === null) this.lineStart = at - [...this.sent].length;
    const rows = window.gibbetryText().split('\n').map((row) => [...row]);
    if (this.lineStart < 0 || at < this.lineStart) {
      this.lineStart = null;  // the screen scrolled or was cleared under the line
      return;
    }
    let line = '';
    for (let place = this.lineStart; place < at; place++) {
      line += (rows[Math.floor(place / TEXT_COLUMNS)] || [])[place % TEXT_COLUMNS] || ' ';
    }
    this.showInField(line);
  },

  cursorPlace() { return (GibbetryPage.cursor.row - 1) * TEXT_COLUMNS + GibbetryPage.cursor.column - 1; },

  showInField(text) {
    this.sent = text;
    const field = $('typed');
    if (field.value !== text) field.value = text;
  },

  clearField() {
    $('typed').value = '';
    this.sent = '';
    this.lineStart = null;
  },

  // In the field the typing is the field's own (it reaches the game through sendFieldChanges),
  // and so are the moves within it and Tab; Enter, Esc, the function keys and a Backspace in an
  // empty field go to the game as from anywhere.
  fieldLeavesKeyToTheGame(event) {
    if (event.key === 'Backspace') return $('typed').value === '';
    if (event.key === 'Tab' || event.key === 'Unidentified' || event.key === 'Process') return false;
    if ([...event.key].length === 1 && !event.ctrlKey && !event.altKey) return false;
    return !/^(Arrow|Home$|End$|Delete$)/.test(event.key);
  },
};

TouchKeys.setUp();

// Ran to its end: the page's start looks for this mark on every script before it.
document.currentScript.dataset.ran = 'yes';
