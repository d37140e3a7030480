/*
 * Turns the parameter texts into spheres and puts them in order. check_data replaces unusable
 * texts; generate_figure reads the record, computes each sphere with one of five formulas, swaps
 * axes for the view and stores the result in the global figure. quicksort then orders sphere
 * indexes by depth, while ctds_sort files them in a tree by their phase within the period that
 * algo_period finds, for sort_index to read out and free_tree to release.
 */
#include "figure.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alloc.h"
#include "decimal.h"
#include "error_fn.h"

const char *const label[NUM_SLOTS] = {
    "     R Value = ",
    "     A Value = ",
    "     B Value = ",
    "  X-Exponent = ",
    "  Y-Exponent = ",
    "  Z-Exponent = ",
    "  Sphere Rad = ",
    "# of Spheres = ",
    "View (X,Y,Z) = ",
    "Method (1-5) = ",
    "Angle to rotate: ",
    "",
    "",
    "",
    "",
};
const char *const field_default[NUM_SLOTS] = {
    "100", "0.10", "0.25", "1", "1", "1", "8", "500", "Z", "1", "45", "", "", "", "",
};
const int slot_max[NUM_SLOTS] = {3, 4, 4, 1, 1, 1, 2, 4, 1, 1, 4, 8, 2, 45, 1};
const int slot_type[NUM_SLOTS] = {0, 1, 1, 0, 0, 0, 0, 0, 2, 0, 3, 4, 0, 4, 0};

Figure figure;

static const double PI = 4 * atan(1.0);

long text_int(const char *text) {
  while (isspace(static_cast<unsigned char>(*text))) ++text;
  bool minus = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long v = 0;
  for (; isdigit(static_cast<unsigned char>(*text)); ++text)
    if (v < 100000000) v = v * 10 + (*text - '0');  // held far below overflow
  return minus ? -v : v;
}

double text_real(const char *text, const char **end) {
  double v;
  size_t length = read_decimal(text, SIZE_MAX, DecimalForm{true, false}, &v);
  if (end) *end = text + length;
  return v;
}

static void reset_slot(char **data, int i) { strcpy(data[i], field_default[i]); }

void check_data(char **data) {
  for (int i = 0; i < NUM_SLOTS; ++i) {
    switch (slot_type[i]) {
      case 0: {
        long v = text_int(data[i]);
        if (i == SLOT_COUNT) {
          // This text must be changed along with MAX_SPHERES.
          if (v > MAX_SPHERES)
            strcpy(data[i], "2000");
          else if (v < 1)
            reset_slot(data, i);
        } else if (i == SLOT_METHOD) {
          if (v > 5)
            strcpy(data[i], "5");
          else if (v == 0)
            reset_slot(data, i);
        } else if (v == 0) {
          reset_slot(data, i);
        }
        break;
      }
      case 1: {
        const char *end;
        double v = text_real(data[i], &end);
        // Text left after the number, as in "1.2.", makes the whole slot invalid. Zero goes too,
        // because algo_period divides by A and, in method 5, by B.
        if (*end != '\0' || v == 0.0) reset_slot(data, i);
        break;
      }
      // orient_xyz compares with capital X and Y, so a lower-case letter left here would be shown
      // as view Z.
      case 2:
        if (data[i][0] == '\0')
          reset_slot(data, i);
        else
          for (char *p = data[i]; *p; ++p)
            *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
        break;
      case 3:
        if (text_int(data[i]) == 0) reset_slot(data, i);
        break;
      default: break;
    }
  }
}

// The sphere's position t becomes an angle in radians once multiplied by A or B. With exponents of
// 1 the points lie on a sphere of radius R.
void algo1(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z) {
  double tt = t;
  *x = static_cast<float>(pow(cos(B * tt), X) * sin(A * tt) * R);
  *y = static_cast<float>(pow(sin(B * tt), Y) * sin(A * tt) * R);
  *z = static_cast<float>(pow(cos(A * tt), Z) * R);
}

void algo2(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z) {
  double tt = t;
  *x = static_cast<float>(pow(cos(B * tt), X) * sin(A * tt) * R);
  *y = static_cast<float>(pow(cos(B * tt), Y) * cos(A * tt) * R);
  *z = static_cast<float>(pow(sin(A * tt), Z) * R);
}

void algo3(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z) {
  double tt = t;
  *x = static_cast<float>(pow(sin(B * tt), X) * sin(A * tt) * R);
  *y = static_cast<float>(pow(cos(B * tt), Y) * sin(A * tt) * R);
  *z = static_cast<float>(pow(sin(A * tt), Z) * R);
}

// A scales the sine rather than the angle, and y takes cos t without B; R div 4 is an
// integer quotient, so R below 4 puts every sphere on the z axis.
void algo4(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z) {
  double tt = t;
  int quarter = R / 4;
  *x = static_cast<float>(pow(A * sin(2 * (tt - PI / 13)), X) * quarter);
  *y = static_cast<float>(pow(-B * cos(tt), Y) * quarter);
  *z = static_cast<float>(pow(sin(A * tt), Z) * R);
}

void algo5(int16_t t, int16_t R, float A, float B, int16_t X, int16_t Y, int16_t Z, float *x,
           float *y, float *z) {
  double tt = t;
  *x = static_cast<float>(pow(cos(A * tt), X) * sin(A * tt) * R);
  *y = static_cast<float>(pow(sin(B * tt), Y) * sin(B * tt) * R);
  *z = static_cast<float>(pow(sin(tt), Z) * R);
}

void orient_xyz(float *x, float *y, float *z, const char *view) {
  float swap;
  if (strcmp(view, "X") == 0) {
    swap = *y, *y = *z, *z = swap;
  } else if (strcmp(view, "Y") == 0) {
    swap = *x, *x = *z, *z = swap;
  }
}

// Method 4 with large A or B and high exponents reaches about 1e38, far beyond 16 bits.
int16_t trunc16(float v) {
  // Converting NaN or a value out of range to an integer is undefined in C++, so these cases are
  // settled before the cast.
  if (std::isnan(v)) return 0;
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int16_t>(v);
}

// Perspective: radius 8 at z = 100 becomes 8 * 300 / 200 = 12, and a sphere level with or behind
// the viewer gets 0. A two-digit radius fits 16 bits even at distance 1: 99 * 300 = 29700.
int16_t scaled_radius(int16_t radius, int16_t z) {
  int d = static_cast<int>(VIEWER_DIST) - z;
  if (d <= 0) return 0;
  return static_cast<int16_t>(ceil(radius * VIEWER_DIST / d));
}

void generate_figure(char **data) {
  int16_t R = static_cast<int16_t>(text_int(data[SLOT_R]));
  float A = static_cast<float>(text_real(data[SLOT_A]));
  float B = static_cast<float>(text_real(data[SLOT_B]));
  int16_t X = static_cast<int16_t>(text_int(data[SLOT_XEXP]));
  int16_t Y = static_cast<int16_t>(text_int(data[SLOT_YEXP]));
  int16_t Z = static_cast<int16_t>(text_int(data[SLOT_ZEXP]));
  int16_t radius = static_cast<int16_t>(text_int(data[SLOT_RAD]));
  long n = text_int(data[SLOT_COUNT]);
  long method = text_int(data[SLOT_METHOD]);
  // Both limits keep the loop inside the arrays of figure even if the record was not repaired.
  if (n < 0) n = 0;
  if (n > MAX_SPHERES) n = MAX_SPHERES;
  for (int16_t i = 0; i < n; ++i) {
    float x, y, z;
    switch (method) {
      case 1: algo1(i, R, A, B, X, Y, Z, &x, &y, &z); break;
      case 2: algo2(i, R, A, B, X, Y, Z, &x, &y, &z); break;
      case 3: algo3(i, R, A, B, X, Y, Z, &x, &y, &z); break;
      case 4: algo4(i, R, A, B, X, Y, Z, &x, &y, &z); break;
      default: algo5(i, R, A, B, X, Y, Z, &x, &y, &z); break;
    }
    figure.draw_order[i] = i;
    orient_xyz(&x, &y, &z, data[SLOT_VIEW]);
    figure.spheres[i].x = x;
    figure.spheres[i].y = y;
    figure.spheres[i].z = z;
    figure.spheres[i].r = scaled_radius(radius, trunc16(z));
  }
  figure.num_spheres = static_cast<int>(n);
}

// The radius passed in is the unscaled one, since each r is worked out anew from the turned depth.
// The draw order is left as it was, so sorting by depth has to be done again.
bool rotate_fig(sphere_rec *list, int n, const char *angle, int16_t radius) {
  float theta = static_cast<float>((4 * atan(1.0) / 180.0) * text_real(angle));
  if (theta == 0) return false;
  for (int i = 0; i < n; ++i) {
    double y = list[i].y, z = list[i].z;
    float y2 = static_cast<float>(y * cos(theta) - z * sin(theta));
    float z2 = static_cast<float>(y * sin(theta) + z * cos(theta));
    list[i].y = y2;
    list[i].z = z2;
    list[i].r = scaled_radius(radius, trunc16(z2));
  }
  return true;
}

// Three-way partition around the middle sphere's depth: shallower ones fill the lower list
// from lo upward, deeper ones the upper list from hi downward, and spheres of the pivot's
// depth fill the upper list from lo upward, where the deeper ones never reach.
void quicksort(const sphere_rec *list, int16_t *order, int lo, int hi) {
  if (hi - lo < 1) return;
  size_t room = static_cast<size_t>(hi + 1) * sizeof(int16_t);
  int16_t *lower = static_cast<int16_t *>(ray_malloc(room, "quicksort"));
  int16_t *upper = lower ? static_cast<int16_t *>(ray_malloc(room, "quicksort")) : nullptr;
  if (!lower || !upper) error_fn(ERR_MEMORY, "quicksort");
  float pivot = list[order[(lo + hi) / 2]].z;
  int nl = lo, ne = lo, nu = hi;
  for (int k = lo; k <= hi; ++k) {
    float z = list[order[k]].z;
    if (z < pivot)
      lower[nl++] = order[k];
    else if (z > pivot)
      upper[nu--] = order[k];
    else
      upper[ne++] = order[k];
  }
  // Depths 5, 2, 9, 5 with pivot 2 leave lower empty and upper as {1, 3, 2, 0}, so order becomes
  // 1, 3, 2, 0 and only places 1 to 3 remain to be sorted.
  int pos = lo;
  for (int k = lo; k < nl; ++k) order[pos++] = lower[k];
  for (int k = lo; k < ne; ++k) order[pos++] = upper[k];
  for (int k = nu + 1; k <= hi; ++k) order[pos++] = upper[k];
  // Freed before the recursion, so that only one pair of buffers exists at a time.
  free(lower);
  free(upper);
  quicksort(list, order, lo, nl - 1);
  quicksort(list, order, nu + 1, hi);
}

// Euclid by subtraction. When the larger value holds the smaller more than GCD_LEAP
// times, the run of subtractions is taken in one step with the exact remainder, so the
// search ends in bounded time for any inputs; shorter runs subtract one by one.
static constexpr double GCD_LEAP = 1 << 20;

// Both values must be above 0. For 0.10 and 0.25, b falls to 0.15 and 0.05, then a falls to 0.05,
// which is the result.
double gcd(double a, double b) {
  while (fabs(a - b) > GCD_TOL) {
    double &big = a < b ? b : a;
    double small = a < b ? a : b;
    if (big / small > GCD_LEAP) {
      // The subtractions stop at the first value not above small + tolerance.
      double rest = fmod(big, small);
      // A remainder near 0 would leave nothing to subtract in the next round, so small is added
      // back, where single subtractions would have stopped: 9999 against .001 ends near .001.
      big = rest <= GCD_TOL ? rest + small : rest;
    } else {
      big -= small;
    }
  }
  return a;
}

double lcm(double a, double b, double c) {
  double m = a * b / gcd(a, b);
  return c * m / gcd(m, c);
}

// The result is in units of sphere position. A = 0.10, B = 0.25, method 1 and exponents of 1 give
// g = 0.05, three periods of 20 PI and a result of 40 PI, about 125.7.
double algo_period(char **data) {
  long X = text_int(data[SLOT_XEXP]), Y = text_int(data[SLOT_YEXP]);
  long Z = text_int(data[SLOT_ZEXP]);
  double A = text_real(data[SLOT_A]), B = text_real(data[SLOT_B]);
  double g = gcd(A, B);
  double p1, p2, p3;
  switch (text_int(data[SLOT_METHOD])) {
    case 4:
      p1 = X % 2 == 0 ? PI / 2 : PI;
      p2 = Y % 2 == 0 ? PI : 2 * PI;
      p3 = (Z % 2 == 0 ? PI : 2 * PI) / A;
      break;
    case 5:
      p1 = (X % 2 == 0 ? 2 * PI : PI) / A;
      p2 = (Y % 2 == 0 ? 2 * PI : PI) / B;
      p3 = Z % 2 == 0 ? PI : 2 * PI;
      break;
    default:
      // After PI / g both A t and B t have advanced by whole multiples of PI, so the sines and
      // cosines differ at most in sign; the doubling in the return covers the sign.
      p1 = PI / g;
      p2 = PI / g;
      p3 = (Z % 2 == 0 ? PI : 2 * PI) / A;
      break;
  }
  return 2 * lcm(p1, p2, p3);
}

// A phase exactly equal to a stored key adds no node: with period 4, sphere 4 has phase 0 like
// sphere 0 and is left out. Spheres of the first turn arrive with rising phases and form one chain
// to the right, so the recursion can go as deep as the number of nodes.
tree_node *tree(tree_node *root, int16_t index, double phase) {
  if (!root) {
    root = static_cast<tree_node *>(ray_malloc(sizeof(tree_node), "tree"));
    if (!root) {
      char name[32];
      snprintf(name, sizeof name, "tree calls: %u",
               static_cast<unsigned>(static_cast<uint16_t>(figure.tree_calls)));
      error_fn(ERR_MEMORY, name);
    }
    ++figure.tree_calls;
    root->index = index;
    root->key = static_cast<float>(phase);
    root->left = root->right = nullptr;
  } else if (root->key > phase) {
    root->left = tree(root->left, index, phase);
  } else if (root->key < phase) {
    root->right = tree(root->right, index, phase);
  }
  return root;
}

tree_node *ctds_sort(tree_node *root, int n, double period) {
  for (int i = 0; i < n; ++i) {
    double turns = i / period;
    root = tree(root, static_cast<int16_t>(i), turns - floor(turns));
  }
  return root;
}

// Walks the tree in order of rising phase and appends from place *count on, so the caller starts
// it at 0. Afterwards it holds the number of nodes, which can be below the number of spheres.
void sort_index(const tree_node *root, int16_t *list, int *count) {
  if (!root) return;
  sort_index(root->left, list, count);
  list[(*count)++] = root->index;
  sort_index(root->right, list, count);
}

void free_tree(tree_node *root) {
  if (!root) return;
  free_tree(root->left);
  free_tree(root->right);
  free(root);
}
