// Benchmark of the optimizer on its own: the exact sort of a flat object of 5461
// vertices whose z averages are all equal, and tessellated tori of growing size written
// in the default mode and with smoothing. Prints wall time, triangles per second and the
// peak memory of the process per triangle. Usage: bindrel_bench [largest triangle count]
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bindrel_impl.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long peak_kb() {
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

void flat_sort() {
  opt_set_texture("Flat");
  for (int i = 0; i < 42; ++i)
    for (int j = 0; j < 126; ++j) {
      float x = float(i), y = float(j);
      opt_add_tri(x, y, 2, x + 1, y, 2, x + 1, y + 1, 2);
      opt_add_tri(x, y, 2, x + 1, y + 1, 2, x, y + 1, 2);
    }
  auto start = std::chrono::steady_clock::now();
  TriList2 *z = obj.groot->index[2];
  quick_sort(z->next, z->prev, 2);
  printf("exact sort, flat object of %u vertices, %u triangles, equal z: %.3f s\n", obj.vsize,
         obj.groot->obj_cnt, seconds_since(start));
  opt_write_pov("flat");
}

void torus(int nu, int nv, float smooth) {
  opt_set_smooth(smooth);
  auto start = std::chrono::steady_clock::now();
  auto point = [&](int i, int j, float *o) {
    double u = 2 * M_PI * (i % nu) / nu, v = 2 * M_PI * (j % nv) / nv;
    o[0] = float((10 + 3 * cos(v)) * cos(u));
    o[1] = float((10 + 3 * cos(v)) * sin(u));
    o[2] = float(3 * sin(v));
  };
  opt_set_texture("Torus");
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      float a[3], b[3], c[3], d[3];
      point(i, j, a), point(i + 1, j, b), point(i + 1, j + 1, c), point(i, j + 1, d);
      opt_add_tri(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]);
      opt_add_tri(a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]);
    }
  double collect = seconds_since(start);
  opt_write_pov("torus");
  double total = seconds_since(start);
  unsigned tris = opt_get_tri_cnt();
  printf(
      "torus %8u triangles%s: collect %.3f s, total %.3f s, %.0f triangles/s, "
      "peak %.0f bytes/triangle, %u bounds\n",
      tris, smooth > 0 ? ", smoothed" : "          ", collect, total, tris / total,
      peak_kb() * 1024.0 / tris, opt_get_bounds());
  opt_set_smooth(0);
}

}  // namespace

int main(int argc, char **argv) {
  long largest = argc > 1 ? atol(argv[1]) : 1000000;
  std::string dir = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
  std::string dat = dir + "/bindrel_bench.dat";
  opt_set_quiet(1);
  opt_set_fname(dat.c_str(), "");
  flat_sort();
  // Peak memory only grows: run the largest first, so its figure is its own.
  for (long n = largest; n >= 10000; n /= 10) {
    int nu = int(sqrt(n)), nv = int(n / 2 / nu);
    torus(nu, nv, 0);
    torus(nu, nv, 60);
  }
  remove(dat.c_str());
  remove((dir + "/bindrel_bench.inc").c_str());
  return 0;
}
