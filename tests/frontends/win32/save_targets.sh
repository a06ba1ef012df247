#!/bin/sh
# Makes, on the Linux side, what the Win32 save tests write onto under Wine
# (which shows the Linux root as drive Z:): targets of every kind in
# DIR/kinds, and a full disk in DIR/full, a small tmpfs holding old.png
# and old.csv and filled to the last byte. Mounting needs root; where it
# fails, DIR/full-unavailable says why and the test skips the full disk.
# check fails unless every target is still of its kind, each link still
# leading where it led.
#
#   save_targets.sh setup DIR | check DIR | cleanup DIR
set -u
dir=$2
case $1 in
  setup)
    rm -rf "$dir"
    mkdir -p "$dir/kinds/real" "$dir/full"
    cd "$dir/kinds" || exit 1
    # Never /dev/full itself: a save that went wrong would replace it.
    mknod full c 1 7 2>/dev/null && ln -s full device-link
    mkfifo pipe
    ln -s nothing-here dangling
    ln -s circle-b circle-a
    ln -s circle-a circle-b
    mkdir sub
    echo old > real/old
    ln -s real/old link
    find . -printf '%y %p %l\n' | sort > ../kinds.listing
    if [ "$(id -u)" != 0 ]; then
      echo "mounting a small tmpfs needs root" > "$dir/full-unavailable"
    elif ! reason=$(mount -t tmpfs -o size=64k tmpfs "$dir/full" 2>&1); then
      echo "mounting a small tmpfs failed: $reason" > "$dir/full-unavailable"
    else
      printf 'the old picture\n' > "$dir/full/old.png"
      printf 'the old list\n' > "$dir/full/old.csv"
      # Whole pages, then single bytes, until not one more fits.
      dd if=/dev/zero of="$dir/full/filler" bs=4096 2>/dev/null
      while printf x >> "$dir/full/filler" 2>/dev/null; do :; done
    fi
    ;;
  check)
    cd "$dir/kinds" || exit 1
    find . -printf '%y %p %l\n' | sort | diff ../kinds.listing - || exit 1
    ;;
  cleanup)
    umount "$dir/full" 2>/dev/null
    rm -rf "$dir"
    ;;
esac
exit 0
