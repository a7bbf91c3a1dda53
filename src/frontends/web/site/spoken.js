// @ts-check
// The printed text goes to a region a screen reader follows, as it would a text stream:
// a drawing is told once in a few words instead of character by character, a pause that
// waits for a key with nothing on the screen to say so is told as one, and a menu printed
// again unchanged after an empty answer is not read again.
import { WaitKind } from './page_codes.js';

const kSpokenKept = 200;
// Box-drawing characters and block elements: the lines and blocks drawings are made of.
const kBoxCharacters = /[\u2500-\u257F]/;
const kBlockCharacters = /[\u2580-\u259F]/;
const kDrawingCharacter = /[\u2500-\u259F]/;
const kDrawingCharacters = /[\u2500-\u259F]+/g;
const kWaitingForKey = 'Waiting for a key.';

/** @param {string} line */
const isBlank = (line) => line.trim() === '';

/** A few words for a drawing of these lines. @param {string[]} lines */
function describeDrawing(lines) {
  const boxes = lines.some((line) => kBoxCharacters.test(line));
  const blocks = lines.some((line) => kBlockCharacters.test(line));
  if (boxes && blocks) return 'A drawing in lines and blocks.';
  return boxes ? 'A drawing in lines.' : 'A drawing in blocks.';
}

/** @param {HTMLElement} region */
export function speakerInto(region) {
  let lastLines = '';
  let toldWaiting = false;

  /** @param {string} line */
  function append(line) {
    const item = document.createElement('div');
    item.textContent = line;
    region.append(item);
    while (region.childElementCount > kSpokenKept) region.firstElementChild?.remove();
  }

  /** The lines of one cleared screen's worth of text, or of what follows it. @param {string[]} lines */
  function speak(lines) {
    const drawn = lines.filter((line) => kDrawingCharacter.test(line));
    let described = false;
    for (const line of lines) {
      const words = line.replace(kDrawingCharacters, ' ');
      if (words === line) {
        append(line);
      } else if (!isBlank(words)) {
        append(words.replace(/\s+/g, ' ').trim());  // the text inside a frame, as words
      } else if (!described) {
        append(describeDrawing(drawn));
        described = true;
      }
    }
  }

  return {
    /**
     * What the program printed since it last showed the screen; a form feed is a clear.
     * @param {string} text
     */
    say(text) {
      for (const piece of text.split('\f')) {
        const lines = piece.split('\n').filter((line) => !isBlank(line));
        if (lines.length === 0) continue;
        const joined = lines.join('\n');
        // A single line asked again is worth hearing; a whole menu unchanged is not.
        if (lines.length > 1 && joined === lastLines) continue;
        lastLines = joined;
        toldWaiting = false;
        speak(lines);
      }
    },
    /** The program waits: a pause for a key alone is told once. @param {number} kind */
    waiting(kind) {
      if (kind !== WaitKind.Key || toldWaiting) return;
      append(kWaitingForKey);
      toldWaiting = true;
    },
  };
}
