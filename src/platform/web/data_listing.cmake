# Writes the names, sizes and times of every file under DATA to LISTING, touching it only when
# that changes: the page's program is linked again (and its data file packed again) exactly when
# the pack or the music changed.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${DATA}/*")
list(SORT files)
set(listing "")
foreach(file ${files})
  file(SIZE "${file}" size)
  file(TIMESTAMP "${file}" time "%Y-%m-%dT%H:%M:%S")
  string(APPEND listing "${file} ${size} ${time}\n")
endforeach()
file(WRITE "${LISTING}.new" "${listing}")
file(COPY_FILE "${LISTING}.new" "${LISTING}" ONLY_IF_DIFFERENT)
file(REMOVE "${LISTING}.new")
