// A screenshot of the web page in headless chromium: DOCUMENT read in with
// "Open…" and the keys typed. Usage: node page-picture.mjs URL CHROMIUM DOCUMENT OUTPUT KEY...
// (keys as playwright names them: KeyN, Space, ArrowDown, ...)
import { launchChromium } from './chromium.mjs';

const [url, chromiumPath, document, output, ...keys] = process.argv.slice(2);
const browser = await launchChromium(chromiumPath, { width: 1320, height: 1060 });
try {
  const page = await browser.context.newPage();
  await page.goto(url);
  // The dictionary in place first, so that each key shows one picture.
  await page.waitForFunction(() => window.rukPage && rukPage.ready && rukPage.dictionaryArrival() !== 1);
  await page.setInputFiles('#file', document);
  await page.waitForFunction(() => rukPage.pictures > 0);
  for (const key of keys) {
    const before = await page.evaluate(() => rukPage.pictures);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => rukPage.pictures > n, before);
  }
  await page.screenshot({ path: output });
} finally {
  await browser.close();
}
