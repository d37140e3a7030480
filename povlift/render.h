// Rendering a finished scene with POV-Ray 3.7 (the povray found on PATH).
#pragma once
#include <string>

// missing: povray cannot be started; failed: it failed; unwritable: the picture cannot be
// written where it was asked for.
enum class RenderResult { done, missing, failed, unwritable };

// Renders scene into png (width x height), without display or pause. The picture is made
// under a temporary name beside png and takes its name only when povray succeeded. On
// failure message holds povray's own account (or why it could not be started).
RenderResult render_scene(const std::string &scene, const std::string &png, int width, int height,
                          std::string &message);
