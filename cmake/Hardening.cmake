# Debian's hardening flags, as dpkg-buildflags gives them for a package: stack protector,
# fortified C library calls, format checks, relocations read-only and bound at start.
# The sanitizer and fuzz builds leave them out (-DLUPOKA_HARDENING=OFF): fortified calls hide
# overflows from AddressSanitizer.
option(LUPOKA_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(LUPOKA_HARDENING AND DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # The build type sets optimisation and debug information; the build folder's path stays in
    # the objects, so checkouts in several folders share their compiled objects.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env
                      "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                      ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(REMOVE_ITEM flags -g -O2)
    set(LUPOKA_DEB_${kind} ${flags})
  endforeach()
  add_compile_options(${LUPOKA_DEB_CPPFLAGS} ${LUPOKA_DEB_CXXFLAGS})
  add_link_options(${LUPOKA_DEB_LDFLAGS})
endif()
