// The web page in a real browser (Debian's chromium, driven by playwright-core
// over the DevTools protocol), against the native program on the same keys:
//   - a session of kana input, conversions, movement (Ctrl+Home for the
//     Ctrl+T a browser keeps) and a save ends with the canvas equal to
//     ruk-picture's picture, and "Download" gives the bytes ruk-picture saved;
//     F3 shows the start page again;
//   - learning survives a reload of the page, and so does a word registered
//     with F6 (user.dic);
//   - a Shift-JIS file read in with "Open…" is edited and saved as itself;
//   - Ctrl+Home does the job of Ctrl+T, which a browser keeps;
//   - the browser's paste inserts its text as the native program's paste does;
//   - Ctrl+F, Ctrl+R, F5 and Shift+F5 search and replace as in the native
//     program, the browser's find and reload left out;
//   - a paste is text whatever it holds, and keys that came before a
//     question do not answer it;
//   - the dictionary comes after the first screen: a conversion before it
//     has come waits with a note and goes on when it comes; a reload needs
//     no fetch; a failed fetch is told, and the editor goes on without it;
//   - closing the page with unsaved text asks first.
// Usage: node page_test.mjs URL CHROMIUM RUK_PICTURE DATA_ROOT
// Prints "N passed, N failed", or one SKIPPED line when chromium cannot start.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './chromium.mjs';

const [url, chromiumPath, picturePath, dataRoot] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ruk-page-test-'));
const results = [];

// The key script token (as ruk-picture reads it) and the key the browser presses.
const BrowserKeys = {
  Space: 'Space', Enter: 'Enter', Home: 'Home', End: 'End', Left: 'ArrowLeft', Right: 'ArrowRight',
  Up: 'ArrowUp', Down: 'ArrowDown', F2: 'F2', F3: 'F3', F6: 'F6', F7: 'F7', F10: 'F10',
  BS: 'Backspace',
  // A browser never gives Ctrl+T to a page; the page's Ctrl+Home stands in.
  'C-t': 'Control+Home', 'C-e': 'Control+KeyE', 'C-c': 'Control+KeyC', 'C-v': 'Control+KeyV',
  // The browser's find and reload, which the page takes while the editor has the keyboard.
  'C-f': 'Control+KeyF', 'C-r': 'Control+KeyR', F5: 'F5', 'S-F5': 'Shift+F5', Esc: 'Escape',
};
function browserKey(token) {
  if (BrowserKeys[token]) return BrowserKeys[token];
  if (/^[a-z]$/.test(token)) return 'Key' + token.toUpperCase();
  if (/^[0-9]$/.test(token)) return 'Digit' + token;
  throw new Error('no browser key for ' + token);
}

// A data folder of its own for a series of native runs (learning writes it).
function freshData() {
  const folder = fs.mkdtempSync(path.join(scratch, 'data-'));
  fs.cpSync(dataRoot, folder, { recursive: true });
  return folder;
}

// ruk-picture on a document (absent: a new one) with these keys (and
// options); the picture as a data URL, and the saved bytes when `keep` is set.
function nativeRun(data, document, tokens, keep, pastes = [], options = []) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  const output = path.join(folder, 'screen.png');
  const args = ['-d', data, '-o', output, '-k', tokens.join(' '), ...options];
  for (const text of pastes) args.push('-p', text);
  if (keep) args.push('-w', path.join(folder, 'saved'));
  args.push(document);
  execFileSync(picturePath, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  return {
    picture: 'data:image/png;base64,' + fs.readFileSync(output).toString('base64'),
    saved: keep ? fs.readFileSync(path.join(folder, 'saved')) : null,
  };
}

// Keys, and for each Paste the next text as the browser's paste event.
async function pressAll(page, tokens, pastes = []) {
  const texts = [...pastes];
  for (const token of tokens) {
    const before = await page.evaluate(() => rukPage.pictures);
    if (token === 'Paste') {
      await page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
      }, texts.shift());
    } else {
      await page.keyboard.press(browserKey(token));
    }
    // The editor has taken the key once it shows the next picture.
    await page.waitForFunction((n) => rukPage.pictures > n, before);
  }
}

// Pixels of the canvas that differ from the picture (lit or not).
function canvasDifferences(page, pictureUrl) {
  return page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const scratchCanvas = new OffscreenCanvas(image.width, image.height);
    const context = scratchCanvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, image.width, image.height).data;
    const canvas = document.getElementById('canvas');
    if (canvas.width !== image.width || canvas.height !== image.height) return -1;
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differences = 0;
    for (let i = 0; i < got.length; i += 4) differences += (got[i] > 127) !== (want[i] > 127);
    return differences;
  }, pictureUrl);
}

async function startNew(page, name) {
  await page.click('#new');
  await page.fill('#name', name);
  await page.click('#name-form button[type=submit]');
  await page.waitForFunction(() => !document.getElementById('screen').hidden && rukPage.pictures > 0);
}

// The page loaded, with the dictionary in place (fetched, or the user's own).
async function openPage(context) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.rukPage && rukPage.ready && rukPage.dictionaryArrival() !== 1);
  return page;
}

// A browser of its own: a fresh profile, which holds no dictionary yet.
async function withFreshBrowser(body) {
  const fresh = await launchChromium(chromiumPath, { width: 1400, height: 1100 });
  fresh.context.setDefaultTimeout(20000);
  try {
    await body(fresh.context);
  } finally {
    await fresh.close();
  }
}

function check(name, ok, detail) {
  results.push(ok);
  console.log((ok ? 'ok     ' : 'FAILED ') + name + (ok || !detail ? '' : ': ' + detail));
}

async function sessionMatchesTheNativeProgram(context) {
  const tokens = ['n', 'i', 'h', 'o', 'n', 'g', 'o', 'Space', 'Enter', 'w', 'o', 'Enter',
    'k', 'a', 'k', 'u', 'Space', 'Enter', 'Left', 'Left', 'C-t', 'F10', 'a', 'b', 'F10', 'End',
    'F2', 'y'];
  const native = nativeRun(freshData(), 'MEMO.TXT', tokens, true);
  const page = await openPage(context);
  await startNew(page, 'MEMO.TXT');
  await pressAll(page, tokens);
  const differences = await canvasDifferences(page, native.picture);
  check('the canvas after kana input, conversions, movement and a save is the native picture',
    differences === 0, differences + ' pixels differ');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const bytes = fs.readFileSync(await download.path());
  check('Download gives the bytes the native program saves', Buffer.compare(bytes, native.saved) === 0,
    bytes.length + ' bytes against ' + native.saved.length);
  check('the download keeps the document\'s name', download.suggestedFilename() === 'MEMO.TXT',
    download.suggestedFilename());
  await page.keyboard.press('F3');
  await page.waitForFunction(() => !document.getElementById('start').hidden);
  const listed = await page.$$eval('#documents .doc-name', (items) => items.map((item) => item.textContent));
  check('F3 shows the start page with the saved document', listed.includes('MEMO.TXT'), listed.join(','));
  await page.close();
}

// A session that changes the dictionary (`first`, ending in F3 n) and, after
// a reload, a session (`again`) whose picture must be the one the native
// program shows on the same data, and not the one it shows on fresh data.
async function dictionaryChangeSurvivesAReload(context, what, first, again) {
  const data = freshData();
  nativeRun(data, 'A.TXT', first, false);
  const changed = nativeRun(data, 'B.TXT', again, false);
  const unchanged = nativeRun(freshData(), 'B.TXT', again, false);

  const page = await openPage(context);
  await startNew(page, 'A.TXT');
  // The question drops what came before it: n only once it shows.
  await pressAll(page, first.slice(0, -1));
  await page.keyboard.press('KeyN');
  await page.waitForFunction(() => !document.getElementById('start').hidden);
  await page.evaluate(() => rukPage.persist());
  await page.reload();
  await page.waitForFunction(() => window.rukPage && rukPage.ready);
  await startNew(page, 'B.TXT');
  await pressAll(page, again);
  const differences = await canvasDifferences(page, changed.picture);
  const fresh = await canvasDifferences(page, unchanged.picture);
  check('after a reload ' + what + ' comes first', differences === 0 && fresh > 0,
    differences + ' pixels differ from the changed picture, ' + fresh + ' from the unchanged one');
  await page.close();
}

async function learningSurvivesAReload(context) {
  // The second candidate of a reading, chosen and so learned, comes first
  // on the next visit.
  await dictionaryChangeSurvivesAReload(context, 'the learned candidate',
    ['k', 'a', 'n', 'j', 'i', 'Space', 'Space', 'Enter', 'F3', 'n'],
    ['k', 'a', 'n', 'j', 'i', 'Space', 'Enter']);
}

async function registeredWordSurvivesAReload(context) {
  // スマホ registered for すまほ with F6 comes first on the next visit.
  const sumaho = ['s', 'u', 'm', 'a', 'h', 'o'];
  await dictionaryChangeSurvivesAReload(context, 'the registered word',
    [...sumaho, 'F6', ...sumaho, 'F7', 'Enter', 'Enter', 'F3', 'n'],
    [...sumaho, 'Space']);
}

async function openedFilesAreEditedInTheirEncoding(context) {
  const files = [
    // Shift-JIS for "日本語の文書" and a second line, with CR LF line ends.
    { what: 'Shift-JIS', name: 'NOTE.TXT', text: Buffer.from('93fa967b8cea82cc95b68f910d0a6162630d0a', 'hex') },
    // UTF-8 as Linux tools write it: LF line ends, the wave dash as U+301C.
    { what: 'UTF-8', name: 'LINUX.TXT', text: Buffer.from('日本語の文書\n10〜12\n'), saved: Buffer.from('日本語の文書\n10〜12x\n') },
  ];
  const tokens = ['Down', 'End', 'F10', 'x', 'F2', 'y'];
  for (const opened of files) {
    const file = path.join(scratch, opened.name);
    fs.writeFileSync(file, opened.text);
    const native = nativeRun(freshData(), file, tokens, true);
    const page = await openPage(context);
    await page.setInputFiles('#file', file);
    await page.waitForFunction(() => !document.getElementById('screen').hidden && rukPage.pictures > 0);
    await pressAll(page, tokens);
    const differences = await canvasDifferences(page, native.picture);
    check('an opened ' + opened.what + ' file shows as in the native program', differences === 0,
      differences + ' pixels differ');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const bytes = fs.readFileSync(await download.path());
    check('the opened ' + opened.what + ' file saves as the native program saves it',
      Buffer.compare(bytes, native.saved) === 0 && (!opened.saved || Buffer.compare(bytes, opened.saved) === 0),
      bytes.toString('hex'));
    await page.close();
  }
}

async function refusedFileSaysWhy(context) {
  const file = path.join(scratch, 'SUN.TXT');
  const text = Buffer.from('晴れ☀\n');
  fs.writeFileSync(file, text);
  const page = await openPage(context);
  await page.setInputFiles('#file', file);
  await page.waitForFunction(() => !document.getElementById('console').hidden);
  const message = await page.$eval('#console', (element) => element.textContent);
  check('an opened UTF-8 file that ruk cannot keep shows why on the start page',
    message.startsWith('File SUN.TXT is not opened: line 1, column 3 holds "☀" (U+2600),\nwhich has no Shift-JIS form.'),
    message);
  await page.close();
}

async function ctrlHomeDoesCtrlTsJob(context) {
  // Two lines; Ctrl+T goes to the start of the text, Home only to the line's.
  const tokens = ['F10', 'a', 'Enter', 'b', 'C-t', 'c'];
  const top = nativeRun(freshData(), 'T.TXT', tokens, false);
  const lineStart = nativeRun(freshData(), 'T.TXT', tokens.map((t) => (t === 'C-t' ? 'Home' : t)), false);
  const page = await openPage(context);
  await startNew(page, 'T.TXT');
  await pressAll(page, tokens);
  const differences = await canvasDifferences(page, top.picture);
  const other = await canvasDifferences(page, lineStart.picture);
  check('Ctrl+Home does what Ctrl+T does (the start of the text)', differences === 0 && other > 0,
    differences + ' pixels differ from Ctrl+T\'s picture, ' + other + ' from Home\'s');
  await page.close();
}

async function pasteInsertsAtTheCursor(context) {
  // UTF-8 with characters only CP932 has (NEC's ①, the full-width ～), a
  // line end, a TAB and a character Shift-JIS lacks (〓), pasted in kana mode
  // between typed keys, then saved.
  const pastes = ['日本語①～\nabc\tΩ😀', 'x'];
  const tokens = ['k', 'a', 'Space', 'Enter', 'Paste', 'F10', 'z', 'Paste', 'F2', 'y'];
  const native = nativeRun(freshData(), 'P.TXT', tokens, true, pastes);
  const page = await openPage(context);
  await startNew(page, 'P.TXT');
  await pressAll(page, tokens, pastes);
  const differences = await canvasDifferences(page, native.picture);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const bytes = fs.readFileSync(await download.path());
  check('pasted text goes in as in the native program (screen and saved bytes)',
    differences === 0 && Buffer.compare(bytes, native.saved) === 0,
    differences + ' pixels differ; saved ' + bytes.toString('hex') + ' against ' + native.saved.toString('hex'));
  await page.close();
}

async function searchAndReplaceTakeTheBrowsersKeys(context) {
  // たなかとたなか、たなか: Ctrl+R makes the first two さとう, Ctrl+F finds
  // たなか, Shift+F5 goes back round the start, F5 on; then a save.
  const kana = (word) => [...word];
  const tokens = [...kana('tanaka'), 'Enter', ...kana('to'), 'Enter', ...kana('tanaka'), 'Enter',
    ...kana('tanaka'), 'Enter', 'C-t', 'C-r', ...kana('tanaka'), 'Enter', 'Enter', ...kana('satou'),
    'Enter', 'Enter', 'y', 'y', 'Esc', 'C-t', 'C-f', ...kana('tanaka'), 'Enter', 'Enter', 'S-F5',
    'F5', 'F2', 'y'];
  const native = nativeRun(freshData(), 'S.TXT', tokens, true);
  const page = await openPage(context);
  await startNew(page, 'S.TXT');
  await pressAll(page, tokens);
  const differences = await canvasDifferences(page, native.picture);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const bytes = fs.readFileSync(await download.path());
  check('Ctrl+F, Ctrl+R, F5 and Shift+F5 reach the editor as in the native program',
    differences === 0 && Buffer.compare(bytes, native.saved) === 0,
    differences + ' pixels differ; saved ' + bytes.toString('hex') + ' against ' + native.saved.toString('hex'));
  await page.close();
}

async function keysBeforeAQuestionDoNotAnswerIt(context) {
  // A paste that holds a terminal's end-of-paste marker and the keys F3 n
  // after it, then F3 and n typed at once, all before the editor takes any:
  // the paste is text, and the question F3 asks drops the n.
  const pasted = 'hello\x1b[201~\x1bORn';
  const native = nativeRun(freshData(), 'Q.TXT', ['Paste', 'F3'], false, [pasted]);
  const page = await openPage(context);
  await startNew(page, 'Q.TXT');
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    for (const [code, key] of [['F3', 'F3'], ['KeyN', 'n']])
      window.dispatchEvent(new KeyboardEvent('keydown', { code, key, bubbles: true, cancelable: true }));
  }, pasted);
  let differences = -1;
  for (let tries = 0; tries < 100 && differences !== 0; ++tries) {
    differences = await canvasDifferences(page, native.picture);
    if (differences !== 0) await page.waitForTimeout(50);
  }
  const editing = await page.evaluate(() => document.getElementById('start').hidden && rukPage.keys.length === 0);
  check('keys typed before a question do not answer it (the paste is text, the question stays)',
    differences === 0 && editing, differences + ' pixels differ from the question; still editing: ' + editing);
  await page.close();
}

async function dictionaryComesAfterTheFirstScreen() {
  // The dictionary's fetch is held back: the editor shows its first screen
  // and takes typing; Space waits with a note, Enter typed meanwhile waits
  // too, and once the dictionary is let through the conversion goes on.
  const typed = ['n', 'i', 'h', 'o', 'n', 'g', 'o', 'Space'];
  const waiting = nativeRun(freshData(), 'W.TXT', typed, false, [], ['-D', 'coming']);
  const converted = nativeRun(freshData(), 'W.TXT', [...typed, 'Enter', 'F2', 'y'], true);
  await withFreshBrowser(async (context) => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    let dictionaryRequests = 0;
    await context.route('**/jisyo.dic', async (route) => {
      ++dictionaryRequests;
      await held;
      await route.continue();
    });
    const page = await context.newPage();
    await page.goto(url + '#edit=W.TXT');
    await page.waitForFunction(() => !document.getElementById('screen').hidden && rukPage.pictures > 0);
    await pressAll(page, typed);
    const note = await canvasDifferences(page, waiting.picture);
    const stillComing = await page.evaluate(() => rukPage.dictionaryArrival() === 1);
    check('before the dictionary has come, Space waits with its note on the status row',
      note === 0 && stillComing, note + ' pixels differ from the wait\'s picture; still coming: ' + stillComing);
    await page.keyboard.press('Enter');
    release();
    await page.waitForFunction(() => rukPage.dictionaryArrival() === 0);
    await pressAll(page, ['F2', 'y']);
    const differences = await canvasDifferences(page, converted.picture);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const bytes = fs.readFileSync(await download.path());
    check('once the dictionary has come the conversion goes on, with the key typed meanwhile',
      differences === 0 && Buffer.compare(bytes, converted.saved) === 0,
      differences + ' pixels differ; saved ' + bytes.toString('hex') + ' against ' + converted.saved.toString('hex'));
    // What the first screen needed came compressed, and the dictionary was
    // asked for only after it.
    const fetched = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource').map(
      (entry) => [entry.name.split('/').pop(), [entry.startTime >= rukPage.firstPictureMs,
        entry.encodedBodySize < entry.decodedBodySize]])));
    const order = ['ruk.wasm', 'ruk.js', 'font.16', 'jisyo.idx', 'jisyo.dic'].map((name) => fetched[name]);
    check('the first screen comes before the dictionary is fetched, and the files come compressed',
      JSON.stringify(order) === JSON.stringify([[false, true], [false, true], [false, true], [true, true], [true, true]]),
      JSON.stringify(fetched));
    // The fetched dictionary is the user's own now: a reload fetches none.
    await page.evaluate(() => rukPage.persist());
    await page.reload();
    await page.waitForFunction(() => window.rukPage && rukPage.ready);
    const here = await page.evaluate(() => rukPage.dictionaryArrival() === 0);
    check('after a reload the dictionary is there without a fetch', here && dictionaryRequests === 1,
      'there: ' + here + ', fetched ' + dictionaryRequests + ' times');
    await page.close();
  });
}

// Dictionaries the page cannot use: what the server answers for jisyo.dic and
// what the status line then says.
const UnusableDictionaries = [
  { what: 'a failed dictionary fetch', body: 'not here', status: 404,
    told: 'The dictionary could not be fetched (jisyo.dic: HTTP 404)' },
  { what: 'an error page served as the dictionary with HTTP 200', status: 200,
    body: '<!DOCTYPE html><html><body><h1>Welcome</h1><p>' + 'Nothing here. '.repeat(40) + '</p></body></html>',
    told: 'The dictionary could not be used (ERROR --- JISYO.IDX points outside JISYO.DIC !!)' },
];

async function unusableDictionaryLeavesTheEditorUsable() {
  // A dictionary the server does not give, or gives broken: the page says
  // so, the editor starts, Space says the dictionary is missing and the kana
  // stay; nothing is kept, so a reload fetches again.
  const typed = ['n', 'i', 'h', 'o', 'n', 'g', 'o', 'Space'];
  const refused = nativeRun(freshData(), 'F.TXT', typed, false, [], ['-D', 'absent']);
  const saved = nativeRun(freshData(), 'F.TXT', [...typed, 'Esc', 'Enter', 'F2', 'y'], true, [], ['-D', 'absent']);
  for (const { what, status: httpStatus, body, told } of UnusableDictionaries) {
    await withFreshBrowser(async (context) => {
      let dictionaryRequests = 0;
      await context.route('**/jisyo.dic', (route) => {
        ++dictionaryRequests;
        return route.fulfill({ status: httpStatus, contentType: 'text/html', body });
      });
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.rukPage && rukPage.ready && rukPage.dictionaryArrival() === 2);
      await startNew(page, 'F.TXT');
      const status = await page.$eval('#status', (element) => element.textContent);
      check(what + ' is told on the page', status.includes(told), status);
      await pressAll(page, typed);
      const differences = await canvasDifferences(page, refused.picture);
      check('after ' + what + ' Space says the dictionary is missing', differences === 0,
        differences + ' pixels differ');
      await pressAll(page, ['Esc', 'Enter', 'F2', 'y']);
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
      const bytes = fs.readFileSync(await download.path());
      check('after ' + what + ' the kana go in and save', Buffer.compare(bytes, saved.saved) === 0,
        bytes.toString('hex') + ' against ' + saved.saved.toString('hex'));
      await page.evaluate(() => rukPage.persist());
      await page.reload();
      await page.waitForFunction(() => window.rukPage && rukPage.ready && rukPage.dictionaryArrival() === 2);
      const kept = await page.evaluate(() => FS.analyzePath('/home/web_user/.local/share/ruk/dic/jisyo.dic').exists);
      check('after ' + what + ' nothing is kept and a reload fetches again',
        !kept && dictionaryRequests === 2, 'kept: ' + kept + ', fetched ' + dictionaryRequests + ' times');
      await page.close();
    });
  }
}

async function unsavedTextAsksBeforeClosing(context) {
  const page = await openPage(context);
  await startNew(page, 'C.TXT');
  await pressAll(page, ['F10', 'x']);
  const asked = new Promise((resolve) => page.once('dialog', (dialog) => {
    resolve(dialog.type());
    dialog.accept();
  }));
  await page.close({ runBeforeUnload: true });
  check('closing the page with unsaved text asks first', await asked === 'beforeunload');
}

let browser;
try {
  browser = await launchChromium(chromiumPath, { width: 1400, height: 1100 });
} catch (error) {
  console.log('SKIPPED: the web page tests: chromium did not start (' + String(error.message).split('\n')[0] + ')');
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(0);
}
browser.context.setDefaultTimeout(20000);
try {
  for (const test of [sessionMatchesTheNativeProgram, learningSurvivesAReload,
    registeredWordSurvivesAReload, openedFilesAreEditedInTheirEncoding, refusedFileSaysWhy,
    ctrlHomeDoesCtrlTsJob, pasteInsertsAtTheCursor, searchAndReplaceTakeTheBrowsersKeys,
    keysBeforeAQuestionDoNotAnswerIt, dictionaryComesAfterTheFirstScreen,
    unusableDictionaryLeavesTheEditorUsable, unsavedTextAsksBeforeClosing]) {
    try {
      await test(browser.context);
    } catch (error) {
      check(test.name, false, error.message.split('\n')[0]);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
const failed = results.filter((ok) => !ok).length;
console.log(`web page: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
