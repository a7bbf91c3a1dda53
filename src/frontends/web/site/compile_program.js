// @ts-check
// The program's download and compile, begun as soon as this small module arrives (the page
// names it in its head, so it comes with the others): the program's glue and the page's own
// modules are read and set up while the program compiles, rather than before.

export const hasWebAssembly = typeof WebAssembly === 'object';

// Why the program could not be had: a file missing (or the network gone), or one damaged.
export class ProgramUnavailable extends Error {
  /** @param {'missing' | 'broken'} why */
  constructor(why) {
    super(why);
    this.why = why;
  }
}

/** @typedef {{ sized: (response: Response) => void, arrived: (received: number) => void }} Follower */
// The loading bar follows the download from whenever the page has it: it hears what came before.
/** @type {Follower | null} */
let follower = null;
/** @type {Response | null} */
let answered = null;
let received = 0;

/** @param {Follower} next */
export function followProgram(next) {
  follower = next;
  if (answered) next.sized(answered);
  if (received) next.arrived(received);
}

/**
 * Counts a copy of the download as it arrives; the program's own bytes go to the compile
 * untouched.
 * @param {Response} copy
 */
async function countBytes(copy) {
  if (!copy.body) return;
  const reader = copy.body.getReader();
  try {
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      received += chunk.value.byteLength;
      follower?.arrived(received);
    }
  } catch {
    // the compile hears of a broken download too
  }
}

// Settles once the compile has the download in hand, or the download has failed.
let begun = () => {};
export const compileBegun = new Promise((resolve) => { begun = () => resolve(undefined); });

async function compileProgram() {
  let response;
  try {
    response = await fetch(new URL('wexhollow.wasm', import.meta.url), { credentials: 'same-origin' });
  } catch {
    throw new ProgramUnavailable('missing');
  }
  if (!response.ok) throw new ProgramUnavailable('missing');
  answered = response;
  follower?.sized(response);
  countBytes(response.clone());
  const type = (response.headers.get('Content-Type') ?? '').split(';')[0].trim().toLowerCase();
  // A host that sends it as another type than application/wasm: compiled once it is all here.
  const compiling = type === 'application/wasm'
    ? WebAssembly.compileStreaming(response)
    : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  begun();
  try {
    return await compiling;
  } catch {
    throw new ProgramUnavailable('broken');
  }
}

export const compiledProgram = hasWebAssembly ? compileProgram()
                                              : Promise.reject(new Error('no WebAssembly'));
// A page that starts no game has no use for it; a failed download has begun nothing.
compiledProgram.catch(() => {}).then(begun);
