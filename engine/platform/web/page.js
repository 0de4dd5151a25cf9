// Linked in front of the game's JavaScript (--pre-js): what the page does around
// the game. The command line comes from the address (?lang=en becomes --lang en);
// the persistent data folder is loaded from the browser's storage before main()
// runs and written back after every save; printed lines are kept for the page and
// its test; the first drawn frame is timed.
(function () {
  // The same default as Storage's DataPath() in the browser; --data in the address overrides it.
  var dataFolder = '/persistent';

  // Anyone can send a player a link, so a link may only choose what is harmless:
  // the language, and the device's layout to try it out. Everything else
  // (?phase=deleteProgressYes deletes the progress, ?random-touch plays taps into
  // it, ?data moves it) is a developer's option: only a page the test driver
  // marked (window.pimzelTestMode, set before the page loads) takes those.
  // Each with the values it may take, so no link can keep the game from starting either.
  var fromAnyAddress = { 'lang': ['de', 'en'], 'device': ['phone', 'tall', 'tablet'] };
  var testMode = window.pimzelTestMode === true;

  var args = [];
  var refused = [];
  var query = new URLSearchParams(window.location.search);
  // A test starts from a saved game: "test-save=FILE" copies FILE (from the page's
  // own server) into the data folder as the save before main() runs.
  var testSave = null;
  query.forEach(function (value, key) {
    if (!testMode) {
      var allowed = Object.prototype.hasOwnProperty.call(fromAnyAddress, key) ? fromAnyAddress[key] : [];
      if (allowed.indexOf(value) < 0) {
        refused.push(key);
        return;
      }
    }
    if (key === 'test-save') {
      testSave = value;
      return;
    }
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  if (refused.length > 0)
    console.warn('pimzel: the address may not set ' + refused.join(', ') + ' (only ' +
                 Object.keys(fromAnyAddress).join(', ') + '); ignored');
  var dataAt = args.indexOf('--data');
  if (dataAt >= 0 && dataAt + 1 < args.length) dataFolder = args[dataAt + 1];
  Module['arguments'] = args;
  Module['pimzelDataFolder'] = dataFolder;

  window.pimzelOutput = [];
  Module['print'] = function (text) {
    window.pimzelOutput.push(text);
    console.log(text);
  };
  Module['printErr'] = function (text) {
    console.warn(text);
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdirTree(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    // main() waits until what earlier visits saved is back in the folder.
    addRunDependency('pimzel-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('pimzel: could not load saved data: ' + err);
      if (!testSave) {
        removeRunDependency('pimzel-data');
        return;
      }
      // A save the test cannot hand over leaves a new game, and says why.
      fetch(testSave).then(function (reply) {
        if (!reply.ok) throw new Error('HTTP ' + reply.status);
        return reply.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile(dataFolder + '/saveFile.json', new Uint8Array(bytes));
        console.log('pimzel: started from the save ' + testSave);
      }).catch(function (e) {
        console.warn('pimzel: could not load the test save ' + testSave + ': ' + e);
      }).then(function () { removeRunDependency('pimzel-data'); });
    });
  });

  // A save during a copy asks for one more copy afterwards, so the last save always
  // reaches the storage and two copies never run at once.
  var flushing = false;
  var flushAgain = false;
  Module['pimzelFlushData'] = function () {
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) console.warn('pimzel: could not store saved data: ' + err);
      window.pimzelDataFlushes = (window.pimzelDataFlushes || 0) + 1;
      if (flushAgain) {
        flushAgain = false;
        Module['pimzelFlushData']();
      }
    });
  };

  // Where the start-up time goes: before this the page fetched the code and the
  // content and compiled the code; after it main() loads the scene.
  Module['onRuntimeInitialized'] = function () {
    window.pimzelRuntimeReadyMs = performance.now();
  };

  window.pimzelFrames = 0;
  window.pimzelEnded = false;
  // frames: logic steps run so far (the state line's count); drawn: animation
  // frames that ran the game.
  // The package that may come after the first frame (the encyclopedia's pages): its
  // loader adds its files to the running game once they are here. 'failed' tells the
  // game to stop waiting for them.
  Module['pimzelLateContent'] = 'waiting';
  function loadLateContent() {
    Module['pimzelLateContent'] = 'loading';
    var script = document.createElement('script');
    script.src = 'pages.data.js';
    script.onerror = function () {
      Module['pimzelLateContent'] = 'failed';
      console.warn('pimzel: could not load pages.data.js: the encyclopedia shows no pages');
    };
    document.body.appendChild(script);
    // The loader reports a failed fetch of its data by throwing from the request's handler.
    window.addEventListener('error', function (e) {
      if (String(e.message).indexOf('pages.data') >= 0) Module['pimzelLateContent'] = 'failed';
    });
  }

  Module['pimzelFrameDone'] = function (frames, ended, drawn) {
    if (drawn === 1) {
      window.pimzelFirstFrameMs = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
      loadLateContent();
    }
    window.pimzelFrames = frames;
    if (ended) window.pimzelEnded = true;
  };

  // SDL follows the canvas's CSS size on the window's resize event and reports the
  // new drawable size. Some phone browsers send that event before a turn of the
  // phone has settled (or only change the visual viewport): one more resize event
  // once the turn is done makes the game lay itself out for the final size.
  function resizeAgainSoon() {
    setTimeout(function () { window.dispatchEvent(new Event('resize')); }, 250);
  }
  window.addEventListener('orientationchange', resizeAgainSoon);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resizeAgainSoon);
})();
