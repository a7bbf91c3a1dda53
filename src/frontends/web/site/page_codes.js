// @ts-check
// The numbers the page and the program pass each other, written once here: the build writes
// them into the program's frontends/web/page_codes.h as enum classes (Page<name>).

/** The kind of an event the program reads, in the event's upper byte. */
export const EventKind = Object.freeze({
  None: 0,  // no event yet, or the wait's time ran out
  Character: 1,
  Enter: 2,
  Backspace: 3,
  Escape: 4,
  Break: 5,
  Other: 6,   // a modifier alone, an arrow: it ends a pause and queues nothing
  Resize: 7,  // the canvas changed size or pixel density: paint again
});

/** Why the storage did not keep a file: the program turns it into an error number. */
export const StorageFailure = Object.freeze({
  None: 0,
  Full: 1,    // the browser's quota is used up
  Failed: 2,  // any other refusal, or no answer in time
});

/**
 * An event as one number: its kind in the upper byte, a character's code point below it.
 * @param {number} kind
 * @param {number} [codePoint]
 */
export const eventOf = (kind, codePoint = 0) => (kind << 24) | codePoint;
