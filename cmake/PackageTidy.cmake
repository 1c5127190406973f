# Runs inside CPack on the staged tree, before the package is made: Debian
# keeps manual pages and the changelog compressed, and every package carries
# its copyright file beside the changelog.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${staged}/share)
  message(FATAL_ERROR "no staged tree at ${staged}")
endif()

function(keyloom_gzip file)
  execute_process(COMMAND gzip -9 -n -f ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

file(GLOB manual_pages ${staged}/share/man/man1/*.1)
foreach(page IN LISTS manual_pages)
  keyloom_gzip(${page})
endforeach()

set(doc_dir ${staged}/share/doc/keyloom)
file(MAKE_DIRECTORY ${doc_dir})
foreach(doc IN LISTS KEYLOOM_PACKAGE_DOC_FILES)
  file(COPY ${doc} DESTINATION ${doc_dir} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
keyloom_gzip(${doc_dir}/changelog)
