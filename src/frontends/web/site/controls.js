// @ts-check
// The page's own controls in its header: How to play, Files and its pickers, Whole pixels,
// Full screen and Screenshot. Each hands the keys back to the game once used.
import { download } from './files.js';
import { offerReplays } from './recordings.js';

const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));

/**
 * @param {{
 *   screen: ReturnType<typeof import('./screen.js').screenOn>,
 *   focus: ReturnType<typeof import('./keys.js').gameFocus>,
 *   files: ReturnType<typeof import('./files.js').gameFilesOf>,
 *   filesPanel: HTMLElement,
 *   message: HTMLElement,
 * }} page
 */
export function wireControls({ screen, focus, files, filesPanel, message }) {
  $('how-button').addEventListener('click', (event) => {
    const howToPlay = $('how-to-play');
    howToPlay.hidden = !howToPlay.hidden;
    /** @type {HTMLElement} */ (event.currentTarget).setAttribute('aria-expanded', String(!howToPlay.hidden));
    focus.focus();
  });
  const filesButton = $('files-button');
  /** @param {boolean} shown */
  function showFiles(shown) {
    filesPanel.hidden = !shown;
    filesButton.setAttribute('aria-expanded', String(shown));
    if (shown) files.listFiles();
  }
  filesButton.addEventListener('click', () => {
    showFiles(filesPanel.hidden);
    focus.focus();
  });
  // Escape closes the Files panel, and goes to the game only while it is closed.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || filesPanel.hidden) return;
    showFiles(false);
    focus.focus();
    event.preventDefault();
    event.stopImmediatePropagation();
  }, { capture: true });
  for (const picker of filesPanel.querySelectorAll('input[type="file"]')) {
    picker.addEventListener('change', () => focus.focus());
    picker.addEventListener('cancel', () => focus.focus());
  }
  offerReplays(/** @type {HTMLInputElement} */ ($('replay')), (why) => {
    message.textContent = why;
    showFiles(true);
  });
  const wholeScale = /** @type {HTMLInputElement} */ ($('whole-scale'));
  wholeScale.checked = screen.scale() === 'whole';
  wholeScale.addEventListener('change', () => {
    screen.setScale(wholeScale.checked ? 'whole' : 'fit');
    focus.focus();
  });
  // Full screen is offered only where the browser has it (an iPhone's has none).
  const fullScreen = /** @type {any} */ (document);
  const game = /** @type {any} */ ($('game'));
  const fullScreenButton = $('full-screen');
  fullScreenButton.hidden = !(fullScreen.fullscreenEnabled || fullScreen.webkitFullscreenEnabled);
  fullScreenButton.addEventListener('click', () => {
    if (fullScreen.fullscreenElement || fullScreen.webkitFullscreenElement) {
      (fullScreen.exitFullscreen ?? fullScreen.webkitExitFullscreen).call(document);
    } else if (game.requestFullscreen) {
      game.requestFullscreen().catch(() => {});
    } else {
      game.webkitRequestFullscreen?.();
    }
    focus.focus();
  });
  $('screenshot').addEventListener('click', async () => {
    focus.focus();
    const blob = await screen.screenshot();
    if (blob) download(blob, 'wexhollow.png');
  });
}
