// A stand-in for Qt's qtloader.js, for tests/page_script_check.py: the page's script gives it
// the hooks it gives Qt's loader, and it drives them as Qt 6.4's loader does, without a
// program. When the check says so (standIn.load()), it fetches Project1.js and Project1.wasm
// with fetch(), tells the loading states, and hands a failed fetch to showError as Qt's loader
// does; the check drives the other hooks itself, through standIn.config.
"use strict";
var standIn = {
  config: null,
  error: null,
  loaded: false,
  // Qt's loader's own errors for a browser without what the program needs.
  qtErrors: { webAssembly: "Error: WebAssembly is not supported",
              webGL: "Error: WebGL is not supported" }
};

function QtLoader(config) {
  standIn.config = config;
  function fetchResource(path) {
    return fetch(path).then(function (response) {
      if (!response.ok) throw response.status + " " + response.statusText + " " + response.url;
      return response;
    });
  }
  return {
    loadEmscriptenModule: function (name) {
      standIn.load = function () {
        config.showLoader("Downloading");
        var source = fetchResource(name + ".js").then(function (r) { return r.text(); });
        // Qt's loader compiles the .wasm as it streams in, its state "Downloading/Compiling".
        var program = fetchResource(name + ".wasm").then(function (r) {
          config.showLoader("Downloading/Compiling");
          return r.arrayBuffer();
        });
        Promise.all([source, program]).then(function () { standIn.loaded = true; },
                                             function (error) {
                                               standIn.error = String(error);
                                               config.showError(error);
                                             });
      };
    }
  };
}
