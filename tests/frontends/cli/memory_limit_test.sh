#!/bin/sh
# velnor-cli under an address-space limit (prlimit --as): a field or a
# picture that cannot be had ends with a message and exit status 1, not a
# signal, and an output file that was there is left as it was.
# Usage: memory_limit_test.sh VELNOR_CLI
cli=$1
if ! command -v prlimit >/dev/null 2>&1; then
  echo "prlimit is missing: the test is skipped"
  exit 77
fi
# Room for the program and Qt to start and draw a small field, not for a
# 16384 x 16384 field (1 GiB) nor a picture at scale 100 (156 MB).
limit=$((200 * 1024 * 1024))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

run_limited() {
  prlimit --as=$limit "$cli" "$@" >"$work/out" 2>"$work/err"
  echo $?
}

# Within the limit the program runs: what fails below is the memory asked.
status=$(run_limited trace --png "$work/small.png" bresenham-line 0 0 5 3)
[ "$status" = 0 ] || fail "a small trace under the limit exited $status: $(cat "$work/err")"
[ -s "$work/small.png" ] || fail "the small trace wrote no picture"

printf 'the picture before\n' >"$work/kept.png"
printf 'the list before\n' >"$work/kept.csv"
for case in png field; do
  if [ $case = png ]; then
    status=$(run_limited trace --csv "$work/kept.csv" --png "$work/kept.png" --scale 100 \
      bresenham-line 0 0 5 3)
    expected="not enough memory for a picture"
  else
    status=$(run_limited trace --size 16384 --csv "$work/kept.csv" --png "$work/kept.png" \
      bresenham-line 0 0 5 3)
    expected="not enough memory for a field"
  fi
  [ "$status" = 1 ] || fail "$case: exit status $status, not 1"
  grep -q "$expected" "$work/err" || fail "$case: the message was: $(cat "$work/err")"
  [ "$(cat "$work/kept.png")" = "the picture before" ] || fail "$case: the picture was replaced"
  [ "$(cat "$work/kept.csv")" = "the list before" ] || fail "$case: the list was replaced"
done
# A saved field that is a decompression bomb: 16384 x 16384 grey pixels in
# a few hundred kilobytes. It is a whole PNG, and the memory is what fails.
python3 - "$work/bomb.png" <<'EOF'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 16384
pixels = zlib.compressobj(1)
rows = b"".join(pixels.compress(bytes(side + 1)) for _ in range(side)) + pixels.flush()
header = struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", rows)
              + chunk(b"IEND", b""))
EOF
status=$(run_limited trace --field "$work/bomb.png" filter 0)
[ "$status" = 1 ] || fail "bomb: exit status $status, not 1: $(cat "$work/err")"
grep -q "not enough memory to read its picture of 16384 x 16384 pixels" "$work/err" ||
  fail "bomb: the message was: $(cat "$work/err")"
# No unfinished file is left beside the outputs.
leftovers=$(ls -A "$work" | grep -v -e '^out$' -e '^err$' -e '^small.png$' -e '^kept.png$' \
  -e '^kept.csv$' -e '^bomb.png$')
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

[ $failures = 0 ] && echo "passed"
[ $failures = 0 ]
