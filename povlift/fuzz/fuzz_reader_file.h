// What the reader fuzz targets share: the input bytes as a file in a folder of the target's
// own (so that includes by name stay there), read by one reader into a scene that goes
// nowhere. Every input ends in a scene or in a failure that names its file; the box holds
// only what objects were read.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lift.h"

int fuzz_reader_file(const uint8_t *data, size_t size, const char *name,
                     void (*reader)(Lift &, const std::string &));
