// Free memory: what the system says is available (MemAvailable of /proc/meminfo).
#include <cstdio>

#include "platform.h"

unsigned long plat_free_memory() {
  FILE *f = fopen("/proc/meminfo", "r");
  if (!f) return 0;
  unsigned long kb = 0;
  char line[256];
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "MemAvailable: %lu kB", &kb) == 1) break;
  fclose(f);
  return kb * 1024;
}
