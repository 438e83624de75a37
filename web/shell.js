// The page shell: turns the address's query into the game's options, feeds
// the loading bar from the preloader, shows one error line when loading or
// starting fails, registers the service worker, then loads harvester.js.
// The game reports back through Module.started, Module.onFirstFrame,
// Module.onFailure, Module.framesDrawn and Module.paused.
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var errorLine = document.getElementById('error');
  var lastError = '';
  var failed = false;

  function fail(text) {
    if (failed) return;
    failed = true;
    errorLine.textContent = text;
    errorLine.hidden = false;
    loading.hidden = true;
  }

  // ?scene=touch-test&seed=3 gives --scene touch-test --seed 3; a bare ?autoplay gives --autoplay.
  function argumentsFromQuery(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  // The preloader reports "Downloading data... (done/total)", then "Running...", then "".
  function showStatus(text) {
    if (failed || !text) return;
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) {
      var percent = Math.min(100, Math.round((100 * Number(m[1])) / Math.max(1, Number(m[2]))));
      progress.style.width = percent + '%';
      loading.setAttribute('aria-valuenow', String(percent));
      status.textContent = 'Loading\u2026 ' + percent + '%';
    } else if (/^Running/.test(text)) {
      progress.style.width = '100%';
      status.textContent = 'Starting\u2026';
    }
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: argumentsFromQuery(window.location.search),
    framesDrawn: 0,
    paused: false,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      // The game's own complaint comes first; usage lines may follow it.
      if (!/^harvester:/.test(lastError)) lastError = text;
    },
    setStatus: showStatus,
    onFirstFrame: function () { loading.hidden = true; },
    onFailure: function (text) { fail('The game cannot run here: ' + text); },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    // Runs once main has returned: with the loop started unless it could not start.
    postRun: [function () {
      if (!window.Module.started) fail('The game could not start: ' + (lastError || 'see the console'));
    }]
  };

  // A failed download of the data file surfaces as an uncaught error.
  window.addEventListener('error', function (event) {
    if (window.Module.framesDrawn === 0) fail('Loading failed: ' + (event.message || 'unknown error') + '. Reload to try again.');
  });

  // Offline play after the first load, where the browser allows service
  // workers (a secure page: https, or localhost).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('offline play is unavailable: ' + error.message);
      });
    });
  }

  var script = document.createElement('script');
  script.src = 'harvester.js';
  script.async = true;
  script.onerror = function () { fail('Loading failed: harvester.js could not be fetched. Reload to try again.'); };
  document.body.appendChild(script);
})();
