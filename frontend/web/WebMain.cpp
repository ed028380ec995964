// The page's entry points: the page's script calls these with the page's address and its key events.
// One run at a time; the machine of the last run stays, so that its final screen can still be copied.

#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "frontend/Launch.h"
#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/ResultCode.h"
#include "lesson/run/RunRecord.h"
#include "lesson/shared/QrCode.h"
#include "frontend/web/DomKeys.h"
#include "frontend/web/Narrator.h"
#include "frontend/web/PageAddress.h"
#include "frontend/web/TextView.h"
#include "frontend/web/WebHeadlessHost.h"
#include "frontend/web/WebHost.h"
#include "game/State.h"
#include "platform/Machine.h"
#include "vga/Trace.h"

namespace {

std::unique_ptr<RecordingHost> RunHost;
WebHost* RunWebHost = nullptr;  // the host of a run with the real clock, while it runs
WebHeadlessHost* RunHeadlessHost = nullptr;  // the host of a run without a screen, while it runs
std::unique_ptr<Machine> RunMachine;
std::unique_ptr<RunRecord> RunRecording;  // the games of the current or last run, for the table and the report
std::unique_ptr<Narrator> RunNarrator;  // what a screen reader has been told of the run
std::string Answer;  // the text the last call handed back, valid until the next one
ClassPool Class{1, ClassPool::Replaying::InSlices};  // the class's view: its runs, replayed apart from the page's own run and machine
std::string Description;  // the screen's description at the last look for the narration

ProgramState StateOfRun() {
    return RunWebHost == nullptr ? ProgramState::Ended
           : RunWebHost->WaitsForKey() ? ProgramState::WaitingForKey
                                       : ProgramState::Running;
}

// The program's settings as its keys have left them, and whether it waits at the pause after every
// 17th game (which has counted the next game already, still showing the one before).
ProgramModes ModesOfRun(ProgramState state) {
    ProgramModes modes;
    modes.WaitOn = Settings.WaitOn != 0;
    modes.ScopeOn = Settings.ScopeOn != 0;
    modes.SmoothOn = Settings.SmoothOn != 0;
    modes.PageOn = Settings.PageOn != 0;
    modes.StatMode = Settings.StatMode;
    modes.PagePause = state == ProgramState::WaitingForKey && !modes.WaitOn && modes.PageOn && Tally.GamesPlayed % 17 == 16;
    return modes;
}

Nanos PageNow() { return static_cast<Nanos>(emscripten_get_now() * 1'000'000.0); }

}  // namespace

extern "C" {

// The page's message for an address that cannot be used, or "" when it can.
EMSCRIPTEN_KEEPALIVE const char* WebCheckAddress(const char* query) {
    Answer = ReadPageAddress(query).Error;
    return Answer.c_str();
}

// Whether the address asks for a headless run (virtual time, keys from the script).
EMSCRIPTEN_KEEPALIVE int WebIsHeadless(const char* query) { return ReadPageAddress(query).Headless ? 1 : 0; }

// Runs the program as the address says and returns its exit code (-1 for an address that cannot be
// used). Runs with the real clock hand the browser its turn at every wait, runs without a screen every
// so often, and both return when the program ends.
EMSCRIPTEN_KEEPALIVE int WebRun(const char* query) {
    const PageStart start = ReadPageAddress(query);
    if (!start.Error.empty()) return -1;
    // The browser's file system starts with every permission masked (a umask of 0777), so a file the run
    // writes with the permissions the umask leaves could not be read back for the page's downloads: the
    // usual mask of a user's shell instead.
    umask(022);
    RunWebHost = nullptr;
    RunHeadlessHost = nullptr;
    RunMachine.reset();
    RunNarrator = std::make_unique<Narrator>(start.Pace);
    if (start.Headless) {
        auto host = std::make_unique<WebHeadlessHost>(ParseKeyScript(start.Options.KeyScript));
        RunHeadlessHost = host.get();
        RunHost = std::move(host);
    } else {
        auto host = std::make_unique<WebHost>();
        RunWebHost = host.get();
        RunHost = std::move(host);
    }
    RunRecording = RunRecord::ForPage(start.Options);
    RunHost->Record = RunRecording.get();
    RunMachine = std::make_unique<Machine>(*RunHost, start.Options.Kind);
    const int code = RunProgramOn(*RunMachine, start.Options);
    if (RunWebHost != nullptr) RunWebHost->ShowFinalScreen(RunMachine->Vga);
    RunWebHost = nullptr;
    RunHeadlessHost = nullptr;
    return code;
}

// Ends a run without a screen at its next turn, keeping the screen it has come to; its exit code is
// then WebHeadlessHost::StoppedCode. Nothing for a run with a screen, whose Esc is the program's.
EMSCRIPTEN_KEEPALIVE void WebStopRun() {
    if (RunHeadlessHost != nullptr) RunHeadlessHost->Stop();
}

// A key event of the page: what became of it (KeyAction: 0 none, 1 a key, 2 Ctrl-Break, 3 screenshot,
// 4 fullscreen; 5 the way out of the screen, 6 the read-out, 7 the help). Keys reach a running program only.
EMSCRIPTEN_KEEPALIVE int WebKeyDown(const char* code, const char* key, int modifiers) {
    if (RunNarrator != nullptr) RunNarrator->KeyPressed(PageNow());
    if (LeavesTheScreen(key, modifiers)) return LeaveScreenAction;
    if (ReadsTheScreen(code, key, modifiers)) return ReadOutAction;
    if (OpensTheHelp(code, key, modifiers)) return HelpAction;
    const KeyResult result = TranslateDomKeyDown(code, key, modifiers);
    const bool forTheProgram = result.What == KeyAction::Key || result.What == KeyAction::Break;
    if (!forTheProgram) return static_cast<int>(result.What);
    if (RunWebHost == nullptr) return static_cast<int>(KeyAction::None);
    RunWebHost->Press(result);
    return static_cast<int>(result.What);
}

// The rows on the screen of the current or last run as UTF-8 text, as a headless run prints them.
EMSCRIPTEN_KEEPALIVE const char* WebScreenRows() {
    Answer = RunMachine != nullptr ? ScreenRowsAsText(RunMachine->Vga) : std::string();
    return Answer.c_str();
}

// The table of the games of the current or last run so far, as a CSV file's text ("" before any run).
EMSCRIPTEN_KEEPALIVE const char* WebTable() {
    Answer = RunRecording != nullptr ? RunRecording->Table() : std::string();
    return Answer.c_str();
}

// The report of the current or last run so far, as an HTML file's text ("" before any run), its link the
// page `page` (the page's own address) with the run's words and seed.
EMSCRIPTEN_KEEPALIVE const char* WebReport(const char* page) {
    Answer = RunRecording != nullptr ? RunRecording->Report(*RunMachine, page) : std::string();
    return Answer.c_str();
}

// The worksheet for the words and seed of the page's address `query`, its link `page` with them ("" for an
// address the page refuses).
EMSCRIPTEN_KEEPALIVE const char* WebWorksheet(const char* query, const char* page) {
    const PageStart start = ReadPageAddress(query);
    Answer = start.Error.empty() ? WorksheetOf(start.Options, page) : std::string();
    return Answer.c_str();
}

// The seed of the current or last run in decimal, "" while the title has not been left.
EMSCRIPTEN_KEEPALIVE const char* WebRunSeed() {
    Answer = RunMachine != nullptr && RunMachine->SeedUsed ? std::to_string(*RunMachine->SeedUsed) : std::string();
    return Answer.c_str();
}

// The address's part after "?" that repeats the current or last run: its words, seed and machine.
EMSCRIPTEN_KEEPALIVE const char* WebRepeatQuery(const char* query) {
    const PageStart start = ReadPageAddress(query);
    Answer = RunMachine != nullptr ? RepeatQuery(start.Options, RunMachine->SeedUsed) : std::string();
    return Answer.c_str();
}

// Whether the program of a run with the real clock waits for a key now.
EMSCRIPTEN_KEEPALIVE int WebWaitsForKey() { return RunWebHost != nullptr && RunWebHost->WaitsForKey() ? 1 : 0; }

// What the page's live region is to say about the screen now, or "" for nothing new (Narrator);
// `listening`: the focus is on the screen, where the summaries of free running are wanted.
EMSCRIPTEN_KEEPALIVE const char* WebNarration(int listening) {
    Answer.clear();
    if (RunMachine == nullptr || RunNarrator == nullptr) return Answer.c_str();
    const ProgramState state = StateOfRun();
    const ProgramModes modes = ModesOfRun(state);
    const ScreenSpeech screen = SpeakScreen(RowsSeen(RunMachine->Vga));
    Answer = RunNarrator->Look(screen, modes, state, listening != 0, CourseOf(TraceHistory), PageNow());
    Description = DescribeScreen(screen.Kind, modes, state);
    return Answer.c_str();
}

// Until when (the page's clock, ms) the last game's text is being spoken at a screen reader's usual pace;
// a key before then cuts it off, and the next text takes its games along. 0 for none.
EMSCRIPTEN_KEEPALIVE double WebSpeakingUntil() {
    return RunNarrator != nullptr ? static_cast<double>(RunNarrator->SpeakingUntil()) / 1'000'000.0 : 0.0;
}

// The whole screen now, as the pupil asks for it; the run goes on untouched.
EMSCRIPTEN_KEEPALIVE const char* WebReadOut() {
    Answer.clear();
    if (RunMachine == nullptr) return Answer.c_str();
    const ProgramState state = StateOfRun();
    Answer = ReadOut(SpeakScreen(RowsSeen(RunMachine->Vga)), ModesOfRun(state), state, CourseOf(TraceHistory));
    if (RunNarrator != nullptr) RunNarrator->SaidElsewhere(Answer, PageNow());
    return Answer.c_str();
}

// The screen's description for its keys in the program's mode at the last look ("" before any).
EMSCRIPTEN_KEEPALIVE const char* WebDescription() { return Description.c_str(); }

// The screen as a text to browse (TextView), "" before any run.
EMSCRIPTEN_KEEPALIVE const char* WebTextView() {
    Answer.clear();
    if (RunMachine == nullptr) return Answer.c_str();
    const ProgramState state = StateOfRun();
    Answer = TextViewOf(SpeakScreen(RowsSeen(RunMachine->Vga)), ModesOfRun(state), state, CourseOf(TraceHistory));
    return Answer.c_str();
}

// The Ergebniscode of the current or last run with every game shown so far, "" before the first one.
EMSCRIPTEN_KEEPALIVE const char* WebResultCode() {
    Answer.clear();
    if (RunRecording != nullptr && RunMachine != nullptr) {
        if (const std::optional<ResultCode> code = ResultCodeOf(RunRecording->Recorder(), RunMachine->SeedUsed))
            Answer = ResultCodeText(*code);
    }
    return Answer.c_str();
}

// The QR code of a text as the reports draw it (SVG, black on white with its quiet zone), named `title`;
// "" for a text too long for a QR code.
EMSCRIPTEN_KEEPALIVE const char* WebQrCodeSvg(const char* text, const char* title) {
    Answer = QrCodeSvgOf(text, title);
    return Answer.c_str();
}

// The class's view: what was added is forgotten.
EMSCRIPTEN_KEEPALIVE void WebClassClear() { Class.Clear(); }

// The class field's text, one code a line ("Anna: CODE"), each checked at once and replayed by
// WebClassReplay, a slice at a time, so that the page answers its keys and its camera meanwhile.
EMSCRIPTEN_KEEPALIVE void WebClassAddLines(const char* text) { Class.AddLines(text); }

// Plays on the class's replays for about `games` games (a number the page's script may hold, up to 2^53);
// 1 when all are whole and the class's report and table can be made, 0 while some are still to play.
EMSCRIPTEN_KEEPALIVE int WebClassReplay(double games) {
    const double most = 9007199254740992.0;  // 2^53
    const std::uint64_t budget = games >= most ? std::uint64_t{1} << 53 : games >= 1 ? static_cast<std::uint64_t>(games) : 0;
    return Class.Replay(budget) ? 1 : 0;
}

// How far the class's replays are: runs whole, runs, games played and games, one line of four numbers.
EMSCRIPTEN_KEEPALIVE const char* WebClassProgress() {
    const ClassPool::ReplayProgress progress = Class.Progress();
    Answer = std::to_string(progress.RunsWhole) + " " + std::to_string(progress.Runs) + " " +
             std::to_string(progress.GamesPlayed) + " " + std::to_string(progress.Games);
    return Answer.c_str();
}

// Ends the class's replays where they are: the runs not yet whole leave the class, named as problems.
EMSCRIPTEN_KEEPALIVE void WebClassStopReplay() { Class.StopReplay(); }

// One of the program's tables as one run, labelled by the file's name without ".csv".
EMSCRIPTEN_KEEPALIVE void WebClassAddTable(const char* name, const char* csv) { Class.AddTable(name, csv); }

// A German line for every entry that could not be pooled, in input order; "" when all could.
EMSCRIPTEN_KEEPALIVE const char* WebClassProblems() {
    Answer.clear();
    for (const std::string& problem : Class.Problems()) Answer += (Answer.empty() ? "" : "\n") + problem;
    return Answer.c_str();
}

// The class's report of the runs pooled (HTML), "" when none could be.
EMSCRIPTEN_KEEPALIVE const char* WebClassReport() {
    Answer = ClassReportHtml(Class, ReportDate());
    return Answer.c_str();
}

// The class's table (CSV), "" when no run could be pooled.
EMSCRIPTEN_KEEPALIVE const char* WebClassTable() {
    Answer = ClassTableCsv(Class);
    return Answer.c_str();
}

}  // extern "C"
