#!/usr/bin/env bash
# The bash completion of szlg, as bash-completion runs it: the commands it offers are the ones
# that `szlg --help` lists, each command's options are those of its help, and files are offered
# by position.
#
#   completion_test.sh COMPLETION SZLG
set -euo pipefail
completion=$(realpath "$1")
szlg=$(realpath "$2")
main=/usr/share/bash-completion/bash_completion
if [ ! -f "$main" ]; then
  echo "skipped: bash-completion (Debian package bash-completion) is not installed"
  exit 77
fi
source "$main"
source "$completion"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# szlg on the PATH under its own name, as a user has it.
mkdir "$scratch/bin" "$scratch/work"
ln -s "$szlg" "$scratch/bin/szlg"
PATH=$scratch/bin:$PATH
cd "$scratch/work"
mkdir bazy
touch a.szlg b.csv c.json notes.txt

# What the completion offers for a command line whose last word is being typed, sorted.
offered() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -r -a COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _szlg szlg "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
expect() {
  local got
  got=$(offered "$1")
  if [ "$got" != "$2" ]; then
    printf 'FAILED: "%s<TAB>" offers "%s", expected "%s"\n' "$1" "$got" "$2"
    failed=1
  fi
}

listed=$("$szlg" --help | sed -n '/^commands:$/,/^$/p' | awk 'NF { print $1 }' | grep -v '^commands:$' | sort |
  tr '\n' ' ' | sed 's/ $//')
commands=$(offered 'szlg ' | tr ' ' '\n' | grep -v '^-' | sort | tr '\n' ' ' | sed 's/ $//')
if [ -z "$listed" ] || [ "$commands" != "$listed" ]; then
  printf 'FAILED: the completion offers the commands "%s", szlg --help lists "%s"\n' "$commands" "$listed"
  failed=1
fi

expect 'szlg ex' 'export'
expect 'szlg --' '--help --version'
expect 'szlg check ' 'a.szlg bazy'
expect 'szlg check a.szlg ' 'a.szlg bazy'
expect 'szlg dump ' 'a.szlg bazy'
expect 'szlg dump a.szlg ' ''
expect 'szlg resave a.szlg ' 'a.szlg bazy'
expect 'szlg import ' 'b.csv bazy c.json'
expect 'szlg import b.csv ' 'a.szlg bazy'
expect 'szlg export a.szlg -o ' 'b.csv bazy c.json'
expect 'szlg export -o b.csv ' 'a.szlg bazy'
expect 'szlg export --' '--csv --help --json'
expect 'szlg check --j' '--json'
expect 'szlg check -' '--help --json --spelling --words'
expect 'szlg check --spelling --words ' 'a.szlg b.csv bazy c.json notes.txt'
expect 'szlg check --spelling --words notes.txt ' 'a.szlg bazy'
expect 'szlg check -- ' 'a.szlg bazy'
expect 'szlg check -- -' ''
# A file whose name starts with "-" is offered so that szlg does not take it for an option,
# unless -- has ended them.
mkdir dashed
touch dashed/-x.szlg
cd dashed
expect 'szlg export ' './-x.szlg'
expect 'szlg check -- ' '-x.szlg'
cd ..

[ "$failed" -eq 0 ] && echo "the completion offers the commands of szlg --help, their options and files by position"
exit "$failed"
