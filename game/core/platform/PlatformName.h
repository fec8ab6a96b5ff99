#pragma once
// The running platform's name as the engine reports it: "LinuxPlayer", "Android", ...
#include <string_view>

std::string_view PlatformName();
