#pragma once
// SDL turns SIGINT and SIGTERM into a closed window, which ends the run as Ctrl-Break does, its table and
// report complete. SIGHUP and SIGQUIT are an end too (a dropped SSH session that carried the display):
// each is handed on as SIGTERM, so that the window closes the same way, and once the run's files are
// written the process ends by the signal itself.

// Takes SIGHUP and SIGQUIT, unless the process was started to ignore them (nohup). After SDL's own
// handlers are in place.
void CatchHangUpAndQuit();
// SIGHUP or SIGQUIT when one of them ended the run, else 0.
int HangUpOrQuit();
