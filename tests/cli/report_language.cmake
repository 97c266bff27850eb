# Runs the sample analysis once in the C locale and once in German, each in a folder of its
# own, and compares the two reports byte for byte; the German run must have spoken German.
file(REMOVE_RECURSE ${WORK})
foreach(language C de_DE.UTF-8)
  set(folder ${WORK}/${language})
  file(MAKE_DIRECTORY ${folder})
  # The study's raw sources only: outputs of an earlier run in samples/ must not come along.
  set(sources)
  foreach(name analysis.json elevation.tif landcover.tif soil.tif roads.geojson river.geojson)
    list(APPEND sources ${SAMPLES}/${name})
  endforeach()
  file(COPY ${sources} DESTINATION ${folder})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL= LC_MESSAGES= LANGUAGE= LANG=${language} ${TAVIMO} run ${folder}/analysis.json
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tavimo run under LANG=${language} failed (${status}):\n${out}\n${err}")
  endif()
  set(printed_${language} "${out}")
endforeach()
if(NOT printed_de_DE.UTF-8 MATCHES "geschrieben")
  message(FATAL_ERROR "the German run did not speak German:\n${printed_de_DE.UTF-8}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/C/suitability.txt ${WORK}/de_DE.UTF-8/suitability.txt
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the report differs between the C locale and German: ${WORK}/C/suitability.txt, "
                      "${WORK}/de_DE.UTF-8/suitability.txt")
endif()
