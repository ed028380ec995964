#pragma once
// The program's loop runs on the page's own thread, so it gives the browser its turn by setting its call
// stack aside (Asyncify) and resuming it from the browser's event loop.

// Sets the program's call stack aside until `millis` have passed (infinite: until input) or a key
// arrives, whichever is first. A negative wait only lets the browser run what is queued (drawing,
// input) and comes straight back; 0 lets the browser's timers and the rest of its tasks run as well.
extern "C" void WebWait(double millis);
