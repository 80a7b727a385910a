// Starts the game: downloads the program and the data package side by side with a progress
// bar over both, then runs the data package's loader and the program. The sizes of the build's
// files come from the page (window.VP_BUILD), so the bar is right however the server
// compresses them.
(() => {
  "use strict";
  const build = window.VP_BUILD;
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const bar = $("bar");
  const fill = $("fill");
  const status = $("status");
  const zh = /^zh\b/i.test(navigator.language || "");
  const text = zh
    ? { loading: "正在加载…", starting: "正在启动…", offline: "无法加载游戏，请检查网络。", webgl: "此浏览器不支持 WebGL 2。", crash: "游戏出错了。", retry: "重试" }
    : { loading: "Loading…", starting: "Starting…", offline: "The game could not be loaded. Check your connection.", webgl: "This browser cannot run WebGL 2.", crash: "The game stopped with an error.", retry: "Try again" };
  status.textContent = text.loading;
  $("retry").textContent = text.retry;
  $("retry").addEventListener("click", () => location.reload());

  const timing = (window.VP_TIMING = { start: performance.now() });
  let failed = false;
  function fail(message, detail) {
    if (failed) return;
    failed = true;
    if (detail) console.error("VoxPaint:", detail);
    $("loading").hidden = true;
    $("failure-text").textContent = message;
    $("failure").hidden = false;
  }

  // Progress over the bytes the game needs, as the browser hands them over (decoded).
  const want = { wasm: build.sizes["voxpaint.wasm"], data: build.sizes["voxpaint.data"] };
  const got = { wasm: 0, data: 0, pictures: 0 };
  function showProgress() {
    const total = want.wasm + want.data;
    const pct = Math.min(100, Math.floor((100 * (got.wasm + got.data)) / total));
    fill.style.width = pct + "%";
    bar.setAttribute("aria-valuenow", String(pct));
  }
  async function download(name, key) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    if (!response.body) {
      const bytes = await response.arrayBuffer();
      got[key] = bytes.byteLength;
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got[key] += value.byteLength;
      showProgress();
    }
    const out = new Uint8Array(got[key]);
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.byteLength;
    }
    return out.buffer;
  }
  function script(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(src + " did not load"));
      document.body.appendChild(s);
    });
  }

  // The program's touch handlers cancel every touch. While the page is busy the browser sends
  // touches it will not let be cancelled (the canvas scrolls nothing anyway) and logs an error
  // for each such try; those tries are left out.
  const preventDefault = Event.prototype.preventDefault;
  Event.prototype.preventDefault = function () {
    if (this.cancelable) preventDefault.call(this);
  };

  // Sound: the program's OpenAL plays through a Web Audio context, which a browser keeps
  // suspended until the player touches the page. Chrome lets a touch start sound only when it
  // ends (touchend, pointerup), so the context is resumed on each of those until it runs, and
  // rests while the page is hidden.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  let audioWanted = false;
  function resumeAudio() {
    audioWanted = true;
    for (const ctx of audioContexts) {
      if (ctx.state === "suspended" && !document.hidden) ctx.resume().catch(() => {});
    }
  }
  for (const type of ["pointerup", "touchend", "mousedown", "keydown", "click"]) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }
  function holdAudio() {
    return Promise.all(audioContexts.filter((c) => c.state === "running").map((c) => c.suspend().catch(() => {})));
  }
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) holdAudio();
    else if (audioWanted) resumeAudio();
  });

  // The program compiles while it downloads (one copy of the stream counts the bytes for the
  // bar, the other goes to the compiler), beside the data's download.
  async function compileWhileDownloading(name, key) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    if (!response.body || !WebAssembly.compileStreaming) return WebAssembly.compile(await response.arrayBuffer());
    const [counted, compiled] = response.body.tee();
    const reader = counted.getReader();
    const counting = (async () => {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        got[key] += value.byteLength;
        showProgress();
      }
    })();
    const module = await WebAssembly.compileStreaming(new Response(compiled, { headers: { "Content-Type": "application/wasm" } }));
    await counting;
    return module;
  }
  // The loading logo first (the page's largest picture while it loads), so a slow network
  // shows it at once rather than sharing it out with the game's megabytes; a logo that is
  // late does not hold the game up for long.
  // The game counts the time its logo was on the page towards the logo's own showing.
  const logo = $("logo");
  const logoIn = () => (timing.logo = performance.now());
  if (logo.complete && logo.naturalWidth > 0) logoIn();
  // On screen, not only loaded: the downloads start once the browser has shown the logo (as its
  // largest paint so far), for a quarter second at most. Started before, they count as holding
  // the largest paint up for a page audit such as Lighthouse's, which then simulates the paint
  // after the game's megabytes on a slow network.
  const logoOnScreen = () =>
    new Promise((resolve) => {
      setTimeout(resolve, 250);
      const types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
      if (!types.includes("largest-contentful-paint")) return requestAnimationFrame(() => setTimeout(resolve, 0));
      const seen = new PerformanceObserver((list) => {
        if (list.getEntries().some((e) => e.element === logo)) {
          seen.disconnect();
          resolve();
        }
      });
      seen.observe({ type: "largest-contentful-paint", buffered: true });
    });
  const logoLoaded = logo.complete
    ? Promise.resolve()
    : new Promise((resolve) => {
        logo.addEventListener("load", () => resolve(logoIn()), { once: true });
        logo.addEventListener("error", resolve, { once: true });
        setTimeout(resolve, 400);
      });
  const logoShown = logoLoaded.then(logoOnScreen).then(() => {
    timing.fetch = performance.now();
  });
  const wasm = logoShown.then(() => compileWhileDownloading("voxpaint.wasm", "wasm"));
  // The two small scripts come beside the big files rather than a round trip after them.
  logoShown.then(() => {
    for (const src of ["voxpaint.data.js", "voxpaint.js"]) {
      const link = document.createElement("link");
      link.rel = "preload";
      link.as = "script";
      link.href = src;
      document.head.appendChild(link);
    }
  });
  const data = logoShown.then(() => download("voxpaint.data", "data"));
  const packages = {};  // downloaded data packages, handed over once to their loaders

  // Whether the browser has WebGL 2 at all. Making a context to be sure would start the
  // browser's GPU side twice over (the game's own context is the first), the slowest step before
  // the first frame; a GPU that refuses the game's context is reported when the game says so.
  const webgl2 = Promise.resolve(typeof WebGL2RenderingContext !== "undefined").then((ok) => {
    if (!ok) fail(text.webgl, "no WebGL 2");
    return ok;
  });

  // The game's log: its lines start with [I], [W] or [E].
  function logLine(line) {
    if (line.startsWith("[E] ")) console.error(line);
    else if (line.startsWith("[W] ")) console.warn(line);
    else console.log(line);
  }

  window.Module = {
    canvas,
    print: logLine,
    printErr: logLine,
    setStatus: () => {},
    // The data packages read what the page already downloaded.
    getPreloadedPackage: (name) => {
      const bytes = packages[name] || null;
      delete packages[name];
      return bytes;
    },
    // Folders of the data that arrive after the first frame; the game waits for them.
    lateFolders: build.late || [],
    instantiateWasm(imports, done) {
      wasm
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
        .catch((e) => fail(text.offline, e));
      return {};
    },
    onRuntimeInitialized() {
      timing.runtime = performance.now();
    },
    onFirstFrame() {
      timing.firstFrame = performance.now();
      $("loading").classList.add("done");
      setTimeout(() => ($("loading").hidden = true), 400);
      canvas.focus();
      loadLateData();
    },
    // The game could not make its WebGL 2 context.
    onNoWindow() {
      fail(text.webgl, "no WebGL 2 context");
    },
    onAbort(what) {
      fail(text.crash, "abort: " + what);
    },
  };

  Promise.all([wasm, data, webgl2])
    .then(([, bytes, ok]) => {
      if (!ok) return;
      timing.downloaded = performance.now();
      status.textContent = text.starting;
      packages["voxpaint.data"] = bytes;
      return script("voxpaint.data.js").then(() => script("voxpaint.js"));
    })
    .catch((e) => fail(text.offline, e));

  // The model pictures, once the game is on screen: their package's loader puts them into the
  // running program's file system, then the game's waiting reads go on.
  function loadLateData() {
    if (!window.Module.lateFolders.length) return;
    download("voxpaint-pictures.data", "pictures")
      .then((bytes) => {
        packages["voxpaint-pictures.data"] = bytes;
        return script("voxpaint-pictures.data.js");
      })
      .then(() => {
        timing.pictures = performance.now();
        window.Module.lateFolders = [];
        window.Module._vp_late_data_arrived();
      })
      .catch((e) => console.warn("VoxPaint: the model pictures did not load:", e));
  }

  // "My models": files from the page's file input (the game's add button opens it) or dropped
  // anywhere on the page go to the game as they are; it refuses what is not a usable model.
  function addModelFiles(files) {
    const M = window.Module;
    if (!M || !M._vp_add_model) return Promise.resolve([]);
    return Promise.all(Array.from(files).map((f) =>
      f.arrayBuffer().then((buf) => {
        const bytes = new Uint8Array(buf);
        const at = M._malloc(Math.max(1, bytes.length));
        M.HEAPU8.set(bytes, at);
        const code = M.ccall("vp_add_model", "number", ["string", "number", "number"], [f.name, at, bytes.length]);
        M._free(at);
        return code;
      })));
  }
  const voxInput = $("vox-file");
  voxInput.addEventListener("change", () => {
    addModelFiles(voxInput.files).finally(() => { voxInput.value = ""; });
  });
  window.addEventListener("dragover", (e) => {
    if (e.dataTransfer && Array.from(e.dataTransfer.types).includes("Files")) e.preventDefault();
  });
  window.addEventListener("drop", (e) => {
    if (!e.dataTransfer || !e.dataTransfer.files.length) return;
    e.preventDefault();
    addModelFiles(e.dataTransfer.files);
  });

  // The game's text fields: a phone shows its keyboard only for a real input, so a field the
  // game focuses focuses this one (laid over it) and hears its value as it changes, an IME's
  // composition included. Enter keeps, Escape leaves; a tap elsewhere blurs it. Its keys stop
  // here: SDL's keyboard handler on the window would cancel them (Backspace always).
  const textInput = $("vox-text");
  const textCall = (value, action) => {
    const M = window.Module;
    if (M && M._vp_text_input) M.ccall("vp_text_input", null, ["string", "number"], [value, action]);
  };
  window.voxpaintText = {
    begin(text, left, top, right, bottom, maxChars) {
      const r = $("canvas").getBoundingClientRect();
      Object.assign(textInput.style, {
        left: `${r.left + left * r.width}px`, top: `${r.top + top * r.height}px`,
        width: `${(right - left) * r.width}px`, height: `${(bottom - top) * r.height}px`,
      });
      // UTF-16 units; the game cuts to its limit in characters and sends the cut text back.
      textInput.maxLength = maxChars > 0 ? 2 * maxChars : 524288;
      textInput.value = text;
      textInput.hidden = false;
      textInput.focus({ preventScroll: true });
      textInput.setSelectionRange(text.length, text.length);
    },
    sync(text) {
      if (textInput.value !== text) textInput.value = text;
    },
    end() {
      textInput.hidden = true;
      textInput.blur();
    },
  };
  textInput.addEventListener("input", () => textCall(textInput.value, 0));
  for (const type of ["keydown", "keypress", "keyup"]) {
    textInput.addEventListener(type, (e) => {
      e.stopPropagation();
      if (type !== "keydown" || e.isComposing) return;
      if (e.key === "Enter") {
        e.preventDefault();
        textCall(textInput.value, 1);
      } else if (e.key === "Escape") {
        e.preventDefault();
        textCall("", 2);
      }
    });
  }
  textInput.addEventListener("blur", () => {
    if (textInput.hidden) return;
    textInput.hidden = true;
    textCall("", 3);
  });

  // The state the game's own script command `dump` writes, for the page's tests and tools.
  window.voxpaint = {
    state() {
      const M = window.Module;
      if (!M || !M._vp_dump_json) return null;
      return JSON.parse(M.UTF8ToString(M._vp_dump_json()));
    },
    // [left, top, right, bottom] of a shown UI part in canvas pixels, or null.
    partRect(name) {
      const M = window.Module;
      if (!M || !M._vp_part_rect) return null;
      return JSON.parse(M.ccall("vp_part_rect", "string", ["string"], [name]));
    },
    // The page's sound: each Web Audio context's state ("suspended", "running" or "closed"),
    // and holding it as a browser does before the first touch (headless ones do not).
    audio() {
      return audioContexts.map((ctx) => ctx.state);
    },
    holdAudio,
    // Adds model files (File or Blob objects with a name) as the file input does; their codes.
    addModels: addModelFiles,
    frameStats(reset) {
      const M = window.Module;
      if (!M || !M._vp_frame_stats) return null;
      return JSON.parse(M.UTF8ToString(M._vp_frame_stats(reset ? 1 : 0)));
    },
  };

  // Full screen where the browser offers it, the page is not an installed app and the screen
  // leaves room for the button beside the game.
  const fsButton = $("fullscreen");
  const standalone = matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches;
  function placeFullScreenButton() {
    const room = window.innerWidth - $("stage").offsetWidth >= 2 * 72;
    fsButton.hidden = !document.fullscreenEnabled || standalone || !!document.fullscreenElement || !room;
  }
  fsButton.addEventListener("click", () => window.Module.toggleFullScreen && window.Module.toggleFullScreen());
  document.addEventListener("fullscreenchange", placeFullScreenButton);
  window.addEventListener("resize", placeFullScreenButton);
  placeFullScreenButton();

  // The second visit starts from the service worker's cache, with or without a network. It is
  // registered once the page's own downloads are under way: a worker installed before them would
  // take them over and fetch the game's files a second time beside its own copies.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    logoShown.then(() => navigator.serviceWorker.register("sw.js")).catch((e) => console.warn("VoxPaint: service worker:", e));
  }
})();
