# Rewrites the contents and project files of one help folder (kept as UTF-8
# in the repository) in the code page of the help file's language, which is
# how CHM viewers read them.
file(GLOB files ${DIR}/*.hhc ${DIR}/*.hhp)
foreach(f ${files})
  execute_process(COMMAND ${ICONV} -f UTF-8 -t ${CODEPAGE} ${f}
    OUTPUT_FILE ${f}.recoded RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Cannot recode ${f} into ${CODEPAGE}")
  endif()
  file(RENAME ${f}.recoded ${f})
endforeach()
