// A screenshot of the web page in headless chromium: DOCUMENT read in with
// "Open…" and the keys typed. Usage: node page-picture.mjs URL CHROMIUM DOCUMENT OUTPUT KEY...
// (keys as playwright names them: KeyN, Space, ArrowDown, ...)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [url, chromiumPath, document, output, ...keys] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ruk-page-picture-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, viewport: { width: 1320, height: 1060 },
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
try {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.rukPage && rukPage.ready);
  await page.setInputFiles('#file', document);
  await page.waitForFunction(() => rukPage.pictures > 0);
  for (const key of keys) {
    const before = await page.evaluate(() => rukPage.pictures);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => rukPage.pictures > n, before);
  }
  await page.screenshot({ path: output });
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
