# The counting checks of the road tests (shell scripts that drive a whole
# installation under Wine), sourced by each of them.
passes=0 failures=0
check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
# The Wine path of a file of this machine.
winpath() { echo "Z:${1//\//\\}"; }
