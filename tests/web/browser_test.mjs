// The browser build in a real browser: Debian's chromium (SwiftShader's WebGL 2) driven through puppeteer-core,
// with the page served by scripts/serve-web on a free port. Run by ctest (the web preset):
//   node browser_test.mjs --site DIR --server PATH --modules DIR --chromium PATH
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const name of ["site", "server", "modules", "chromium"]) {
  if (!options[name]) throw new Error(`browser_test: --${name} is missing`);
}
const puppeteer = createRequire(path.resolve(options.modules, "index.js"))("puppeteer-core");

const kLoadSeconds = 20;
const kWinSeconds = 180;  // game time runs frame by frame under the built-in player; SwiftShader draws slowly
const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kStorageKey = "sizewise:/data/settings.json";
// Root needs --no-sandbox; SwiftShader draws WebGL 2 without a GPU.
const kBrowserArgs = ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];

let server;
let address;
let browser;

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn("python3", [options.server, "--port", "0", "--quiet", "--dir", options.site], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`serve-web ended with status ${code}`)));
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (found) resolve(found[0]);
    });
  });
}

// A page whose console lines are kept, the game's JSON events apart.
async function openPage(viewport, inBrowser = browser) {
  const page = await inBrowser.newPage();
  await page.setViewport(viewport);
  page.events = [];
  page.lines = [];
  page.on("console", (message) => {
    const text = message.text();
    page.lines.push(text);
    if (text.startsWith("{")) {
      try {
        page.events.push(JSON.parse(text));
      } catch {
        // a log line that only looks like JSON
      }
    }
  });
  page.on("pageerror", (error) => page.lines.push(`page error: ${error.message}`));
  return page;
}

// The first event since `from` that passes `test`, waiting up to `seconds`.
async function waitForEvent(page, test, seconds, from = 0) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = page.events.slice(from).find(test);
    if (found) return found;
    if (Date.now() > end) {
      const tail = page.lines.slice(-15).join("\n  ");
      throw new Error(`no such event within ${seconds} s; the console's last lines:\n  ${tail}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

const named = (name, fields = {}) => (e) =>
  e.event === name && Object.entries(fields).every(([key, value]) => e[key] === value);

async function load(page, query) {
  page.events.length = 0;
  page.lines.length = 0;
  const started = Date.now();
  await page.goto(address + query, { waitUntil: "load", timeout: kLoadSeconds * 1000 });
  const first = await waitForEvent(page, named("first-frame"), kLoadSeconds - (Date.now() - started) / 1000);
  return { first, seconds: (Date.now() - started) / 1000 };
}

async function canvasShot(page) {
  return (await page.$("#canvas")).screenshot({ encoding: "base64" });
}

// Runs in the page: how many colours a screenshot has, and how far a second one differs from it (mean of every
// channel, 0 to 255).
async function compare(page, first, second = first) {
  return page.evaluate(async (a, b) => {
    async function pixels(base64) {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    }
    const [p, q] = [await pixels(a), await pixels(b)];
    const colours = new Set();
    let difference = 0;
    for (let i = 0; i < p.length; i += 4) {
      colours.add((p[i] >> 3) << 10 | (p[i + 1] >> 3) << 5 | (p[i + 2] >> 3));
      difference += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    }
    return { colours: colours.size, difference: difference / (p.length / 4 * 3) };
  }, first, second);
}

before(async () => {
  address = await startServer();
  browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, args: kBrowserArgs });
});

after(async () => {
  if (browser) await browser.close();
  if (server) {
    server.removeAllListeners("exit");
    server.kill();
  }
});

describe("the browser build", () => {
  it("loads, and the built-in player wins level 0 and stores level 1; a reload starts there", async () => {
    const page = await openPage({ width: 540, height: 960 });
    const { first, seconds } = await load(page, "?autoplay&events");
    console.log(`# first frame ${seconds.toFixed(2)} s after the address was opened (${first.pageMs} ms of the page)`);
    assert.ok(page.events.some(named("level-loaded", { level: 0 })), "level 0 loads first on a fresh profile");

    const stored = await waitForEvent(page, named("level-stored"), kWinSeconds);
    assert.equal(stored.value, 1);
    assert.ok(page.events.some(named("stage-ended", { isWin: true })));

    const shot = await canvasShot(page);
    const { colours } = await compare(page, shot);
    assert.ok(colours > 100, `the canvas shows a picture, not a flat colour (${colours} colours)`);

    await load(page, "?events");
    assert.ok(page.events.some(named("level-loaded", { level: 1 })), "the reload starts at the stored level");
    await page.close();
  });

  it("reports a damaged stored level and starts afresh, keeping the damaged value aside", async () => {
    const page = await openPage({ width: 540, height: 960 });
    await load(page, "?events");
    await page.evaluate((key) => window.localStorage.setItem(key, '{"currentLevel": "three"'), kStorageKey);
    await load(page, "?events");
    const warning = page.events.find((e) => e.event === "log" && e.severity === "warning");
    assert.ok(warning && /is not valid JSON/.test(warning.text), `the damage is reported: ${JSON.stringify(warning)}`);
    assert.ok(page.events.some(named("level-loaded", { level: 0 })));
    const kept = await page.evaluate((key) => [localStorage.getItem(key), localStorage.getItem(key + ".bad")],
                                     kStorageKey);
    assert.doesNotThrow(() => JSON.parse(kept[0]), `the stored settings are whole again: ${kept[0]}`);
    assert.equal(kept[1], '{"currentLevel": "three"');
    await page.close();
  });

  it("refuses an address option it does not know, and says which", async () => {
    const page = await openPage({ width: 540, height: 960 });
    await page.goto(address + "?level=2&data-dir=/etc", { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("cover").classList.contains("error"), { timeout: 20000 });
    const message = await page.$eval("#message", (m) => m.textContent);
    assert.match(message, /unknown address option 'data-dir'/);
    await page.close();
  });

  it("on a phone: a drag turns the view onto the plank, a tap on GROW grows it, a hidden page pauses", async () => {
    const page = await openPage(kPhone);
    await load(page, "?level=0&events");
    const rest = [await canvasShot(page)];
    await new Promise((r) => setTimeout(r, 300));
    rest.push(await canvasShot(page));
    const resting = (await compare(page, rest[0], rest[1])).difference;

    // The first view looks over the plank; a finger drawn down the screen tips the view down until the laser rests
    // on it.
    const start = page.events.length;
    let aimed;
    await page.touchscreen.touchStart(195, 300);
    for (let step = 1; step <= 40 && !aimed; ++step) {
      await page.touchscreen.touchMove(195, 300 + step * 8);
      await new Promise((r) => setTimeout(r, 60));
      aimed = page.events.slice(start).find(named("target"));
    }
    await page.touchscreen.touchEnd();
    assert.ok(aimed, "the laser came to rest on something");
    const turned = (await compare(page, rest[1], await canvasShot(page))).difference;
    assert.ok(turned > Math.max(4 * resting, 2), `the view turned: a difference of ${turned} against ${resting} at rest`);
    assert.ok(!page.events.slice(start).some(named("scale-start")), "a drag scales nothing");
    await waitForEvent(page, named("panel", { name: "scale-zone", visible: true }), 10, start);

    // GROW sits 210 canvas units right of the middle and 280 above the bottom; the canvas scales with the height.
    const scale = kPhone.height / 1920;
    const grow = { x: kPhone.width / 2 + 210 * scale, y: kPhone.height - 280 * scale };
    const tapped = page.events.length;
    await page.touchscreen.tap(grow.x, grow.y);
    const scaled = await waitForEvent(page, named("scale-start"), 10, tapped);
    assert.equal(scaled.object, aimed.object, "what the laser rests on grows");
    assert.equal(scaled.type, "UP");
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    assert.equal(sound, "running", "the touches let the sound start");

    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const mark = page.events.length;
    await hide(true);
    const paused = await waitForEvent(page, named("pause"), 5, mark);
    await new Promise((r) => setTimeout(r, 500));
    await hide(false);
    const resumed = await waitForEvent(page, named("resume"), 5, mark);
    assert.equal(resumed.frame, paused.frame, "no frame ran while the page was hidden");
    await page.close();
  });

  // A desktop browser has a mouse (headless chromium reports none), so this one draws in a window on a display:
  // ctest runs the test under xvfb-run.
  it("on a desktop: a click captures the mouse, which turns the view; Esc frees it",
     { skip: !process.env.DISPLAY && "no display to open a browser window on" }, async () => {
    const desktop = await puppeteer.launch({
      executablePath: options.chromium,
      headless: false,
      defaultViewport: { width: 540, height: 960 },
      args: [...kBrowserArgs, "--window-size=600,1100"],
    });
    try {
      const page = await openPage({ width: 540, height: 960 }, desktop);
      await load(page, "?level=0&events");
      await page.mouse.click(270, 400);
      await page.waitForFunction(() => document.pointerLockElement === document.getElementById("canvas"),
                                 { timeout: 5000 });
      await new Promise((r) => setTimeout(r, 500));  // the lock's own jumps of the pointer are over
      const before = await canvasShot(page);
      for (let step = 1; step <= 20; ++step) {
        await page.mouse.move(270, 400 + step * 6);
        await new Promise((r) => setTimeout(r, 30));
      }
      await new Promise((r) => setTimeout(r, 300));
      const turned = (await compare(page, before, await canvasShot(page))).difference;
      assert.ok(turned > 2, `the captured mouse turned the view: a difference of ${turned}`);
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => document.pointerLockElement === null, { timeout: 5000 });
    } finally {
      await desktop.close();
    }
  });
});
