// POV-Ray 3.7's reserved words (all lower case): no identifier of a scene may be one.
#pragma once
#include <string_view>

bool pov_reserved(std::string_view word);
