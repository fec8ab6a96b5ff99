# The game server: a static library (so tests and benchmarks link the same code)
# and the `brassmoor-server` program.
# Boost.Beast and Boost.Asio (header-only): the event-driven HTTP server.
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(LIBJWT REQUIRED IMPORTED_TARGET libjwt)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)

file(GLOB_RECURSE brassmoor_server_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/gameserver/*.cpp)
list(FILTER brassmoor_server_sources EXCLUDE REGEX ".*/gameserver/main\\.cpp$")
add_library(brassmoor_server_lib STATIC ${brassmoor_server_sources})
brassmoor_precompile(brassmoor_server_lib)
# The API records and their wire rules are shared with the game's client (game/server/records).
target_link_libraries(brassmoor_server_lib PUBLIC brassmoor_game CLI11::CLI11 Boost::headers PkgConfig::LIBJWT
                      PkgConfig::SQLITE3 PkgConfig::LIBPQ OpenSSL::Crypto Threads::Threads)

add_executable(brassmoor-server ${CMAKE_SOURCE_DIR}/gameserver/main.cpp)
target_link_libraries(brassmoor-server PRIVATE brassmoor_server_lib)
