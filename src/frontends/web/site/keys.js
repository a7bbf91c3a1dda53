// @ts-check
// Keys as the game reads them: the keyboard's, a paste, and a touch screen's own keyboard
// typing into a hidden field.
import { EventKind, eventOf } from './page_codes.js';

const isCharacter = (/** @type {string} */ key) => [...key].length === 1;
/** @type {Record<string, number>} */
const namedKeys = { Enter: EventKind.Enter, Backspace: EventKind.Backspace, Escape: EventKind.Escape };
// Keys the browser keeps: its function keys (reload, full screen, tools) and Tab.
const isBrowserKey = (/** @type {string} */ key) => /^F\d+$/.test(key) || key === 'Tab';

/**
 * @typedef {object} KeySink
 * @property {(event: number) => void} post hands the program an event
 * @property {() => boolean} ended whether the program has ended: keys then stay the page's
 * @property {() => number | null} longestAnswer the most characters an answer keeps, once
 *   there is a game to type into
 */

/**
 * Keys from the document and the hidden field go to the program.
 * @param {HTMLInputElement} typing the field a touch screen's keyboard types into
 * @param {KeySink} sink
 */
export function listenForKeys(typing, sink) {
  const { post } = sink;

  /** Types the text's characters, at most `longest` of them. */
  function typeText(/** @type {string} */ text, longest = Infinity) {
    let typed = 0;
    for (const character of text) {
      if (typed === longest) return;
      const codePoint = /** @type {number} */ (character.codePointAt(0));
      if (codePoint >= 0x20 && codePoint !== 0x7F) {
        post(eventOf(EventKind.Character, codePoint));
        ++typed;
      }
    }
  }

  /** @param {KeyboardEvent} event */
  function onKeyDown(event) {
    const target = /** @type {Element} */ (event.target);
    if (sink.ended() || (target !== typing && target.closest('button, input, a'))) return;
    const key = event.key;
    if (event.ctrlKey && !event.altKey && key.toLowerCase() === 'c') {
      post(eventOf(EventKind.Break));
      event.preventDefault();
      return;
    }
    if ((event.ctrlKey && !event.altKey) || event.metaKey || isBrowserKey(key)) return;
    if (key in namedKeys) {
      post(eventOf(namedKeys[key]));
    } else if (isCharacter(key)) {
      post(eventOf(EventKind.Character, /** @type {number} */ (key.codePointAt(0))));
    } else if (key === 'Unidentified' || key === 'Process' || event.isComposing) {
      return;  // an on-screen keyboard: the text arrives as the field's input
    } else {
      post(eventOf(EventKind.Other));
    }
    event.preventDefault();
  }
  document.addEventListener('keydown', onKeyDown);

  // On-screen keyboards type into the hidden field; what they type is taken out at once.
  typing.addEventListener('input', () => {
    typeText(typing.value);
    typing.value = '';
  });
  typing.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'deleteContentBackward') post(eventOf(EventKind.Backspace));
    if (event.inputType === 'insertLineBreak') post(eventOf(EventKind.Enter));
  });
  // A paste types one answer, its lines run together: what is past the most an answer keeps
  // (the game says how many) could only be dropped by the game, one key at a time.
  document.addEventListener('paste', (event) => {
    if (sink.ended()) return;
    event.preventDefault();
    const longest = sink.longestAnswer();
    if (longest === null) return;  // no game yet to type into
    typeText((event.clipboardData?.getData('text/plain') ?? '').replace(/[\r\n\t]/g, ''), longest);
  });
}

/**
 * A touch screen's keyboard shows while the hidden field has the focus. A keyboard needs no
 * field: its keys reach the page wherever the focus is, and a focused field's blinking caret
 * would keep the page at work while the game waits.
 * @param {HTMLInputElement} typing
 * @returns {(event?: PointerEvent | MouseEvent) => void}
 */
export function keyboardFocuser(typing) {
  const touchScreen = matchMedia('(pointer: coarse)');
  return (event) => {
    const pointerType = event && 'pointerType' in event ? event.pointerType : '';
    const touched = event && (pointerType === 'touch' || touchScreen.matches);
    if (touched) typing.focus({ preventScroll: true });
    else if (document.activeElement !== typing) {
      /** @type {HTMLElement | null} */ (document.activeElement)?.blur();
    }
  };
}
