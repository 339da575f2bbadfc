# bash completion for quillora-cli
_quillora_cli() {
  local cur prev words cword
  _init_completion 2>/dev/null || {
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  }
  local commands="chart report text texts zones places"
  local record="--name --month --day --year --hour --minute --place --zone --utc-offset --tz --lon --lat --dst --no-dst --city --state --country"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in chart|report|text|texts|zones|places) command=${words[i]}; break ;; esac
  done

  case $prev in
    --output|--svg|--png) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --dir|--svg-dir|--png-dir) COMPREPLY=($(compgen -d -- "$cur")); return ;;
    --format) COMPREPLY=($(compgen -W "html text json" -- "$cur")); return ;;
    --positions) COMPREPLY=($(compgen -W "sky classic" -- "$cur")); return ;;
    --ephemeris-folder) COMPREPLY=($(compgen -d -- "$cur")); return ;;
    --month) COMPREPLY=($(compgen -W "$(seq 1 12)" -- "$cur")); return ;;
    --zone) COMPREPLY=($(compgen -W "$(seq 0 70)" -- "$cur")); return ;;
    --tz)
      local ids
      ids=$(cd /usr/share/zoneinfo 2>/dev/null && find . -type f -path './[A-Z]*' ! -name '*.tab' 2>/dev/null | sed 's|^\./||')
      COMPREPLY=($(compgen -W "$ids" -- "$cur")); return ;;
    --name|--day|--year|--hour|--minute|--place|--utc-offset|--lon|--lat|--city|--state|--country|--threads|--size) return ;;
  esac

  case $command in
    "") COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur")) ;;
    chart) COMPREPLY=($(compgen -W "$record --positions --ephemeris-folder --json --jsonl --threads --svg --png --svg-dir --png-dir --size --help" -- "$cur")) ;;
    report) COMPREPLY=($(compgen -W "$record --positions --ephemeris-folder --format --output --jsonl --dir --help" -- "$cur")) ;;
    text)
      if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W "--help" -- "$cur"))
      else COMPREPLY=($(compgen -W "midheaven houses planets planet_in_sign keywords aspects" -- "$cur")); fi ;;
    *) COMPREPLY=($(compgen -W "--help" -- "$cur")) ;;
  esac
}
complete -F _quillora_cli quillora-cli
