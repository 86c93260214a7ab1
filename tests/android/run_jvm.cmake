# Runs the JVM host of the shared core on a fresh writable directory, removed afterwards;
# MODE "broken" runs it on an empty resource root.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(MODE STREQUAL "broken")
    set(RESOURCES ${DATA}/no-resources)
    file(MAKE_DIRECTORY ${RESOURCES})
endif()
execute_process(COMMAND ${JAVA} -Djava.library.path=${LIBRARY_PATH} -cp ${CLASSES}
    com.brolvik.zubrel.test.AndroidCoreTest ${RESOURCES} ${DATA} ${REFERENCES} ${MODE}
    RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${DATA})
if(failed)
    message(FATAL_ERROR "the JVM host of the shared core failed (${failed})")
endif()
