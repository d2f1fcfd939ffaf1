#pragma once
// SDL's audio thread seen from /proc: what it costs and at what priority it runs.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cirrolux::bench {

using Seconds = std::chrono::duration<double>;

namespace detail {
// Calls `use` with the /proc folder of each of this process's SDL audio threads.
template <typename Use>
void ForEachAudioThread(Use use) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudio", 0) == 0) use(task.path());
  }
}
}  // namespace detail

// CPU time used so far by SDL's audio threads, from the scheduler's nanosecond counts.
inline Seconds AudioThreadTime() {
  Seconds used{};
  detail::ForEachAudioThread([&](const std::filesystem::path& task) {
    std::ifstream schedstat(task / "schedstat");
    double ns = 0;
    if (schedstat >> ns) used += std::chrono::duration<double, std::nano>(ns);
  });
  return used;
}

// The nice value of the audio thread: SDL asks for the highest priority it may have, which it
// gets only with the right to raise priorities (or from RealtimeKit). 0 when there is none.
inline int AudioThreadNice() {
  int nice = 0;
  detail::ForEachAudioThread([&](const std::filesystem::path& task) {
    std::ifstream stat(task / "stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's closing parenthesis: state is the 3rd, nice the 19th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i) {
      if (i == 19) nice = std::stoi(field);
    }
  });
  return nice;
}

}  // namespace cirrolux::bench
