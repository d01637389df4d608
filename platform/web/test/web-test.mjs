// The web build in Debian's chromium, headless, driven through its DevTools protocol with real
// touch events (Input.dispatchTouchEvent), as a child's fingers reach the page:
//
//   node web-test.mjs SITE_DIR OUT_DIR [--only NAME,...]
//
// Checks, in one browser profile: the page loads and draws the intro; a tap on the menu's play
// button opens the hub; a tap on a scene icon opens that activity; a drag there leads the pony
// (or rolls the snowball); the autoplay road (?autoplay) plays every scene to its completion;
// after a reload the saved game still holds the stars and the played scenes; with the server
// stopped a reload still opens the app (the service worker). Screenshots go to OUT_DIR, with
// timings in OUT_DIR/timings.json. Exit code 0 when every check passed.
//
// The browser is $CHROMIUM, else the chromium on PATH. The autoplay road plays four fixed frames
// for each one drawn (?fast-forward=4); with GROVE_WEB_BENCH=1 it plays in real time (about nine
// minutes), and its frame times (the work of each frame) go to timings.json.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, outDir] = process.argv.slice(2);
if (!site || !outDir) {
  console.error('usage: node web-test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const only = (() => {
  const i = process.argv.indexOf('--only');
  return i > 0 ? new Set(process.argv[i + 1].split(',')) : null;
})();
fs.mkdirSync(outDir, { recursive: true });

const W = 1280, H = 800;
const bench = process.env.GROVE_WEB_BENCH === '1';
const failures = [];
const timings = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium found: install it (scripts/web/install-deps.sh test) or set CHROMIUM');
}

// The project's own server, on a free port; resolves to its address once it listens.
function startServer() {
  const server = spawn('python3', [path.join(here, '..', 'serve.py'), site, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /(http:\/\/\S+\/)/.exec(text);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'grove-web-test-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${W},${H}`,
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
  ];
  // Chromium will not start as root without it; a user's run keeps the sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args, defaultViewport: null,
  });
  let { server, url } = await startServer();
  console.log(`server at ${url}`);
  const page = await browser.newPage();
  // A tablet: touch, a mobile viewport (the page's viewport tag must make it the window's width).
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const logLines = [];
  page.on('console', (m) => logLines.push(m.text()));
  page.on('pageerror', (e) => logLines.push('ERROR: page: ' + (e.stack || e.message)));
  const cdp = await page.createCDPSession();

  const probe = async (entries) => {
    const text = await page.evaluate(
      (t) => (window.Module && Module.ccall ? Module.ccall('grove_probe', 'string', ['string'], [t]) : 'ERROR: not started'),
      JSON.stringify(entries));
    if (text.startsWith('ERROR')) return [];
    return text.trim().split('\n').filter(Boolean).map((l) => JSON.parse(l));
  };
  const scene = async () => (await probe([{ probe: 'scene' }]))[0]?.value;
  const object = async (name) => (await probe([{ probe: 'object', object: name }]))[0];
  const waitFor = async (what, test, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const v = await test().catch(() => undefined);
      if (v) return v;
      await sleep(100);
    }
    return check(false, `${what} within ${seconds} s`);
  };
  // World to page pixels through the main camera (origin top-left, y down).
  const toPage = async (p) => {
    const [cam, size] = await probe([
      { probe: 'object', object: 'Main Camera' },
      { probe: 'field', object: 'Main Camera', component: 'Camera', field: 'orthographicSize' },
    ]);
    const vw = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    const ppu = vw[1] / (2 * size.value);
    return [vw[0] / 2 + (p[0] - cam.position[0]) * ppu, vw[1] / 2 - (p[1] - cam.position[1]) * ppu];
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })),
  });
  const tap = async ([x, y]) => {
    await touch('touchStart', [[x, y]]);
    await sleep(60);
    await touch('touchEnd', []);
  };
  const drag = async (from, to, seconds, hold = 0) => {
    await touch('touchStart', [from]);
    const steps = Math.max(2, Math.round(seconds * 30));
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await touch('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
      await sleep((seconds * 1000) / steps);
    }
    await sleep(hold * 1000);
    await touch('touchEnd', []);
  };
  const shot = async (name) => {
    const file = path.join(outDir, name + '.png');
    await page.screenshot({ path: file });
    return fs.statSync(file).size;
  };
  const open = async (query) => {
    await page.goto(url + query, { waitUntil: 'load' });
    return waitFor('the app starts', async () => (await scene()) !== undefined, 30);
  };
  const wants = (name) => !only || only.has(name);

  // 1. The page loads and draws the intro: time from opening the page to the first frame.
  const start = Date.now();
  await page.goto(url + '?seed=11&clock=2026-01-15T10:00', { waitUntil: 'load' });
  const firstFrame = await waitFor('the first frame', () => page.evaluate(() => window.groveFirstFrameAt), 30);
  if (firstFrame) {
    const navStart = await page.evaluate(() => performance.timeOrigin);
    timings.firstFrameMs = Math.round(firstFrame + navStart - navStart);
    timings.firstFrameWallMs = Date.now() - start;
    console.log(`     first intro frame ${timings.firstFrameMs} ms after the page opened`);
  }
  const started = (await scene()) !== undefined;
  const intro = await scene();
  check(started && intro === 'InitScene', `the intro plays (scene "${intro}")`);
  await sleep(1500);
  check((await shot('intro')) > 20000, 'the intro is drawn (intro.png)');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight];
  });
  check(canvas[0] === W && canvas[1] === H && canvas[2] === W && canvas[3] === H,
    `the canvas fills the window (${canvas.join('x')})`);

  // A turn of the tablet: the canvas follows to the new shape, then back.
  await page.setViewport({ width: 600, height: 960, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const turned = await waitFor('the canvas follows a rotation', () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width === 1200 && c.height === 1920 && c.clientWidth === 600;
  }), 5);
  check(turned, 'the canvas follows a rotation to portrait at pixel ratio 2 (1200x1920)');
  await sleep(500);
  await shot('intro-portrait');
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await waitFor('the canvas back in landscape', () => page.evaluate(() => document.getElementById('canvas').width === 1280), 5);

  // 2. The menu's play button, by touch.
  await waitFor('the main menu', async () => (await scene()) === 'MainMenu', 20);
  await sleep(1500);  // the button's entrance
  await shot('menu');
  const play = await object('PlayButton');
  if (check(play?.found, 'the menu has its play button')) {
    await tap(await toPage(play.position));
    check(await waitFor('the hub after the play button', async () => (await scene()) === 'HomeScene', 10),
      'a tap on the play button opens the hub');
  }

  // 3. A scene icon in the hub, by touch: the pony's or the snowball's (the reload button shows
  // others when neither is there).
  await sleep(3000);  // the icons' entrance
  await shot('home');
  let target = null;
  for (let i = 0; i < 6 && !target; ++i) {
    for (const name of ['SummerActivityScene', 'WinterActivityScene']) {
      const icon = await object(name);
      if (icon?.found && icon.active) { target = { name, icon }; break; }
    }
    if (!target) {
      const reload = await object('ReloadButton');
      if (!reload?.found) break;
      await tap(await toPage(reload.position));
      await sleep(3000);
    }
  }
  if (check(target, 'the hub shows the pony\'s or the snowball\'s icon')) {
    await tap(await toPage(target.icon.position));
    check(await waitFor(`${target.name} after its icon`, async () => (await scene()) === target.name, 15),
      `a tap on its icon opens ${target.name}`);
    await waitFor('the activity takes touches',
      async () => (await probe([{ probe: 'inputEnabled' }]))[0]?.value === true, 15);
    await sleep(1500);  // the scene's entrance
    await shot('activity');

    // 4. A drag in the activity: the pony follows a finger pushed ahead; the snowball rolls.
    if (target.name === 'SummerActivityScene') {
      const before = await object('Pony');
      await drag([W * 0.3, H * 0.7], [W * 0.55, H * 0.7], 0.3, 2.5);
      const after = await object('Pony');
      check(after.position[0] > before.position[0] + 1,
        `a drag leads the pony (x ${before.position[0].toFixed(2)} -> ${after.position[0].toFixed(2)})`);
    } else {
      // A finger in the sky pushed sideways spins the ball, which rolls.
      const before = await object('Snowball');
      for (let stroke = 0; stroke < 3; ++stroke) await drag([W * 0.06, H * 0.4], [W * 0.3, H * 0.4], 0.2, 0.5);
      await sleep(1000);
      const after = await object('Snowball');
      check(Math.abs(after.position[0] - before.position[0]) > 1,
        `a drag rolls the snowball (x ${before.position[0].toFixed(2)} -> ${after.position[0].toFixed(2)})`);
    }
    await shot('activity-dragged');
  }

  // 5. The autoplay road plays every scene to its completion.
  if (wants('autoplay')) {
    const road = Date.now();
    // Every completion awards a star (reward-share=1), so that the saved game has stars to keep.
    await page.goto(url + '?autoplay&seed=5&clock=2026-01-15T10:00&reward-share=1' + (bench ? '' : '&fast-forward=4'),
      { waitUntil: 'load' });
    const code = await waitFor('the end of the autoplay road', () => page.evaluate(() => window.groveExitCode !== undefined), 1500);
    const exit = await page.evaluate(() => window.groveExitCode);
    const frames = await page.evaluate(() => window.groveFrameTimes || []);
    timings.autoplaySeconds = Math.round((Date.now() - road) / 1000);
    timings.autoplayFastForward = bench ? 1 : 4;
    if (frames.length && bench) {
      const sorted = [...frames].sort((a, b) => a - b);
      timings.frames = frames.length;
      timings.medianFrameMs = +sorted[Math.floor(sorted.length / 2)].toFixed(2);
      timings.p99FrameMs = +sorted[Math.floor(sorted.length * 0.99)].toFixed(2);
      timings.worstFrameMs = +sorted[sorted.length - 1].toFixed(2);
    }
    const played = logLines.filter((l) => l.startsWith('AUTOPLAY: every activity scene played'));
    check(code && exit === 0 && played.length === 1, `the autoplay road plays every scene (exit ${exit}, ${timings.autoplaySeconds} s)`);
    for (const l of logLines.filter((l) => l.includes('ERROR'))) console.log('     ' + l);
    await shot('autoplay-end');
    await sleep(1500);  // the stored game reaches IndexedDB within half a second
  }

  // 6. After a reload the saved game still holds the stars and the played scenes.
  if (wants('autoplay')) {
    await open('?seed=12');
    const [saved] = await probe([{ probe: 'setting', key: 'SAVED_GAME_STATE' }]);
    let state = null;
    try { state = JSON.parse(saved.value); } catch {}
    const text = JSON.stringify(state || {});
    console.log(`     saved game after the reload: ${text.slice(0, 200)}`);
    check(state && state.rewardStarCount > 0 && state.playedGamesCount > 0,
      `after a reload the saved game holds stars and played games (${state?.rewardStarCount} stars, ${state?.playedGamesCount} games)`);
    timings.savedGame = state;
  }

  // 7. Offline: the server stopped, a reload still opens the app from the service worker.
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return !!navigator.serviceWorker.controller || (await navigator.serviceWorker.getRegistration()) !== undefined;
  });
  check(controlled, 'the service worker is installed');
  server.kill();
  await new Promise((r) => server.on('exit', r));
  await page.reload({ waitUntil: 'load' });
  const offlineScene = await waitFor('the app offline', async () => (await scene()) !== undefined, 30);
  check(offlineScene, 'with the server stopped a reload still opens the app');
  await sleep(2000);
  await shot('offline');

  fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  fs.writeFileSync(path.join(outDir, 'console.log'), logLines.join('\n') + '\n');
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(failures.length ? `web-test: ${failures.length} check(s) failed` : 'web-test: every check passed');
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error('web-test: ' + (e.stack || e));
  process.exit(1);
});
