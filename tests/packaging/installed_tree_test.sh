#!/usr/bin/env bash
# installed_tree_test.sh BUILD_DIR VERSION LIBDIR: `cmake --install` of the build into a temporary
# prefix, moved elsewhere, runs --version, info, a run with --paper and printer --input from an
# empty folder. Every binary's search path is relative to itself, nothing of the build folder is
# opened (strace), the font is the tree's own, and the paper is the build's, byte for byte.
set -euo pipefail
build=$(realpath "$1")
version=$2
libdir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v strace >/dev/null || fail "strace is missing: run scripts/install-deps"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/installed" >/dev/null
mv "$tmp/installed" "$tmp/moved"
tree=$tmp/moved

"$(dirname "$0")/../../scripts/check-search-paths" "$tree" >/dev/null ||
  fail "a search path outside the tree"
for binary in bin/pq207-host "$libdir"/libpq207.so "$libdir"/libpq207e.so \
              "$libdir"/libpq207platform.so "$libdir"/libpq207host.so; do
  [ -f "$tree/$binary" ] || fail "$binary is not installed"
done

mkdir "$tmp/work"
cd "$tmp/work"
cp "$tree/share/doc/pq207/examples/"* .
printf '\x1b@Hello \xd6\xd0\xce\xc4\n' >bytes.bin
# LeakSanitizer cannot run under ptrace: a sanitizer build's leaks are the other tests' to find.
host() {
  env -u PQ207_FONT -u LD_LIBRARY_PATH ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=open,openat,execve -o trace.$((++traces)) "$tree/bin/pq207-host" "$@"
}
traces=0
[ "$(host --version)" = "pq207-host $version" ] || fail "--version: $(host --version)"
host info >info.txt
grep -q "^library  $tree/bin/../$libdir/libpq207.so$" info.txt || fail "info: $(cat info.txt)"
grep -q 'file "PQ207E.drv"' info.txt || fail "info: $(cat info.txt)"
host run demo.json --script receipt.txt --paper run.png >run.txt || fail "run: $(cat run.txt)"
if [ ! -s run.png ] || [ ! -s snapshot.bmp ]; then fail "run left no paper or snapshot"; fi
host printer --input bytes.bin --paper printer.png >/dev/null
env -u PQ207_FONT "$build/bin/pq207-host" printer --input bytes.bin --paper build.png >/dev/null
cmp -s printer.png build.png || fail "the installed host's paper differs from the build's"

if grep -h -F "$build" trace.*; then fail "the installed host opened the build folder's files"; fi
grep -q -F "\"$tree/share/pq207/unifont.hex\", O_RDONLY) = " trace.3 ||
  fail "the run did not read the tree's own font"
if grep -h -F '/usr/share/unifont' trace.*; then fail "the installed host read the system's font"; fi
echo "installed tree: search paths relative, $traces runs in an empty folder, nothing of the build opened"
