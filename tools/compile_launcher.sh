#!/usr/bin/env bash
# Compiler launcher: `compile_launcher.sh <ccache> <compiler> <arguments>`.
# Every compile goes through the compiler cache. A precompiled header (GCC's
# `-x c++-header`) is then loaded once, as the sources that include it will load it:
# GCC crashes on a damaged one ("internal compiler error: Segmentation fault") in
# every source at once, and a damaged copy once stored in the cache would be handed
# to every later build. A header that does not load is made anew by the compiler and
# stored over the cached copy; the build stops only when the fresh one fails too.
set -u
cache=$1
shift
"$cache" "$@" || exit $?

is_gcc_pch=0
prev=
for arg in "$@"; do
  [[ $prev == -x && $arg == c++-header ]] && is_gcc_pch=1
  [[ $arg == -Xclang ]] && exit 0 # clang's precompiled headers are left as they are
  prev=$arg
done
((is_gcc_pch)) || exit 0

# The same command as a source using the header: without "-x c++-header", the
# output, the dependency file and the compile step.
check=()
skip=0
prev=
for arg in "$@"; do
  if ((skip)); then
    skip=0
  elif [[ $arg == -x ]]; then
    skip=1
  elif [[ $arg == -o || $arg == -MF || $arg == -MT ]]; then
    skip=1
  elif [[ $arg != -MD && $arg != -c ]]; then
    check+=("$arg")
  fi
done

loads() { "${check[@]}" -fsyntax-only >/dev/null 2>&1; }
loads && exit 0
echo "compile_launcher: the precompiled header from the compiler cache does not load; making it anew" >&2
CCACHE_RECACHE=1 "$cache" "$@" || exit $?
loads && exit 0
echo "compile_launcher: the precompiled header made anew does not load either:" >&2
"${check[@]}" -fsyntax-only
exit 1
