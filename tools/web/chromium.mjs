// Debian's chromium (or the one named), headless, with the flags this
// machine's closed network needs and a new profile of its own, driven by
// playwright-core (which downloads no browser). The sandbox stays on but for
// root, where chromium cannot start with it. close() removes the profile.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const ChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

export async function launchChromium(executablePath, viewport) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ruk-chromium-'));
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath, headless: true, args: ChromiumFlags, acceptDownloads: true, viewport,
      chromiumSandbox: process.getuid?.() !== 0,
    });
    return {
      context,
      async close() {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
      },
    };
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
}
