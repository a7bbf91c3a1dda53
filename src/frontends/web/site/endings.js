// @ts-check
// The page's word when the game is over or cannot be played: how it ended, in the game's
// terms, and what the player may do next. No text of the toolchain's ever reaches it.
import { Ending } from './page_codes.js';

/**
 * @typedef {object} EndedParts
 * @property {HTMLElement} box
 * @property {HTMLElement} headline
 * @property {HTMLElement} why
 * @property {HTMLUListElement} saves
 * @property {Record<'playAgain' | 'newGame' | 'tryAgain' | 'withoutSeed', HTMLButtonElement>} buttons
 */

/**
 * @typedef {object} Said
 * @property {string} headline
 * @property {string} why
 * @property {Array<'playAgain' | 'newGame' | 'tryAgain' | 'withoutSeed'>} actions the first is focused
 * @property {boolean} [offerSaves] list the saves, each with a button that loads it
 */

// The program's own lines on standard error start with its name; anything else (the
// toolchain's) is no sentence for a player.
const programLines = (/** @type {string[]} */ lines) => lines.filter((line) => line.startsWith('wexhollow: '));

/**
 * What the page says for the way the program ended.
 * @param {number} ending a code of page_codes.js's Ending
 * @param {string} text the save's name, a report's message, a refusal
 * @param {{ errorLines: string[], seed: string | null, largestSeed: number }} context
 * @returns {Said}
 */
export function endingWords(ending, text, context) {
  const headline = 'The game has ended.';
  const again = /** @type {Said['actions']} */ (['playAgain']);
  switch (ending) {
    case Ending.SavedAndLeft:
      return { headline, why: `You saved the game as ${text} and left. Load it to play on.`, actions: again, offerSaves: true };
    case Ending.Birthday:
      return { headline, why: 'Granny reached her 100th birthday: you played the game to its end.', actions: again, offerSaves: true };
    case Ending.Death:
      return { headline, why: 'Granny died: the game is over.', actions: again, offerSaves: true };
    case Ending.FatalReport:
      return { headline, why: `The game stopped with an error: ${text}.`, actions: again, offerSaves: true };
    case Ending.Break:
      return { headline, why: 'You stopped the game with Ctrl+C.', actions: again, offerSaves: true };
    case Ending.RecordingEnded:
      return { headline, why: 'The recording has played to its end.', actions: ['playAgain', 'newGame'] };
    case Ending.Refused:
      if (context.seed !== null) {
        return {
          headline: 'This address asks for a seed the game cannot play.',
          why: `“${context.seed}” is not a seed. A seed is a whole number from 0 to ${context.largestSeed}: ` +
               'it picks the game\'s luck, so the same seed and the same answers play the same game.',
          actions: ['withoutSeed'],
        };
      }
      return { headline: 'This address asks for something the game cannot do.', why: refusalOf(text), actions: ['newGame'] };
    case Ending.NotStarted: {
      const lines = programLines(context.errorLines);
      if (lines.length) return { headline, why: lines.join('\n'), actions: again };
      return failureWords('broken');
    }
    default:
      return { headline, why: '', actions: again, offerSaves: true };
  }
}

// The program's refusal of an option, without its name and its pointer to --help (the page
// has no command line to help with).
const refusalOf = (/** @type {string} */ text) =>
  text.replace(/^wexhollow: /, '').replace(/; see 'wexhollow --help'$/, '');

/**
 * Why the game cannot be played here, in a sentence a player understands.
 * @param {'missing' | 'broken' | 'no-webassembly'} why
 * @returns {Said}
 */
export function failureWords(why) {
  const headline = 'The game could not be started.';
  if (why === 'no-webassembly') {
    return { headline, why: 'This browser cannot run it: it has no WebAssembly. A current Firefox, Chrome, Edge or Safari can.', actions: ['tryAgain'] };
  }
  if (why === 'missing') {
    return { headline, why: 'A file of the game could not be loaded: the connection dropped, or the site is missing it.', actions: ['tryAgain'] };
  }
  return { headline, why: 'A file of the game arrived damaged, or the browser stopped it.', actions: ['tryAgain'] };
}

/**
 * The box that says it, with its buttons.
 * @param {EndedParts} parts
 * @param {{ saves: () => string[], load: (name: string) => void }} saves the game's saves, and
 *   a new game that loads one
 */
export function endedBox(parts, saves) {
  /** @param {Said} said */
  return function say(said) {
    parts.headline.textContent = said.headline;
    parts.why.textContent = said.why;
    for (const [name, button] of Object.entries(parts.buttons)) {
      button.hidden = !said.actions.includes(/** @type {Said['actions'][number]} */ (name));
    }
    const shown = said.offerSaves ? saves.saves() : [];
    parts.saves.replaceChildren(...shown.map((name) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = `Load ${name}`;
      button.addEventListener('click', () => saves.load(name));
      item.append(button);
      return item;
    }));
    parts.saves.hidden = shown.length === 0;
    parts.box.hidden = false;
    parts.buttons[said.actions[0]]?.focus();
  };
}
