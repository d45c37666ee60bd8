# Read by cpack before it packs: the archive writer takes the sample folder's Japanese file names
# only in a UTF-8 locale, so the package is made in one whatever the caller's (none, or "C").
set(ENV{LC_ALL} C.UTF-8)
