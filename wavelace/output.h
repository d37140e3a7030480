// The script writers: the output menu on page 1 and the six file forms (PoV, Vivid beaded
// and smooth, CTDS, RAW in depth and in phase order) of the current figure.
#pragma once

#include <cstdio>
#include <ctime>

#include "figure.h"

struct Extents {
  float minx, miny, minz, maxx, maxy, maxz;
};

// The extents as they start: the sphere in storage position 0.
Extents start_extents();

// "Mon Jan 06 14:03:09 1992\n"; the line break belongs to the text.
void date_text(const std::tm &when, char *buf, size_t size);

// Blocks of the file forms, written from the current figure. Each extents argument that is
// not null widens with every sphere written.
void write_pv_header(FILE *f, const char *name, const char *date, int16_t radius, char **colour,
                     int k);
void write_pv_spheres(FILE *f, int k, Extents *ext);
void write_pv_footer(FILE *f, char **data, const char *name, Extents ext);
void write_v_header(FILE *f, const char *name, const char *date);
void write_v_spheres(FILE *f, int16_t radius, Extents *ext);
void write_smooth_v_spheres(FILE *f, const int16_t *index, int m, int16_t radius, Extents *ext);
void write_v_footer(FILE *f, char **data, const char *name, Extents ext);
void write_ctds_header(FILE *f, const char *name, const char *date);
// The spheres of the phase tree in order; radius 0 writes the RAW form without extents.
void ftreeprint(FILE *f, const tree_node *root, int16_t radius, Extents *ext);
void write_ctds_footer(FILE *f, char **data, const char *name, Extents ext);

// The output menu and its dialogs.
void output(char **data);
void choose_v_output(char **data);
void raw_output(char **data);
bool input_name(const char *ext, char *name);
void pv_output(char **data);
void v_output(char **data);
void smooth_v_output(char **data);
void ctds_output(char **data);
void write_raw_spheres();
void write_craw_spheres(char **data);
