// @ts-check
// The game's seed, with a link that plays the same game, and the game so far as a recording:
// the program records every game it plays (--record) into a file of its memory, in the
// format the desktop's --replay reads.
import { download } from './files.js';

// The recording's place in the program's file system (outside the game's directory).
export const kRecordingPath = '/recording.rec';

/**
 * The seed the recording's header names; null before the game has begun.
 * @param {any} program
 */
function recordedSeed(program) {
  if (!program.FS_analyzePath?.(kRecordingPath).exists) return null;
  const head = program.FS_readFile(kRecordingPath, { encoding: 'utf8' }).slice(0, 200);
  return /^seed (\d+)$/m.exec(head)?.[1] ?? null;
}

/**
 * The address that plays this seed's game: the page's own, with ?seed=N alone.
 * @param {string} seed
 */
export function seedLink(seed) {
  const address = new URL(location.href);
  address.search = '';
  address.hash = '';
  address.searchParams.set('seed', seed);
  return address.href;
}

/**
 * Shows the seed once the game has one, with "Copy link", and offers the recording.
 * @param {any} program
 * @param {{ line: HTMLElement, seed: HTMLOutputElement, copy: HTMLButtonElement,
 *           message: HTMLElement, record: HTMLButtonElement }} parts
 */
export function shareAndRecord(program, parts) {
  /** @type {string | null} */
  let seed = null;
  parts.copy.addEventListener('click', async () => {
    if (seed === null) return;
    const link = seedLink(seed);
    try {
      await navigator.clipboard.writeText(link);
      parts.message.textContent = 'Link copied.';
    } catch {
      // Without a clipboard (a page over plain HTTP), the link is there to copy by hand.
      parts.message.textContent = link;
    }
  });
  parts.record.addEventListener('click', () => {
    if (!program.FS_analyzePath?.(kRecordingPath).exists) return;
    const bytes = program.FS_readFile(kRecordingPath);
    download(new Blob([bytes], { type: 'text/plain' }), `wexhollow-${seed ?? 'game'}.rec`);
  });
  return {
    // At the game's first frame: it has a seed, and a recording (a replay has neither).
    begun() {
      seed = recordedSeed(program);
      if (seed === null) return;
      parts.seed.value = seed;
      parts.line.hidden = false;
      parts.record.hidden = false;
    },
  };
}
