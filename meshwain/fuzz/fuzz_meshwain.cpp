// Feeds arbitrary text to the 3D Studio ASCII reader and, through it, to bindrel, the way
// meshwain runs them, in memory. The first byte chooses the mode: RAW or scene, and in a
// scene the bound mode, the smoothing angle and the decimals.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "asc_reader.h"
#include "bindrel.h"
#include "dostext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  // The reader's progress lines would bury the fuzzer's own report.
  static FILE *quiet = freopen("/dev/null", "w", stdout);
  (void)quiet;
  const unsigned mode = data[0];
  static const float angles[4] = {0, 30, 60, 180};
  // A new run each time. Nothing is kept: every file is the null device.
  run_state = RunState{};
  strcpy(run_state.outname, "/dev/null");
  run_state.out_file = fopen(run_state.outname, "w");
  if (!run_state.out_file) return 0;
  run_state.format = mode & 1;
  // Big tables are refused early, so that one input stays small in memory.
  run_state.max_mesh_vertices = 200000;
  if (run_state.format == 0) {
    opt_set_dec((mode >> 1 & 7) == 7 ? 9 : 4);
    opt_set_bound(static_cast<int>(mode >> 4 & 3) % 3);
    opt_set_smooth(angles[mode >> 6 & 3]);
    opt_set_quiet(1);
    opt_set_fname(run_state.outname, run_state.outname);
  }
  reset_reader();

  const char *fatal = nullptr;
  if (size > 1) {
    FILE *in = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "r");
    if (in) {
      static DosBlockReader reader;
      dos_block_open(reader, in);
      char line[256];
      while (!fatal && dos_block_line(reader, line, sizeof line)) fatal = translate_line(line);
      fclose(in);
    }
  }
  free_coords();

  if (run_state.format == 0 && run_state.out_file) {
    if (!fatal) write_materials(run_state.out_file);
    fclose(run_state.out_file);
    // A mesh that never completed still holds its triangles: write them, which frees them
    // for the next input.
    opt_write_pov("rest");
    opt_finish();
    float limits[6];
    opt_get_glimits(&limits[0], &limits[1], &limits[2], &limits[3], &limits[4], &limits[5]);
    run_state.out_file = nullptr;
  }
  if (run_state.out_file) fclose(run_state.out_file);
  run_state.out_file = nullptr;
  return 0;
}
