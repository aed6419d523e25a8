# How circle-area is linked, and its arithmetic where it needs a flag.
#
# A run does almost no work of its own: its cost is process start-up. So by
# default the binary is a static PIE (no dynamic loader has to resolve the C++
# runtime, and address-space randomisation is kept), with unused sections
# dropped and, where they work, packed relative relocations, which shrink the
# self-relocation that a static PIE does at start. Every link is a PIE with
# full RELRO.

include(CheckPIESupported)
include(CheckLinkerFlag)
include(CheckCXXSourceCompiles)

# Every compiler and linker flag that this build passes, for the build types
# in use.
function(_circle_area_flags_in_use out)
  set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
  if(CMAKE_CONFIGURATION_TYPES)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
  else()
    set(configs ${CMAKE_BUILD_TYPE})
  endif()
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" config)
    string(APPEND flags " ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
  endforeach()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

option(CIRCLE_AREA_NO_FALLBACK
  "Stop instead of linking dynamically or without packed relocations when the static link cannot have them" OFF)

# A fallback is only a message, unless CIRCLE_AREA_NO_FALLBACK makes it an error.
function(_circle_area_fallback text)
  if(CIRCLE_AREA_NO_FALLBACK)
    message(FATAL_ERROR "circle-area: ${text} (CIRCLE_AREA_NO_FALLBACK is set)")
  endif()
  message(STATUS "circle-area: ${text}")
endfunction()

# circle_area_link(TARGET): links TARGET as described above, honouring the
# option CIRCLE_AREA_STATIC. Sets, in the caller's scope,
# CIRCLE_AREA_STATIC_LINK to ON when TARGET is linked statically,
# CIRCLE_AREA_SANITIZED to ON when the flags in use ask for a sanitizer, and
# CIRCLE_AREA_RUNTIMES to the libraries that a dynamic TARGET must load.
function(circle_area_link target)
  # A probe's result is told only where it changes the build.
  set(CMAKE_REQUIRED_QUIET ON)
  set(static OFF)
  set(sanitized OFF)
  _circle_area_flags_in_use(flags)
  if(flags MATCHES "-fsanitize=")
    set(sanitized ON)
  endif()
  if(CIRCLE_AREA_STATIC AND sanitized)
    # Sanitizer runtimes need the dynamic loader.
    message(STATUS "circle-area: sanitizer flags given, CIRCLE_AREA_STATIC ignored: dynamic link")
  elseif(CIRCLE_AREA_STATIC)
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    check_linker_flag(CXX -static-pie CIRCLE_AREA_HAVE_STATIC_PIE)
    if(CIRCLE_AREA_HAVE_STATIC_PIE)
      set(static ON)
    else()
      _circle_area_fallback("the toolchain cannot link -static-pie: dynamic link")
    endif()
  endif()

  # Full RELRO, unless the flags in use ask for it already, as Debian's
  # build flags do: each reaches the linker once.
  foreach(z relro now)
    if(NOT flags MATCHES "-z,${z}( |,|$)")
      target_link_options(${target} PRIVATE LINKER:-z,${z})
    endif()
  endforeach()
  if(NOT static)
    check_pie_supported(LANGUAGES CXX)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    # -static-pie asks for the PIE itself: the -pie that
    # POSITION_INDEPENDENT_CODE adds to the link would undo it.
    target_compile_options(${target} PRIVATE -fPIE)
    target_link_options(${target} PRIVATE -static-pie LINKER:--gc-sections)

    # Packed relocations need the linker's -z pack-relative-relocs
    # (binutils 2.38) and a C library that applies them in a static PIE:
    # glibc before 2.36 links them but never does. Both are known without
    # running anything, so a cross build configures too.
    check_linker_flag(CXX LINKER:-z,pack-relative-relocs CIRCLE_AREA_HAVE_PACK_FLAG)
    check_cxx_source_compiles([[
      #include <features.h>
      #if !defined(__GLIBC__) || !__GLIBC_PREREQ(2, 36)
      #error "this C library does not apply packed relocations in a static PIE"
      #endif
      int main() { return 0; }
    ]] CIRCLE_AREA_LIBC_APPLIES_PACKED_RELOCS)
    if(CIRCLE_AREA_HAVE_PACK_FLAG AND CIRCLE_AREA_LIBC_APPLIES_PACKED_RELOCS)
      target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
    else()
      _circle_area_fallback("packed relative relocations do not work here: plain relocations")
    endif()
  endif()
  # 32-bit x86 does double arithmetic in the x87 unit by default, whose
  # 80-bit intermediates can give another last digit than double precision
  # does: there the program computes with SSE2, as i386's baseline allows.
  check_cxx_source_compiles([[
    #if !defined(__i386__) || defined(__SSE2_MATH__)
    #error "double arithmetic is double precision here"
    #endif
    int main() { return 0; }
  ]] CIRCLE_AREA_X87_MATH)
  if(CIRCLE_AREA_X87_MATH)
    message(STATUS "circle-area: x87 arithmetic by default: computing with SSE2")
    target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
  endif()

  set(runtimes "")
  if(NOT static)
    set(runtimes libc libstdc++)
    if(flags MATCHES "-fsanitize=[^ ]*address")
      list(APPEND runtimes libasan)
    endif()
    if(flags MATCHES "-fsanitize=[^ ]*undefined")
      list(APPEND runtimes libubsan)
    endif()
  endif()
  set(CIRCLE_AREA_RUNTIMES ${runtimes} PARENT_SCOPE)
  set(CIRCLE_AREA_STATIC_LINK ${static} PARENT_SCOPE)
  set(CIRCLE_AREA_SANITIZED ${sanitized} PARENT_SCOPE)
endfunction()
