// Figures of the web page in headless chromium: the time from navigation to
// the editor's first picture (a new document named in the address), and the
// time from each key's keydown to the picture that follows it, for a typing
// session. Usage: node page_figures.mjs URL CHROMIUM ROUNDS KEY...
// Prints one line: first_screen_ms=… per_key_ms=… keys=…
import { launchChromium } from './chromium.mjs';

const [url, chromiumPath, rounds, ...keys] = process.argv.slice(2);
const firstScreens = [];
const latencies = [];
for (let round = 0; round < Number(rounds); ++round) {
  const browser = await launchChromium(chromiumPath, { width: 1400, height: 1100 });
  try {
    const page = await browser.context.newPage();
    await page.goto(url + '#edit=FIGURES.TXT');
    await page.waitForFunction(() => window.rukPage && rukPage.firstPictureMs !== null);
    firstScreens.push(await page.evaluate(() => rukPage.firstPictureMs));
    for (const key of keys) {
      const before = await page.evaluate(() => rukPage.pictures);
      await page.keyboard.press(key);
      await page.waitForFunction((n) => rukPage.pictures > n, before);
    }
    latencies.push(...await page.evaluate(() => rukPage.keyLatenciesMs));
  } finally {
    await browser.close();
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
console.log(`first_screen_ms=${median(firstScreens).toFixed(0)} per_key_ms=${mean(latencies).toFixed(3)} ` +
  `keys=${latencies.length}`);
