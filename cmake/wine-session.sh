#!/bin/sh
# wine-session.sh start|stop <wine> <wineserver>   (WINEPREFIX set by the caller)
#
# Each Wine start that finds no server running boots a whole session (the
# server, wineboot, device services) whose processes inherit the program's
# output; ctest then waits seconds per test for that output to close. One
# session kept up for the whole ctest run, its output sent nowhere, makes a
# test cost the start of its own program only.
set -u
action=$1 wine=$2 wineserver=$3
exec </dev/null >/dev/null 2>&1
case $action in
  start)
    "$wineserver" -p
    "$wine" cmd /c exit
    ;;
  stop)
    "$wineserver" -k
    # -k only signals; the prefix is free again once the server has gone.
    "$wineserver" -w
    exit 0
    ;;
esac
