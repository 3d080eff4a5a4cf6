# bash completion for zrtool: its commands, their options, and the table names of a base
# (as zrtool schema lists them).
_zrtool() {
  local cur prev words cword
  _init_completion || return
  local commands="schema check tokens actions new show get set attach diff lint call flow report history export import convert say ports info upload download read write firmware reset log clock fleet --version --help"
  if ((cword == 1)); then
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    return
  fi
  case $prev in
    --port)
      COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
      return ;;
    --tables)
      local tables
      tables=$(zrtool schema 2>/dev/null | awk '{print $1}')
      local prefix=${cur%,*}
      [[ $prefix == "$cur" ]] && prefix= || prefix+=,
      COMPREPLY=($(compgen -P "$prefix" -W "$tables" -- "${cur##*,}"))
      return ;;
    --type) COMPREPLY=($(compgen -W "29 28" -- "$cur")); return ;;
    --voice) COMPREPLY=($(compgen -W "ru en" -- "$cur")); return ;;
    --replace-files|--delete-files) COMPREPLY=($(compgen -W "yes no" -- "$cur")); return ;;
    --ca|--git|--password-file|--html|--pdf) _filedir; return ;;
    --password-env) COMPREPLY=($(compgen -v -- "$cur")); return ;;
    --on-error) COMPREPLY=($(compgen -W "stop retry skip" -- "$cur")); return ;;
  esac
  local command=${words[1]}
  if [[ $command == fleet ]] && ((cword == 2)); then
    COMPREPLY=($(compgen -W "add list facts backup diff write firmware report" -- "$cur"))
    return
  fi
  [[ $command == fleet ]] && command="fleet ${words[2]}"
  # A table name after the base, for the commands that take one.
  case $command in
    show|get|set|attach|schema|actions)
      if [[ ${words[cword-1]} == *.zrc || $command == schema || ($command == actions && $cword == 2) ]] && [[ $cur != -* ]]; then
        COMPREPLY=($(compgen -W "$(zrtool schema 2>/dev/null | awk '{print $1}')" -- "$cur"))
        [[ $command != schema && $command != actions ]] && return
      fi ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(zrtool $command --help 2>/dev/null | grep -o -- '--[a-z-]*' | sort -u)" -- "$cur"))
    return
  fi
  _filedir
}
complete -F _zrtool zrtool
