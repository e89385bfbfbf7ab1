#!/bin/sh
# Writes code_page_936_data.cpp: code page 936 as the Windows converter has it, read from the
# system under Wine by make_code_page_936.cpp. The output is checked in, so no build depends on
# Wine or on iconv; the Windows suite holds it equal to the system's converter.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i686-w64-mingw32-g++ -std=c++20 -O1 -static -I.. make_code_page_936.cpp -o "$work/make.exe"
WINEPREFIX=${WINEPREFIX:-$work/wine} ../scripts/wine-run "$work/make.exe" >"$work/data.cpp"
# Wine's standard output ends its lines as Windows does.
tr -d '\r' <"$work/data.cpp" |
  clang-format --style=file:../.clang-format --assume-filename=code_page_936_data.cpp \
    >code_page_936_data.cpp
