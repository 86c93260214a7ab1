# Runs the JVM host of the shared core on a fresh writable directory, removed afterwards.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${JAVA} -Djava.library.path=${LIBRARY_PATH} -cp ${CLASSES}
    com.brolvik.zubrel.test.AndroidCoreTest ${RESOURCES} ${DATA} ${REFERENCES}
    RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${DATA})
if(failed)
    message(FATAL_ERROR "the JVM host of the shared core failed (${failed})")
endif()
