# Each library takes every source file of its folders, so a new file joins its library
# without editing a shared list.
function(lupoka_collect_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One test program per test source file; LIBS are the libraries it links.
function(lupoka_add_tests dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*Test.cpp"
       "${PROJECT_SOURCE_DIR}/tests/${dir}/*Tests.cpp")
  string(REPLACE "/" "_" prefix "${dir}")
  foreach(src IN LISTS tests)
    get_filename_component(name "${src}" NAME_WE)
    set(target "test_${prefix}_${name}")
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${T_LIBS})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    add_test(NAME ${prefix}/${name} COMMAND ${target})
    set_tests_properties(${prefix}/${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# A static library of the sources in the list variable SOURCES_VAR, or an interface library
# while its folders hold no source yet; the remaining arguments are its public dependencies.
function(lupoka_add_library name sources_var)
  set(srcs ${${sources_var}})
  list(FILTER srcs INCLUDE REGEX ".*\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${${sources_var}})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
