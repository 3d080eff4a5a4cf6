#compdef zrtool
# zsh completion for zrtool: its commands, their options, and the table names of a base
# (as zrtool schema lists them).

_zrtool_tables() {
  compadd -- ${(f)"$(zrtool schema 2>/dev/null | awk '{print $1}')"}
}

_zrtool() {
  local commands="schema check tokens actions new show get set attach diff lint call flow report history export import convert say ports info upload download read write firmware reset log clock fleet --version --help"
  if (( CURRENT == 2 )); then
    compadd -- ${=commands}
    return
  fi
  case $words[CURRENT-1] in
    --port) _files -W / -g 'dev/tty*'; return ;;
    --tables) _sequence _zrtool_tables; return ;;
    --type) compadd -- 29 28; return ;;
    --voice) compadd -- ru en; return ;;
    --replace-files|--delete-files) compadd -- yes no; return ;;
    --ca|--git|--password-file|--html|--pdf) _files; return ;;
    --password-env) _parameters; return ;;
    --on-error) compadd -- stop retry skip; return ;;
  esac
  local command=$words[2]
  if [[ $command == fleet ]] && (( CURRENT == 3 )); then
    compadd -- add list facts backup diff write firmware report
    return
  fi
  [[ $command == fleet ]] && command="fleet $words[3]"
  # A table name after the base, for the commands that take one.
  case $command in
    show|get|set|attach|schema|actions)
      if [[ $words[CURRENT-1] == *.zrc || $command == schema || ($command == actions && $CURRENT == 3) ]] && [[ $PREFIX != -* ]]; then
        _zrtool_tables
        [[ $command != schema && $command != actions ]] && return
      fi ;;
  esac
  if [[ $PREFIX == -* ]]; then
    compadd -- ${(u)${(f)"$(zrtool ${=command} --help 2>/dev/null | grep -o -- '--[a-z-]*')"}}
    return
  fi
  _files
}

_zrtool "$@"
