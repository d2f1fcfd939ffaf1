#pragma once
// Runs a program as a child process for tests: in a chosen folder, with extra environment, with a
// time limit, capturing its output and exit code.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace cirrolux::test {

struct ProcessResult {
  int ExitCode = -1;  // -1 when it did not exit normally (signal, time-out)
  bool TimedOut = false;
  std::string Out;
  std::string Err;
};

struct ProcessOptions {
  std::string WorkingFolder;  // empty: the test's own
  // The child's environment is the test's, less the names in UnsetEnv, with Env's set over it.
  std::vector<std::pair<std::string, std::string>> Env;
  std::vector<std::string> UnsetEnv;
  std::chrono::milliseconds Timeout{20000};
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

// A child process that runs while the test goes on; ended (with everything it started) when the
// object goes, whatever happened.
class BackgroundProcess {
 public:
  // `fd3File`: when not empty, the child gets this file opened for writing as descriptor 3.
  BackgroundProcess(const std::string& program, const std::vector<std::string>& args,
                    const ProcessOptions& options = {}, const std::string& fd3File = {});
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  // Waits up to `timeout` for the process to end; its exit code, or -1 (still running, or ended by
  // a signal).
  int Wait(std::chrono::milliseconds timeout);
  bool Running();
  void Kill();
  int Pid() const { return pid_; }
  std::string Out() const;
  std::string Err() const;

 private:
  int pid_ = -1;
  // An ended child is left unreaped until Kill: while it is a zombie its number cannot pass to
  // another process, so ending its process group can never reach someone else's.
  bool ended_ = false;
  int exitCode_ = -1;
  bool reaped_ = false;
  std::string outPath_;
  std::string errPath_;
  std::string captureFolder_;
};

// A fresh empty folder under `base` (the system's temporary folder when empty), removed with the
// object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& base = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);

// The names in a folder, hidden ones included, sorted; none when it does not exist.
std::vector<std::string> Names(const std::string& folder);

// A process id that no process has: that of a child that has ended and been reaped.
int GonePid();

}  // namespace cirrolux::test
