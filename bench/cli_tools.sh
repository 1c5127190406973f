# Sourced by the benches that take `CLI [OTHER_CLI] ...`: sets `tools` to the
# first argument and, when the second is an executable, to that one as well.
# The caller then drops them with: shift ${#tools[@]}
read_tools() {
  tools=("$1")
  if [ $# -gt 1 ] && [ -x "$2" ]; then
    tools+=("$2")
  fi
}
