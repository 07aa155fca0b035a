// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker in Web Audio: each note a square wave at its start time on the game's clock, all
// through the same low-pass and a master gain that the mute control sets.

// The speaker's square wave: its level and the one-pole low-pass of the window's speaker.
const AMPLITUDE = 0.2, CUTOFF_HZ = 5000;

class Speaker {
  constructor() { this.context = null; this.playing = new Set(); this.muted = false; }

  // Browsers let a page sound only after the visitor has pressed a key or clicked.
  start() {
    if (this.context) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    const smoothing = 1 - Math.exp(-2 * Math.PI * CUTOFF_HZ / this.context.sampleRate);
    this.master = this.context.createGain();
    this.master.gain.value = this.muted ? 0 : 1;
    this.master.connect(this.context.destination);
    const lowPass = this.context.createIIRFilter([smoothing], [1, smoothing - 1]);
    lowPass.connect(this.master);
    this.voice = this.context.createGain();
    this.voice.gain.value = AMPLITUDE;
    this.voice.connect(lowPass);
    this.rest();
  }

  play(start_s, frequency_hz, sounding_s) {
    if (!this.context || !(frequency_hz > 0)) return;
    const now = this.context.currentTime;
    const begin = now + (start_s - performance.now() / 1000), end = begin + sounding_s;
    if (end <= now) return;
    const oscillator = this.context.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency_hz;
    oscillator.connect(this.voice);
    oscillator.onended = () => {
      oscillator.disconnect();
      this.playing.delete(oscillator);
      this.rest();
    };
    if (this.context.state === 'suspended') this.context.resume();
    oscillator.start(Math.max(begin, now));
    oscillator.stop(end);
    this.playing.add(oscillator);
  }

  silence() {
    for (const oscillator of this.playing) {
      oscillator.onended = null;
      oscillator.stop();
      oscillator.disconnect();
    }
    this.playing.clear();
    this.rest();
  }

  // With no note to play the audio device is let go, so that a quiet page costs nothing; the
  // filter's tail has died away long before the last note's end event arrives.
  rest() {
    if (this.context && this.playing.size === 0 && this.context.state === 'running') this.context.suspend();
  }

  setMuted(muted) {
    this.muted = muted;
    if (this.master) this.master.gain.value = muted ? 0 : 1;
  }
}

export const speaker = new Speaker();

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
