#pragma once
// SIGTERM, SIGINT and SIGHUP end the program as its Exit command does, not in the middle of
// whatever it was doing. Their handler only notes the signal in a pipe; the event loop reads
// the pipe and runs the exit sequence like any other event.
namespace nivora::system {

// Routes the three signals into the pipe and returns its read end (non-blocking), or -1 when
// the pipe cannot be made. A signal the process inherited as ignored (nohup) stays ignored.
int InstallTerminationSignals();
// Gives the three signals their default action back; the pipe stays.
void RemoveTerminationSignals();

// The next signal noted in the pipe, 0 when there is none. Never blocks.
int TakeTerminationSignal();

// The first signal taken from the pipe so far, 0 when none was.
int TerminationSignalTaken();

// After the exit sequence of a signal: ends the process by that signal, so whoever sent it
// sees it took effect. Returns at once when no signal was taken.
void EndByTakenTerminationSignal();

}  // namespace nivora::system
