// SPDX-License-Identifier: GPL-2.0-or-later
// The page's elements, by their ids in index.html.

export const $ = (id) => document.getElementById(id);

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;
