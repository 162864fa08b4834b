// The web build in Debian's Chromium, headless, on a local server:
//   node tests/web/web_test.mjs BUILD_DIR [SHOTS_DIR]
// BUILD_DIR holds web/ (scripts/web) and package/game (the desktop build,
// for the reference picture). A fresh browser profile each run.
//  1. the page loads and the intro shows; its skip button leads to the title
//     and the consent question, whose picture matches the desktop's of the
//     same moment (allowing for the renderer: compared in blocks);
//  2. the consent is answered, a tap on start enters the tutorial run, and
//     the right arrow key answers the first prompt (the character moves);
//  3. a reload keeps the consent answer; the built-in player plays the
//     tutorial to its result, and after another reload the stored record
//     (its best score) and the consent are still there.
//  0. first, on a phone's screen (412x915 CSS pixels, 2.625 device pixels
//     each, touch): the intro, a touch on skip, the title, a touch on the
//     consent's yes and on start, the run; screenshots of each to SHOTS_DIR
//     and the run's frame rate.
// Exits 0 when all hold, 1 with the step that failed.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const build = resolve(process.argv[2] || join(root, "build"));
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
const require = createRequire(join(process.env.WEB_NODE_MODULES || join(build, "web-node"), "x.js"));
const { chromium } = require("playwright-core");

const DesignW = 720, DesignH = 1280;
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}
function fatal(what) {
  check(false, what);
  throw new Error(what);
}

// ---- the server --------------------------------------------------------
function startServer() {
  const child = spawn(process.execPath, [join(root, "tools/web/serve.mjs"), join(build, "web"), "0"],
                      { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((ok, fail) => {
    let text = "";
    child.stdout.on("data", (d) => {
      text += d;
      const m = text.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) ok({ child, url: m[1] });
    });
    child.on("exit", (code) => fail(new Error(`the server ended (${code})`)));
  });
}

// ---- the page ------------------------------------------------------------
class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on("console", (m) => this.lines.push(m.text()));
    page.on("pageerror", (e) => this.lines.push(`[pageerror] ${e.message}`));
  }
  async open(url) {
    this.lines = [];
    await this.page.goto(url);
  }
  async reload() {
    this.lines = [];
    await this.page.reload();
  }
  // Waits for a console line matching `re` (game time is real time here).
  async waitLine(re, seconds, what) {
    for (let t = 0; t < seconds * 10; t++) {
      const hit = this.lines.find((l) => re.test(l));
      if (hit) return hit;
      const broke = this.lines.find((l) => /\[pageerror\]|Aborted|RuntimeError/.test(l));
      if (broke) fatal(`${what}: the page failed: ${broke}`);
      await this.page.waitForTimeout(100);
    }
    fatal(`${what}: no line /${re.source}/ within ${seconds} s\n  last lines:\n  ${this.lines.slice(-15).join("\n  ")}`);
  }
  async canvasBox() {
    return this.page.locator("#canvas").boundingBox();
  }
  // Taps (design pixels) until a console line matching `re` comes: a
  // button answers only once its screen has faded in, whenever that is.
  async tapUntil(x, y, re, seconds, what) {
    return this.pressUntil(() => this.tap(x, y), re, seconds, what);
  }
  async touchUntil(x, y, re, seconds, what) {
    return this.pressUntil(() => this.touch(x, y), re, seconds, what);
  }
  async pressUntil(press, re, seconds, what) {
    for (let t = 0; t < seconds; t += 2) {
      await press();
      for (let i = 0; i < 20; i++) {
        if (this.lines.some((l) => re.test(l))) return;
        await this.page.waitForTimeout(100);
      }
    }
    await this.waitLine(re, 0.1, what);
  }
  // A finger held 0.1 s at CSS pixels of the page.
  async touch(x, y) {
    const cdp = await this.page.context().newCDPSession(this.page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await this.page.waitForTimeout(100);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  }
  // Animation frames a second over `ms` (the game draws one each).
  async frameRate(ms) {
    return this.page.evaluate((ms) => new Promise((done) => {
      let n = 0;
      const t0 = performance.now();
      const frame = () => {
        n++;
        if (performance.now() - t0 < ms) requestAnimationFrame(frame);
        else done((n * 1000) / (performance.now() - t0));
      };
      requestAnimationFrame(frame);
    }), ms);
  }
  // A tap at design pixels (720x1280, origin top left), as a touch would.
  async tap(x, y) {
    const b = await this.canvasBox();
    const px = b.x + (x / DesignW) * b.width, py = b.y + (y / DesignH) * b.height;
    await this.page.mouse.move(px, py);
    await this.page.mouse.down();
    await this.page.waitForTimeout(80);
    await this.page.mouse.up();
  }
  async key(name) {
    await this.page.keyboard.down(name);
    await this.page.waitForTimeout(80);
    await this.page.keyboard.up(name);
  }
  async canvasPng() {
    return this.page.locator("#canvas").screenshot();
  }
  // A file of the game's data folder, as the page holds it (null if none).
  async readDataFile(name) {
    return this.page.evaluate((name) => {
      const path = "/home/web_user/.local/share/digdash/" + name;
      try { return new TextDecoder().decode(FS.readFile(path)); } catch { return null; }
    }, name);
  }
  async storageIdle() {
    return this.page.evaluate(() => Module.storageIdle && Module.storageIdle());
  }
  // The mean colour of a PNG around (fx, fy), fractions of its width and height.
  async colourAt(png, fx, fy) {
    return this.page.evaluate(async ([b64, fx, fy]) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(1, 1);
      const g = c.getContext("2d");
      const w = img.width * 0.1, h = img.height * 0.02;
      g.drawImage(img, img.width * fx - w / 2, img.height * fy - h / 2, w, h, 0, 0, 1, 1);
      return Array.from(g.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, [png.toString("base64"), fx, fy]);
  }
  // Mean difference (0..255) of two PNGs, after both are averaged into
  // blocks of the design's 1/40: lines a renderer draws a pixel apart, and
  // filtering, weigh little; a missing or misplaced element weighs a lot.
  async difference(pngA, pngB) {
    return this.page.evaluate(async ([a, b]) => {
      async function pixels(b64) {
        const img = new Image();
        img.src = "data:image/png;base64," + b64;
        await img.decode();
        const c = new OffscreenCanvas(18, 32);
        const g = c.getContext("2d");
        g.imageSmoothingEnabled = true;
        g.imageSmoothingQuality = "high";
        g.drawImage(img, 0, 0, 18, 32);
        return g.getImageData(0, 0, 18, 32).data;
      }
      const pa = await pixels(a), pb = await pixels(b);
      let sum = 0, n = 0;
      for (let i = 0; i < pa.length; i += 4)
        for (let k = 0; k < 3; k++, n++) sum += Math.abs(pa[i + k] - pb[i + k]);
      return sum / n;
    }, [pngA.toString("base64"), pngB.toString("base64")]);
  }
}

// The desktop's picture of the same moment: the consent question on the
// title, 4.5 s after the intro's skip button was pressed.
function desktopReference(dir) {
  const game = join(build, "package/game");
  if (!existsSync(game)) fatal(`no desktop build at ${game} (the reference picture)`);
  const script = join(dir, "title.txt");
  writeFileSync(script, "4s tap 596 68\n");
  const png = join(dir, "desktop_title.png");
  execFileSync(game, ["--headless", "--fixed-step", "--lang", "de", "--data-dir", join(dir, "desktop"),
                      "--script", script, "--seconds", "9", "--screenshot", `8.5s:${png}`], { stdio: "inherit" });
  return readFileSync(png);
}

// On a 412x915 phone the interface keeps to the screen's edges and the
// field is letterboxed: these are its buttons' places in CSS pixels.
async function phone(url, saveShot) {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                          headless: true, args: ["--no-sandbox"] });
  try {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
                                               isMobile: true, hasTouch: true });
    const game = new GamePage(await context.newPage());
    // Counts the page's WebGL read-backs: a frame must not wait for one.
    await game.page.addInitScript(() => {
      window.readBacks = 0;
      for (const gl of [WebGLRenderingContext, WebGL2RenderingContext]) {
        const read = gl.prototype.readPixels;
        gl.prototype.readPixels = function(...args) {
          window.readBacks++;
          return read.apply(this, args);
        };
      }
    });
    await game.open(`${url}?log&lang=en`);
    await game.waitLine(/IntroScreen: logo ended, skip shown/, 60, "phone: the intro's skip button");
    await game.page.waitForTimeout(500);
    saveShot("intro.png", await game.page.screenshot());
    await game.touchUntil(341, 38, /TitleScreen:/, 10, "phone: a touch on skip");  // top right
    check(true, "phone: a touch on the intro's skip button opens the title");
    await game.page.waitForTimeout(2500);
    saveShot("title.png", await game.page.screenshot());
    if (game.lines.some((l) => /consent asked/.test(l)))
      await game.touchUntil(286, 572, /MobileAds\.InitializeAD/, 10, "phone: a touch on the consent's yes");
    await game.touchUntil(205, 795, /TitleScreen: new player/, 20, "phone: a touch on start");
    await game.waitLine(/BattleManager: stage 1 begins/, 20, "phone: the tutorial run");
    check(true, "phone: a touch on start enters the tutorial run");
    await game.page.waitForTimeout(4000);
    const readBefore = await game.page.evaluate(() => window.readBacks);
    const fps = await game.frameRate(5000);
    console.log(`     the run draws ${fps.toFixed(1)} frames a second`);
    const readBacks = (await game.page.evaluate(() => window.readBacks)) - readBefore;
    check(readBacks === 0, `phone: the run's frames read no pixels back (${readBacks} read-backs in 5 s)`);
    const webgl = await game.page.evaluate(() => !!Module.ctx && typeof Module.ctx.drawArrays === "function");
    check(webgl, "phone: the game draws with WebGL");
    saveShot("run.png", await game.page.screenshot());
    // The browser's back button is the back key: the run pauses (its box's
    // cream panel fills the middle of the screen) and the page stays.
    const before = game.page.url();
    await game.page.evaluate(() => history.back());
    await game.page.waitForTimeout(1500);
    const paused = await game.page.screenshot();
    saveShot("back.png", paused);
    const [r, g, b] = await game.colourAt(paused, 0.5, 0.38);
    check(r > 200 && g > 180 && b > 140 && game.page.url() === before,
          `phone: the browser's back button pauses the run and stays on the page (middle rgb ${r},${g},${b})`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), "web-test-"));
  const reference = desktopReference(work);
  const { child, url } = await startServer();
  const saveShot = (name, png) => {
    if (!shots) return;
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, name), png);
  };
  try {
    await phone(url, saveShot);
  } catch (e) {
    child.kill("SIGTERM");
    throw e;
  }
  const browser = await chromium.launchPersistentContext(join(work, "profile"), {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    viewport: { width: DesignW, height: DesignH },
    args: ["--no-sandbox", "--autoplay-policy=user-gesture-required"],
  });
  try {
    const game = new GamePage(browser.pages()[0] || (await browser.newPage()));
    const page = `${url}?log&lang=de`;

    // 1. load, intro, title
    await game.open(page);
    await game.waitLine(/IntroScreen: scene 0/, 60, "the intro");
    check(true, "the page loads and the intro starts");
    await game.waitLine(/IntroScreen: logo ended, skip shown/, 20, "the intro's skip button");
    await game.page.waitForTimeout(500);
    saveShot("test_intro.png", await game.canvasPng());
    await game.tapUntil(596, 68, /TitleScreen: consent asked/, 20, "the title's consent question");
    await game.page.waitForTimeout(4000);
    const title = await game.canvasPng();
    saveShot("test_title.png", title);
    const diff = await game.difference(title, reference);
    check(diff < 12, `the title with the consent question looks as on the desktop (mean block difference ${diff.toFixed(1)} of 255)`);

    // 2. consent, start, the tutorial run, keys
    await game.tapUntil(500, 842, /MobileAds\.InitializeAD/, 10, "the consent answer");  // yes
    await game.tapUntil(360, 1070, /TitleScreen: new player, tutorial stage 1/, 20, "the start button");
    await game.waitLine(/BattleManager: stage 1 begins/, 20, "the tutorial run");
    check(true, "a tap on start enters the tutorial run");
    await game.page.waitForTimeout(2000);
    console.log(`     the run at 720x1280 draws ${(await game.frameRate(5000)).toFixed(1)} frames a second`);
    const consent = JSON.parse((await game.readDataFile("prefs.json")) || "{}").ADS_GDPR;
    check(consent && consent.int === 0, `the consent answer is stored (${JSON.stringify(consent)})`);
    const analytics = async () => (await game.readDataFile("analytics.jsonl")) || "";
    for (let t = 0; t < 600 && !/tutorial_01/.test(await analytics()); t++) await game.page.waitForTimeout(100);
    if (!check(/tutorial_01/.test(await analytics()), "the tutorial's first prompt (dodge right) shows")) return;
    await game.page.waitForTimeout(500);
    saveShot("test_run.png", await game.canvasPng());
    await game.key("ArrowRight");
    for (let t = 0; t < 300 && !/tutorial_02/.test(await analytics()); t++) await game.page.waitForTimeout(100);
    check(/tutorial_02/.test(await analytics()), "the right arrow key moves the character: the next prompt comes");

    // 3. reloads keep the consent and the record
    for (let t = 0; t < 50 && !(await game.storageIdle()); t++) await game.page.waitForTimeout(100);
    await game.open(`${page}&autoplay`);
    await game.waitLine(/TitleScreen: consent stored \(0\)/, 60, "the consent after a reload");
    check(true, "a reload keeps the consent answer");
    const end = await game.waitLine(/run end: stage 1 (cleared|dead) distance \d+ score (\d+)/, 400,
                                    "the built-in player's tutorial run");
    const score = Number(end.match(/score (\d+)/)[1]);
    let stored = null;
    for (let t = 0; t < 100; t++) {
      const prefs = JSON.parse((await game.readDataFile("prefs.json")) || "{}");
      stored = prefs.User_Data;
      if (stored && (await game.storageIdle())) break;
      await game.page.waitForTimeout(100);
    }
    check(!!stored, "the tutorial's result is stored in the record");
    await game.open(page);
    await game.waitLine(/TitleScreen: consent stored \(0\)/, 60, "the consent after the second reload");
    const prefs = JSON.parse((await game.readDataFile("prefs.json")) || "{}");
    const value = prefs.User_Data && (prefs.User_Data.string ?? prefs.User_Data.json ?? prefs.User_Data);
    const record = typeof value === "string" ? JSON.parse(value) : value;
    const best = record && record.user_data && record.user_data.user && record.user_data.user.score;
    check(best === score, `after a reload the record keeps the best score (${best}, the run scored ${score})`);
    await game.tapUntil(360, 1070, /TitleScreen: saved data, to the lobby/, 30, "start with a stored record");
    check(true, "start with the stored record goes to the lobby");
  } finally {
    await browser.close();
    child.kill("SIGTERM");
    rmSync(work, { recursive: true, force: true });
  }
}

main().then(
  () => {
    console.log(failures ? `web test: ${failures} failed` : "web test: all passed");
    process.exit(failures ? 1 : 0);
  },
  (e) => {
    console.log(`web test: stopped: ${e.message}`);
    process.exit(1);
  });
