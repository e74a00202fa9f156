#!/usr/bin/env bash
# Runs the demo host with the arguments of one case file and compares what it prints and
# its exit status with the expected output beside it (<case>.expected).
#   run-demo.sh HOST CASE.args
# The case file holds one argument per line. KVR_UPDATE_EXPECTED=1 writes the output as the
# new expected output instead of comparing.
set -u
host=$1
case_file=$2
expected=${case_file%.args}.expected
mapfile -t args <"$case_file"
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
{
  "$host" "${args[@]}" 2>"$actual.err"
  status=$?
  echo "--- stderr"
  cat "$actual.err"
  echo "--- exit status $status"
} >"$actual"
rm -f "$actual.err"
if [ "${KVR_UPDATE_EXPECTED:-}" = 1 ]; then
  cp "$actual" "$expected"
  exit 0
fi
if ! diff -u "$expected" "$actual"; then
  echo "vantrel-host ${args[*]}: output differs from $(basename "$expected")"
  exit 1
fi
