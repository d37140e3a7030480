// The harmonic figure: the parameter record with its repair, the five equation methods,
// the view-axis swap, the preview radius, the rotation, the depth sort, the period search
// and the phase tree that orders the spheres along one period of the curve.
#pragma once

#include <cstdint>

constexpr int NUM_SLOTS = 15;      // text slots of the parameter record
constexpr int SLOT_SIZE = 48;      // 47 characters and the terminating zero
constexpr int MAX_SPHERES = 2000;  // room of the sphere list
constexpr double VIEWER_DIST = 300.0;
constexpr double GCD_TOL = 1e-7;

// The slots of the parameter record.
enum {
  SLOT_R,
  SLOT_A,
  SLOT_B,
  SLOT_XEXP,
  SLOT_YEXP,
  SLOT_ZEXP,
  SLOT_RAD,
  SLOT_COUNT,
  SLOT_VIEW,
  SLOT_METHOD,
  SLOT_ANGLE,
  SLOT_FNAME,
  SLOT_NCOLORS,
  SLOT_COLOR,
  SLOT_EQUATIONS,
};

// Per slot: screen label, default text, longest text the field takes, input type.
extern const char *const label[NUM_SLOTS];
extern const char *const field_default[NUM_SLOTS];
extern const int slot_max[NUM_SLOTS];
extern const int slot_type[NUM_SLOTS];

struct sphere_rec {
  float x, y, z;
  int16_t r;  // preview radius in pixels
};

struct tree_node {
  int16_t index;  // sphere position
  float key;      // phase in [0, 1)
  tree_node *left, *right;
};

// The figure as last generated (and rotated): its spheres, their draw order, and the
// phase-tree nodes allocated during the whole run. A fresh record is the start of a run.
struct Figure {
  sphere_rec spheres[MAX_SPHERES] = {};
  int16_t draw_order[MAX_SPHERES] = {};
  int num_spheres = 0;
  uint32_t tree_calls = 0;
};
extern Figure figure;

// Text to number, as every consumer of the parameter texts reads them: leading blanks, an
// optional sign and the leading digits (none give 0); the longest leading decimal number
// with optional fraction and exponent (none gives 0.0). end, when given, receives the
// first character after the number.
long text_int(const char *text);
double text_real(const char *text, const char **end = nullptr);

// Repairs every slot of the record in place, so that each figure parameter is valid.
void check_data(char **data);

void algo1(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z);
void algo2(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z);
void algo3(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z);
void algo4(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z);
void algo5(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z);

void orient_xyz(float *x, float *y, float *z, const char *view);
// A coordinate truncated toward zero and held to the 16-bit range, for the preview.
int16_t trunc16(float v);
int16_t scaled_radius(int16_t radius, int16_t z);

// Fills the sphere list and draw order from the record (n spheres, unsorted).
void generate_figure(char **data);
// Rotates the list about the x axis by the angle text, in degrees (+y turns toward +z);
// false when the angle is zero (or no number) and nothing changed.
bool rotate_fig(sphere_rec *list, int n, const char *angle, int16_t radius);
void quicksort(const sphere_rec *list, int16_t *order, int lo, int hi);

double gcd(double a, double b);
double lcm(double a, double b, double c);
double algo_period(char **data);

tree_node *tree(tree_node *root, int16_t index, double phase);
tree_node *ctds_sort(tree_node *root, int n, double period);
void sort_index(const tree_node *root, int16_t *list, int *count);
void free_tree(tree_node *root);
