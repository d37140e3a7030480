// What the benchmarks share: "time CMD..." runs a command with its standard output thrown
// away and prints its wall seconds and peak resident kilobytes; "floor INPUT OUTPUT BYTES
// KIND" is the floor a program is measured against: one pass over INPUT that only reads
// its numbers with std::from_chars and writes BYTES bytes of text formatted with
// std::to_chars. KIND is float4 (floats with 4 decimals) or double6 (doubles with 6).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static int run_timed(char **argv) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("%.3f %ld\n", seconds, usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

template <typename Number>
static int floor_pass(const char *input, const char *output, long long bytes, int dec) {
  FILE *in = fopen(input, "rb");
  if (!in) return 1;
  std::vector<char> text;
  char chunk[1 << 16];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, in)) > 0;)
    text.insert(text.end(), chunk, chunk + n);
  fclose(in);
  std::vector<Number> numbers;
  const char *p = text.data(), *end = p + text.size();
  while (p < end) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      Number v;
      auto r = std::from_chars(p, end, v);
      if (r.ec == std::errc()) {
        numbers.push_back(v);
        p = r.ptr;
        continue;
      }
    }
    ++p;
  }
  if (numbers.empty()) numbers.push_back(0);
  FILE *out = fopen(output, "wb");
  if (!out) return 1;
  std::vector<char> buf(1 << 20);
  size_t used = 0, next = 0, column = 0;
  for (long long written = 0; written < bytes;) {
    if (buf.size() - used < 400) {
      fwrite(buf.data(), 1, used, out);
      written += used;
      used = 0;
    }
    auto r = std::to_chars(buf.data() + used, buf.data() + buf.size(), numbers[next],
                           std::chars_format::fixed, dec);
    used = r.ptr - buf.data();
    buf[used++] = ++column % 9 ? ' ' : '\n';
    next = (next + 1) % numbers.size();
  }
  fclose(out);
  return 0;
}

int main(int argc, char **argv) {
  if (argc >= 3 && strcmp(argv[1], "time") == 0) return run_timed(argv + 2);
  if (argc == 6 && strcmp(argv[1], "floor") == 0) {
    if (strcmp(argv[5], "float4") == 0)
      return floor_pass<float>(argv[2], argv[3], atoll(argv[4]), 4);
    if (strcmp(argv[5], "double6") == 0)
      return floor_pass<double>(argv[2], argv[3], atoll(argv[4]), 6);
  }
  fprintf(stderr, "usage: bench_helper time CMD... | floor INPUT OUTPUT BYTES float4|double6\n");
  return 2;
}
