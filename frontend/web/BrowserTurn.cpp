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
            // The channel is kept until its message has come: a channel that nothing refers to may be
            // collected with the message still on its way, and the program would never be resumed.
            var channel = new MessageChannel();
            Module.turnChannel = channel;
            channel.port1.onmessage = function() { Module.turnChannel = null; resume(); };
            channel.port2.postMessage(0);
        } else if (isFinite(millis)) {
            timer = setTimeout(resume, millis);
        }
    });
});
