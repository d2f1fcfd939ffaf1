/*
 * Starts test programs as child processes, either run to the end by RunProcess or left running as
 * a BackgroundProcess. Both fork, and the child goes through ExecChild: it becomes leader of its
 * own process group, sends its output to files in a fresh temporary folder, then execs the
 * program. The parent polls for the end against a deadline, kills the whole group when the
 * deadline passes, and reads the files back once the child has stopped. GonePid forks a child that
 * exits at once and reaps it.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace cirrolux::test {

namespace {

// In the child: own process group, output to files, then exec. Never returns.
[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& args,
                            const ProcessOptions& options, const std::string& outPath,
                            const std::string& errPath, const std::string& fd3File, pid_t parent) {
  ::setpgid(0, 0);  // its own process group, so that ending it ends everything it started
  // Ended with the test even when the test dies without cleaning up (a crash, an abort).
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died between fork and prctl, the death signal would never come; a changed parent
  // id shows this, and the child quits with 125 before running anything.
  if (::getppid() != parent) ::_exit(125);
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Standard input comes from /dev/null, so a program that reads it sees end of file at once
  // instead of waiting on the test's terminal.
  const int in = ::open("/dev/null", O_RDONLY);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  // Descriptor 3 is only replaced when a file is named; otherwise whatever the child inherited as
  // 3 stays.
  if (!fd3File.empty()) {
    const int fd3 = ::open(fd3File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd3, 3);
  }
  // A folder that cannot be entered ends the child with 126 before exec; an exec that fails falls
  // through to 127.
  if (!options.WorkingFolder.empty() && ::chdir(options.WorkingFolder.c_str()) != 0) ::_exit(126);
  // Unsetting runs before setting, so a name in both lists ends up with Env's value.
  for (const auto& name : options.UnsetEnv) ::unsetenv(name.c_str());
  for (const auto& [name, value] : options.Env) ::setenv(name.c_str(), value.c_str(), 1);
  // argv[0] is the program path itself, then args, then the null terminator that execv requires.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// mkdtemp replaces the X's in place, so the pattern string becomes the new folder's path.
std::string MakeCaptureFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cirrolux-run-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

// The capture folder and paths exist before the fork, so the child writes where Out and Err later
// read.
BackgroundProcess::BackgroundProcess(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const ProcessOptions& options, const std::string& fd3File)
    : captureFolder_(MakeCaptureFolder()) {
  outPath_ = captureFolder_ + "/out";
  errPath_ = captureFolder_ + "/err";
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // The parent's pid is taken before fork so the child can compare it after setting the death
  // signal; both sides then call setpgid, so the group exists whichever runs first and Kill can
  // signal it at once.
  if (pid_ == 0) ExecChild(program, args, options, outPath_, errPath_, fd3File, parent);
  ::setpgid(pid_, pid_);
}

// Kill reaps even a child that already ended; then the captured output is removed, so Out and Err
// read empty afterwards.
BackgroundProcess::~BackgroundProcess() {
  Kill();
  std::error_code ignored;
  std::filesystem::remove_all(captureFolder_, ignored);
}

bool BackgroundProcess::Running() {
  if (ended_) return false;
  siginfo_t info{};
  // WNOWAIT notes the end without reaping, leaving the zombie for Kill; a normal exit gives
  // si_status, an end by signal gives -1.
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
      info.si_pid == pid_) {
    ended_ = true;
    exitCode_ = info.si_code == CLD_EXITED ? info.si_status : -1;
  }
  return !ended_;
}

// Polls every 10 ms; on time-out returns -1 and leaves the child running.
int BackgroundProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return exitCode_;
}

// An ended leader still has its group signalled, so leftover grandchildren go too; reaped_ makes
// the destructor's second call do nothing.
void BackgroundProcess::Kill() {
  if (pid_ <= 0 || reaped_) return;
  ::kill(-pid_, SIGKILL);  // the whole group, whether or not the leader has ended
  int status = 0;
  ::waitpid(pid_, &status, 0);
  reaped_ = true;
  ended_ = true;
}

std::string BackgroundProcess::Out() const { return ReadFile(outPath_); }
std::string BackgroundProcess::Err() const { return ReadFile(errPath_); }

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
  // A TempFolder here, so the capture files go when this returns, after being read.
  TempFolder capture;
  const std::string outPath = capture.File("out");
  const std::string errPath = capture.File("err");

  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) ExecChild(program, args, options, outPath, errPath, {}, parent);

  ProcessResult result;
  const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
  int status = 0;
  // Polls with WNOHANG every 5 ms; on time-out the whole group is killed and a blocking waitpid
  // reaps the leader.
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      result.TimedOut = true;
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // ExitCode stays -1 after a time-out or a signal; exit(3) gives 3.
  if (!result.TimedOut && WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  result.Out = ReadFile(outPath);
  result.Err = ReadFile(errPath);
  return result;
}

// The child is reaped before its id is returned, so at that moment no process holds it.
int GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

}  // namespace cirrolux::test
