#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP: the desktop logging out, the
// system shutting down, Ctrl+C in a terminal) end the game in every state, the way closing its
// window does:
//  - in the main loop, the signal becomes SDL's quit event, which the loop handles as the window
//    being closed, so the game ends with the exit code it ends with after a close;
//  - while a message box is up (ShowMessage), the box is taken away as if its button had been
//    pressed; the game goes on from there as after OK, and so ends with the code it would have
//    had, and the quit event then ends the main loop if the game was going on.
//  - while the lists load under the splash (ListsLoading), the game ends at once with exit code 0,
//    as a close request during the splash ends it: loading only reads, so nothing is lost, and a
//    slow disk, a long decode or a file that never answers cannot hold the game up.
// Nothing else is cut off half way: the signal itself only wakes a watcher thread, which does the
// rest outside the signal handler.
namespace cirrolux {

// Installs the handling, once, before SDL starts (it tells SDL to leave these signals alone).
void HandleTerminationSignals();

// True once one of the signals has arrived.
bool TerminationRequested();

// While an object lives, a message box is up: a termination signal ends the processes the box
// runs in (SDL shows its boxes in a child process of the game), that is, every child process of
// the game made since the object was.
class MessageBoxUp {
 public:
  MessageBoxUp();
  ~MessageBoxUp();
  MessageBoxUp(const MessageBoxUp&) = delete;
  MessageBoxUp& operator=(const MessageBoxUp&) = delete;
};

// While an object lives, the game is loading its lists and has nothing to save: a termination
// signal, or one that came before, ends the process at once.
class ListsLoading {
 public:
  ListsLoading();
  ~ListsLoading();
  ListsLoading(const ListsLoading&) = delete;
  ListsLoading& operator=(const ListsLoading&) = delete;
};

}  // namespace cirrolux
