// @ts-check
// A note a page leaves for its own reload, in the state of its history entry, which a reload
// keeps: the new page reads it without opening the tab's session storage, whose first read
// costs the start a few milliseconds on the way to the first frame.

/**
 * Reloads the page with this note for the next one.
 * @param {string} key @param {string} value
 */
export function reloadWithNote(key, value) {
  history.replaceState({ ...history.state, [key]: value }, '');
  location.reload();
}

/**
 * The note the last page left under this key, taken off the entry; null when there is none.
 * @param {string} key @returns {string | null}
 */
export function takeNote(key) {
  const state = history.state;
  if (state === null || typeof state !== 'object' || !(key in state)) return null;
  const { [key]: note, ...rest } = state;
  history.replaceState(Object.keys(rest).length > 0 ? rest : null, '');
  return typeof note === 'string' ? note : null;
}
