# 32-bit big-endian MIPS Linux (o32 ABI, hard float), with Debian's cross
# toolchain: g++-mips-linux-gnu and gfortran-mips-linux-gnu, whose target
# libraries live in /usr/mips-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)

# The C compiler is for GoogleTest, which is built from source for the target.
set(CMAKE_C_COMPILER mips-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mips-linux-gnu-g++)
set(CMAKE_Fortran_COMPILER mips-linux-gnu-gfortran)

# Headers, libraries and packages come from the target's tree only; programs
# (the binutils, gprof) from the host.
# Appended, so a caller's own roots (an install prefix to find packages in)
# are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/mips-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mips -L /usr/mips-linux-gnu)
