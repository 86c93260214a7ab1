# The project's one SQLite, with the codec on. Every program links this target and no other
# SQLite: two copies in one program clash on their symbols.
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
add_library(zubrel_sqlite INTERFACE)
target_link_libraries(zubrel_sqlite INTERFACE PkgConfig::SQLCIPHER)
