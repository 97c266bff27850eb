# Runs lupdate over the sources into a copy of TRANSLATION and names every entry that is not
# finished: a text new in the code (unfinished) or one the code no longer has (vanished).
string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
file(COPY_FILE ${TRANSLATION} ${COPY})
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -extensions cpp,h ${FOLDERS} -ts ${COPY}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status})")
endif()
file(READ ${COPY} content)
string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\""
       open "${content}")
list(LENGTH open count)
if(count GREATER 0)
  string(REPLACE ";" "\n" listed "${open}")
  message(FATAL_ERROR "${TRANSLATION}: ${count} entries without a finished translation; run "
                      "`cmake --build build --target tavimo_update_translations` and translate them:\n${listed}")
endif()
