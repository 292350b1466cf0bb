#!/usr/bin/env bash
# The compile launcher against a compiler cache that hands back a damaged precompiled
# header: `check_compile_launcher.sh <launcher> <compiler> <work folder>`.
# A header cut short fails to load every time (a header with bytes turned over crashes
# GCC only where the loader reads them, which varies from run to run).
set -u
launcher=$1
compiler=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
echo '#include <vector>' >pch.hxx
echo '' >pch.hxx.cxx
"$compiler" -std=c++20 -x c++-header -include pch.hxx -o good.gch -c pch.hxx.cxx || exit 1

# A stand-in for the cache: a hit copies the damaged header into place; a recache
# compiles, unless the compiler too makes only damaged headers.
cat >cache.sh <<'EOF'
#!/usr/bin/env bash
out=
prev=
for arg in "$@"; do [[ $prev == -o ]] && out=$arg; prev=$arg; done
if [[ -n ${CCACHE_RECACHE:-} && $DAMAGE_ON_RECACHE == no ]]; then exec "$@"; fi
if [[ $DAMAGE == none ]]; then
  cp good.gch "$out"
else
  head -c $(($(stat -c %s good.gch) / 3)) good.gch >"$out"
fi
EOF
chmod +x cache.sh

failed=0
run_case() {
  local damage=$1 on_recache=$2 want_exit=$3 want_text=$4
  rm -f pch.hxx.gch
  DAMAGE=$damage DAMAGE_ON_RECACHE=$on_recache bash "$launcher" ./cache.sh "$compiler" -std=c++20 -Winvalid-pch \
    -x c++-header -include pch.hxx -MD -MT pch.hxx.gch -MF pch.d -o pch.hxx.gch -c pch.hxx.cxx >out.txt 2>&1
  local got=$?
  if [[ $got != "$want_exit" ]] || { [[ -n $want_text ]] && ! grep -q -- "$want_text" out.txt; }; then
    echo "FAIL: $damage/$on_recache: exit $got (want $want_exit), said:"
    cat out.txt
    failed=1
  elif [[ $want_exit == 0 ]] && ! "$compiler" -std=c++20 -Winvalid-pch -include pch.hxx -fsyntax-only pch.hxx.cxx; then
    echo "FAIL: $damage: the header left in place does not load"
    failed=1
  else
    echo "ok: $damage/$on_recache"
  fi
}
run_case none no 0 ''
run_case cut no 0 'making it anew'
run_case cut yes 1 'made anew does not load either'
exit $failed
