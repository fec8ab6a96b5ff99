#pragma once
// The device's region as the platform reports it: the upper-case territory of
// the locale (LC_ALL, then LANG: "de_AT.UTF-8" is "AT"), empty when the locale
// names none. Tests set it; an engine reset reads the environment again.
#include <string>
#include <string_view>

namespace engine::Platform {

std::string systemRegion();
void SetSystemRegion(std::string region);
// The territory of a locale name: "pt_BR.UTF-8" gives "BR", "C" and "en" give "".
std::string RegionOfLocale(std::string_view locale);

}  // namespace engine::Platform
