/**
 * @fileoverview The names the page and the program's glue share, which Closure Compiler must
 * leave as they are when it minifies the glue: the page object's calls (page_calls.cpp's
 * `Module.page.*`) and what they are handed, and the fields of what the page gives the file
 * system's calls and reads from their answers. The calls themselves (`FS_readFile` ...) are
 * exported under quoted names and need nothing here.
 * @externs
 */

/** The page object page.js hands the program as `Module.page`. */
var WexhollowPage = {};
WexhollowPage.page;
WexhollowPage.nextEvent;
WexhollowPage.waitEvent;
WexhollowPage.drawableSize;
WexhollowPage.paint;
WexhollowPage.say;
WexhollowPage.showGrid;
WexhollowPage.keepGrid;
WexhollowPage.setCodePage;
WexhollowPage.keepFile;
WexhollowPage.loadStorage;
WexhollowPage.ended;

/** The rows, the viewport and the drawable size `paint` is handed. */
var WexhollowPaintArea = {};
WexhollowPaintArea.width;
WexhollowPaintArea.height;
WexhollowPaintArea.top;
WexhollowPaintArea.bottom;
WexhollowPaintArea.x;
WexhollowPaintArea.y;

/** What the page reads from `FS_analyzePath` and `FS_stat`, and hands `FS_readFile` and
 * `FS_writeFile`. */
var WexhollowFileFacts = {};
WexhollowFileFacts.exists;
WexhollowFileFacts.mode;
WexhollowFileFacts.mtime;
WexhollowFileFacts.size;
WexhollowFileFacts.encoding;
WexhollowFileFacts.canOwn;
