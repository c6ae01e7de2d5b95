# The web build's page: the game compiled to WebAssembly beside its own page (web/index.html),
# its font and network packed into torim.data, its data folder kept in the browser's storage.
set(TORIM_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The font the page ships")
if(NOT EXISTS "${TORIM_FONT_FILE}")
  message(FATAL_ERROR "the page needs DejaVu Sans at ${TORIM_FONT_FILE} (fonts-dejavu-core)")
endif()
set_target_properties(torim PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TORIM_WEB_OUT}" SUFFIX ".js")
target_link_options(torim PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_torim_store_int,_torim_frame_stats
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  # SDL's sound and timers call these library helpers from their JavaScript (named in a file:
  # a dollar sign does not survive the build tool's quoting).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-helpers.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  # The game looks for its font where Debian puts it, and for its network in /assets.
  "SHELL:--preload-file ${TORIM_FONT_FILE}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Best.txt@/assets/Best.txt")
set_property(TARGET torim APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
add_custom_target(torim_web ALL
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${TORIM_WEB_OUT}/index.html"
  DEPENDS torim "${CMAKE_SOURCE_DIR}/web/index.html"
  COMMENT "The page in ${TORIM_WEB_OUT}")
