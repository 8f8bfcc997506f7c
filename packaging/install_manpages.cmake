# Installs the manual pages TV_MAN_PAGES into TV_MANDIR/man1, compressed as
# Debian installs them, with the folder of the installed guides filled in.
foreach(page IN LISTS TV_MAN_PAGES)
  file(READ "${page}" text)
  # In roff a minus sign is written \-.
  string(REPLACE "-" "\\-" docdir "${CMAKE_INSTALL_PREFIX}/${TV_DOCDIR}")
  string(REPLACE "@DOCDIR@" "${docdir}" text "${text}")
  get_filename_component(name "${page}" NAME)
  set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${TV_MANDIR}/man1")
  message(STATUS "Installing: ${folder}/${name}.gz")
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${folder}/${name}" "${text}")
  execute_process(COMMAND gzip -9nf "${folder}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
