// @ts-check
// "Load NAME" after a game: the page starts a new game and answers the start's two questions
// for the player (load rather than a new game, and which file), as the player would type them.
import { EventKind, eventOf } from './page_codes.js';
import { reloadWithNote, takeNote } from './reload_note.js';

// The note over the reload: the save's name as the game asks for it.
const kLoadKey = 'wexhollow-load';
const kSaveSuffix = '.DAT';
// The start's questions, as the game prints them (startup/start_game.cpp).
const kLoadQuestion = 'Load game or a new game(L/N)?';
const kFileQuestion = 'What file do you want to open?';

/** @param {string} fileName a save's file name, NAME.DAT */
export function loadOnNextStart(fileName) {
  const name = fileName.endsWith(kSaveSuffix) ? fileName.slice(0, -kSaveSuffix.length) : fileName;
  reloadWithNote(kLoadKey, name);
}

/**
 * The printed text on its way to `say`, answering the start's questions once when a load was asked for.
 * @param {(text: string) => void} say
 * @param {(event: number) => void} post
 */
export function answerTheLoad(say, post) {
  let name = takeNote(kLoadKey);
  /** @param {string} answer */
  const type = (answer) => {
    for (const character of answer) post(eventOf(EventKind.Character, /** @type {number} */ (character.codePointAt(0))));
    post(eventOf(EventKind.Enter));
  };
  return (/** @type {string} */ text) => {
    say(text);
    if (name === null) return;
    if (text.includes(kLoadQuestion)) type('L');
    if (text.includes(kFileQuestion)) {
      type(name);
      name = null;
    }
  };
}
