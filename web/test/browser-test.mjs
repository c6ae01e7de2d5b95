// Plays the web build in headless Chromium as a phone would: serves build-web/ on 127.0.0.1,
// opens it at 390x844 CSS pixels (3 device pixels each) with touch, starts a run with a tap,
// steers the ball with the on-screen joystick, pauses and goes on, plays the run to its end,
// then closes the tab at once and opens the page again, reloads it, and checks the lifetime
// score survived both; a second tab must not start; then the frame time of a level-14 run,
// and two players steering by touch at once.
// Pictures of each screen go to the folder given (default build-web-test/).
//   node web/test/browser-test.mjs [BUILD_WEB_DIR] [SHOTS_DIR]
// Chromium is found on PATH (chromium, chromium-browser, google-chrome) or in $CHROMIUM.
import { createServer } from 'node:http';
import { readFile, mkdir, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const root = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || 'build-web-test');
const results = { passed: 0, failed: 0 };
const figures = {};
let pageLog = [];  // the console of the page open now, shown when something fails

function check(name, ok, detail = '') {
  if (ok) results.passed++;
  else results.failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
function serve() {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (name === '/blank') { res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html>'); return; }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Waits for a condition the page reports; fails with what it was waiting for.
async function waitFor(page, what, fn, arg, timeoutMs = 180000) {
  try {
    await page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 100 });
  } catch (e) {
    throw new Error(`gave up waiting for ${what}: ${e.message.split('\n')[0]}`);
  }
}

const storeInt = (page, key) => page.evaluate((k) => Module.ccall('torim_store_int', 'number', ['string', 'number'], [k, -1]), key);
const frames = (page) => page.evaluate(() => Module.ccall('torim_frame_stats', 'number', ['number'], [0]));

// Waits until the game has drawn `n` more frames: screens change with frames, not with time.
async function waitFrames(page, n) {
  const start = await frames(page);
  await waitFor(page, `${n} frames`, (s) => Module.ccall('torim_frame_stats', 'number', ['number'], [0]) >= s, start + n);
}

async function openGame(context, url) {
  const page = await context.newPage();
  const log = [];
  pageLog = log;
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const opened = Date.now();
  await page.goto(url);
  await waitFor(page, 'the first frame', () => typeof Module !== 'undefined' && Module.torimFirstFrameMs > 0);
  const firstFrameMs = await page.evaluate(() => Module.torimFirstFrameMs);
  await waitFrames(page, 30);
  return { page, log, firstFrameMs, opened };
}

// A finger on the screen, through the browser's own touch events (CSS pixels).
async function touch(cdp, type, x, y) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
}
async function tap(page, cdp, x, y) {
  await touch(cdp, 'touchStart', x, y);
  await waitFrames(page, 3);
  await touch(cdp, 'touchEnd', x, y);
  await waitFrames(page, 3);
}

async function main() {
  await stat(path.join(root, 'index.html'));
  await mkdir(shots, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(path.join(tmpdir(), 'torim-chromium-'));
  const asRoot = process.getuid?.() === 0;
  // A fresh profile, no calls home (the network is closed), software GL.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !asRoot,  // the sandbox cannot start as root
    args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    locale: 'en-US',
  });
  let failedWith = null;
  try {
    // 1. The title, at the phone's own pixels.
    let { page, log, firstFrameMs } = await openGame(context, url);
    figures.firstFrameMs = Math.round(firstFrameMs);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
    check('the canvas has the screen\'s device pixels', size[0] === 1170 && size[1] === 2532, size.join('x'));
    check('a new player has no lifetime score', (await storeInt(page, 'TotalSCORE')) <= 0);
    await page.screenshot({ path: path.join(shots, '1-title.png') });

    // 2. A tap on the title's start button starts a run.
    let cdp = await context.newCDPSession(page);
    await tap(page, cdp, 195, 469);  // "TAP TO START"
    await waitFor(page, 'the sound to start', () => Module.SDL2.audioContext.state === 'running', undefined, 10000)
      .catch(() => {});
    const soundAfter = await page.evaluate(() => Module.SDL2.audioContext.state);
    // (Headless Chromium lets sound start before any touch, so only the after is checked.)
    check('the sound plays after the first touch', soundAfter === 'running', soundAfter);
    await waitFrames(page, 60);
    await page.screenshot({ path: path.join(shots, '2-run-start.png') });

    // 3. A finger held down and circled steers the ball with the joystick under it.
    const cx = 195, cy = 640, r = 45;
    await touch(cdp, 'touchStart', cx, cy);
    let angle = 0;
    const circle = async (steps) => {
      for (let i = 0; i < steps; i++) {
        angle += 0.12;
        await touch(cdp, 'touchMove', cx + r * Math.cos(angle), cy + r * Math.sin(angle));
        await waitFrames(page, 2);
      }
    };
    await circle(60);
    await page.screenshot({ path: path.join(shots, '3-run-joystick.png') });
    await touch(cdp, 'touchEnd', cx, cy);

    // 4. The pause button (top right) pauses; "RESUME" goes on.
    await tap(page, cdp, 390 - 38, 38);
    await waitFrames(page, 40);
    await page.screenshot({ path: path.join(shots, '4-pause.png') });
    await tap(page, cdp, 195, 320);
    await waitFrames(page, 20);

    // 5. Circling on until the run ends; its points go into the lifetime score once the screens
    // after the run lead on. A revive offer leads on by itself when it lapses, but the game-over
    // screen waits for "TAP TO CONTINUE": so between circles the finger is lifted and taps the
    // screen's upper half (nothing of a run's controls is there). A circling ball is hit within
    // seconds of the run's clock; the bound is in frames, so a slow machine only takes longer.
    const lastFrame = (await frames(page)) + 60 * 120;
    let score = -1;
    while ((score = await storeInt(page, 'TotalSCORE')) <= 0 && (await frames(page)) < lastFrame) {
      await touch(cdp, 'touchStart', cx, cy);
      await circle(20);
      await touch(cdp, 'touchEnd', cx, cy);
      await tap(page, cdp, 195, 250);
    }
    check('the run ended and scored', score > 0, `lifetime score ${score}`);
    await waitFrames(page, 90);
    await page.screenshot({ path: path.join(shots, '5-game-over.png') });

    // 6. The tab is closed at once, and the browser's database is taken to have missed the
    // last save (it saves some time after a commit, and a tab closed or crashed before that
    // loses it): the quick copy the page kept at the commit still has the score.
    await page.close({ runBeforeUnload: false });
    const blank = await context.newPage();
    await blank.goto(url + 'blank');
    const dropped = await blank.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.deleteDatabase('/home/web_user/.local/share/torim');
      r.onsuccess = () => resolve(true);
      r.onerror = r.onblocked = () => resolve(false);
    }));
    await blank.close();
    check('the browser\'s database of the game was dropped', dropped);
    ({ page, log } = await openGame(context, url));
    const afterClose = await storeInt(page, 'TotalSCORE');
    check('the lifetime score survives the tab closed before the database saved it', afterClose === score,
          `${afterClose} after, ${score} before`);

    // 7. And a reload.
    await page.reload();
    await waitFor(page, 'the first frame after the reload', () => typeof Module !== 'undefined' && Module.torimFirstFrameMs > 0);
    await waitFrames(page, 30);
    const afterReload = await storeInt(page, 'TotalSCORE');
    check('the lifetime score survives a reload', afterReload === score, `${afterReload} after, ${score} before`);
    await page.screenshot({ path: path.join(shots, '6-title-after-reload.png') });
    // The lifetime statistics after the reload: "SETTINGS", then its "STATS" page.
    cdp = await context.newCDPSession(page);
    await tap(page, cdp, 122, 568);
    await waitFrames(page, 30);
    await tap(page, cdp, 189, 47);
    await waitFrames(page, 30);
    await page.screenshot({ path: path.join(shots, '6-statistics-after-reload.png') });
    check('the game logged no broken contract', !log.some((l) => /contract|abort|page error/i.test(l)),
          log.filter((l) => /contract|abort|page error/i.test(l)).join(' | '));

    // 8. One game per data folder: a second tab waits, saying why, and starts once the first
    // one is closed.
    const second = await context.newPage();
    await second.goto(url);
    await waitFor(second, 'the second tab\'s note', () => /another tab/.test(document.getElementById('note').textContent));
    await waitFrames(page, 30);
    check('a second tab does not start while the first is open',
          await second.evaluate(() => !(Module.torimFirstFrameMs > 0)));
    await page.close();
    await waitFor(second, 'the second tab\'s first frame', () => Module.torimFirstFrameMs > 0);
    check('the second tab starts once the first is closed', true);
    page = second;

    // 9. The frame time of a busy arena: skill level 14, the dodging pilot, no end, 20 s in.
    await page.close();
    const busy = await openGame(context, url + '?level=14&seed=3&pilot=dodge&invincible');
    page = busy.page;
    await waitFrames(page, 1200);
    figures.level14FrameMs = await page.evaluate(() => Module.ccall('torim_frame_stats', 'number', ['number'], [1]));
    figures.level14LongestMs = await page.evaluate(() => Module.ccall('torim_frame_stats', 'number', ['number'], [2]));
    figures.level14Seconds = await page.evaluate(() => performance.now() - Module.torimFirstFrameMs) / 1000;
    await page.screenshot({ path: path.join(shots, '7-level14.png') });

    // 10. Two players: a finger on each half of the screen, each with its own joystick.
    await page.close();
    const two = await openGame(context, url + '?players=2&seed=4');
    page = two.page;
    cdp = await context.newCDPSession(page);
    const fingers = (t) => [{ x: 100 + 30 * Math.cos(t), y: 700 + 30 * Math.sin(t), id: 1 },
                            { x: 290 + 30 * Math.cos(-t), y: 700 + 30 * Math.sin(-t), id: 2 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(0) });
    for (let i = 1; i <= 60; i++) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(i * 0.1) });
      await waitFrames(page, 2);
    }
    await page.screenshot({ path: path.join(shots, '8-two-players.png') });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    check('two players play by touch', !two.log.some((l) => /contract|abort|page error/i.test(l)));
  } catch (e) {
    failedWith = e;
  } finally {
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  if (failedWith) check('the browser test ran to its end', false, failedWith.message);
  if (results.failed) console.log('the page said:\n  ' + pageLog.slice(-40).join('\n  '));
  console.log('figures ' + JSON.stringify(figures));
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log(`${results.passed} passed, ${results.failed + 1} failed`);
  process.exit(1);
});
