# One flag picture per country of the country table: texture/flag/<lower-case code>.png,
# rendered from Debian's public-domain ISO flag set at one size for every country.
set(ZUBREL_FLAG_SVG_DIR /usr/share/iso-flags-svg/country-4x3 CACHE PATH
    "Debian's ISO country flags as SVG (package iso-flags-svg)")
set(ZUBREL_FLAG_COUNTRIES /usr/share/iso-codes/json/iso_3166-1.json CACHE FILEPATH
    "Debian's ISO 3166-1 list (package iso-codes)")
set(flag_width 80)
set(flag_height 60)

file(READ ${ZUBREL_FLAG_COUNTRIES} countries_json)
string(JSON country_count LENGTH ${countries_json} 3166-1)
math(EXPR last_country "${country_count} - 1")
foreach(index RANGE ${last_country})
    string(JSON code GET ${countries_json} 3166-1 ${index} alpha_2)
    string(TOLOWER ${code} code)
    set(source ${ZUBREL_FLAG_SVG_DIR}/${code}.svg)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "No flag for ${code}: ${source} is missing (package iso-flags-svg)")
    endif()
    set(output ${ZUBREL_RESOURCE_DIR}/texture/flag/${code}.png)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZUBREL_RESOURCE_DIR}/texture/flag
        COMMAND ${RSVG_CONVERT} --format=png --width=${flag_width} --height=${flag_height}
                --output=${output}.part ${source}
        COMMAND ${CMAKE_COMMAND} -E rename ${output}.part ${output}
        DEPENDS ${source} VERBATIM)
    zubrel_asset_output(${output})
endforeach()
