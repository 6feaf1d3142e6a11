#!/bin/sh
# wine-session.sh start|stop <wine> <wineserver> <display>   (WINEPREFIX set by the caller)
#
# Each Wine start that finds no server running boots a whole session (the
# server, wineboot, device services) whose processes inherit the program's
# output; ctest then waits seconds per test for that output to close. One
# session kept up for the whole ctest run, its output sent nowhere, makes a
# test cost the start of its own program only.
#
# The session also owns a virtual X display (<display>, as ":N"), so that
# tests can create and drive real windows: Wine's desktop process takes the
# display of the program that boots the session, so the display has to be
# up before that.
set -u
action=$1 wine=$2 wineserver=$3 display=$4
number=${display#:}
pidfile=$WINEPREFIX/.xvfb-$number.pid
exec </dev/null >/dev/null 2>&1
case $action in
  start)
    if command -v Xvfb >/dev/null; then
      Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
      echo $! > "$pidfile"
      # Up once its socket is there; a display already taken by another
      # server makes Xvfb exit, which fails the session.
      tries=0
      while [ ! -S "/tmp/.X11-unix/X$number" ]; do
        kill -0 "$(cat "$pidfile")" || exit 1
        tries=$((tries + 1))
        [ $tries -lt 100 ] || exit 1
        sleep 0.1
      done
    fi
    # Temporary files of an earlier session must not meet this one's: Wine
    # numbers its processes alike from one session to the next, so a name
    # made from a process id comes back, and a test's leftover (one it could
    # not delete) would be taken for its own.
    rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/*
    "$wineserver" -p
    DISPLAY=$display "$wine" cmd /c exit
    ;;
  stop)
    "$wineserver" -k
    # -k only signals; the prefix is free again once the server has gone.
    "$wineserver" -w
    if [ -f "$pidfile" ]; then
      kill "$(cat "$pidfile")"
      rm -f "$pidfile"
    fi
    exit 0
    ;;
esac
