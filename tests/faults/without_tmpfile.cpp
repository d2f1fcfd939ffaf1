// Runs a program as on a file system without unnamed files (such as many FUSE mounts): every
// open that asks for O_TMPFILE fails with EOPNOTSUPP, the way those file systems answer it.
//   without_tmpfile PROGRAM [ARGUMENTS...]
// A seccomp filter does it, which the program and its children inherit; no privilege is needed.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

#if defined(__x86_64__)
constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
#error "no seccomp architecture for this machine"
#endif

// The bit that tells O_TMPFILE from O_DIRECTORY, in the low half of the flags argument.
constexpr uint32_t kTmpfileBit = static_cast<uint32_t>(O_TMPFILE & ~O_DIRECTORY);

#ifdef __NR_open
constexpr uint32_t kNrOpen = __NR_open;
#else
constexpr uint32_t kNrOpen = 0xFFFFFFFF;  // no such call here: matches nothing
#endif

constexpr uint32_t ArgumentLow(int index) {
  return static_cast<uint32_t>(offsetof(seccomp_data, args) + sizeof(uint64_t) * index);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: without_tmpfile PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  constexpr uint32_t kAllow = SECCOMP_RET_ALLOW;
  constexpr uint32_t kRefuse = SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA);
  // Jumps count the instructions they skip; the numbers on the right are the instructions'.
  sock_filter program[] = {
      {BPF_LD | BPF_W | BPF_ABS, 0, 0, offsetof(seccomp_data, arch)},  // 0
      {BPF_JMP | BPF_JEQ | BPF_K, 0, 9, kArch},                        // 1: else allow
      {BPF_LD | BPF_W | BPF_ABS, 0, 0, offsetof(seccomp_data, nr)},    // 2
      {BPF_JMP | BPF_JEQ | BPF_K, 4, 0, __NR_openat},                  // 3: flags third
      {BPF_JMP | BPF_JEQ | BPF_K, 1, 0, kNrOpen},                      // 4: flags second
      {BPF_RET | BPF_K, 0, 0, kAllow},                                 // 5
      {BPF_LD | BPF_W | BPF_ABS, 0, 0, ArgumentLow(1)},                // 6
      {BPF_JMP | BPF_JA, 0, 0, 1},                                     // 7
      {BPF_LD | BPF_W | BPF_ABS, 0, 0, ArgumentLow(2)},                // 8
      {BPF_JMP | BPF_JSET | BPF_K, 0, 1, kTmpfileBit},                 // 9
      {BPF_RET | BPF_K, 0, 0, kRefuse},                                // 10
      {BPF_RET | BPF_K, 0, 0, kAllow},                                 // 11
  };
  sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) != 0) {
    std::perror("without_tmpfile: seccomp");
    return 2;
  }
  ::execv(argv[1], argv + 1);
  std::perror("without_tmpfile: exec");
  return 127;
}
