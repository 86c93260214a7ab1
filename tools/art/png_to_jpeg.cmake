# cmake -DPNG=in.png -DOUTPUT=out.jpg -DPNGTOPNM=... -DPNMTOJPEG=... -P png_to_jpeg.cmake
# Encodes an opaque PNG as a JPEG; written beside the target and renamed, so a failed run never
# leaves a partial picture.
execute_process(
    COMMAND ${PNGTOPNM} ${PNG}
    COMMAND ${PNMTOJPEG} --quality=90 --optimize
    OUTPUT_FILE ${OUTPUT}.part
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "Cannot encode ${PNG} as JPEG: ${result}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
