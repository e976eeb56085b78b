// Figures of the web page in headless chromium, each round in a fresh profile:
//   - on the loopback: the time from navigation to the editor's first picture
//     (a new document named in the address), and the time from each key's
//     keydown to the picture that follows it, for a typing session;
//   - on an emulated network (CDP Network.emulateNetworkConditions: 4 Mbit/s
//     down and up, 60 ms latency, the cache disabled): the time to the first
//     picture, the bytes fetched before it (over the wire, as Resource Timing's
//     transferSize counts them, and as the files' own bytes), and the time the
//     dictionary, fetched after it, was in place.
// Usage: node page_figures.mjs URL CHROMIUM ROUNDS KEY...
// Prints one line of name=value pairs.
import { launchChromium } from './chromium.mjs';

const [url, chromiumPath, rounds, ...keys] = process.argv.slice(2);
export const Network = { latency: 60, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 };

async function firstScreen(browser, throttled) {
  const page = await browser.context.newPage();
  if (throttled) {
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...Network });
  }
  await page.goto(url + '#edit=FIGURES.TXT');
  await page.waitForFunction(() => window.rukPage && rukPage.firstPictureMs !== null, null, { timeout: 60000 });
  return page;
}

// Resource Timing of everything that began before the first picture: the
// page itself and each file it fetched.
function fetchedBeforeFirstPicture(page) {
  return page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const before = entries.filter((entry) => entry.startTime < rukPage.firstPictureMs);
    const sum = (field) => before.reduce((total, entry) => total + entry[field], 0);
    return { wire: sum('transferSize'), decoded: sum('decodedBodySize'), files: before.length };
  });
}

const loopback = [];
const latencies = [];
const throttled = [];
const wire = [];
const decoded = [];
const dictionary = [];
let files = 0;
for (let round = 0; round < Number(rounds); ++round) {
  let browser = await launchChromium(chromiumPath, { width: 1400, height: 1100 });
  try {
    const page = await firstScreen(browser, false);
    loopback.push(await page.evaluate(() => rukPage.firstPictureMs));
    for (const key of keys) {
      const before = await page.evaluate(() => rukPage.pictures);
      await page.keyboard.press(key);
      await page.waitForFunction((n) => rukPage.pictures > n, before);
    }
    latencies.push(...await page.evaluate(() => rukPage.keyLatenciesMs));
  } finally {
    await browser.close();
  }
  browser = await launchChromium(chromiumPath, { width: 1400, height: 1100 });
  try {
    const page = await firstScreen(browser, true);
    throttled.push(await page.evaluate(() => rukPage.firstPictureMs));
    const fetched = await fetchedBeforeFirstPicture(page);
    wire.push(fetched.wire);
    decoded.push(fetched.decoded);
    files = fetched.files;
    await page.waitForFunction(() => rukPage.dictionaryMs !== null, null, { timeout: 120000 });
    dictionary.push(await page.evaluate(() => rukPage.dictionaryMs));
  } finally {
    await browser.close();
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
console.log(`first_screen_ms=${median(loopback).toFixed(0)} per_key_ms=${mean(latencies).toFixed(3)} ` +
  `keys=${latencies.length} throttled_first_screen_ms=${median(throttled).toFixed(0)} ` +
  `wire_bytes=${median(wire)} file_bytes=${median(decoded)} files=${files} ` +
  `dictionary_ms=${median(dictionary).toFixed(0)}`);
