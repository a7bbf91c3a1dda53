// @ts-check
// Keys and canvas changes wait here until the program asks; a waiting program is woken.
// The queue is read from an index, never shifted, so each event costs the same however many
// wait behind it.
import { EventKind, eventOf } from './page_codes.js';

const kResize = eventOf(EventKind.Resize);

/** @type {number[]} */
const events = [];
let eventsTaken = 0;
let resizeWaiting = false;
/** @type {((event: number) => void) | null} */
let wake = null;

/** @param {number} event */
export function post(event) {
  if (event === kResize) {
    if (resizeWaiting) return;
    resizeWaiting = true;
  }
  events.push(event);
  if (wake) wake(takeEvent());
}

/** The event waiting longest, or None. */
export function takeEvent() {
  if (eventsTaken === events.length) return EventKind.None;
  const event = events[eventsTaken++];
  if (event === kResize) resizeWaiting = false;
  // Emptied, or mostly taken: the array starts afresh, so it never grows past what waits.
  if (eventsTaken === events.length || (eventsTaken > 4096 && eventsTaken * 2 > events.length)) {
    events.splice(0, eventsTaken);
    eventsTaken = 0;
  }
  return event;
}

/**
 * Hands `woken` the next event: at once when one waits; else the next one posted, straight
 * from the handler that posts it, or None once the time has run out (a negative time waits
 * for an event only).
 * @param {number} milliseconds
 * @param {(event: number) => void} woken
 */
export function waitEvent(milliseconds, woken) {
  if (eventsTaken < events.length) {
    woken(takeEvent());
    return;
  }
  /** @type {ReturnType<typeof setTimeout> | undefined} */
  let timer;
  wake = (event) => {
    wake = null;
    clearTimeout(timer);
    woken(event);
  };
  if (milliseconds >= 0) timer = setTimeout(() => wake?.(EventKind.None), milliseconds);
}
