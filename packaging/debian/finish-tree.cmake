# Run by CPack after it has installed the build into the package's tree, before it packs it.
execute_process(COMMAND sh ${CPACK_ZDARKI_FINISH_TREE} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
                        ${CPACK_ZDARKI_SOURCE_DIR}
                COMMAND_ERROR_IS_FATAL ANY)
