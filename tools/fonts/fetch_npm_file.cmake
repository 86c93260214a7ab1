# Takes one file out of an npm package at a pinned version, checked against the package's
# SHA-256, with the package kept in a download cache so it is fetched once per machine.
#   cmake -DNPM=<npm> -DPACKAGE=<@scope/name> -DVERSION=<x.y.z> -DSHA256=<hex> -DFILE=<path in
#         package> -DOUTPUT=<file> -DCACHE_DIR=<dir> -P fetch_npm_file.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required NPM PACKAGE VERSION SHA256 FILE OUTPUT CACHE_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "fetch_npm_file: ${required} is not set")
    endif()
endforeach()

string(MAKE_C_IDENTIFIER "${PACKAGE}-${VERSION}" cache_name)
set(archive "${CACHE_DIR}/${cache_name}.tgz")

function(has_expected_hash path out_var)
    set(${out_var} FALSE PARENT_SCOPE)
    if(EXISTS "${path}")
        file(SHA256 "${path}" actual)
        if(actual STREQUAL SHA256)
            set(${out_var} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

has_expected_hash("${archive}" cached)
if(NOT cached)
    set(download_dir "${CACHE_DIR}/${cache_name}.download")
    file(REMOVE_RECURSE "${download_dir}")
    file(MAKE_DIRECTORY "${download_dir}")
    execute_process(COMMAND "${NPM}" pack --silent "${PACKAGE}@${VERSION}"
                    WORKING_DIRECTORY "${download_dir}" RESULT_VARIABLE result
                    OUTPUT_QUIET ERROR_VARIABLE errors)
    file(GLOB packed "${download_dir}/*.tgz")
    list(LENGTH packed packed_count)
    if(NOT result EQUAL 0 OR NOT packed_count EQUAL 1)
        file(REMOVE_RECURSE "${download_dir}")
        message(FATAL_ERROR "fetch_npm_file: npm could not fetch ${PACKAGE}@${VERSION}: ${errors}")
    endif()
    has_expected_hash("${packed}" matches)
    if(NOT matches)
        file(REMOVE_RECURSE "${download_dir}")
        message(FATAL_ERROR "fetch_npm_file: ${PACKAGE}@${VERSION} does not have SHA-256 ${SHA256}")
    endif()
    file(RENAME "${packed}" "${archive}")
    file(REMOVE_RECURSE "${download_dir}")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
set(unpack_dir "${output_dir}/.${cache_name}.unpack")
file(REMOVE_RECURSE "${unpack_dir}")
file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${unpack_dir}" PATTERNS "package/${FILE}")
if(NOT EXISTS "${unpack_dir}/package/${FILE}")
    file(REMOVE_RECURSE "${unpack_dir}")
    message(FATAL_ERROR "fetch_npm_file: ${PACKAGE}@${VERSION} has no file ${FILE}")
endif()
# The copy takes the time of this run, so the build sees the output as newer than its rule.
file(COPY_FILE "${unpack_dir}/package/${FILE}" "${OUTPUT}.part")
file(REMOVE_RECURSE "${unpack_dir}")
file(TOUCH "${OUTPUT}.part")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
