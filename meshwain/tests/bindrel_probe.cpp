// A small driver of the optimizer for the tests: reads one call a line from standard
// input and makes it, so that a test can run a sequence of calls in a process of its own
// (fatal errors end the process; the allocation hook counts from its start).
//
//   fname DAT INC|-     quiet N   bound N   smooth F   vert N   dec N
//   color R G B         texture NAME        tri AX AY AZ BX BY BZ CX CY CZ
//   write NAME          finish    results (prints the results of the last object)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bindrel.h"

int main() {
  char line[1024];
  while (fgets(line, sizeof line, stdin) != nullptr) {
    line[strcspn(line, "\r\n")] = '\0';
    char cmd[16] = "", a[512] = "", b[512] = "";
    float v[9];
    if (sscanf(line, "%15s", cmd) != 1) continue;
    const char *rest = line + strlen(cmd) + (line[strlen(cmd)] == ' ' ? 1 : 0);
    if (strcmp(cmd, "fname") == 0 && sscanf(rest, "%511s %511s", a, b) == 2) {
      opt_set_fname(a, strcmp(b, "-") == 0 ? "" : b);
    } else if (strcmp(cmd, "quiet") == 0) {
      opt_set_quiet(atoi(rest));
    } else if (strcmp(cmd, "bound") == 0) {
      opt_set_bound(atoi(rest));
    } else if (strcmp(cmd, "smooth") == 0) {
      opt_set_smooth(strtof(rest, nullptr));
    } else if (strcmp(cmd, "vert") == 0) {
      opt_set_vert(unsigned(strtoul(rest, nullptr, 10)));
    } else if (strcmp(cmd, "dec") == 0) {
      opt_set_dec(atoi(rest));
    } else if (strcmp(cmd, "color") == 0 && sscanf(rest, "%f %f %f", &v[0], &v[1], &v[2]) == 3) {
      opt_set_color(v[0], v[1], v[2]);
    } else if (strcmp(cmd, "texture") == 0) {
      opt_set_texture(rest);
    } else if (strcmp(cmd, "tri") == 0 &&
               sscanf(rest, "%f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                      &v[6], &v[7], &v[8]) == 9) {
      printf("tri %d\n", opt_add_tri(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
    } else if (strcmp(cmd, "write") == 0) {
      opt_write_pov(rest);
    } else if (strcmp(cmd, "finish") == 0) {
      opt_finish();
    } else if (strcmp(cmd, "results") == 0) {
      float l[6];
      opt_get_limits(&l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
      printf("limits %g %g %g %g %g %g\n", l[0], l[1], l[2], l[3], l[4], l[5]);
      opt_get_glimits(&l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
      printf("glimits %g %g %g %g %g %g\n", l[0], l[1], l[2], l[3], l[4], l[5]);
      printf("counts %u %u %u %.2f\n", opt_get_vert_cnt(), opt_get_tri_cnt(), opt_get_bounds(),
             double(opt_get_index()));
    } else {
      fprintf(stderr, "bindrel_probe: cannot read: %s\n", line);
      return 2;
    }
    fflush(stdout);
  }
  return 0;
}
