#!/usr/bin/env bash
# Each test program's suites are named for the program: a filter on the program's own name
# (less its "Test" ending, with or without an instantiation's prefix) selects every test it has.
#   suite_names.sh PROGRAM...
set -u
failures=0
for program in "$@"; do
  stem=$(basename "$program"); stem=${stem#test_*_}; stem=${stem%Test}
  all=$("$program" --gtest_list_tests | grep -c '^ ')
  own=$("$program" --gtest_list_tests --gtest_filter="$stem*:*/$stem*" | grep -c '^ ')
  if [ "$all" -eq 0 ] || [ "$own" -ne "$all" ]; then
    echo "FAIL: $(basename "$program"): $own of its $all tests are in suites named $stem" >&2
    "$program" --gtest_list_tests | grep -v '^ ' >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
