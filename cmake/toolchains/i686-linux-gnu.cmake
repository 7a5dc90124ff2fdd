# 32-bit x86 Linux (i686), little-endian, x87 floating point, with Debian's
# cross toolchain: g++-i686-linux-gnu and gfortran-i686-linux-gnu, whose
# target libraries live in /usr/i686-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The C compiler is for GoogleTest, which is built from source for the target.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_Fortran_COMPILER i686-linux-gnu-gfortran)

# Headers, libraries and packages come from the target's tree only; programs
# (the binutils, gprof) from the host.
# Appended, so a caller's own roots (an install prefix to find packages in)
# are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run on the host's CPU, started by the target's own dynamic
# loader with the target's libraries. Not under qemu-i386: when the
# profiler's SIGPROF arrives there, the x87 state is corrupted and results
# go wrong at random.
set(CMAKE_CROSSCOMPILING_EMULATOR
  /usr/i686-linux-gnu/lib/ld-linux.so.2 --library-path /usr/i686-linux-gnu/lib)
