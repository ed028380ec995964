// The one way the program's thread gives the browser its turn.

#include "frontend/web/BrowserTurn.h"

#include <emscripten.h>

// The page's script wakes a wait early through Module.wakeHost (a key); the quick way back is a message
// the page sends itself, which the browser runs after what it has queued, ahead of its timers.
EM_JS(void, WebWait, (double millis), {
    Asyncify.handleSleep(function(wakeUp) {
        var done = false;
        var timer = null;
        function resume() {
            if (done) return;
            done = true;
            if (timer !== null) clearTimeout(timer);
            Module.wakeHost = null;
            wakeUp();
        }
        Module.wakeHost = resume;
        if (millis < 0) {
            var channel = new MessageChannel();
            channel.port1.onmessage = resume;
            channel.port2.postMessage(0);
        } else if (isFinite(millis)) {
            timer = setTimeout(resume, millis);
        }
    });
});
