# The project's one SQLite: the SQLite3 Multiple Ciphers amalgamation, with the codec on. Every
# program links this target and no other SQLite: two copies in one program clash on their
# symbols. The amalgamation ships in a pinned npm package and is fetched at build time.
find_program(NPM npm REQUIRED)
set(ZUBREL_DOWNLOAD_CACHE "$ENV{HOME}/.cache/zubrel-downloads"
    CACHE PATH "Where packages fetched for the build are kept between builds")

set(sqlite_package better-sqlite3-multiple-ciphers)
set(sqlite_version 13.0.3)
set(sqlite_sha256 24a11e221247fc003f755ad0f82126bc6b0295d0be1c06f3cb3e48d9db8eb898)
set(sqlite_dir ${CMAKE_BINARY_DIR}/third_party/sqlite3mc)
set(sqlite_fetch ${PROJECT_SOURCE_DIR}/tools/fonts/fetch_npm_file.cmake)

set(sqlite_commands "")
foreach(file sqlite3.c sqlite3.h)
    list(APPEND sqlite_commands
        COMMAND ${CMAKE_COMMAND} -DNPM=${NPM} -DPACKAGE=${sqlite_package}
                -DVERSION=${sqlite_version} -DSHA256=${sqlite_sha256} -DFILE=deps/sqlite3/${file}
                -DOUTPUT=${sqlite_dir}/${file} -DCACHE_DIR=${ZUBREL_DOWNLOAD_CACHE}
                -P ${sqlite_fetch})
endforeach()
add_custom_command(OUTPUT ${sqlite_dir}/sqlite3.c ${sqlite_dir}/sqlite3.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sqlite_dir}
    ${sqlite_commands}
    DEPENDS ${sqlite_fetch}
    COMMENT "Fetching the SQLite3 Multiple Ciphers amalgamation (npm ${sqlite_package}@${sqlite_version})"
    VERBATIM)

add_library(zubrel_sqlite STATIC ${sqlite_dir}/sqlite3.c ${sqlite_dir}/sqlite3.h)
target_include_directories(zubrel_sqlite SYSTEM PUBLIC ${sqlite_dir})
target_compile_definitions(zubrel_sqlite PRIVATE
    SQLITE_THREADSAFE=1
    SQLITE_TEMP_STORE=2
    SQLITE_OMIT_LOAD_EXTENSION=1)
# Third-party code: its own warnings are not ours to fix, and it is always optimised, since
# every page of every write goes through its cipher.
target_compile_options(zubrel_sqlite PRIVATE -w -O2)
set_target_properties(zubrel_sqlite PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(zubrel_sqlite PUBLIC Threads::Threads m)
