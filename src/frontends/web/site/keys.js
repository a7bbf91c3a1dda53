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
    let gameEvent;
    if (event.ctrlKey && !event.altKey && key.toLowerCase() === 'c') {
      gameEvent = eventOf(EventKind.Break);
    } else if ((event.ctrlKey && !event.altKey) || event.metaKey || isBrowserKey(key)) {
      return;
    } else if (key in namedKeys) {
      gameEvent = eventOf(namedKeys[key]);
    } else if (isCharacter(key)) {
      gameEvent = eventOf(EventKind.Character, /** @type {number} */ (key.codePointAt(0)));
    } else if (key === 'Unidentified' || key === 'Process' || event.isComposing) {
      return;  // an on-screen keyboard: the text arrives as the field's input
    } else {
      gameEvent = eventOf(EventKind.Other);
    }
    // Kept from the browser first: the program runs within post, and a key that ends it (an
    // abort shows the ending's buttons) must not go on to press the button it focused.
    event.preventDefault();
    post(gameEvent);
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

/** @type {Record<string, number>} */
const padKeys = { Enter: EventKind.Enter, Backspace: EventKind.Backspace };

/**
 * Where the game's keys are taken: the game area, or, while the phone's own keyboard is
 * asked for, the hidden field it types into. A focused field's blinking caret would keep the
 * page at work while the game waits, so the field has the focus only then.
 * @param {HTMLElement} stage
 * @param {HTMLInputElement} typing
 */
export function gameFocus(stage, typing) {
  return {
    /** Gives the game the focus again, after the page's own controls. */
    focus() {
      if (typing.inputMode === 'text') typing.focus({ preventScroll: true });
      else stage.focus({ preventScroll: true });
    },
    /** Brings up the phone's keyboard, or puts the pad back in its place. @param {boolean} shown */
    showKeyboard(shown) {
      typing.inputMode = shown ? 'text' : 'none';
      if (shown) typing.focus({ preventScroll: true });
      else stage.focus({ preventScroll: true });
    },
    keyboardShown: () => typing.inputMode === 'text',
  };
}

/**
 * The on-screen pad of a touch screen: its keys go to the game, and a tap on it never takes
 * the focus (so the phone's keyboard, when it is up, stays up). A tap on the screen is a
 * key of no kind: it ends a pause as any key does.
 * @param {HTMLElement} pad
 * @param {HTMLElement} stage
 * @param {ReturnType<typeof gameFocus>} focus
 * @param {(event: number) => void} post
 */
export function listenToPad(pad, stage, focus, post) {
  const keyboardKey = /** @type {HTMLButtonElement} */ (pad.querySelector('#keyboard-key'));
  pad.addEventListener('pointerdown', (event) => event.preventDefault());
  pad.addEventListener('click', (event) => {
    const button = /** @type {HTMLElement} */ (event.target).closest('button');
    if (!button) return;
    if (button === keyboardKey) {
      focus.showKeyboard(!focus.keyboardShown());
      keyboardKey.setAttribute('aria-pressed', String(focus.keyboardShown()));
      return;
    }
    const key = button.dataset.key ?? '';
    if (key in padKeys) post(eventOf(padKeys[key]));
    else if (key) post(eventOf(EventKind.Character, /** @type {number} */ (key.codePointAt(0))));
  });
  // Nor does a tap on the screen take the focus, which may be the phone keyboard's.
  stage.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') event.preventDefault();
  });
  stage.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'touch' && event.target instanceof HTMLCanvasElement) {
      post(eventOf(EventKind.Other));
    }
  });
}
