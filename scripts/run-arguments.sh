# Sourced by run-with-simmaster.sh: the program's command line for the demo.
#
# run_arguments FOLDER ARGUMENT... prints the arguments the program gets,
# each ended by a NUL byte. A project the caller names (after "-o", or as an
# argument of its own that is no option's value) is opened in place of the
# example, a relative name taken against FOLDER, the folder the caller
# started in; the program reads the argument after any other "-name" as
# that option's value, so that one passes through untouched, as do all
# other arguments. Without a project of the caller's the example comes
# first, as the repository's root folder names it.
run_arguments() {
  local from=$1
  shift
  local arguments=() own=0 value_next=0 argument
  while [ $# -gt 0 ]; do
    argument=$1
    shift
    if [ "$value_next" -eq 1 ]; then
      arguments+=("$argument")
      value_next=0
    elif [ "$argument" = "-o" ] && [ $# -gt 0 ]; then
      arguments+=(-o "$(caller_path "$from" "$1")")
      shift
      own=1
    elif [ "${argument#-}" != "$argument" ]; then
      arguments+=("$argument")
      value_next=1
    else
      arguments+=(-o "$(caller_path "$from" "$argument")")
      own=1
    fi
  done
  [ "$own" -eq 1 ] || arguments=(-o examples/Haus.qovnet "${arguments[@]}")
  printf '%s\0' "${arguments[@]}"
}

# The name as the caller meant it from FOLDER.
caller_path() {
  case $2 in
    /* | "") printf '%s' "$2" ;;
    *) printf '%s/%s' "$1" "$2" ;;
  esac
}
