// The SDL2 window: showing the screen, taking keys and mouse, playing sounds. Linking
// this file in attaches it to the layer as its window back end.

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "cp437.h"
#include "mouse.h"
#include "platform.h"
#include "screen.h"
#include "script.h"
#include "window.h"

namespace {

void sdl_close();
void sdl_present(bool now);

SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
SDL_Texture *texture = nullptr;
int texture_w = 0, texture_h = 0;
// Every mode is shown at 4:3, at least this large: the window's smallest size.
const int least_w = 640, least_h = 480;
SDL_Rect shown{0, 0, least_w, least_h};  // where the screen lies in the window
bool redraw = true;                      // the screen changed since it was last shown
Uint32 last_present = 0;
const Uint32 busy_frame_ms = 50;  // between presents while the program is busy
// A poll that finds nothing pauses; while nothing happens (no event, no change on the
// screen) each pause is twice the last, up to about a frame. An event ends a pause at
// once, so the program still reacts at once.
const int least_idle_ms = 1, most_idle_ms = 16;
int idle_ms = least_idle_ms;
bool active = false;  // something happened since the last pause
std::deque<int> keys;
const size_t key_buffer = 32;
bool cursor_shown = true, cursor_applied = true;
SDL_AudioDeviceID audio = 0;
bool audio_tried = false;
int audio_rate = 0;

// The mouse moves over the window also when another window has the input focus; those
// moves are not the program's.
bool has_focus() { return window && SDL_GetKeyboardFocus() == window; }

void push_key(int key) {
  if (keys.size() < key_buffer) keys.push_back(key);
}

// Control and extended keys come from key events; printable ones from text input.
void key_down(const SDL_Keysym &k) {
  const int ext = KEY_EXTENDED;
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: push_key(13); return;
    case SDLK_ESCAPE: push_key(27); return;
    case SDLK_BACKSPACE: push_key(8); return;
    case SDLK_TAB: push_key(9); return;
    case SDLK_UP: push_key(ext | SCAN_UP); return;
    case SDLK_DOWN: push_key(ext | SCAN_DOWN); return;
    case SDLK_LEFT: push_key(ext | SCAN_LEFT); return;
    case SDLK_RIGHT: push_key(ext | SCAN_RIGHT); return;
    case SDLK_HOME: push_key(ext | SCAN_HOME); return;
    case SDLK_END: push_key(ext | SCAN_END); return;
    case SDLK_PAGEUP: push_key(ext | SCAN_PGUP); return;
    case SDLK_PAGEDOWN: push_key(ext | SCAN_PGDN); return;
    case SDLK_INSERT: push_key(ext | SCAN_INS); return;
    case SDLK_DELETE: push_key(ext | SCAN_DEL); return;
    case SDLK_F11: push_key(ext | SCAN_F11); return;
    case SDLK_F12: push_key(ext | SCAN_F12); return;
    default: break;
  }
  // The keypad without Num Lock is a second set of cursor keys; with it, it types digits
  // (through text input).
  if (!(k.mod & KMOD_NUM)) {
    const struct {
      SDL_Keycode sym;
      int scan;
    } keypad[] = {{SDLK_KP_8, SCAN_UP},      {SDLK_KP_2, SCAN_DOWN}, {SDLK_KP_4, SCAN_LEFT},
                  {SDLK_KP_6, SCAN_RIGHT},   {SDLK_KP_7, SCAN_HOME}, {SDLK_KP_1, SCAN_END},
                  {SDLK_KP_9, SCAN_PGUP},    {SDLK_KP_3, SCAN_PGDN}, {SDLK_KP_0, SCAN_INS},
                  {SDLK_KP_PERIOD, SCAN_DEL}};
    for (const auto &pad : keypad)
      if (k.sym == pad.sym) {
        push_key(ext | pad.scan);
        return;
      }
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) {
    push_key(ext | (SCAN_F1 + static_cast<int>(k.sym - SDLK_F1)));
  } else if ((k.mod & KMOD_CTRL) && !(k.mod & (KMOD_ALT | KMOD_MODE)) && k.sym >= SDLK_a &&
             k.sym <= SDLK_z) {
    push_key(static_cast<int>(k.sym - SDLK_a) + 1);
  }
}

// Characters outside the code page are not typed.
void text_input(const char *utf8) {
  size_t length = strlen(utf8);
  for (size_t at = 0; at < length;) {
    int c = cp437_from_utf8(utf8, length, at);
    if (c >= 32 && c != 127) push_key(c);
  }
}

void mouse_at(int wx, int wy) {
  if (shown.w <= 0 || shown.h <= 0) return;
  int x = (wx - shown.x) * plat_width() / shown.w, y = (wy - shown.y) * plat_height() / shown.h;
  mouse_moved_to(x, y);
}

void toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw = true;
}

void handle(const SDL_Event &e) {
  active = true;
  switch (e.type) {
    case SDL_QUIT: sdl_close(); exit(0);
    case SDL_WINDOWEVENT: redraw = true; break;
    // The display sends keys only to the window that has the input focus. (SDL takes a
    // moment to report a focus it has just got; keys typed meanwhile still count.)
    // Alt+Enter is the window's own key: it switches between the window and the whole
    // display, and the program does not see it.
    case SDL_KEYDOWN:
      if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) toggle_fullscreen();
      } else {
        key_down(e.key.keysym);
      }
      break;
    case SDL_TEXTINPUT: text_input(e.text.text); break;
    case SDL_MOUSEMOTION:
      if (has_focus()) mouse_at(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (has_focus()) {
        Uint32 b = SDL_GetMouseState(nullptr, nullptr);
        mouse_buttons_now((b & SDL_BUTTON_LMASK ? 1 : 0) | (b & SDL_BUTTON_RMASK ? 2 : 0) |
                          (b & SDL_BUTTON_MMASK ? 4 : 0));
      }
      break;
    default: break;
  }
}

// The suite's icon, made here: a chain of three shaded spheres in the standard colours,
// lit from the top left, on a clear ground.
void set_suite_icon() {
  const int size = 32;
  const struct {
    double x, y, r;
  } spheres[] = {{26.5, 6.5, 4.5}, {19.5, 13.5, 6.5}, {11.0, 22.0, 9.5}};  // back to front
  const uint32_t shades[] = {0xFF0000AA, 0xFF5555FF, 0xFF55FFFF, 0xFFFFFFFF};
  const double lx = -0.5, ly = -0.6, lz = 0.62, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  for (int y = 0; y < size; y++) {
    uint32_t *row =
        reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < size; x++) {
      row[x] = 0;
      for (const auto &s : spheres) {
        double nx = (x + 0.5 - s.x) / s.r, ny = (y + 0.5 - s.y) / s.r, d = nx * nx + ny * ny;
        if (d > 1) continue;
        double light = (nx * lx + ny * ly + std::sqrt(1 - d) * lz) / ll;
        row[x] = shades[light > 0.93 ? 3 : light > 0.6 ? 2 : light > 0.25 ? 1 : 0];
      }
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Where the screen lies in a window of ow x oh pixels: the largest place at 4:3 (every
// mode was shown at that aspect), centred.
SDL_Rect place_screen(int ow, int oh) {
  SDL_Rect r;
  if (ow * 3 > oh * 4) {
    r.h = oh;
    r.w = oh * 4 / 3;
  } else {
    r.w = ow;
    r.h = ow * 3 / 4;
  }
  r.x = (ow - r.w) / 2;
  r.y = (oh - r.h) / 2;
  return r;
}

// The screen, each pixel repeated by the whole multiples that fit in its place (so that
// every pixel keeps the same size), then smoothed to the place only where that is no
// whole multiple: a place between multiples, a mode of 350 or 400 rows, or a place
// smaller than the screen.
void show_screen() {
  int w = plat_width(), h = plat_height();
  int ow, oh;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  shown = place_screen(ow, oh);
  int fx = std::max(1, shown.w / w), fy = std::max(1, shown.h / h);
  if (!texture || texture_w != w * fx || texture_h != h * fy) {
    if (texture) SDL_DestroyTexture(texture);
    texture_w = w * fx;
    texture_h = h * fy;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                texture_w, texture_h);
  }
  void *pixels;
  int pitch;
  if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    const std::vector<uint8_t> &page = screen_shown_page();
    uint32_t colours[16];
    for (int a = 0; a < 16; a++) colours[a] = 0xFF000000u | screen_colour_rgb(a);
    for (int y = 0; y < texture_h; y++) {
      uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(pixels) +
                                                   static_cast<size_t>(y) * pitch);
      const uint8_t *from = &page[static_cast<size_t>(y / fy) * w];
      for (int x = 0; x < texture_w; x++) row[x] = colours[from[x / fx]];
    }
    SDL_UnlockTexture(texture);
    bool whole = texture_w == shown.w && texture_h == shown.h;
    SDL_SetTextureScaleMode(texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &shown);
  SDL_RenderPresent(renderer);
  if (cursor_applied != cursor_shown) {
    SDL_ShowCursor(cursor_shown ? SDL_ENABLE : SDL_DISABLE);
    cursor_applied = cursor_shown;
  }
}

const char *const no_display = "cannot open a window: no display (is DISPLAY set?)";

bool sdl_open(const char *title, std::string &error) {
  if (window) return true;
  // Without a display to name, say so before the display libraries try and complain.
  auto unset = [](const char *name) { return !getenv(name) || !*getenv(name); };
  if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    error = no_display;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (no display?): ") + SDL_GetError();
    return false;
  }
  // With no display SDL falls back on drivers that show nothing; only take them when
  // SDL_VIDEODRIVER asks for them.
  std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = no_display;
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Twice the size where the desktop has room for it.
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1280 && usable.h >= 1000)
    scale = 2;
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, least_w * scale,
                            least_h * scale, SDL_WINDOW_RESIZABLE);
  if (window) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (!window || !renderer) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    sdl_close();
    return false;
  }
  // After the renderer, which may make the window anew.
  SDL_SetWindowMinimumSize(window, least_w, least_h);
  set_suite_icon();
  SDL_StartTextInput();
  redraw = true;
  sdl_present(true);
  return true;
}

// SDL itself stays started until the program ends: quitting it unloads the display
// libraries it loaded, which would leave their memory looking leaked to a leak checker.
void sdl_close() {
  if (audio) SDL_CloseAudioDevice(audio);
  audio = 0;
  audio_tried = false;
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  keys.clear();
}

bool sdl_is_open() { return window != nullptr; }

void sdl_events(int wait_ms) {
  if (!window) return;
  SDL_Event e;
  if (wait_ms > 0) {
    if (SDL_WaitEventTimeout(&e, wait_ms)) handle(e);
  } else {
    // A main loop asks for the mouse and the keys on every pass; the window's events
    // are fetched at most every 4 ms, which nobody can tell apart.
    static Uint64 last_pump = 0;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now - last_pump < SDL_GetPerformanceFrequency() / 250) return;
    last_pump = now;
  }
  while (window && SDL_PollEvent(&e)) handle(e);
}

bool sdl_has_key() { return !keys.empty(); }

int sdl_take_key() {
  int k = keys.front();
  keys.pop_front();
  return k;
}

void sdl_present(bool now) {
  if (!window) return;
  if (screen_take_changed()) redraw = active = true;
  if (!redraw) return;
  Uint32 t = SDL_GetTicks();
  if (!now && t - last_present < busy_frame_ms) return;
  show_screen();
  redraw = false;
  last_present = t;
}

void sdl_idle() {
  idle_ms = active ? least_idle_ms : std::min(2 * idle_ms, most_idle_ms);
  active = false;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, idle_ms)) handle(e);
}

void sdl_warp_mouse(int x, int y) {
  if (!window || SDL_GetMouseFocus() != window) return;
  SDL_WarpMouseInWindow(window, shown.x + (2 * x + 1) * shown.w / (2 * plat_width()),
                        shown.y + (2 * y + 1) * shown.h / (2 * plat_height()));
}

void sdl_cursor(bool shown_now) { cursor_shown = shown_now; }

void sdl_sound(int hz, int ms) {
  if (!window || ms <= 0) return;
  if (!audio_tried) {
    audio_tried = true;
    // Sound libraries complain on the error stream when there is no sound device; the
    // program runs on silently then, so their complaints are not shown.
    fflush(stderr);
    int saved_stderr = dup(2), null_fd = open("/dev/null", O_WRONLY);
    if (saved_stderr >= 0 && null_fd >= 0) dup2(null_fd, 2);
    if (null_fd >= 0) close(null_fd);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = 22050;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 512;
      audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (audio) {
        audio_rate = have.freq;
        SDL_PauseAudioDevice(audio, 0);
      }
    }
    if (saved_stderr >= 0) {
      dup2(saved_stderr, 2);
      close(saved_stderr);
    }
  }
  if (!audio) return;  // no sound device: the program runs on silently
  std::vector<int16_t> samples(static_cast<size_t>(audio_rate) * ms / 1000);
  for (size_t i = 0; i < samples.size(); i++) {
    // A square wave, as the PC speaker made; frequencies outside hearing are silence.
    long long half_periods =
        hz > 0 && hz < 20000 ? static_cast<long long>(i) * 2 * hz / audio_rate : 0;
    samples[i] = hz > 0 && hz < 20000 ? (half_periods & 1 ? -3000 : 3000) : 0;
  }
  SDL_QueueAudio(audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

const PlatWindow sdl_window = {sdl_open,       sdl_close,    sdl_is_open, sdl_events,
                               sdl_has_key,    sdl_take_key, sdl_present, sdl_idle,
                               sdl_warp_mouse, sdl_cursor,   sdl_sound};

struct Attach {
  Attach() { window_attach(&sdl_window); }
} attach;

}  // namespace

// The leak checker of sanitizer builds is not to report what the system's D-Bus library,
// started by SDL, keeps until the end.
extern "C" const char *__lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
